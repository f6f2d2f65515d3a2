// A video placed in a screen shows the service's embed page itself: here a page served from this machine over TLS,
// with a certificate the user's settings name, drawn into the program's window and answering a tap.
#include "tests/journeys/JourneyFixture.h"

#include "app/galleryvideo/YouTubeView.h"
#include "platform/core/UserDefaults.h"
#include "platform/decl/HostingController.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/support/http/LocalHttpServer.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// The embed page: one colour, its body turning green when clicked; a page long enough to scroll if it could.
constexpr const char* embedPage = R"(<!DOCTYPE html><html><head><style>
html, body { margin: 0; height: 100%; background: #d01010; }
</style></head><body onclick="document.body.style.background='#10d010'"><div style="height: 4000px"></div></body>
</html>)";

/// The colour at a point of an image, in its pixels.
std::array<int, 3> colourAt(const gfx::Image& image, int x, int y)
{
    auto pixels = gfx::PixelBuffer::fromImage(image, image.pixelWidth(), image.pixelHeight(), gfx::PixelFormat::bgra32);
    if (pixels.isError() || x < 0 || y < 0 || x >= image.pixelWidth() || y >= image.pixelHeight())
        return { -1, -1, -1 };
    const auto& buffer = *pixels.value();
    const std::uint8_t* at = buffer.planeData(0) + y * buffer.bytesPerRow(0) + x * 4;
    return { at[2], at[1], at[0] };
}

bool near(std::array<int, 3> seen, std::array<int, 3> wanted)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(seen[i] - wanted[i]) > 8)
            return false;
    return true;
}

class WebVideoJourney : public JourneyFixture { };

TEST_F(WebVideoJourney, AnEmbedPageServedOverTlsShowsInItsPlaceAndATapReachesIt)
{
    LocalHttpsServer site(home().string());
    ASSERT_TRUE(site.ready()) << "no certificate could be made for the test's site";
    int served = 0;
    site.server().Get("/embed/clip-1", [&](const httplib::Request&, httplib::Response& reply) {
        ++served;
        reply.set_content(embedPage, "text/html");
    });
    site.start();
    launch();
    pf::UserDefaults::standard()->set("VideoEmbedHost", site.host());
    pf::UserDefaults::standard()->set("VideoEmbedCertificate", site.certificate());

    auto screen = decl::HostingController::create(orv::YouTubeView { "clip-1" });
    ASSERT_TRUE(topScreen()->present(screen, false));
    advance(0.5);
    auto place = findView<orv::WebVideoView>();
    ASSERT_TRUE(place);
    auto web = place->webView();
    ASSERT_TRUE(web->unavailable().empty()) << web->unavailable();
    ASSERT_TRUE(waitFor([&] { return web->loadEnded(); }, waitBoundSeconds)) << "the embed page never arrived";
    ASSERT_FALSE(web->loadFailure()) << *web->loadFailure();
    EXPECT_EQ(served, 1);

    // The page's colour is on the screen, in the middle of the place.
    auto frame = place->convertRectTo(place->bounds(), nullptr);
    auto middleOnScreen = [&] {
        auto shot = screenshot("web-video");
        double scale = double(shot.pixelWidth()) / host().window()->bounds().size.width;
        return colourAt(shot, int(frame.midX() * scale), int(frame.midY() * scale));
    };
    ASSERT_TRUE(waitFor([&] { return web->picture() && near(middleOnScreen(), { 0xd0, 0x10, 0x10 }); },
        waitBoundSeconds))
        << "the page's colour never reached the window";

    // A tap on the place is a click on the page.
    tap(*place);
    EXPECT_TRUE(waitFor([&] { return near(middleOnScreen(), { 0x10, 0xd0, 0x10 }); }, waitBoundSeconds))
        << "the tap did not reach the page";
}

}
}
