#pragma once
// A gallery in a fresh home: its store, its handler with a serial picture queue, a pinned clock and an album folder.

#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoAlbum.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Environment.h"
#include "platform/graphics/Image.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace test {

/// 14 November 2023 22:13:20.5 UTC.
inline constexpr double galleryNow = 1700000000.5;

class GalleryFixture : public ::testing::Test {
protected:
    GalleryFixture()
        : environment("en_GB", "UTC", galleryNow)
    {
        open();
    }

    orv::UserStoreEnvironment storeEnvironment() const
    {
        auto env = orv::UserStoreEnvironment::standard();
        env.isCloudEnabled = [] { return false; };
        return env;
    }

    void open()
    {
        manager = orv::GalleryCoreDataManager::create(storeEnvironment());
        orv::GalleryHandlerServices services;
        services.pictureQueue = pictures;
        services.album = orv::PhotoAlbum::create(home.path() / "Pictures");
        if (moreServices)
            moreServices(services);
        handler = orv::GalleryHandler::create(manager, services);
        handler->firstLoad();
        handler->afterFirstPicture();
    }

    /// Drops every live object and opens the store file again, as the next launch does.
    void reopen()
    {
        drain();
        handler.reset();
        manager.reset();
        open();
    }

    /// Runs the queued picture writes and palettes, then what they handed to the main queue.
    void drain()
    {
        pictures->sync([] {});
        loop.runUntilIdle();
        pictures->sync([] {});
        loop.runUntilIdle();
    }

    /// A picture of two colours side by side, width × height pixels.
    static gfx::Image picture(int width = 400, int height = 300)
    {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                bool left = x < width / 2;
                p[0] = left ? 200 : 20;
                p[1] = left ? 40 : 90;
                p[2] = left ? 30 : 210;
                p[3] = 255;
            }
        return gfx::Image::fromRGBA(rgba.data(), width, height, width * 4);
    }

    /// Fills in services beyond the picture queue and the album at each open().
    std::function<void(orv::GalleryHandlerServices&)> moreServices;
    TempHome home;
    ManualRunLoop loop;
    pf::ScopedEnvironment environment;
    std::shared_ptr<pf::DispatchQueue> pictures = pf::DispatchQueue::createSerial("gallery pictures");
    std::shared_ptr<orv::GalleryCoreDataManager> manager;
    std::shared_ptr<orv::GalleryHandler> handler;
};

}
