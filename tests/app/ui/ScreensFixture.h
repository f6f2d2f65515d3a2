#pragma once
// A frame-stepped landscape phone window for the alerts, sliders, bars and base screens.

#include "tests/app/ui/ControlsFixture.h"

#include "app/foundation/DeviceFacts.h"
#include "platform/core/DeviceProfile.h"

#include <filesystem>
#include <string>

namespace test {

// The window is the whole landscape screen of the device profile (a 667 by 375 phone without a notch by default).
struct ScreensFixture : ControlsFixture {
    explicit ScreensFixture(const char* model = "iPhone8,1")
        : device(model)
    {
        orv::resetDeviceFactsForTesting();
        auto profile = pf::currentDeviceProfile();
        gfx::EdgeInsets insets { profile.safeAreaTop, profile.safeAreaLeft, profile.safeAreaBottom,
            profile.safeAreaRight };
        orv::setMySafeAreaInsets(insets);
        window = ui::Window::create({ orv::longestLengthOfScreen(), orv::shortestLengthOfScreen() }, 1, insets);
        root = ui::View::create(gfx::Rect(0, 0, orv::longestLengthOfScreen(), orv::shortestLengthOfScreen()));
        window->setRootView(root);
    }
    ~ScreensFixture() override { orv::resetDeviceFactsForTesting(); }

    /// Adds the view to the root view and lets its entrance run.
    template <class T> std::shared_ptr<T> show(std::shared_ptr<T> view, double seconds = 1.2)
    {
        root->addSubview(view);
        advance(seconds);
        return view;
    }

    /// Writes the window to build/screenshots/<name>.png for a person to look at.
    void saveScreenshot(const std::string& name)
    {
        window->layoutPass();
        std::string folder = std::string(ORV_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(folder);
        auto written = window->render().writePng(folder + "/" + name + ".png");
        EXPECT_FALSE(written.isError()) << name;
    }

    pf::ScopedDeviceProfile device;
    std::shared_ptr<ui::View> root;
};

}
