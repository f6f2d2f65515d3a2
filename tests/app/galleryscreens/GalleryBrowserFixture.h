#pragma once
// A gallery in a fresh home shown on the headless host: shots with their files, the gallery's screen on a
// navigation controller, and helpers that find, tap, swipe and photograph what it shows.

#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/galleryscreens/Gallery.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "platform/decl/HostingController.h"
#include "platform/host/HeadlessHost.h"
#include "platform/map/TileSource.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/app/gallerydata/GalleryFixture.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace test {

class GalleryBrowserFixture : public GalleryFixture {
protected:
    GalleryBrowserFixture()
    {
        // Nothing answers here, so the map draws its plain ground without reaching the network.
        setenv("ORVANE_MAP_TILES", "http://127.0.0.1:9/{z}/{x}/{y}.png", 1);
        ui::AnimationEngine::shared().reset(0);
    }
    ~GalleryBrowserFixture() override
    {
        navigation.reset();
        controller.reset();
        host.reset();
        unsetenv("ORVANE_MAP_TILES");
    }

    /// A still with its picture files, as the viewfinder saves one, taken `secondsAgo` before now.
    std::shared_ptr<orv::PhotoMetadata> saveStill(double secondsAgo, gfx::Image image = picture())
    {
        environment.setNow(galleryNow - secondsAgo);
        handler->saveImage(image, image, shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        drain();
        environment.setNow(galleryNow);
        return handler->lastImageRecorded();
    }

    /// A movie row last in the current scene, taken `secondsAgo` before now; no files.
    std::shared_ptr<orv::PhotoMetadata> addMovieRow(double secondsAgo)
    {
        auto folder = handler->currentFolder();
        auto shot = handler->newMetaData();
        shot->setTakenDate(galleryNow - secondsAgo);
        shot->setImageType(orv::PhotoMetadata::ImageType::movie);
        shot->setFolder(folder);
        shot->setFolderOrder(static_cast<std::int64_t>(folder->photoMetadata().size()));
        (void)shot->save();
        return shot;
    }

    /// Shows the gallery on a navigation controller over the whole window.
    void show(orv::Gallery gallery = {}, host::HostScreen screen = host::HostScreen::tablet())
    {
        host = std::make_unique<host::HeadlessHost>(screen);
        navigation = ui::NavigationController::create();
        gallery.navigationController = navigation;
        auto handler = this->handler;
        auto made = &settings;
        gallery.settings = [handler, made] { return *made = orv::GallerySettings::create(handler); };
        gallery.mapTiles = map::TileCache::create(home.path() / "tiles");
        controller = decl::HostingController::create(gallery);
        navigation->pushViewController(controller, false);
        host->window()->setRootViewController(navigation);
        turn();
        turn();
    }

    /// One turn of the run loop and one frame of the window, laid out.
    void turn(double seconds = 1.0 / 60)
    {
        loop.runUntilIdle();
        host->advance(seconds);
        host->window()->layoutPass();
        loop.runUntilIdle();
        host->window()->layoutPass();
    }
    /// Frames for the seconds, the run loop's clock moved with them.
    void run(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.1) {
            loop.advance(0.1);
            turn(0.1);
        }
    }

    /// Runs frames until the pictures loading in the background have come (no "Downloading" left on screen); the
    /// loads run on the global queue, so how many frames that takes depends on the machine.
    void waitForPictures()
    {
        ASSERT_TRUE(test::waitUntil([&] { return labels("Downloading").empty(); }, [&] { run(0.05); }))
            << "the pictures never came";
    }

    static void walk(ui::View& view, const std::function<void(ui::View&)>& visit)
    {
        if (view.isHidden())
            return;
        visit(view);
        for (auto& child : view.subviews())
            walk(*child, visit);
    }
    template <class T> std::vector<T*> all() const
    {
        std::vector<T*> found;
        walk(*host->window(), [&](ui::View& view) {
            if (auto* typed = dynamic_cast<T*>(&view))
                found.push_back(typed);
        });
        return found;
    }
    std::vector<ui::Label*> labels(const std::string& text) const
    {
        std::vector<ui::Label*> found;
        for (auto* label : all<ui::Label>())
            if (label->text() == text)
                found.push_back(label);
        return found;
    }
    gfx::Rect frameOf(ui::View& view) const { return view.convertRectTo(view.bounds(), nullptr); }
    void tap(ui::View& view)
    {
        auto frame = frameOf(view);
        host->tap({ frame.midX(), frame.midY() });
        turn();
        turn();
    }
    void tapAt(gfx::Point point)
    {
        host->tap(point);
        turn();
        turn();
    }
    gfx::Size screenSize() const { return host->profile().screenSize; }

    void screenshot(const std::string& name)
    {
        std::filesystem::path out = std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / name;
        std::filesystem::create_directories(out.parent_path());
        auto written = host->writePng(out);
        ASSERT_FALSE(written.isError()) << written.error().message;
    }

    std::unique_ptr<host::HeadlessHost> host;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<decl::HostingController> controller;
    std::shared_ptr<orv::GallerySettings> settings;
};

}
