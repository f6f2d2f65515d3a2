#include "platform/ui/PdfViewer.h"

#include "platform/ui/DesktopCommand.h"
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
        EXPECT_FALSE(pdf.value()->close().isError());
        return path;
    }
};

}

TEST_F(PdfViewerTest, DrawsEveryPageOfARealFile)
{
    if (!ui::DesktopCommand::find("pdftocairo"))
        GTEST_SKIP() << "pdftocairo (poppler-utils) is not installed";
    auto pages = ui::PdfViewer::renderPages(writePdf(3));
    ASSERT_FALSE(pages.isError()) << pages.error().message;
    ASSERT_EQ(pages.value().size(), 3U);
    EXPECT_EQ(pages.value()[0].size(), (gfx::Size { 200, 100 })) << "pictures keep the page size in points";
    EXPECT_EQ(pages.value()[0].pixelWidth(), 400);

    ASSERT_FALSE(pf::writeFileAtomically(home.path() / "broken.pdf", std::string_view("%PDF-1.4 nonsense")).isError());
    auto broken = ui::PdfViewer::renderPages(home.path() / "broken.pdf");
    ASSERT_TRUE(broken.isError());
    EXPECT_EQ(ui::PdfViewer::renderPages(home.path() / "missing.pdf").error().code, pf::ErrorCode::notFound);
}

TEST_F(PdfViewerTest, AutoscaledPagesTakeTheWidthAndScroll)
{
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
    EXPECT_EQ(viewer->scrollView()->contentSize(), (gfx::Size { 400, 8 + 200 + 8 + 200 + 8 }));

    viewer->setDocument(home.path() / "broken.pdf");
    EXPECT_EQ(viewer->pageCount(), 0U) << "a document that cannot be drawn leaves the view empty";
    EXPECT_EQ(loads, (std::vector<bool> { true, false }));
}
