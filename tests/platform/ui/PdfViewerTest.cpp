/*
 * Writes small PDF files, has them drawn to images and checks sizes, pixels and errors, then
 * checks how the viewer arranges pages and reports loading. The first two tests draw real files
 * through renderPages(). The last one installs a renderer that answers with blank pages, so only
 * layout and callbacks are tested there. That renderer is a static setting, and the fixture clears
 * it after each test.
 */
#include "platform/ui/PdfViewer.h"

#include "platform/ui/ScrollView.h"

#include "platform/core/FileSystem.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/PdfContext.h"

#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace {

struct PdfViewerTest : ::testing::Test {
    test::ManualRunLoop loop;
    test::TempHome home;

    void TearDown() override { ui::PdfViewer::setRenderer({}); }

    // Each page is 200 by 100 points with its left half red. Every call writes to the same path,
    // so a second call in one test replaces the first file. Because it returns a value, only
    // EXPECT can be used here, not ASSERT.
    std::filesystem::path writePdf(int pages)
    {
        auto path = home.path() / "Palette.pdf";
        auto pdf = gfx::PdfContext::create(path, { 200, 100 });
        EXPECT_FALSE(pdf.isError());
        for (int i = 0; i < pages; ++i) {
            pdf.value()->beginPage();
            pdf.value()->context().setFillColor(gfx::Color::pureRed());
            pdf.value()->context().fillRect({ 0, 0, 100, 100 });
        }
        // The file is closed before its path is handed out, so the caller reads a complete
        // document.
        EXPECT_FALSE(pdf.value()->close().isError());
        return path;
    }
};

}

TEST_F(PdfViewerTest, DrawsEveryPageOfARealFileWithItsContent)
{
    auto pages = ui::PdfViewer::renderPages(writePdf(3));
    ASSERT_FALSE(pages.isError()) << pages.error().message;
    ASSERT_EQ(pages.value().size(), 3U);
    for (const auto& page : pages.value()) {
        EXPECT_EQ(page.size(), (gfx::Size { 200, 100 })) << "pictures keep the page size in points";
        // Two pixels for each point: 200 by 100 points become 400 by 200 pixels.
        EXPECT_EQ(page.pixelWidth(), 400);
        EXPECT_EQ(page.pixelHeight(), 200);
        // The red square on the left half, the paper white on the right, the square's edge where it was drawn.
        struct Probe {
            int x, y;
            gfx::Color expected;
        };
        // The square ends at 100 points, which is pixel 200. The probes at 197 and 203 stand three
        // pixels to either side, so they pin the edge down without touching pixels that smoothing
        // may blend. Those at 5, 195 and 395, 5 check two opposite corners.
        for (auto probe : { Probe { 100, 100, gfx::Color::pureRed() }, Probe { 5, 195, gfx::Color::pureRed() },
                 Probe { 197, 100, gfx::Color::pureRed() }, Probe { 203, 100, gfx::Color::white() },
                 Probe { 395, 5, gfx::Color::white() } }) {
            auto color = page.pixelColor(probe.x, probe.y);
            EXPECT_NEAR(color.red(), probe.expected.red(), 0.02) << probe.x << "," << probe.y;
            EXPECT_NEAR(color.green(), probe.expected.green(), 0.02) << probe.x << "," << probe.y;
            EXPECT_NEAR(color.blue(), probe.expected.blue(), 0.02) << probe.x << "," << probe.y;
            EXPECT_NEAR(color.alpha(), 1, 0.001) << probe.x << "," << probe.y;
        }
    }
}

TEST_F(PdfViewerTest, ADamagedOrMissingFileIsAClearError)
{
    auto real = pf::readFile(writePdf(1)).value();
    struct Case {
        const char* why;
        std::vector<std::uint8_t> bytes;
    };
    // The cases go from no bytes at all to a real file cut short, whose beginning is valid but
    // whose remaining nine tenths are gone.
    const Case cases[] = {
        { "a header and nothing after", { '%', 'P', 'D', 'F', '-', '1', '.', '4', ' ', 'x' } },
        { "an empty file", {} },
        { "no PDF at all", { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 0 } },
        { "only the first tenth of a real one", { real.begin(), real.begin() + std::ptrdiff_t(real.size() / 10) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Every case reuses this name, since the error message has to contain it.
        auto path = home.path() / "broken.pdf";
        ASSERT_FALSE(pf::writeFileAtomically(path, c.bytes).isError());
        auto broken = ui::PdfViewer::renderPages(path);
        // An ASSERT, because the lines below read the error, which exists only if drawing failed.
        ASSERT_TRUE(broken.isError()) << broken.value().size() << " pages";
        EXPECT_EQ(broken.error().code, pf::ErrorCode::malformed);
        EXPECT_NE(broken.error().message.find("broken.pdf could not be drawn"), std::string::npos)
            << broken.error().message;
    }
    EXPECT_EQ(ui::PdfViewer::renderPages(home.path() / "missing.pdf").error().code, pf::ErrorCode::notFound);
    EXPECT_EQ(ui::PdfViewer::renderPages(home.path()).error().code, pf::ErrorCode::notFound) << "a folder";
}

TEST_F(PdfViewerTest, AutoscaledPagesTakeTheWidthAndScroll)
{
    // The renderer picks its answer by file name alone, so neither file has to exist. It calls
    // back before returning, so the results can be checked right after setDocument().
    ui::PdfViewer::setRenderer([](const std::filesystem::path& file, auto done) {
        if (file.filename() == "broken.pdf")
            done(pf::Error { pf::ErrorCode::malformed, "broken" });
        else
            done(ui::PdfViewer::Pages { gfx::Image::blank(200, 100), gfx::Image::blank(200, 100) });
    });
    auto viewer = ui::PdfViewer::create({ 0, 0, 400, 300 });
    viewer->setAutoScales(true);
    std::vector<bool> loads;
    viewer->onLoad = [&](bool loaded) { loads.push_back(loaded); };
    viewer->setDocument(home.path() / "Palette.pdf");
    viewer->layoutIfNeeded();
    EXPECT_EQ(viewer->pageCount(), 2U);
    // Pages of 200 by 100 scaled to the width of 400 are 200 high. With 8 above, between and below
    // them, the content is 424 high.
    EXPECT_EQ(viewer->scrollView()->contentSize(), (gfx::Size { 400, 8 + 200 + 8 + 200 + 8 }));

    viewer->setDocument(home.path() / "broken.pdf");
    EXPECT_EQ(viewer->pageCount(), 0U) << "a document that cannot be drawn leaves the view empty";
    // One report for each document set, in order, with false for the one that failed.
    EXPECT_EQ(loads, (std::vector<bool> { true, false }));
}
