// A remote viewer on the same machine: this program shares its viewfinder, a second program (its own home and
// camera, started beside this one) watches. Both users pair by comparing the code on their screens, the picture
// arrives on the watching screen, and its shutter takes a still that lands in this device's gallery and goes back to
// it. Shots taken here afterwards stay here; in movie mode the watching shutter takes nothing, and its screen says why.
//
// The two keep to the loopback interface, on a port and under a service name of this run alone, so that other runs
// on the machine neither see them nor are seen.

#include "tests/journeys/JourneyExchange.h"
#include "tests/journeys/JourneyFixture.h"
#include "tests/journeys/OtherProgram.h"
#include "tests/journeys/RemoteJourney.h"
#include "tests/support/ConsoleCapture.h"

#include "app/alerts/AlertView.h"
#include "app/capture/CaptureManager.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/help/QuickHelp.h"
#include "app/program/ViewfinderRemote.h"
#include "app/remote/DevicePick.h"
#include "app/remote/PairingPrompt.h"
#include "app/remote/ViewfinderStreamSender.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Model.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/ui/Switch.h"
#include "streaming/P2PDeviceSession.h"
#include "streaming/P2PSessionManager.h"

#include <fmt/core.h>

#include <algorithm>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test {
namespace {

/// A UDP port of the loopback interface nobody uses now, for this run's announcements.
uint16_t freeLoopbackPort()
{
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    uint16_t port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

class RemoteViewerJourney : public JourneyFixture {
protected:
    RemoteViewerJourney()
    {
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_service = fmt::format("journey-{}-{:x}", ::getpid(), uint64_t(stamp) & 0xffffff);
        m_settings = {
            { "ORVANE_NEARBY_INTERFACE", "127.0.0.1" },
            { "ORVANE_NEARBY_PORT", std::to_string(freeLoopbackPort()) },
            { "ORVANE_NEARBY_SERVICE", m_service },
        };
        for (const auto& [name, value] : m_settings)
            ::setenv(name.c_str(), value.c_str(), 1);
        std::filesystem::create_directories(m_exchange.folder());
    }

    ~RemoteViewerJourney() override
    {
        m_exchange.post("abandoned");
        // The watcher sees it and ends; one that does not is ended with the journey.
        if (m_watcher)
            test::waitUntil([&] { return !m_watcher->running(); }, [] {}, 10);
        m_watcher.reset();
        quit();
        for (const auto& [name, value] : m_settings)
            ::unsetenv(name.c_str());
    }

    void startWatcher()
    {
        auto settings = m_settings;
        settings[JourneyExchange::variable] = m_exchange.folder().string();
        m_watcher = std::make_unique<OtherProgram>(m_exchange.folder() / "watcher.log", settings, "RemoteViewerSide.*");
        ASSERT_TRUE(m_watcher->started()) << ORV_REMOTE_VIEWER;
    }

    /// Waits, using this program meanwhile, for the watching device to reach its step; false (and a failure with
    /// the watcher's own account) when it ends or gets stuck first.
    bool watcherReaches(const std::string& step)
    {
        bool reached = whileWatching([&] { return m_exchange.reached(step); });
        if (!reached)
            ADD_FAILURE() << "the watching device did not reach \"" << step << "\"; it says:\n" << m_watcher->output();
        return reached;
    }
    /// Waits, using this program meanwhile, until `done` holds, for as long as the watching device does its part (a
    /// busy machine makes that as slow as it is busy); false when the watcher ended or got stuck first.
    bool whileWatching(const std::function<bool()>& done)
    {
        return m_watcher->waitWhileItWorks(done, [&](const std::function<bool()>& until) { return waitFor(until); });
    }

    std::shared_ptr<orv::ViewfinderStreamSender> sender() const
    {
        auto remote = std::dynamic_pointer_cast<orv::ViewfinderRemote>(viewfinder()->streaming());
        return remote ? remote->sender() : nullptr;
    }

    std::string m_service;
    std::map<std::string, std::string> m_settings;
    JourneyExchange m_exchange { home() / "exchange" };
    std::unique_ptr<OtherProgram> m_watcher;
    ConsoleCapture m_console;
};

TEST_F(RemoteViewerJourney, AViewerOnThisMachineSeesThePictureAndFiresTheShutter)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    startWatcher();
    ASSERT_TRUE(watcherReaches("watching"));

    // The streaming menu, then the list of nearby devices.
    tap(*viewfinder()->overlayView()->rightHandMenu()->remoteButton());
    advance(1);
    ASSERT_TRUE(tapText("SHARE STREAM"));
    advance(1.5);
    ASSERT_EQ(nearcast::P2PSessionManager::shared()->serviceType(),
        std::string(nearcast::P2PSessionManager::defaultServiceType) + "-" + m_service)
        << "the sharing keeps to this run's discovery";
    ASSERT_TRUE(findViewByText("Pick remote devices to stream to"));
    std::shared_ptr<orv::DevicePick> row;
    ASSERT_TRUE(whileWatching([&] {
        auto status = findViewContainingText("not paired: switch on to pair");
        for (auto view = status; view && !row; view = view->superview())
            row = std::dynamic_pointer_cast<orv::DevicePick>(view);
        return row != nullptr;
    })) << "the watching device is listed, not paired yet; the watcher says:\n"
        << m_watcher->output();
    tap(*row->authorised());

    // Both screens ask, with one code; each user confirms it.
    // The question shows its code once the watching device has answered with its part of it.
    std::string code;
    ASSERT_TRUE(waitFor([&] {
        auto alert = sender()->pairingPrompt()->currentAlert();
        code = alert && alert->headerLabel()->text() == "PAIR DEVICE?" ? pairingCodeShown(alert->mainLabel()->text())
                                                                       : "";
        return !code.empty();
    })) << "no pairing question with a code";
    ASSERT_TRUE(watcherReaches("code"));
    EXPECT_EQ(m_exchange.read("code").value_or(""), code) << "both screens show the same code";
    screenshot("remote-sender-pairing");
    m_exchange.post("codes-match");
    ASSERT_TRUE(tapText("PAIR"));
    auto sessions = nearcast::P2PSessionManager::shared();
    ASSERT_TRUE(whileWatching([&] { return sessions->connectedDevices().size() == 1; }))
        << "the paired devices connect; the watcher says:\n"
        << m_watcher->output();
    EXPECT_TRUE(sessions->isPaired(*sessions->connectedDevices().at(0)));
    EXPECT_NE(sessions->connectedDevices().at(0)->name(), sessions->localPeerID().displayName())
        << "two programs on one machine show two names";
    ASSERT_TRUE(waitFor([&] { return !findViewContainingText("not paired"); })) << "the row shows it paired";
    // The watching screen says it waits for this device's user to choose it.
    ASSERT_TRUE(watcherReaches("paired"));
    ASSERT_TRUE(tapText("These Devices"));

    // The picture reaches the watching screen.
    ASSERT_TRUE(watcherReaches("picture"));
    SCOPED_TRACE("the watcher saw " + m_exchange.read("picture").value_or(""));

    // Its shutter takes a still here, kept in this device's gallery on disk.
    auto gallery = orv::GalleryHandler::fromModel();
    ASSERT_TRUE(gallery);
    auto before = gallery->allImages().size();
    ASSERT_TRUE(watcherReaches("shutter"));
    ASSERT_TRUE(waitFor([&] { return gallery->allImages().size() == before + 1; }))
        << "the remote shutter took a still";
    auto still = gallery->lastImageRecorded();
    ASSERT_TRUE(still);
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(still->fullPath()); })) << still->fullPath();
    auto picture = gfx::Image::readFile(still->fullPath());
    ASSERT_FALSE(picture.isError()) << still->fullPath();
    EXPECT_GE(colourBarsShown(picture.value(),
                  { 0, 0, double(picture.value().pixelWidth()), double(picture.value().pixelHeight()) }, 1),
        4)
        << "the still is this camera's picture";
    ASSERT_TRUE(watcherReaches("received")) << "the still goes back to the device that fired it";
    auto sent = [&] {
        auto lines = m_console.lines();
        return std::count(lines.begin(), lines.end(), std::string("Trying to send picture"));
    };
    EXPECT_EQ(sent(), 1);

    // A still taken here afterwards is this camera's own: it stays here.
    auto& overlay = *viewfinder()->overlayView();
    ASSERT_TRUE(waitFor([&] { return !overlay.savingMedia(); }));
    // The first still's hint over the screen is put away first.
    if (auto hint = findView<orv::QuickHelp>()) {
        tap(*hint);
        advance(1);
    }
    auto shutter = overlay.proInterfaceOverlay()->swipableCameraButton();
    auto frame = shutter->convertRectTo(shutter->bounds(), nullptr);
    const gfx::Point middle { frame.midX(), frame.midY() };
    tap(middle);
    ASSERT_TRUE(waitFor([&] { return gallery->allImages().size() == before + 2 && !overlay.savingMedia(); }))
        << "the shutter here took a still";
    advance(1.5);
    EXPECT_EQ(sent(), 1) << "the still taken here is not sent to the watching device";
    EXPECT_FALSE(shell::Model::sharedInstance()->expectingPicture());

    // In movie mode the remote shutter takes nothing (only the shutter here starts movies), and the watching
    // screen says why.
    if (auto hint = findView<orv::QuickHelp>()) {
        tap(*hint);
        advance(1);
    }
    tap(gfx::Point { frame.maxX() - frame.width() / 4, frame.midY() });
    advance(0.5);
    ASSERT_TRUE(shell::GlobalSettingsiCloud::recordMovies().get()) << "the video icon chose movies";
    auto stills = gallery->allImages().size();
    m_exchange.post("movie-mode");
    ASSERT_TRUE(watcherReaches("told-movies"));
    EXPECT_FALSE(overlay.captureManager()->recordingVideo()) << "the remote shutter started no movie";
    EXPECT_EQ(gallery->allImages().size(), stills) << "and took no still";

    // The shutter here records a movie, which stays here too.
    tap(middle);
    ASSERT_TRUE(waitFor([&] { return overlay.captureManager()->recordingVideo(); })) << "the movie starts";
    screenshot("remote-sender-recording");
    advance(1);
    tap(middle);
    ASSERT_TRUE(waitFor([&] { return !overlay.captureManager()->recordingVideo() && !overlay.savingMedia(); }))
        << "and ends";
    ASSERT_TRUE(waitFor([&] { return gallery->allImages().size() == stills + 1; }));
    auto movie = gallery->lastImageRecorded();
    ASSERT_TRUE(movie);
    EXPECT_TRUE(movie->recordMovies()) << "the shot is a movie";
    advance(1.5);
    EXPECT_EQ(sent(), 1) << "the movie taken here is not sent to the watching device";
    m_exchange.post("movie-saved");

    m_exchange.post("done");
    ASSERT_TRUE(whileWatching([&] { return !m_watcher->running(); }));
    EXPECT_TRUE(m_watcher->succeeded()) << "the watching device's journey:\n" << m_watcher->output();
}

}
}
