#pragma once
// Two devices in one process: a sharing viewfinder (a stand-in screen over its own model) and a watching device
// with the receiver screen in a landscape phone window, their session managers talking over the loopback interface,
// and one gallery in a fresh home.

#include "tests/app/ui/ScreensFixture.h"

#include "app/cameradata/CoreDataManager.h"
#include "app/foundation/Dispatch.h"
#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoAlbum.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/remote/OrvaneRemoteViewController.h"
#include "app/remote/RemoteStream.h"
#include "app/remote/RemoteViewfinder.h"
#include "app/remote/ViewfinderStreamSender.h"
#include "app/shell/Model.h"
#include "app/ui/DefaultViewController.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Environment.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/Image.h"
#include "platform/net/PeerTrustStore.h"
#include "platform/ui/NavigationController.h"
#include "streaming/P2PDeviceSession.h"
#include "streaming/P2PSessionManager.h"
#include "streaming/P2PStreamManager.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/Ports.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"

#include <chrono>
#include <string>
#include <thread>

#include <unistd.h>

namespace test {

/// The viewfinder as the sender sees it: a focal length stepped by whole millimetres, a shutter that saves a still
/// into the gallery and reports it 0.1 s later, and a frame feed the test drives.
struct StandInViewfinder : orv::RemoteViewfinder {
    std::shared_ptr<ui::ViewController> host;
    std::weak_ptr<orv::ViewfinderStreamSender> sender;
    std::shared_ptr<orv::GalleryHandler> gallery;
    std::shared_ptr<pf::DispatchQueue> pictures;
    shell::Model* model { nullptr };
    int focal { 40 };
    int shutters { 0 };
    int captureRestarts { 0 };
    /// What the shutter does when fired; anything but a still takes nothing.
    Shutter outcome { Shutter::taken };
    bool streaming { false };
    std::optional<gfx::Image> overlay;
    std::weak_ptr<orv::FilterManagerDelegate> feed;

    std::shared_ptr<ui::ViewController> hostScreen() override { return host; }
    orv::RemoteReadouts currentReadouts() override
    {
        return { "Alexa Mini Master Prime", std::to_string(focal) + "mm", 0.8, "", 60.0 - focal / 2.0 };
    }
    std::optional<gfx::Image> flattenedOverlay() override { return overlay; }
    void nextLens(int step) override
    {
        focal += step;
        if (auto shared = sender.lock())
            shared->sendCurrentMetaData();
    }
    Shutter takePicture() override
    {
        if (outcome != Shutter::taken)
            return outcome;
        ++shutters;
        model->setExpectingPicture(false);
        auto live = gallery->currentMetaData();
        live->setSavedImageTitle("Remote " + std::to_string(shutters));
        gallery->saveImage(picture(), picture(), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        pictures->sync([] {});
        std::weak_ptr<orv::ViewfinderStreamSender> weak = sender;
        orv::delay(0.1, [weak] {
            if (auto shared = weak.lock())
                shared->sendLastPicture();
        });
        return Shutter::taken;
    }
    void setStreaming(bool on) override { streaming = on; }
    void stopVideoPreview() override { }
    void kickOffVideo() override { ++captureRestarts; }
    void setFrameFeed(std::weak_ptr<orv::FilterManagerDelegate> delegate) override { feed = std::move(delegate); }
    std::shared_ptr<orv::PhotoMetadata> newestShot() override
    {
        auto shots = gallery->mostRecentPictures();
        return shots.empty() ? nullptr : shots.front();
    }
    bool feedAttached() const { return !feed.expired(); }

    /// Frame lines as the viewfinder flattens them: a white 2.39 frame on a transparent 16:9 picture.
    static gfx::Image frameLines()
    {
        const int w = 320, h = 180, frameHeight = int(w / 2.39), top = (h - frameHeight) / 2;
        std::vector<std::uint8_t> rgba(size_t(w) * h * 4, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool line = (y == top || y == top + 1 || y == top + frameHeight || y == top + frameHeight - 1)
                    || ((x < 2 || x >= w - 2) && y >= top && y <= top + frameHeight);
                if (line)
                    std::fill_n(&rgba[(size_t(y) * w + x) * 4], 4, std::uint8_t(255));
            }
        return gfx::Image::fromRGBA(rgba.data(), w, h, w * 4);
    }

    static gfx::Image picture()
    {
        std::vector<std::uint8_t> rgba(64 * 48 * 4, 255);
        for (size_t i = 0; i < rgba.size(); i += 4)
            rgba[i + 1] = 40;
        return gfx::Image::fromRGBA(rgba.data(), 64, 48, 64 * 4);
    }
};

struct RemoteFixture : ScreensFixture {
    TempHome home;
    ConsoleCapture console;
    pf::ScopedEnvironment environment { "en_GB", "UTC", 1700000000.5 };
    uint16_t port = test::discoveryPort();
    std::shared_ptr<pf::DispatchQueue> pictures = pf::DispatchQueue::createSerial("gallery pictures");
    std::shared_ptr<orv::GalleryCoreDataManager> store;
    std::shared_ptr<orv::GalleryHandler> gallery;
    std::shared_ptr<nearcast::P2PSessionManager> senderSessions;
    std::shared_ptr<nearcast::P2PSessionManager> watcherSessions;
    std::shared_ptr<shell::Model> senderModel;
    std::shared_ptr<shell::Model> watcherModel;
    std::shared_ptr<StandInViewfinder> viewfinder = std::make_shared<StandInViewfinder>();
    std::shared_ptr<orv::ViewfinderStreamSender> sender;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<orv::OrvaneRemoteViewController> receiver;
    // The preview's rendered frame the sender is handed.
    std::shared_ptr<const gfx::PixelBuffer> frame
        = img::Context().render(img::Image::solid(1280, 720, 30, 120, 200, 255)).value();

    RemoteFixture()
        : ScreensFixture("iPhone14,7")
    {
        auto env = orv::UserStoreEnvironment::standard();
        env.isCloudEnabled = [] { return false; };
        store = orv::GalleryCoreDataManager::create(env);
        orv::GalleryHandlerServices services;
        services.pictureQueue = pictures;
        services.album = orv::PhotoAlbum::create(home.path() / "Pictures");
        gallery = orv::GalleryHandler::create(store, services);
        gallery->firstLoad();

        senderModel = modelOver(senderSessions);
        watcherModel = modelOver(watcherSessions);
        viewfinder->gallery = gallery;
        viewfinder->pictures = pictures;
        viewfinder->model = senderModel.get();
        sender = orv::ViewfinderStreamSender::create(viewfinder, senderModel);
        viewfinder->sender = sender;
    }

    /// A model whose streams run over the session manager the field holds when the stream is made.
    std::shared_ptr<shell::Model> modelOver(const std::shared_ptr<nearcast::P2PSessionManager>& sessions)
    {
        shell::ModelServices services;
        services.makeStreamManager = [&sessions]() -> std::shared_ptr<shell::StreamManaging> {
            if (!sessions)
                return nullptr;
            auto stream = nearcast::P2PStreamManager::create(nearcast::VideoQuality::low, sessions);
            stream->prepareForReceivingBuffers();
            return orv::RemoteStream::create(stream);
        };
        return shell::Model::create(services);
    }

    std::shared_ptr<net::PeerTrustStore> trust { net::PeerTrustStore::create() };

    /// A device's session manager; `paired` puts it among the devices already paired with each other, else it
    /// starts knowing no one.
    std::shared_ptr<nearcast::P2PSessionManager> sessions(
        const std::string& name, const std::string& id, bool paired = true)
    {
        nearcast::P2PSessionManager::Configuration configuration;
        configuration.serviceType = "Remote-" + std::to_string(::getpid());
        configuration.discovery.port = port;
        configuration.discovery.interfaceAddress = "127.0.0.1";
        configuration.discovery.announceIntervalSeconds = 0.1;
        // The two devices are paired already.
        (void)id;
        auto peer = net::PeerID::create(name);
        configuration.localPeerID = peer;
        if (paired) {
            (void)trust->pin(peer.uniqueID(), name);
            configuration.trust = trust;
        } else {
            configuration.trust = net::PeerTrustStore::create();
        }
        auto manager = nearcast::P2PSessionManager::create(configuration);
        manager->startSession();
        return manager;
    }

    /// Both devices on the loopback network, connected to each other.
    void connect()
    {
        senderSessions = sessions("Camera A", "aaaa");
        watcherSessions = sessions("Video Village", "bbbb");
        ASSERT_TRUE(pumpUntil([&] {
            return senderSessions->connectedDevices().size() == 1 && watcherSessions->connectedDevices().size() == 1;
        }));
    }

    /// The watching device opens its receiver screen over a root screen, as "WATCH STREAM" does.
    void openReceiver()
    {
        watcherModel->loadStreamingManager();
        receiver = orv::OrvaneRemoteViewController::create(watcherModel);
        receiver->setGalleryHandler(gallery);
        navigation = ui::NavigationController::create(orv::DefaultViewController::create());
        window->setRootViewController(navigation);
        navigation->pushViewController(receiver, false);
        advance(0.5);
    }

    /// The stream's picture of the frame as the viewfinder makes it beside the frame, when the sender wants one.
    std::shared_ptr<const gfx::PixelBuffer> streamPicture()
    {
        const gfx::Size size { double(frame->width()), double(frame->height()) };
        auto wanted = sender->copySize(size);
        if (!wanted)
            return nullptr;
        auto picture
            = gfx::PixelBuffer::create(int(wanted->width), int(wanted->height), gfx::PixelFormat::yuv420Planar);
        if (!picture
            || img::Context(1)
                   .render(img::Image::fromPixelBuffer(frame),
                       img::Yuv420Copy::filling(img::Yuv420Target::of(*picture), frame->width(), frame->height()))
                   .isError())
            return nullptr;
        return picture;
    }

    /// Steps frames (feeding the sender's picture while its feed is attached) until the condition holds, for at
    /// most 20 seconds of real time.
    template <class P> bool pumpUntil(P&& predicate)
    {
        return test::waitUntil(
            predicate,
            [&] {
                if (viewfinder->feedAttached())
                    sender->sendFrame(frame, streamPicture());
                advance(1 / 60.0);
            },
            20);
    }
};

}
