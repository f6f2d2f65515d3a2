// The watching device of the remote-viewing journey: a second program on this machine, started by the journey
// beside the sharing one (its own home, its own synthetic camera), used by touches as its user would. It says what
// its screen shows at each step through the exchange folder the journey names, and waits there for the other
// user's steps.

#include "tests/journeys/JourneyExchange.h"
#include "tests/journeys/JourneyFixture.h"
#include "tests/journeys/RemoteJourney.h"

#include "app/alerts/AlertView.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/CameraButton.h"
#include "app/remote/OrvaneRemoteViewController.h"
#include "app/remote/PairingPrompt.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/decl/HostingController.h"
#include "platform/ui/Window.h"
#include "streaming/P2PStreamView.h"

#include <fmt/core.h>

#include <csignal>
#include <cstdlib>

#include <sys/prctl.h>
#include <unistd.h>

namespace test {
namespace {

using RemoteViewerSide = JourneyFixture;

TEST_F(RemoteViewerSide, WatchesTheSharedPictureAndFiresItsShutter)
{
    const char* folder = std::getenv(JourneyExchange::variable);
    ASSERT_TRUE(folder && *folder) << "started by the remote-viewing journey, which names the exchange folder in "
                                   << JourneyExchange::variable;
    // This device goes with the journey that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    JourneyExchange exchange { folder };
    auto other = [&](const std::string& step, double seconds = 60) {
        return waitFor([&] { return exchange.reached(step) || exchange.reached("abandoned"); }, seconds)
            && !exchange.reached("abandoned");
    };

    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());

    // The streaming menu, then the watching screen.
    tap(*viewfinder()->overlayView()->rightHandMenu()->remoteButton());
    advance(1);
    ASSERT_TRUE(tapText("WATCH STREAM"));
    advance(1);
    auto receiver = std::dynamic_pointer_cast<orv::OrvaneRemoteViewController>(topScreen());
    ASSERT_TRUE(receiver) << "\"WATCH STREAM\" opens the watching screen";
    ASSERT_TRUE(findViewByText("WAITING FOR DEVICE TO CONNECT"));
    auto stream = receiver->streamView();
    ASSERT_TRUE(stream);
    // This device's own camera sees the same test scene: none of it shows here before the other's picture comes.
    auto area = [&] { return stream->convertRectTo(stream->bounds(), nullptr); };
    auto scale = [&](const gfx::Image& shown) { return shown.pixelWidth() / host().window()->bounds().width(); };
    auto waiting = screenshot("remote-viewer-waiting");
    ASSERT_EQ(colourBarsShown(waiting, area(), scale(waiting)), 0) << "nothing shows before a device connects";
    exchange.post("watching");

    // The sharing device asks to pair: this screen shows the code, and its user compares it with the other's.
    ASSERT_TRUE(waitFor([&] { return findViewByText("PAIRING REQUEST") != nullptr; }, 60)) << "no pairing request";
    auto alert = receiver->pairingPrompt()->currentAlert();
    ASSERT_TRUE(alert);
    auto code = pairingCodeShown(alert->mainLabel()->text());
    ASSERT_FALSE(code.empty()) << alert->mainLabel()->text();
    advance(0.5);
    screenshot("remote-viewer-pairing");
    exchange.post("code", code);
    ASSERT_TRUE(other("codes-match")) << "the sharing device's user did not find the same code";
    ASSERT_TRUE(tapText("PAIR"));

    // Paired, this screen says what the other device's user does next.
    ASSERT_TRUE(waitFor([&] { return findViewContainingText("taps \u201cThese Devices\u201d") != nullptr; }, 60))
        << "no word of what comes after pairing";
    screenshot("remote-viewer-paired");
    exchange.post("paired");

    // The shared picture arrives between the bars.
    ASSERT_TRUE(waitFor([&] { return stream->framesShown() >= 3; }, 60)) << "no picture arrived";
    advance(1);
    auto shown = screenshot("remote-viewer-picture");
    int bars = colourBarsShown(shown, area(), scale(shown));
    EXPECT_GE(bars, 4) << "the other camera's colour bars show in the picture";
    exchange.post("picture",
        fmt::format("{} colour bars in {:.0f}x{:.0f} points, {} frames shown", bars, area().width(), area().height(),
            stream->framesShown()));

    // The shutter here fires the other device's camera; its still comes back into this device's gallery.
    auto gallery = orv::GalleryHandler::fromModel();
    ASSERT_TRUE(gallery);
    auto before = gallery->allImages().size();
    ASSERT_EQ(before, 0u) << "this device's gallery starts empty";
    tap(*receiver->videoCameraButton());
    exchange.post("shutter");
    ASSERT_TRUE(waitFor([&] { return gallery->allImages().size() == before + 1; }, 60))
        << "the still taken over there comes back here";
    auto received = gallery->allImages().at(0);
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(received->fullPath()); }, 20)) << received->fullPath();
    exchange.post("received", received->fullPath().string());

    // With the other device in movie mode the shutter here takes nothing there, and this screen says why.
    ASSERT_TRUE(other("movie-mode"));
    tap(*receiver->videoCameraButton());
    ASSERT_TRUE(waitFor([&] { return findViewContainingText("THE CAMERA IS SET TO MOVIES") != nullptr; }, 30))
        << "the screen says why nothing was taken";
    screenshot("remote-viewer-shutter-refused");
    exchange.post("told-movies");
    ASSERT_TRUE(other("movie-saved"));
    EXPECT_EQ(gallery->allImages().size(), 1u) << "only the still this device asked for came back";

    // The gallery button opens this device's gallery over the watching screen.
    tap(*receiver->galleryButton());
    ASSERT_TRUE(waitFor([&] { return topScreen() != receiver; }, 10)) << "the gallery button opens the gallery";
    EXPECT_TRUE(std::dynamic_pointer_cast<decl::HostingController>(topScreen())) << "the gallery's screen";
    advance(1);
    screenshot("remote-viewer-gallery");

    ASSERT_TRUE(other("done"));
}

}
}
