#pragma once
// A landscape phone window (a notched 844 by 390 phone by default) with a base screen on top, for the calibration
// screens' tests.

#include "tests/app/ui/ScreensFixture.h"

#include "app/ui/DefaultViewController.h"
#include "platform/core/Environment.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/TempHome.h"

#include <functional>
#include <memory>
#include <vector>

namespace test {

struct CalibrationFixture : ScreensFixture {
    explicit CalibrationFixture(const char* model = "iPhone14,7")
        : ScreensFixture(model)
    {
    }
    void SetUp() override
    {
        ScreensFixture::SetUp();
        screen = orv::DefaultViewController::create();
        navigation = ui::NavigationController::create(screen);
        window->setRootViewController(navigation);
        advance(0.1);
    }

    /// Every view of the subtree of the type, depth first.
    template <class T> static std::vector<std::shared_ptr<T>> find(const ui::View& view)
    {
        std::vector<std::shared_ptr<T>> found;
        std::function<void(const ui::View&)> walk = [&](const ui::View& parent) {
            for (const auto& child : parent.subviews()) {
                if (auto typed = std::dynamic_pointer_cast<T>(child))
                    found.push_back(typed);
                walk(*child);
            }
        };
        walk(view);
        return found;
    }

    TempHome home;
    pf::ScopedEnvironment english { "en_US", "UTC" };
    std::shared_ptr<orv::DefaultViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
};

}
