#pragma once
// A gallery in a fresh home with a frame-stepped window holding a navigation stack, for the screens that save shots.

#include "app/foundation/DeviceFacts.h"
#include "app/gallerydata/PhotoMetadata.h"

#include "platform/core/DeviceProfile.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include "tests/app/gallerydata/GalleryFixture.h"
#include "tests/app/looks/LooksFixture.h"

namespace test {

/// The window is at scale 1 on a phone-sized profile; `advance` steps the gallery's run loop and the window together.
struct GalleryWindowFixture : GalleryFixture {
    pf::ScopedDeviceProfile phone { profileWithScreen(812, 375, 1) };
    std::shared_ptr<ui::Window> window = ui::Window::create({ 812, 375 }, 1);
    std::shared_ptr<ui::NavigationController> navigation;
    double clock = 0;

    void SetUp() override
    {
        clock = loop.clock().now();
        ui::AnimationEngine::shared().reset(clock);
        window->tick(clock);
        navigation = ui::NavigationController::create(ui::ViewController::create());
        window->addSubview(navigation->view());
    }
    void TearDown() override { orv::resetDeviceFactsForTesting(); }
    void advance(double seconds)
    {
        for (double until = clock + seconds; clock < until - 1e-9;) {
            clock += 1 / 60.0;
            loop.clock().setNow(clock);
            loop.runUntilIdle();
            window->tick(clock);
            window->layoutPass();
        }
    }
    void tapView(const ui::View& view) { window->tap(view.convertPointTo(view.bounds().center(), nullptr)); }

    /// A new still of the gallery, its files written.
    std::shared_ptr<orv::PhotoMetadata> shot()
    {
        handler->saveImage(picture(), picture(), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        drain();
        auto shots = handler->allRecentPictures();
        return shots.empty() ? nullptr : shots.front();
    }
};

}
