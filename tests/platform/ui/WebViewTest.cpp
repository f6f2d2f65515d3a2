/*
 * Loads a page from a local HTTP server into a web view and judges what is drawn by one pixel, the
 * centre of the view's newest picture. The fixture registers the page and starts the server before
 * each test. The drawing test then goes in strict order: load ended, red seen, tap, green seen,
 * each awaited by polling. The failure test leaves the served page alone and checks only that the
 * load ends with a reason.
 */
#include "platform/ui/WebView.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/PixelBuffer.h"
#include "tests/platform/ui/ScreenFixture.h"
#include "tests/support/Wait.h"
#include "tests/support/http/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ui {
namespace {

// A page of one colour, as tall as it is told to be; its body turns green when clicked.
constexpr const char* page = R"(<!DOCTYPE html><html><head><style>
html, body { margin: 0; height: 100%; background: #ff0000; }
</style></head><body onclick="document.body.style.background='#00ff00'"><div style="height: 3000px"></div></body></html>)";

struct Colour {
    int r, g, b;
};

Colour centreOf(const gfx::Image& image)
{
    auto buffer = gfx::PixelBuffer::fromImage(image, image.pixelWidth(), image.pixelHeight(), gfx::PixelFormat::bgra32);
    // No real channel is negative, so a failed conversion matches no wanted colour and the polling
    // goes on.
    if (buffer.isError())
        return { -1, -1, -1 };
    const auto& pixels = *buffer.value();
    // Rows are stepped by bytesPerRow, which may exceed width * 4. For 320 by 180 this is row 90,
    // then 160 * 4 = 640 bytes in.
    const std::uint8_t* at
        = pixels.planeData(0) + (pixels.height() / 2) * pixels.bytesPerRow(0) + (pixels.width() / 2) * 4;
    // Bytes lie blue, green, red, so they are read backwards.
    return { at[2], at[1], at[0] };
}

class WebViewTest : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        test::ScreenFixture::SetUp();
        server.server().Get("/embed/red", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(page, "text/html");
        });
        server.start();
    }

    /// Waits until the view's newest picture has the colour at its centre.
    bool showsAtCentre(WebView& view, Colour wanted)
    {
        return test::waitUntil([&] {
            if (!view.picture())
                return false;
            auto seen = centreOf(*view.picture());
            return seen.r == wanted.r && seen.g == wanted.g && seen.b == wanted.b;
        });
    }

    test::LocalHttpServer server;
};

TEST_F(WebViewTest, APageServedHereIsDrawnIntoTheViewAndATapReachesIt)
{
    auto view = WebView::create({ 0, 0, 320, 180 });
    window().addSubview(view);
    view->setScrollEnabled(false);
    view->load(server.url("/embed/red"));
    ASSERT_TRUE(view->unavailable().empty()) << view->unavailable();
    ASSERT_TRUE(test::waitUntil([&] { return view->loadEnded(); })) << "the load never ended";
    EXPECT_FALSE(view->loadFailure()) << *view->loadFailure();
    // Red must be seen before the tap, or the later green would not prove a change; it also
    // guarantees a picture to measure below.
    ASSERT_TRUE(showsAtCentre(*view, { 255, 0, 0 })) << "the page's red never reached the view";
    EXPECT_EQ(view->picture()->pixelWidth(), 320);
    EXPECT_EQ(view->picture()->pixelHeight(), 180);

    // A tap in the middle is the page's click: its body turns green.
    window().tap({ 160, 90 });
    EXPECT_TRUE(showsAtCentre(*view, { 0, 255, 0 })) << "the tap did not reach the page";
}

TEST_F(WebViewTest, ALoadThatFailsSaysWhy)
{
    auto view = WebView::create({ 0, 0, 200, 100 });
    view->load("http://127.0.0.1:" + std::to_string(test::closedLocalPort()) + "/embed/none");
    ASSERT_TRUE(test::waitUntil([&] { return view->loadEnded(); }));
    // Fatal, because the next line dereferences the failure.
    ASSERT_TRUE(view->loadFailure());
    EXPECT_FALSE(view->loadFailure()->empty());
}

}
}
