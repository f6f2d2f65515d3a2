// A guide document fetched from the maker's site and shown in place: progress while it arrives, its pages once it
// has, and a reason on the page for every way it can fail.

#include "app/help/HelpGuideViewController.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/PdfContext.h"
#include "platform/ui/PdfViewer.h"
#include "tests/app/ui/ScreensFixture.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"
#include "tests/support/http/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace orv;

namespace {

/// A two-page document as a guide would be.
std::string twoPageDocument(const std::filesystem::path& folder)
{
    auto file = folder / "made.pdf";
    {
        // The inner braces destroy the context before the file is opened for reading below, so the
        // writer is finished by then.
        auto pdf = gfx::PdfContext::create(file, { 300, 200 });
        EXPECT_TRUE(pdf);
        for (int page = 0; page < 2; ++page) {
            pdf.value()->beginPage();
            pdf.value()->context().setFillColor(gfx::Color::rgba(0.2, 0.4, 0.8));
            pdf.value()->context().fillRect({ 20, 20, 100, 60 });
            pdf.value()->endPage();
        }
    }
    // Binary mode keeps the bytes exactly as written, as the server will send them.
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Serves guides from a local server: one address gives a real document, another a web page under a
// document's name. open() puts a page for an address in the window and settled() waits for its
// fetch to end.
struct HelpGuideTest : test::ScreensFixture {
    test::TempHome home;
    test::LocalHttpServer site;
    std::string document;
    // Raised by the Share.pdf route alone, so 1 means the guide was fetched once.
    int requests = 0;

    HelpGuideTest()
    {
        layoutEachFrame = true;
        // Has to be filled before the site starts, because the route reads it from the fixture
        // when a request arrives.
        document = twoPageDocument(home.path());
        site.server().Get("/pdfs/Share.pdf", [this](const httplib::Request&, httplib::Response& reply) {
            ++requests;
            reply.set_content(document, "application/pdf");
        });
        // The address ends in .pdf and the reply succeeds, so the page can only refuse it by
        // looking at what arrived.
        site.server().Get("/pdfs/Page.pdf", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content("<html>moved</html>", "text/html");
        });
        site.start();
    }

    std::shared_ptr<HelpGuideViewController> open(const std::string& address)
    {
        auto page = HelpGuideViewController::create("Share Favorite Setups", address);
        window->setRootViewController(page);
        advance(0.1);
        return page;
    }

    bool settled(const HelpGuideViewController& page)
    {
        // The fetch takes real time while the page lives on simulated frames, so a frame is
        // advanced between looks at the state. Callers assert the result before they read anything
        // else.
        return test::waitUntil(
            [&] { return page.state() != HelpGuideViewController::State::fetching; }, [&] { advance(1 / 60.0); });
    }
};

TEST_F(HelpGuideTest, TheFetchedGuideShowsItsPagesInPlace)
{
    auto page = open(site.url("/pdfs/Share.pdf"));
    EXPECT_EQ(page->topTitle(), "Share Favorite Setups");
    ASSERT_TRUE(settled(*page));
    ASSERT_EQ(page->state(), HelpGuideViewController::State::shown) << page->statusText();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(page->pdfView()->pageCount(), 2u);
    EXPECT_FALSE(page->pdfView()->isHidden());
    EXPECT_DOUBLE_EQ(page->progress(), 1);
    EXPECT_TRUE(std::filesystem::exists(page->documentFile()));
    saveScreenshot("help-guide");

    // The path is copied because the page is about to go. Both the window's and the test's pointer
    // must be released before it is destroyed, which is when the file is deleted.
    auto kept = page->documentFile();
    window->setRootViewController(nullptr);
    page.reset();
    advance(0.1);
    EXPECT_FALSE(std::filesystem::exists(kept)) << "the fetched copy goes with the page";
}

TEST_F(HelpGuideTest, EveryFailureSaysWhyOnThePage)
{
    struct Case {
        std::string address;
        std::string says;
    };
    // The cases fail at different stages: the server has no such route, the content is of the
    // wrong kind, and nothing listens on the port.
    const Case cases[] = {
        { site.url("/pdfs/Missing.pdf"), "404" },
        { site.url("/pdfs/Page.pdf"), "is not a PDF document" },
        { "http://127.0.0.1:" + std::to_string(test::closedLocalPort()) + "/pdfs/Share.pdf", "127.0.0.1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto page = open(c.address);
        ASSERT_TRUE(settled(*page));
        EXPECT_EQ(page->state(), HelpGuideViewController::State::failed);
        // The opening is the same for each failure; only the reason after it, looked for next,
        // depends on the case.
        EXPECT_TRUE(page->statusText().starts_with("The guide \"Share Favorite Setups\" cannot be shown: "))
            << page->statusText();
        EXPECT_NE(page->statusText().find(c.says), std::string::npos) << page->statusText();
        EXPECT_TRUE(page->pdfView()->isHidden());
        // A failed fetch must leave no path behind, so an empty one means there is no document.
        EXPECT_TRUE(page->documentFile().empty());
    }
}

}
