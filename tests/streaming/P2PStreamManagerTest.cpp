// Session and stream managers talking over the loopback interface: discovery, dictionaries, files, video and the
// rules of who is shown.

#include "streaming/P2PStreamManager.h"
#include "streaming/P2PDeviceSession.h"
#include "streaming/P2PSessionManager.h"
#include "streaming/P2PStreamView.h"
#include "streaming/P2PVideoEncoder.h"
#include "streaming/VideoMessage.h"

#include "platform/core/Clock.h"
#include "platform/core/KeyedArchive.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/net/PeerAdvertiser.h"
#include "platform/net/PeerBrowser.h"
#include "platform/net/PeerCredential.h"
#include "platform/net/PeerSession.h"
#include "platform/net/PeerTrustStore.h"

#include "tests/platform/net/RawPeer.h"
#include "tests/streaming/SplitFrame.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/Ports.h"
#include "tests/support/ProcessCounts.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace nearcast;

namespace {

class Recorder : public P2PStreamManagerDelegate {
public:
    void streamManagerDidUpdateNearbyDevices(
        P2PStreamManager&, const std::vector<std::shared_ptr<P2PDeviceSession>>&) override
    {
        ++nearbyUpdates;
    }
    void streamManagerDidUpdateActiveDevices(
        P2PStreamManager&, const std::vector<std::shared_ptr<P2PDeviceSession>>& devices) override
    {
        activeCounts.push_back(devices.size());
    }
    void streamManagerDidBeginReceivingVideoStreamFromDevice(
        P2PStreamManager&, const std::shared_ptr<P2PDeviceSession>& device) override
    {
        began.push_back(device->name());
    }
    void streamManagerDidDisconnectVideoStreamFromDevice(
        P2PStreamManager&, const std::shared_ptr<P2PDeviceSession>& device) override
    {
        disconnected.push_back(device->name());
    }
    void streamManagerDidReceiveCustomDictionary(P2PStreamManager&, const pf::PropertyList::Dictionary& dictionary,
        const std::shared_ptr<P2PDeviceSession>& device) override
    {
        dictionaries.emplace_back(device->name(), dictionary);
    }

    int nearbyUpdates { 0 };
    std::vector<size_t> activeCounts;
    std::vector<std::string> began;
    std::vector<std::string> disconnected;
    std::vector<std::pair<std::string, pf::PropertyList::Dictionary>> dictionaries;
};

class P2PStreamManagerTest : public ::testing::Test {
protected:
    P2PSessionManager::Configuration unpairedConfiguration(const std::string& name)
    {
        P2PSessionManager::Configuration configuration;
        configuration.serviceType = "Test-" + std::to_string(::getpid());
        configuration.discovery.port = m_port;
        configuration.discovery.interfaceAddress = "127.0.0.1";
        configuration.discovery.announceIntervalSeconds = 0.1;
        configuration.localPeerID = net::PeerID::create(name);
        configuration.trust = net::PeerTrustStore::create();
        return configuration;
    }
    std::shared_ptr<P2PSessionManager> makeManager(const std::string& name, const std::string& id)
    {
        P2PSessionManager::Configuration configuration;
        configuration.serviceType = "Test-" + std::to_string(::getpid());
        configuration.discovery.port = m_port;
        configuration.discovery.interfaceAddress = "127.0.0.1";
        configuration.discovery.announceIntervalSeconds = 0.1;
        // Every device of a test is paired with the others already; pairing itself has a test of its own.
        (void)id;
        auto peer = net::PeerID::create(name);
        (void)m_trust->pin(peer.uniqueID(), name);
        configuration.localPeerID = peer;
        configuration.trust = m_trust;
        auto manager = P2PSessionManager::create(configuration);
        manager->startSession();
        return manager;
    }
    static bool allConnected(const P2PSessionManager& manager, size_t count)
    {
        auto devices = manager.devices();
        return devices.size() == count && manager.connectedDevices().size() == count;
    }
    // A sender and a watcher connected, the watcher's stream telling a recorder.
    struct Watched {
        std::shared_ptr<P2PSessionManager> sender, watcher;
        std::shared_ptr<P2PStreamManager> watcherStream;
        std::shared_ptr<Recorder> record;
    };
    Watched watchedPair(VideoQuality quality)
    {
        Watched pair { makeManager("Sender", "aaaa"), makeManager("Watcher", "bbbb"), {}, {} };
        EXPECT_TRUE(test::waitUntil([&] { return allConnected(*pair.sender, 1) && allConnected(*pair.watcher, 1); }));
        pair.watcherStream = P2PStreamManager::create(quality, pair.watcher);
        pair.record = std::make_shared<Recorder>();
        pair.watcherStream->setDelegate(pair.record);
        return pair;
    }
    // Sends frames until the watcher's view has shown `count` more.
    static bool streamUntilShown(P2PStreamManager& sender, P2PStreamManager& watcher, uint64_t count)
    {
        uint64_t target = watcher.streamView()->framesShown() + count;
        auto frame = splitFrame(1280, 720);
        return test::waitUntil([&] {
            sender.sendBuffer(frame);
            return watcher.streamView()->framesShown() >= target;
        });
    }

    test::ManualRunLoop m_loop;
    test::TempHome m_home;
    test::ConsoleCapture m_console;
    uint16_t m_port { test::discoveryPort() };
    std::shared_ptr<net::PeerTrustStore> m_trust { net::PeerTrustStore::create() };
};

}

TEST(P2PSessionManagerIdentityTest, StoredIdentityOutlivesARenamedDevice)
{
    test::TempHome home;
    auto defaults = pf::UserDefaults::standard();
    auto first = P2PSessionManager::loadLocalPeerID(*defaults, "Stage iPad");
    ASSERT_TRUE(defaults->data("peerID"));
    auto again = P2PSessionManager::loadLocalPeerID(*defaults, "Renamed iPad");
    EXPECT_EQ(again, first);
    EXPECT_EQ(again.displayName(), "Stage iPad");

    EXPECT_EQ(again.uniqueID(), first.credential()->fingerprint()) << "the identity is the key";

    defaults->set("peerID", pf::PropertyList(pf::PropertyList::Data { 1, 2, 3 }));
    auto fresh = P2PSessionManager::loadLocalPeerID(*defaults, "Renamed iPad");
    EXPECT_EQ(fresh, first) << "the key outlives an unreadable name";
    EXPECT_EQ(fresh.displayName(), "Renamed iPad");
}

TEST(P2PSessionManagerIdentityTest, TwoHomesOnOneMachineShowDistinctNamesKeptFromRunToRun)
{
    std::vector<std::string> names;
    for (int run = 0; run < 2; ++run) {
        test::TempHome home;
        auto defaults = pf::UserDefaults::standard();
        auto identity = P2PSessionManager::loadLocalPeerID(*defaults);
        EXPECT_EQ(identity.displayName().rfind(P2PSessionManager::deviceName() + " (", 0), 0u)
            << identity.displayName() << " is named after the machine";
        EXPECT_EQ(P2PSessionManager::loadLocalPeerID(*defaults).displayName(), identity.displayName())
            << "the name is kept";
        names.push_back(identity.displayName());
    }
    EXPECT_NE(names[0], names[1]) << "two homes on one machine show two names";
}

TEST_F(P2PStreamManagerTest, TwoDevicesFindEachOtherAndStream)
{
    auto sender = makeManager("Sender", "aaaa");
    auto watcher = makeManager("Watcher", "bbbb");
    ASSERT_TRUE(test::waitUntil([&] { return allConnected(*sender, 1) && allConnected(*watcher, 1); }));
    EXPECT_EQ(sender->devices()[0]->name(), "Watcher");
    EXPECT_EQ(watcher->devices()[0]->name(), "Sender");

    auto senderStream = P2PStreamManager::create(VideoQuality::high, sender);
    auto watcherStream = P2PStreamManager::create(VideoQuality::high, watcher);
    auto senderRecord = std::make_shared<Recorder>();
    auto watcherRecord = std::make_shared<Recorder>();
    senderStream->setDelegate(senderRecord);
    watcherStream->setDelegate(watcherRecord);
    watcherStream->prepareForReceivingBuffers();
    ASSERT_TRUE(test::waitUntil([&] { return watcherStream->hasDecoder(); }));

    // The watcher's dictionaries go at once.
    watcherStream->streamDictionary({ { "request", true } }, watcher->devices());
    ASSERT_TRUE(test::waitUntil([&] { return senderRecord->dictionaries.size() == 1; }));
    EXPECT_EQ(senderRecord->dictionaries[0].first, "Watcher");
    EXPECT_EQ(senderRecord->dictionaries[0].second.at("request"), pf::PropertyList(true));

    // The sender's pending dictionaries ride on its next frame, once, the newest value of each key winning.
    senderStream->sendDictionary({ { "lens", "35mm" } });
    senderStream->sendDictionary({ { "camera", "Mini" } });
    senderStream->sendDictionary({ { "lens", "50mm" } });
    senderStream->startStreaming(sender->devices());
    EXPECT_TRUE(senderStream->isStreaming());
    ASSERT_TRUE(streamUntilShown(*senderStream, *watcherStream, 3));
    ASSERT_EQ(watcherRecord->dictionaries.size(), 1u);
    EXPECT_EQ(watcherRecord->dictionaries[0].second.at("lens"), pf::PropertyList("50mm"));
    EXPECT_EQ(watcherRecord->dictionaries[0].second.count("camera"), 1u) << "a message queued behind another is kept";
    EXPECT_EQ(watcherRecord->began, std::vector<std::string> { "Sender" });
    EXPECT_EQ(watcherStream->streamView()->peerId().displayName(), "Sender");
    EXPECT_FLOAT_EQ(watcherStream->preferredDecoderAspectRatio(), 16.0f / 9.0f);

    const auto& image = watcherStream->streamView()->currentImage();
    ASSERT_EQ(image.pixelWidth(), 1280);
    EXPECT_GT(image.pixelColor(300, 360).red(), 0.7);
    EXPECT_GT(image.pixelColor(980, 360).blue(), 0.7);
    EXPECT_LT(image.pixelColor(980, 360).red(), 0.3);
    (void)image.writePng(std::filesystem::path(ORV_BINARY_DIR) / "streaming-received-frame.png");

    // A shot file travels as a resource and arrives as the media notification on the main queue.
    auto shot = m_home.path() / "1700000000.zip";
    {
        std::ofstream out(shot, std::ios::binary);
        for (int i = 0; i < 300000; ++i)
            out.put(char(i));
    }
    std::optional<std::filesystem::path> received;
    auto token = pf::NotificationCenter::defaultCenter().addObserver(
        P2PDeviceSession::mediaReceivedNotification, [&](const pf::Notification& notification) {
            auto* device = notification.userInfoValue<std::shared_ptr<P2PDeviceSession>>("senderDevice");
            ASSERT_TRUE(device);
            EXPECT_EQ((*device)->name(), "Sender");
            if (notification.object)
                received = *std::static_pointer_cast<std::filesystem::path>(notification.object);
        });
    sender->devices()[0]->session()->sendResource(shot, "1700000000.zip");
    ASSERT_TRUE(test::waitUntil([&] { return received.has_value(); }));
    EXPECT_EQ(std::filesystem::file_size(*received), 300000u);

    // A wider picture: the watcher describes its frames anew from its own placeholder at the new ratio.
    auto scope = splitFrame(1280, 536);
    const int codedHeight = videoQualityHeight(VideoQuality::high, 1280.0f / 536.0f) & ~1;
    ASSERT_TRUE(test::waitUntil([&] {
        senderStream->sendBuffer(scope);
        return watcherStream->streamView()->currentImage().pixelHeight() == codedHeight;
    })) << "still showing "
        << watcherStream->streamView()->currentImage().pixelHeight() << " rows, not " << codedHeight;
    EXPECT_FLOAT_EQ(watcherStream->preferredDecoderAspectRatio(), 1280.0f / 536.0f);
    EXPECT_EQ(watcherStream->streamView()->currentImage().pixelWidth(), 1280);

    // A notice left for a frame that never comes still goes when streaming stops.
    const auto dictionariesBefore = watcherRecord->dictionaries.size();
    senderStream->sendDictionary({ { "stop", true } });
    senderStream->stopStreaming();
    EXPECT_FALSE(senderStream->isStreaming());
    EXPECT_EQ(senderRecord->activeCounts, (std::vector<size_t> { 1, 0 }));
    ASSERT_TRUE(test::waitUntil([&] { return watcherRecord->dictionaries.size() == dictionariesBefore + 1; }));
    EXPECT_EQ(watcherRecord->dictionaries.back().second.at("stop"), pf::PropertyList(true));
}

TEST_F(P2PStreamManagerTest, ConfiguringTheSessionStartsTheSessionManagerTheStreamUses)
{
    auto own = P2PSessionManager::create(unpairedConfiguration("Camera"));
    auto stream = P2PStreamManager::create(VideoQuality::high, own);
    ASSERT_EQ(own->sessionPort(), 0) << "not announced before the session is configured";
    stream->configureSession();
    EXPECT_NE(own->sessionPort(), 0) << "the stream's own session manager is announced and listens";
    EXPECT_EQ(own->discoveryProblem(), "");
}

TEST_F(P2PStreamManagerTest, AspectRatioIsTheLongSideOverTheShort)
{
    auto manager = P2PSessionManager::create({ "Test-Idle", {}, net::PeerID("Idle", "idle") });
    auto stream = P2PStreamManager::create(VideoQuality::high, manager);
    stream->sendBuffer(splitFrame(1080, 1920));
    EXPECT_FLOAT_EQ(stream->preferredEncoderAspectRatio(), 16.0f / 9.0f);
    stream->sendBuffer(splitFrame(1920, 800));
    EXPECT_FLOAT_EQ(stream->preferredEncoderAspectRatio(), 2.4f);
    EXPECT_FALSE(stream->isStreaming()) << "frames given while not streaming are dropped by the encoder";
    EXPECT_EQ(stream->streamView()->peerId(), manager->localPeerID()) << "no sender is shown yet";
}

TEST_F(P2PStreamManagerTest, ThePictureEncodedOfAFrameHasTheQualitysLinesInTheFramesShape)
{
    auto manager = P2PSessionManager::create({ "Test-Idle", {}, net::PeerID("Idle", "idle") });
    struct Case {
        VideoQuality quality;
        gfx::Size frame, encoded;
    };
    const Case cases[] = {
        { VideoQuality::low, { 1920, 1080 }, { 640, 360 } },
        { VideoQuality::medium, { 1920, 1080 }, { 852, 480 } },
        { VideoQuality::high, { 1920, 1080 }, { 1280, 720 } },
        { VideoQuality::low, { 1835, 1260 }, { 524, 360 } },
        { VideoQuality::high, { 1080, 1920 }, { 1280, 720 } },
        { VideoQuality::low, { 3000, 1000 }, { 640, 212 } },
        { VideoQuality::low, { 0, 0 }, { 640, 360 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        auto stream = P2PStreamManager::create(c.quality, manager);
        auto size = stream->encodedSize(c.frame);
        EXPECT_EQ(size.width, c.encoded.width);
        EXPECT_EQ(size.height, c.encoded.height);
    }
    // A picture handed over with its frame's shape sets the stream's shape from the frame, not from the picture.
    auto stream = P2PStreamManager::create(VideoQuality::low, manager);
    stream->sendPicture(gfx::PixelBuffer::create(524, 360, gfx::PixelFormat::yuv420Planar), { 1835, 1260 });
    EXPECT_FLOAT_EQ(stream->preferredEncoderAspectRatio(), 1835.0f / 1260.0f);
}

TEST_F(P2PStreamManagerTest, AllDevicesModeTakesEveryKnownDevice)
{
    auto manager = P2PSessionManager::create({ "Test-Idle", {}, net::PeerID("Idle", "idle") });
    auto stream = P2PStreamManager::create(VideoQuality::low, manager);
    auto record = std::make_shared<Recorder>();
    stream->setDelegate(record);
    stream->startStreamingToAllDevices();
    EXPECT_TRUE(stream->isStreaming());
    EXPECT_TRUE(stream->activeDevices().empty());

    // A peer first heard of as lost still gets an entry, without a session.
    auto lost = manager->deviceFor(net::PeerID("Gone", "gone"));
    lost->disconnect();
    EXPECT_EQ(lost->session(), nullptr);
    EXPECT_EQ(manager->deviceFor(net::PeerID("Gone again", "gone")), lost) << "one entry per peer";
    stream->sessionManagerDevicesDidUpdate(*manager);
    ASSERT_EQ(stream->activeDevices().size(), 1u);
    EXPECT_EQ(record->nearbyUpdates, 1);
    EXPECT_EQ(record->activeCounts, (std::vector<size_t> { 0, 1 }));
    EXPECT_TRUE(record->disconnected.empty()) << "no sender was shown, so none went away";

    stream->stopStreaming();
    EXPECT_TRUE(stream->activeDevices().empty());
    EXPECT_FALSE(stream->isStreaming());
}

TEST_F(P2PStreamManagerTest, HostileMessagesAreDroppedWithALine)
{
    auto pair = watchedPair(VideoQuality::high);
    auto sender = pair.sender, watcher = pair.watcher;
    auto watcherStream = pair.watcherStream;
    auto watcherRecord = pair.record;
    ASSERT_FALSE(sender->devices().empty());
    auto device = sender->devices()[0];

    // Before the placeholder has been encoded, every message meets no decoder, yet its dictionary is delivered.
    device->sendDictionary({ { "session_custom_data", pf::PropertyList::Dictionary { { "zoom", 2.0 } } } });
    ASSERT_TRUE(test::waitUntil([&] { return m_console.contains("but decoder is unavailable"); }));
    EXPECT_TRUE(m_console.contains("Nearcast.Manager:- Received buffer from <P2PDeviceSession Sender"));
    ASSERT_EQ(watcherRecord->dictionaries.size(), 1u);

    watcherStream->prepareForReceivingBuffers();
    ASSERT_TRUE(test::waitUntil([&] { return watcherStream->hasDecoder(); }));
    auto withArray = pf::archiveRootObject(pf::PropertyList(pf::PropertyList::Dictionary {
        { "session_custom_data", pf::PropertyList::Dictionary { { "list", pf::PropertyList::Array { 1, 2 } } } } }));
    ASSERT_FALSE(withArray.isError());
    struct Case {
        std::vector<uint8_t> bytes;
        const char* why;
    };
    const Case cases[] = {
        { { 'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xff, 0xff }, "a damaged archive" },
        { std::vector<uint8_t>(5000, 0xab), "bytes that are no archive at all" },
        { withArray.value(), "an archive holding a kind messages never carry" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        m_console.clear();
        device->sendPacket(c.bytes);
        ASSERT_TRUE(test::waitUntil([&] { return m_console.contains("Couldn't read file."); }));
    }
    EXPECT_EQ(watcherRecord->dictionaries.size(), 1u) << "nothing of a refused message reaches the delegate";
    EXPECT_EQ(watcherStream->streamView()->framesShown(), 0u);
}

TEST_F(P2PStreamManagerTest, MessagesADeviceSendsFasterThanTheyAreTakenInAreBounded)
{
    auto pair = watchedPair(VideoQuality::low);
    auto sender = pair.sender, watcher = pair.watcher;
    auto watcherStream = pair.watcherStream;
    auto record = pair.record;
    ASSERT_FALSE(watcher->devices().empty());
    const pf::PropertyList::Data picture(4u << 20, 0x5a);
    auto message = [&](int i) {
        auto archive = pf::archiveRootObject(pf::PropertyList(pf::PropertyList::Dictionary {
            { "session_custom_data", pf::PropertyList::Dictionary { { "marker", i }, { "picture", picture } } } }));
        EXPECT_FALSE(archive.isError());
        return std::make_shared<std::vector<uint8_t>>(std::move(archive).value());
    };
    // Each message as the device's connection hands it over, on and on while the main queue takes nothing in.
    auto from = watcher->devices()[0];
    auto arrive = [&](int i) {
        pf::NotificationCenter::defaultCenter().post(
            P2PDeviceSession::messageReceivedNotification, message(i), pf::UserInfo { { "senderDevice", from } });
    };
    const int sent = 24;
    for (int i = 0; i < sent; ++i)
        arrive(i);
    EXPECT_TRUE(m_console.contains("Nearcast: dropped a message of"));
    m_loop.runUntilIdle();
    std::vector<std::int64_t> markers;
    for (const auto& [name, dictionary] : record->dictionaries)
        markers.push_back(*dictionary.at("marker").asInteger());
    ASSERT_FALSE(markers.empty());
    const auto size = std::int64_t(message(0)->size());
    const auto taken = std::int64_t(markers.size());
    for (std::int64_t i = 0; i < taken; ++i)
        EXPECT_EQ(markers[std::size_t(i)], i) << "the first ones are taken in, in order";
    const auto bound = std::int64_t(P2PSessionManager::maximumBytesWaitingPerDevice);
    EXPECT_LE(taken * size, bound);
    EXPECT_GT((taken + 1) * size, bound) << "as many as the bound holds";

    // Once the main queue has caught up, the device's messages come in again.
    arrive(1000);
    m_loop.runUntilIdle();
    ASSERT_EQ(std::int64_t(record->dictionaries.size()), taken + 1);
    EXPECT_EQ(record->dictionaries.back().second.at("marker").asInteger(), std::int64_t(1000));
}

TEST_F(P2PStreamManagerTest, OnlyAVideoMessagesUnitsReachTheDecoder)
{
    auto pair = watchedPair(VideoQuality::low);
    auto sender = pair.sender, watcher = pair.watcher;
    auto watcherStream = pair.watcherStream;
    auto record = pair.record;
    ASSERT_FALSE(sender->devices().empty());
    watcherStream->prepareForReceivingBuffers();
    ASSERT_TRUE(test::waitUntil([&] { return watcherStream->hasDecoder(); }));

    // A key frame's units, encoded as the sender's stream encodes them.
    struct Keep : P2PVideoEncoderDelegate {
        std::mutex mutex;
        std::shared_ptr<const SampleBuffer> first;
        void videoEncoderDidFinishEncodingVideo(
            P2PVideoEncoder&, const std::shared_ptr<const SampleBuffer>& sample) override
        {
            std::lock_guard lock(mutex);
            if (!first)
                first = sample;
        }
        std::shared_ptr<const SampleBuffer> taken()
        {
            std::lock_guard lock(mutex);
            return first;
        }
    };
    auto keep = std::make_shared<Keep>();
    auto encoder = P2PVideoEncoder::create(VideoQuality::low, 16.0f / 9.0f);
    encoder->setVideoQuality(VideoQuality::low);
    encoder->setDelegate(keep);
    encoder->startRunning();
    auto frame = splitFrame(640, 360);
    ASSERT_TRUE(test::waitUntil([&] {
        encoder->encodeBuffer(frame, { 0, 1000000 });
        return keep->taken() != nullptr;
    }));
    ASSERT_TRUE(keep->taken()->keyFrame);
    const auto units = keep->taken()->data;

    // A dictionary first, which makes the sender the one shown and starts the decoder. Then the units sent bare,
    // as a peer could: each followed by a dictionary, so that once the last dictionary is in, every bare message
    // before it has been handled.
    auto device = sender->devices()[0];
    const auto marker = [](int i) {
        return pf::PropertyList::Dictionary { { "session_custom_data",
            pf::PropertyList::Dictionary { { "marker", i } } } };
    };
    device->sendDictionary(marker(0));
    ASSERT_TRUE(test::waitUntil([&] { return record->dictionaries.size() == 1; }));
    for (int i = 1; i <= 3; ++i) {
        device->sendPacket(units);
        device->sendDictionary(marker(i));
    }
    ASSERT_TRUE(test::waitUntil([&] { return record->dictionaries.size() == 4; }));
    EXPECT_EQ(record->began, std::vector<std::string> { "Sender" });
    EXPECT_EQ(watcherStream->streamView()->framesShown(), 0u) << "bytes that are no video message were decoded";

    // The very same units in a video message are shown.
    auto framed = archiveVideoMessage(units, 16.0f / 9.0f);
    ASSERT_FALSE(framed.isError());
    EXPECT_TRUE(test::waitUntil([&] {
        device->sendPacket(framed.value());
        return watcherStream->streamView()->framesShown() > 0;
    }));
}

TEST_F(P2PStreamManagerTest, FirstSenderWinsUntilItGoesAway)
{
    auto first = makeManager("First", "aaaa");
    auto second = makeManager("Second", "cccc");
    auto watcher = makeManager("Watcher", "bbbb");
    ASSERT_TRUE(test::waitUntil(
        [&] { return allConnected(*first, 2) && allConnected(*second, 2) && allConnected(*watcher, 2); }));
    auto deviceNamed = [](const P2PSessionManager& manager, const std::string& name) {
        for (const auto& device : manager.devices())
            if (device->name() == name)
                return device;
        return std::shared_ptr<P2PDeviceSession> {};
    };
    auto firstStream = P2PStreamManager::create(VideoQuality::low, first);
    auto secondStream = P2PStreamManager::create(VideoQuality::low, second);
    auto watcherStream = P2PStreamManager::create(VideoQuality::low, watcher);
    auto record = std::make_shared<Recorder>();
    watcherStream->setDelegate(record);
    watcherStream->prepareForReceivingBuffers();
    ASSERT_TRUE(test::waitUntil([&] { return watcherStream->hasDecoder(); }));

    firstStream->startStreaming({ deviceNamed(*first, "Watcher") });
    ASSERT_TRUE(streamUntilShown(*firstStream, *watcherStream, 2));
    secondStream->sendDictionary({ { "from", "second" } });
    secondStream->startStreaming({ deviceNamed(*second, "Watcher") });
    // The refused sender's frames are of another shape than the shown one's.
    auto squarer = splitFrame(640, 480);
    ASSERT_TRUE(test::waitUntil([&] {
        secondStream->sendBuffer(squarer);
        return m_console.contains("Not allowed to accept incoming video stream from Second");
    }));
    ASSERT_TRUE(test::waitUntil([&] { return !record->dictionaries.empty(); }));
    EXPECT_EQ(record->dictionaries[0].first, "Second") << "a refused sender's dictionaries still arrive";
    EXPECT_EQ(record->began, std::vector<std::string> { "First" });
    EXPECT_FLOAT_EQ(watcherStream->preferredDecoderAspectRatio(), 16.0f / 9.0f)
        << "a refused sender's frames reshaped the decoder of the stream shown";
    EXPECT_TRUE(streamUntilShown(*firstStream, *watcherStream, 2));
    auto frame = splitFrame(640, 360);

    // The shown sender goes away; the other's next frame makes it the one shown.
    first->didEnterBackground();
    ASSERT_TRUE(test::waitUntil([&] { return record->disconnected == std::vector<std::string> { "First" }; }));
    EXPECT_EQ(first->devices().size(), 2u) << "entries stay after their sessions end";
    EXPECT_EQ(first->devices()[0]->session(), nullptr);
    ASSERT_TRUE(test::waitUntil([&] {
        secondStream->sendBuffer(frame);
        return record->began.size() == 2;
    }));
    EXPECT_EQ(record->began[1], "Second");
    EXPECT_EQ(watcherStream->streamView()->peerId().displayName(), "Second");
}

TEST_F(P2PStreamManagerTest, DevicesJoinOnlyOnceBothUsersHaveComparedTheCode)
{
    auto sender = P2PSessionManager::create(unpairedConfiguration("Sender"));
    auto watcher = P2PSessionManager::create(unpairedConfiguration("Watcher"));
    sender->startSession();
    watcher->startSession();
    ASSERT_TRUE(test::waitUntil([&] { return sender->devices().size() == 1 && watcher->devices().size() == 1; }));
    pf::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(sender->connectedDevices().empty()) << "devices not paired never connect by themselves";
    EXPECT_FALSE(sender->isPaired(*sender->devices()[0]));

    sender->pair(sender->devices()[0]);
    ASSERT_TRUE(test::waitUntil([&] { return watcher->pairingRequests().size() == 1; }));
    auto outgoing = sender->pairingRequests();
    auto incoming = watcher->pairingRequests();
    ASSERT_EQ(outgoing.size(), 1u);
    EXPECT_EQ(outgoing[0].direction, PairingRequest::Direction::outgoing);
    EXPECT_EQ(incoming[0].direction, PairingRequest::Direction::incoming);
    EXPECT_EQ(incoming[0].peer.displayName(), "Sender");
    EXPECT_EQ(outgoing[0].code, incoming[0].code) << "both devices show one code";

    watcher->confirmPairing(incoming[0].id);
    pf::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(sender->connectedDevices().empty()) << "the sender's user has not confirmed yet";
    sender->confirmPairing(outgoing[0].id);
    ASSERT_TRUE(test::waitUntil([&] { return allConnected(*sender, 1) && allConnected(*watcher, 1); }));
    EXPECT_TRUE(sender->isPaired(*sender->devices()[0]));
    EXPECT_TRUE(watcher->isPaired(*watcher->devices()[0]));
    EXPECT_TRUE(sender->pairingRequests().empty());
}

TEST_F(P2PStreamManagerTest, ADeclinedPairingLeavesBothApart)
{
    auto sender = P2PSessionManager::create(unpairedConfiguration("Sender"));
    auto watcher = P2PSessionManager::create(unpairedConfiguration("Watcher"));
    sender->startSession();
    watcher->startSession();
    ASSERT_TRUE(test::waitUntil([&] { return sender->devices().size() == 1; }));
    sender->pair(sender->devices()[0]);
    ASSERT_TRUE(test::waitUntil([&] { return watcher->pairingRequests().size() == 1; }));
    watcher->cancelPairing(watcher->pairingRequests()[0].id);
    ASSERT_TRUE(test::waitUntil([&] { return sender->devices()[0]->state() == net::PeerSessionState::notConnected; }));
    ASSERT_TRUE(test::waitUntil([&] { return sender->pairingRequests().empty(); })) << "the declined question goes";
    EXPECT_TRUE(watcher->connectedDevices().empty());
    EXPECT_FALSE(watcher->trust()->isPinned(sender->localPeerID().uniqueID()));
}

namespace {
std::string sha256Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        text += pair;
    }
    return text;
}

// The code as devices once showed it: a hash of the two fingerprints alone, both of which every device announces.
std::string codeOfFingerprintsAlone(const std::string& a, const std::string& b)
{
    std::string both = "pairing:" + std::min(a, b) + ":" + std::max(a, b);
    auto digest = sha256Hex(both);
    uint32_t value = uint32_t(std::stoul(digest.substr(0, 8), nullptr, 16));
    char code[8];
    std::snprintf(code, sizeof code, "%03u %03u", (value % 1000000) / 1000, value % 1000);
    return code;
}

std::string fingerprintOf(EVP_PKEY* key)
{
    unsigned char* der = nullptr;
    int length = i2d_PUBKEY(key, &der);
    std::string hex = sha256Hex(std::string_view(reinterpret_cast<const char*>(der), size_t(length)));
    OPENSSL_free(der);
    return hex;
}

// What someone in the middle does with discovery alone: it makes keys until one it shows the sender and one it
// shows the watcher give one code of fingerprints alone. A birthday search between the two sides: a few thousand
// keys, a fraction of a second.
std::pair<net::PeerID, net::PeerID> keysGroundAgainst(
    const std::string& sender, const std::string& watcher, const std::filesystem::path& folder)
{
    std::map<std::string, std::shared_ptr<EVP_PKEY>> towardsSender, towardsWatcher;
    auto identity = [&](const std::string& name, const std::shared_ptr<EVP_PKEY>& key) {
        auto path = folder / (name + ".pem");
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
        PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        char* data = nullptr;
        long length = BIO_get_mem_data(bio.get(), &data);
        std::ofstream(path, std::ios::binary).write(data, length);
        auto credential = net::PeerCredential::loadOrCreate(path);
        EXPECT_FALSE(credential.isError());
        EXPECT_EQ(credential.value()->fingerprint(), fingerprintOf(key.get()));
        return net::PeerID(name, credential.value());
    };
    for (int tried = 0; tried < 100000; ++tried) {
        std::shared_ptr<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        auto fingerprint = fingerprintOf(key.get());
        auto shownToSender = codeOfFingerprintsAlone(sender, fingerprint);
        auto shownToWatcher = codeOfFingerprintsAlone(fingerprint, watcher);
        if (auto match = towardsWatcher.find(shownToSender); match != towardsWatcher.end())
            return { identity("Watcher", key), identity("Sender", match->second) };
        if (auto match = towardsSender.find(shownToWatcher); match != towardsSender.end())
            return { identity("Watcher", match->second), identity("Sender", key) };
        towardsSender.emplace(shownToSender, key);
        towardsWatcher.emplace(shownToWatcher, key);
    }
    ADD_FAILURE() << "no two keys gave one code";
    return {};
}

std::shared_ptr<P2PDeviceSession> deviceOf(const P2PSessionManager& manager, const net::PeerID& peer)
{
    for (const auto& device : manager.devices())
        if (device->peerID() == peer)
            return device;
    return nullptr;
}
}

TEST_F(P2PStreamManagerTest, KeysGroundAgainstDiscoveryCannotMakeBothDevicesShowOneCode)
{
    auto senderID = net::PeerID::create("Sender");
    auto watcherID = net::PeerID::create("Watcher");
    // The middle shows the sender a "Watcher" and the watcher a "Sender", keys whose fingerprints alone would
    // give both users one code.
    auto [towardsSender, towardsWatcher] = keysGroundAgainst(senderID.uniqueID(), watcherID.uniqueID(), m_home.path());
    ASSERT_TRUE(towardsSender.isValid() && towardsWatcher.isValid());
    ASSERT_EQ(codeOfFingerprintsAlone(senderID.uniqueID(), towardsSender.uniqueID()),
        codeOfFingerprintsAlone(towardsWatcher.uniqueID(), watcherID.uniqueID()));
    auto start = [&](const net::PeerID& identity) {
        auto configuration = unpairedConfiguration(identity.displayName());
        configuration.localPeerID = identity;
        auto manager = P2PSessionManager::create(configuration);
        manager->startSession();
        return manager;
    };
    auto sender = start(senderID);
    auto watcher = start(watcherID);
    auto middleToSender = start(towardsSender);
    auto middleToWatcher = start(towardsWatcher);
    ASSERT_TRUE(
        test::waitUntil([&] { return deviceOf(*sender, towardsSender) && deviceOf(*middleToWatcher, watcherID); }));

    // The sender's user switches on the "Watcher" in the middle; the middle asks the real watcher to pair.
    sender->pair(deviceOf(*sender, towardsSender));
    middleToWatcher->pair(deviceOf(*middleToWatcher, watcherID));
    ASSERT_TRUE(test::waitUntil([&] {
        auto asking = sender->pairingRequests();
        return asking.size() == 1 && !asking[0].code.empty() && watcher->pairingRequests().size() == 1;
    }));
    auto asked = watcher->pairingRequests()[0];
    EXPECT_EQ(asked.peer, towardsWatcher);
    EXPECT_NE(sender->pairingRequests()[0].code, asked.code) << "the users see two codes, and pair with nobody";
    EXPECT_NE(asked.fingerprint, net::fingerprintForDisplay(senderID.uniqueID())) << "nor do the keys shown agree";
}

TEST_F(P2PStreamManagerTest, APairingRequestEndsWithItsConnection)
{
    auto sender = P2PSessionManager::create(unpairedConfiguration("Sender"));
    auto watcher = P2PSessionManager::create(unpairedConfiguration("Watcher"));
    sender->startSession();
    watcher->startSession();
    ASSERT_TRUE(test::waitUntil([&] { return sender->devices().size() == 1; }));
    sender->pair(sender->devices()[0]);
    ASSERT_TRUE(test::waitUntil([&] { return watcher->pairingRequests().size() == 1; }));
    auto request = watcher->pairingRequests()[0];
    EXPECT_EQ(request.ownFingerprint, net::fingerprintForDisplay(watcher->localPeerID().uniqueID()));
    EXPECT_EQ(request.fingerprint, net::fingerprintForDisplay(sender->localPeerID().uniqueID()));

    // The asking device gives up and hangs up; its question goes at once, and says why.
    sender->cancelPairing(sender->pairingRequests()[0].id);
    ASSERT_TRUE(test::waitUntil([&] { return watcher->pairingRequests().empty(); }));
    auto notices = watcher->pairingNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].id, request.id);
    EXPECT_EQ(notices[0].title, P2PSessionManager::wentAwayTitle);
    watcher->confirmPairing(request.id);
    EXPECT_FALSE(watcher->trust()->isPinned(sender->localPeerID().uniqueID())) << "a late PAIR pins nothing";
    pf::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(watcher->connectedDevices().empty());
}

TEST_F(P2PStreamManagerTest, PairingAttemptsAreCountedAndLimited)
{
    auto manager = P2PSessionManager::create(unpairedConfiguration("Camera"));
    auto device = manager->deviceFor(net::PeerID::create("Far Away"));
    for (int attempt = 1; attempt <= P2PSessionManager::maximumPairingAttempts; ++attempt) {
        manager->pair(device);
        auto requests = manager->pairingRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].attempt, attempt);
        EXPECT_TRUE(requests[0].code.empty()) << "no code before the other device has answered";
        manager->confirmPairing(requests[0].id);
        EXPECT_FALSE(manager->isPaired(*device)) << "with no code to compare, nothing is pinned";
        manager->cancelPairing(requests[0].id);
    }
    manager->pair(device);
    EXPECT_TRUE(manager->pairingRequests().empty()) << "one attempt too many";
    auto notices = manager->pairingNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].title, "PAIRING REFUSED");
    EXPECT_NE(notices[0].message.find("Try again later"), std::string::npos);
}

TEST_F(P2PStreamManagerTest, ADeviceNotPairedThatAsksToJoinWithoutPairingIsDeclined)
{
    auto camera = P2PSessionManager::create(unpairedConfiguration("Camera"));
    camera->startSession();
    test::RawPeer raw(camera->sessionPort());
    ASSERT_TRUE(raw.connected);
    raw.sendInvitation("Test-" + std::to_string(::getpid()));
    auto answer = raw.receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->first, net::FrameType::decline);
    EXPECT_FALSE(raw.receive()) << "the connection ends";
    EXPECT_TRUE(m_console.contains("a device not paired joins only by pairing"));
    pf::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(camera->pairingRequests().empty()) << "nobody is asked";
    EXPECT_TRUE(camera->connectedDevices().empty());
    EXPECT_FALSE(camera->trust()->isPinned(raw.credential->fingerprint()));
}

TEST_F(P2PStreamManagerTest, StrangersSpendingPairingsNeverRefuseTheUsersOwn)
{
    auto camera = P2PSessionManager::create(unpairedConfiguration("Camera"));
    auto watcher = P2PSessionManager::create(unpairedConfiguration("Watcher"));
    auto second = P2PSessionManager::create(unpairedConfiguration("Second Watcher"));
    for (const auto& manager : { camera, watcher, second })
        manager->startSession();
    ASSERT_TRUE(test::waitUntil(
        [&] { return deviceOf(*camera, watcher->localPeerID()) && deviceOf(*second, camera->localPeerID()); }));
    const std::string service = "Test-" + std::to_string(::getpid());
    const std::string& cameraKey = camera->localPeerID().uniqueID();

    // Five throw-away keys from another address each ask the camera to pair and hang up before any answer.
    for (int stranger = 0; stranger < P2PSessionManager::maximumPairingAttempts; ++stranger) {
        SCOPED_TRACE(stranger);
        {
            test::RawPeer raw(camera->sessionPort(), "127.0.0.2");
            ASSERT_TRUE(raw.connected);
            ASSERT_TRUE(raw.askToPair(service, cameraKey, "Stranger " + std::to_string(stranger)));
            ASSERT_TRUE(test::waitUntil([&] { return camera->pairingRequests().size() == 1; }));
        }
        ASSERT_TRUE(test::waitUntil([&] { return camera->pairingRequests().empty(); }));
    }

    // The camera's user switches the watcher on: the pairing starts, both compare and confirm.
    camera->pair(deviceOf(*camera, watcher->localPeerID()));
    ASSERT_EQ(camera->pairingRequests().size(), 1u) << "the user's own pairing is not refused";
    ASSERT_TRUE(test::waitUntil(
        [&] { return watcher->pairingRequests().size() == 1 && !camera->pairingRequests().at(0).code.empty(); }));
    watcher->confirmPairing(watcher->pairingRequests()[0].id);
    camera->confirmPairing(camera->pairingRequests()[0].id);
    ASSERT_TRUE(test::waitUntil([&] { return !watcher->connectedDevices().empty(); })) << "the two are paired";

    // A device the camera has not heard from asks from its own address: its budget is its own too.
    second->pair(deviceOf(*second, camera->localPeerID()));
    ASSERT_TRUE(test::waitUntil([&] {
        auto requests = camera->pairingRequests();
        return requests.size() == 1 && requests[0].peer == second->localPeerID();
    })) << "a pairing asked from another address is not refused for the strangers' sake";
    camera->cancelPairing(camera->pairingRequests()[0].id);

    // More strangers from the spent address are refused, and the user is told of it once.
    for (int stranger = 0; stranger < 3; ++stranger) {
        test::RawPeer raw(camera->sessionPort(), "127.0.0.2");
        ASSERT_TRUE(raw.connected);
        ASSERT_TRUE(raw.askToPair(service, cameraKey, "Late stranger"));
        auto answer = raw.receive();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->first, net::FrameType::decline);
    }
    pf::RunLoop::main().runUntilIdle();
    auto notices = camera->pairingNotices();
    auto said = [&](const std::string& title) {
        return std::count_if(notices.begin(), notices.end(), [&](const PairingNotice& notice) {
            return notice.title == title && notice.message.find("tranger") != std::string::npos;
        });
    };
    EXPECT_EQ(said("PAIRING REFUSED"), 1);
    EXPECT_EQ(said(P2PSessionManager::wentAwayTitle), 1) << "the strangers' hanging up is said once too";
}

namespace {
// Whether a pairing asked by the device of the name waits.
bool asks(const P2PSessionManager& manager, const std::string& name)
{
    auto requests = manager.pairingRequests();
    return std::any_of(requests.begin(), requests.end(), [&](const PairingRequest& r) {
        return r.direction == PairingRequest::Direction::incoming && r.peer.displayName() == name;
    });
}
}

TEST_F(P2PStreamManagerTest, StrangersHoldingPairingQuestionsKeepNeitherTheUsersDeviceNorAPairedOneOut)
{
    auto camera = P2PSessionManager::create(unpairedConfiguration("Camera"));
    auto watcher = P2PSessionManager::create(unpairedConfiguration("Watcher"));
    for (const auto& manager : { camera, watcher })
        manager->startSession();
    ASSERT_TRUE(test::waitUntil([&] { return deviceOf(*watcher, camera->localPeerID()) != nullptr; }))
        << "the watcher finds the camera: " << watcher->discoveryProblem() << camera->discoveryProblem();
    const std::string service = "Test-" + std::to_string(::getpid());
    const std::string& cameraKey = camera->localPeerID().uniqueID();

    // Strangers ask and hold on to their questions: two from each of two addresses, then one from each of two more.
    std::vector<std::unique_ptr<test::RawPeer>> strangers;
    for (auto source : { "127.0.0.2", "127.0.0.2", "127.0.0.3", "127.0.0.3", "127.0.0.4", "127.0.0.5" }) {
        const std::string name = "Stranger " + std::to_string(strangers.size());
        strangers.push_back(std::make_unique<test::RawPeer>(camera->sessionPort(), source));
        ASSERT_TRUE(strangers.back()->askToPair(service, cameraKey, name));
        ASSERT_TRUE(test::waitUntil([&] { return asks(*camera, name) || strangers.back()->ended(); })) << name;
    }
    auto waiting = camera->pairingRequests();
    ASSERT_EQ(waiting.size(), P2PSessionManager::maximumPairingRequests);
    for (size_t i : { 1, 3 })
        EXPECT_TRUE(strangers[i]->ended()) << "a second question from one address is declined, " << i;

    // The user's own device asks to pair: it is asked, and the question shown (the first) stays.
    watcher->pair(deviceOf(*watcher, camera->localPeerID()));
    ASSERT_TRUE(test::waitUntil([&] { return asks(*camera, "Watcher"); })) << "the user's device is not declined";
    auto asked = camera->pairingRequests();
    ASSERT_EQ(asked.size(), P2PSessionManager::maximumPairingRequests);
    EXPECT_EQ(asked.front().id, waiting.front().id) << "the question shown is not taken away";
    EXPECT_TRUE(test::waitUntil([&] { return strangers[2]->ended(); })) << "the longest waiting one gave way";
    ASSERT_TRUE(test::waitUntil([&] {
        auto requests = watcher->pairingRequests();
        return requests.size() == 1 && !requests[0].code.empty();
    }));
    for (const auto& request : camera->pairingRequests())
        if (request.peer == watcher->localPeerID())
            camera->confirmPairing(request.id);
    watcher->confirmPairing(watcher->pairingRequests()[0].id);
    ASSERT_TRUE(test::waitUntil([&] { return !camera->connectedDevices().empty(); })) << "the two are paired";

    // A device paired before comes back while the strangers' questions still wait: it is taken in at once.
    auto configuration = unpairedConfiguration("Paired Before");
    (void)configuration.trust->pin(cameraKey, "Camera");
    (void)camera->trust()->pin(configuration.localPeerID->uniqueID(), "Paired Before");
    auto pairedBefore = P2PSessionManager::create(configuration);
    pairedBefore->startSession();
    ASSERT_TRUE(test::waitUntil([&] { return pairedBefore->connectedDevices().size() == 1; }))
        << "the questions never keep a paired device out";
    EXPECT_EQ(camera->pairingRequests().size(), P2PSessionManager::maximumPairingRequests - 1);
}

TEST_F(P2PStreamManagerTest, AllStrangersTogetherAskAtMostTheirBudget)
{
    auto clock = pf::ManualClock::create(1000);
    auto configuration = unpairedConfiguration("Camera");
    configuration.discovery.clock = clock;
    auto camera = P2PSessionManager::create(configuration);
    camera->startSession();
    const std::string service = "Test-" + std::to_string(::getpid());
    const std::string& cameraKey = camera->localPeerID().uniqueID();
    // Strangers from eight addresses take turns asking; the user declines each question that reaches the prompt.
    auto ask = [&](int stranger) {
        const std::string name = "Stranger " + std::to_string(stranger);
        test::RawPeer raw(camera->sessionPort(), "127.0.0." + std::to_string(2 + stranger % 8));
        EXPECT_TRUE(raw.askToPair(service, cameraKey, name));
        EXPECT_TRUE(test::waitUntil([&] { return asks(*camera, name) || raw.ended(); }));
        for (const auto& request : camera->pairingRequests())
            if (request.peer.displayName() == name) {
                camera->cancelPairing(request.id);
                return true;
            }
        return false;
    };
    int prompted = 0;
    for (int stranger = 0; stranger < 40; ++stranger)
        prompted += ask(stranger) ? 1 : 0;
    EXPECT_EQ(prompted, P2PSessionManager::maximumStrangerPairingAttempts);
    pf::RunLoop::main().runUntilIdle();
    auto notices = camera->pairingNotices();
    EXPECT_EQ(std::count_if(notices.begin(), notices.end(),
                  [](const PairingNotice& notice) {
                      return notice.message.find("start the pairing on this device") != std::string::npos;
                  }),
        1)
        << "the spent budget is said once";

    clock->advance(P2PSessionManager::strangerPairingSeconds + 1);
    EXPECT_TRUE(ask(40)) << "the budget has room again once its time has passed";
}

TEST_F(P2PStreamManagerTest, APairedDeviceGetsInPastIdleConnectionsFromManyAddresses)
{
    // The watcher is the one that dials: of two paired devices, the one with the smaller key does.
    auto cameraID = net::PeerID::create("Camera");
    auto watcherID = net::PeerID::create("Watcher");
    while (!(watcherID.uniqueID() < cameraID.uniqueID()))
        watcherID = net::PeerID::create("Watcher");
    auto start = [&](const net::PeerID& identity) {
        auto configuration = unpairedConfiguration(identity.displayName());
        configuration.localPeerID = identity;
        configuration.trust = m_trust;
        // Only making room for the newcomer can let it in: the idle ones are never let go for their silence.
        configuration.discovery.firstByteSeconds = 600;
        configuration.discovery.invitationTimeoutSeconds = 600;
        configuration.discovery.handshakeSeconds = 600;
        (void)m_trust->pin(identity.uniqueID(), identity.displayName());
        auto manager = P2PSessionManager::create(configuration);
        manager->startSession();
        return manager;
    };
    auto camera = start(cameraID);
    // Four idle connections from each of eight addresses take every place there is.
    std::vector<int> idle;
    for (int address = 2; address <= 9; ++address)
        for (int i = 0; i < net::PeerAdvertiser::maximumInvitationsPerAddress; ++i)
            idle.push_back(test::idleConnection("127.0.0." + std::to_string(address), camera->sessionPort()));
    ASSERT_EQ(std::count(idle.begin(), idle.end(), -1), 0);
    ASSERT_EQ(idle.size(), size_t(net::PeerAdvertiser::maximumConnections));

    auto watcher = start(watcherID);
    ASSERT_TRUE(test::waitUntil([&] { return allConnected(*camera, 1) && allConnected(*watcher, 1); }))
        << "the paired watcher gets in";
    // Its place was an idle one's: that one was let go.
    auto ended = [](int fd) {
        pollfd poll { fd, POLLIN, 0 };
        char byte = 0;
        return ::poll(&poll, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
    };
    EXPECT_TRUE(test::waitUntil([&] { return ended(idle.front()); })) << "the oldest idle connection made room";
    EXPECT_TRUE(m_console.contains("had not proved a paired key, for a newer one"));
    for (int fd : idle)
        ::close(fd);
}

TEST_F(P2PStreamManagerTest, AFloodOfMadeUpInvitationsLeavesAtMostTheBound)
{
    auto target = P2PSessionManager::create(unpairedConfiguration("Camera"));
    target->startSession();
    auto flooderConfiguration = unpairedConfiguration("Flooder");
    auto browser = net::PeerBrowser::create(
        *flooderConfiguration.localPeerID, flooderConfiguration.serviceType, flooderConfiguration.discovery);
    std::mutex mutex;
    std::optional<net::PeerID> found;
    browser->onFoundPeer = [&](const net::PeerID& peer) {
        std::lock_guard lock(mutex);
        found = peer;
    };
    ASSERT_FALSE(browser->startBrowsingForPeers().isError());
    ASSERT_TRUE(test::waitUntil([&] {
        std::lock_guard lock(mutex);
        return found.has_value();
    }));
    const int threadsBefore = test::threadCount();

    std::vector<std::shared_ptr<net::PeerSession>> sessions;
    for (int i = 0; i < 400; ++i) {
        sessions.push_back(net::PeerSession::create(net::PeerID::create("Made up " + std::to_string(i))));
        browser->invitePeer(*found, sessions.back(), 3, true);
    }
    // Every invitation is answered, refused or timed out; only the bounded few wait for the user.
    ASSERT_TRUE(test::waitUntil([&] {
        return std::count_if(sessions.begin(), sessions.end(), [](const auto& session) {
            return session->state() != net::PeerSessionState::notConnected;
        }) == 0;
    }));
    EXPECT_LE(target->pairingRequests().size(), P2PSessionManager::maximumPairingRequests);
    EXPECT_TRUE(target->connectedDevices().empty());
    EXPECT_LE(target->devices().size(), 1u) << "only the flooder's own announcement is listed";
    sessions.clear();
    browser->stopBrowsingForPeers();
    ASSERT_TRUE(test::waitUntil([&] {
        return test::threadCount() <= threadsBefore + 2 * net::PeerAdvertiser::maximumConnections;
    })) << test::threadCount()
        << " threads, " << threadsBefore << " before";
}
