/*
 * Checks the PDF writer from its arithmetic up to finished documents. The geometry tests compare
 * returned rectangles with numbers worked out by hand; the drawing tests let the writer paint into
 * a white bitmap and look at rectangles or pixels. A subclass with a wider page shows that
 * background and footer follow the overridden size. The last tests write real files, count their
 * pages and search their text, and check that the completion handler runs once on success and not
 * at all on failure.
 */
#include "app/export/PDFCreator.h"

#include "app/export/QXLogoBlack.h"
#include "app/export/RotateQXLogo.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/core/Folders.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "tests/app/export/ExportFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv {
namespace {

gfx::Image blank(int width, int height)
{
    return gfx::Image::blank(width, height);
}

/// A writer on a page of its own size, to see what follows the overridden geometry.
class WidePageCreator : public PDFCreator {
public:
    gfx::Size pageSize() const override { return { 1000, 500 }; }
};

/// Draws with the writer into a white bitmap of the page size, one pixel a point.
gfx::Image drawPage(PDFCreator& writer, const std::function<void()>& draw)
{
    // The draw callback receives no context: the writer paints into the one the renderer has made
    // current, so its drawing calls belong inside the callback. At scale 1 a pixel coordinate
    // equals a page coordinate.
    gfx::ImageRenderer renderer(writer.pageSize(), 1, gfx::ImageOpacity::opaque);
    return renderer.image([&](gfx::GraphicsContext& context) {
        context.setFillColor(gfx::Color::white());
        context.fillRect({ { 0, 0 }, writer.pageSize() });
        draw();
    });
}

TEST(PDFCreatorGeometry, BasePageMarginsAndSlots)
{
    PDFCreator writer;
    EXPECT_DOUBLE_EQ(writer.leftMargin(), 16.25);
    EXPECT_DOUBLE_EQ(writer.kImageWidth(), 289.75);
    EXPECT_NEAR(writer.kImageHeight(), 253.16667, 1e-4);
    EXPECT_EQ(writer.kNumberOfImagesPerPage(), 3);

    struct Case {
        int width;
        int height;
        int slot;
        gfx::Rect expected;
        const char* why;
    };
    // In the first row, x is 16.25 + 94, the whole part of (289.75 - 100) / 2. In the last, the
    // scale is 289.75 / 4000 = 0.0724375, so 3000 becomes 217.3 and is cut to 217, as 289.75 is to
    // 289.
    const Case cases[] = {
        { 100, 100, 0, { 110.25, 16.25, 100, 100 }, "a small image is never enlarged and centred in its column" },
        { 100, 100, 2, { 110.25, 16.25 + 2 * writer.kImageHeight(), 100, 100 }, "slots hang from their tops" },
        { 4000, 3000, 0, { 16.25, 16.25, 289, 217 }, "a large one is scaled by 0.0724375 and rounded down" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto r = writer.getImageRectForImage(blank(c.width, c.height), c.slot);
        EXPECT_NEAR(r.minX(), c.expected.minX(), 1e-9);
        EXPECT_NEAR(r.minY(), c.expected.minY(), 1e-9);
        EXPECT_DOUBLE_EQ(r.width(), c.expected.width());
        EXPECT_DOUBLE_EQ(r.height(), c.expected.height());
    }
}

TEST(PDFCreatorGeometry, TextsStackBelowOneAnotherInTheFixedWidth)
{
    PDFCreator writer;
    auto font = uiFont(shell::defaultFont(10));
    auto inBox = writer.getRectForText("Master Prime", { 0, 0, 267.75, 100 }, font);
    // The new box starts at the bottom of the one above, 20 + 30 = 50, and keeps its left edge.
    // The height is the measured one plus 5.5.
    auto r = writer.getRectForTextBelow("Master Prime", { 10, 20, 100, 30 }, font);
    EXPECT_DOUBLE_EQ(r.minX(), 10);
    EXPECT_DOUBLE_EQ(r.minY(), 50);
    EXPECT_DOUBLE_EQ(r.width(), 267.75) << "the width of the rectangle above is ignored";
    EXPECT_NEAR(r.height(), inBox.height() + 5.5, 1e-9);
    EXPECT_GT(inBox.height(), 0);

    // One unbroken word of 4000 letters needs far more lines than fit. The limit is the slot
    // height, not the 10 given as the box's height.
    auto tall = writer.getRectForText(std::string(4000, 'x') + " end", { 0, 0, 50, 10 }, font);
    EXPECT_LE(tall.height(), writer.kImageHeight()) << "measuring stops at the slot height";
    // With false as the last argument the result has the text's own width; without it the width of
    // the box is kept.
    auto narrow = writer.getRectForText("A", { 3, 4, 200, 10 }, font, false);
    EXPECT_LT(narrow.width(), 200);
    EXPECT_DOUBLE_EQ(narrow.minX(), 3);
}

TEST(PDFCreatorGeometry, FittingEnlargesAndShrinksAndPaintsTheBand)
{
    PDFCreator writer;
    gfx::Rect fitted;
    // The scale is the smaller of 300 / 100 and 300 / 50, so 3: the box becomes 300 by 150 and is
    // centred at y = (300 - 150) / 2 = 75. The final true asks for the band.
    auto page = drawPage(writer, [&] { fitted = writer.fitImageInRect(blank(100, 50), { 0, 0, 300, 300 }, true); });
    EXPECT_EQ(fitted, gfx::Rect(0, 75, 300, 150));
    EXPECT_LT(page.pixelColor(150, 150).red(), 0.99) << "the pale band lies behind the fitted box";
    EXPECT_DOUBLE_EQ(page.pixelColor(150, 40).red(), 1) << "nothing above the band";
    // The height already fits, so the scale is 1 and x is 10 + (300 - 50) / 2 = 135. No band is
    // asked for, so this call can run without a drawing context.
    EXPECT_EQ(writer.fitImageInRect(blank(50, 100), { 10, 0, 300, 100 }), gfx::Rect(135, 0, 50, 100));
}

TEST(PDFCreatorText, FittingShrinksInProportionAndKeepsFittingTexts)
{
    PDFCreator writer;
    auto font = uiFont(shell::defaultFont(8));
    std::string text = "Orvane";
    // The box is wide enough to keep the text on one line, which makes this its natural width and
    // the base for the halves and thirds below.
    auto natural = writer.getRectForText(text, { 0, 0, 10000, 100 }, font, false);
    gfx::Rect half { 0, 0, natural.width() / 2, 100 };
    EXPECT_NEAR(writer.fontSizeToFit(text, font, half), 4, 1e-9) << "twice as wide halves the size";
    EXPECT_DOUBLE_EQ(writer.fontSizeToFit(text, font, { 0, 0, 500, 100 }), 8) << "a text that fits keeps its size";
    gfx::Rect third { 0, 0, natural.width() / 3, 100 };
    EXPECT_NEAR(writer.fontSizeToFit(text, font, third), 8.0 / 3, 1e-9) << "the size is not rounded here";

    gfx::Rect drawn;
    // A third of the width gives 8 / 3 = 2.67, which drawing rounds down to 2. The returned box
    // keeps the full width given, while its height is that of the text at size 2.
    drawPage(writer, [&] { drawn = writer.drawTextToFit(text, font, third); });
    EXPECT_EQ(drawn.width(), third.width());
    EXPECT_NEAR(drawn.height(), writer.getRectForText(text, third, font.withSize(2)).height(), 1e-9)
        << "drawn at the size rounded down to a whole point";
}

TEST(PDFCreatorText, AlignedBoxesAndHighlightedWords)
{
    PDFCreator writer;
    auto font = uiFont(shell::defaultFont(10));
    // Spans x from 100 to 400, so right-aligned text must end at 400 and centred text must have
    // its middle at 250.
    gfx::Rect box { 100, 10, 300, 40 };
    gfx::Rect right, centre, left;
    drawPage(writer, [&] {
        right = writer.calculateAndDraw("Lens", box, font, gfx::Color::black(), gfx::TextAlignment::right);
        centre = writer.calculateAndDraw("Lens", box, font, gfx::Color::black(), gfx::TextAlignment::center);
        left = writer.calculateAndDraw("Lens", box, font, gfx::Color::black());
    });
    auto measured = writer.getRectForText("Lens", box, font, false);
    EXPECT_DOUBLE_EQ(right.maxX(), box.maxX());
    EXPECT_DOUBLE_EQ(right.width(), measured.width());
    EXPECT_DOUBLE_EQ(centre.midX(), box.midX());
    EXPECT_DOUBLE_EQ(left.minX(), box.minX());

    auto red = gfx::Color::pureRed();
    // The word occurs at 0 and again at 13; only the run at 0 may be red, and the text itself must
    // stay unchanged.
    auto text = PDFCreator::hilight("///", "///a.b.c and ///", red, font);
    int redRuns = 0;
    for (const auto& run : text.runs())
        if (run.attributes.foregroundColor == red) {
            ++redRuns;
            EXPECT_EQ(run.start, 0u);
            EXPECT_EQ(run.length, 3u);
        }
    EXPECT_EQ(redRuns, 1) << "only the first occurrence";
    EXPECT_EQ(text.string(), "///a.b.c and ///");
    EXPECT_EQ(PDFCreator::hilight("zzz", "abc", red, font).runs().size(), 1u) << "a missing word colours nothing";
}

TEST(PDFCreatorText, CameraLettersForTheFirstSixCameras)
{
    PDFCreator writer;
    // The letter follows from the position in this list: index 0 gives A and index 5 gives F.
    // Index 6 and a title not in the list both give no letter.
    writer.cameraTitles() = { "a", "b", "c", "d", "e", "f", "g" };
    EXPECT_EQ(writer.cameraLetter("a"), "A");
    EXPECT_EQ(writer.cameraLetter("f"), "F");
    EXPECT_EQ(writer.cameraLetter("g"), std::nullopt) << "the seventh camera has no letter";
    EXPECT_EQ(writer.cameraLetter("z"), std::nullopt);
}

TEST(PDFCreatorPage, OverriddenPageSizeMovesBackgroundAndFooter)
{
    WidePageCreator writer;
    auto page = drawPage(writer, [&] {
        // Black goes down first, so that white at the far corner can only come from the background
        // call and shows that it covers the whole 1000 by 500 page.
        writer.fillThisRect({ { 0, 0 }, writer.pageSize() }, gfx::Color::black());
        writer.fullBackGround();
        writer.addFooter();
    });
    EXPECT_DOUBLE_EQ(page.pixelColor(990, 490).red(), 1) << "white reaches the wide page's corner";
    // The logo box is (425, 440, 50, 50) on a 1000 by 500 page.
    double darkest = 1;
    // Searches the whole box for its darkest pixel, because a logo has gaps and a single sampled
    // point could fall on white paper.
    for (int y = 440; y < 490; ++y)
        for (int x = 425; x < 475; ++x)
            darkest = std::min(darkest, page.pixelColor(x, y).red());
    EXPECT_LT(darkest, 0.5) << "the footer's logo stands on the wide page's foot";
}

TEST(RotateQXLogoTest, LogoAndCreditLaidOutSideBySide)
{
    auto logo = RotateQXLogo::create({ 0, 0, 250, 50 });
    // The logo is a square inset by 2 on each side of the 50-point height. It ends at 48, and the
    // text begins 10 points further on, at 58.
    EXPECT_EQ(logo->logo()->frame(), gfx::Rect(2, 2, 46, 46));
    EXPECT_DOUBLE_EQ(logo->label()->frame().minX(), 58);
    EXPECT_DOUBLE_EQ(logo->label()->frame().height(), 50);
    EXPECT_DOUBLE_EQ(logo->frame().width(), logo->label()->frame().maxX()) << "the view ends where the text ends";
    EXPECT_EQ(QXLogoBlack::groupRect({ 0, 0, 100, 100 }), gfx::Rect(2, 9, 95.32, 82.31));
}

class PDFCreatorDocument : public test::ExportFixture { };

TEST_F(PDFCreatorDocument, TitlePageThenAPageForEveryThreeShots)
{
    // Seven shots at three a page need three content pages, the last holding shot 7 alone; with
    // the title page that makes 4. The page numbers passed to the text search count from 1, so
    // page 2 is the first with shots.
    auto shots = saveShots(7);
    std::vector<std::filesystem::path> handed;
    auto written = PDFCreator::create("Day one", shots, [&](const std::filesystem::path& p) { handed.push_back(p); });
    // Stops the test here on an error, since the checks below read value(), which needs a written
    // document.
    ASSERT_FALSE(written.isError()) << written.error().message;
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed.front(), written.value());
    EXPECT_EQ(written.value().extension(), ".pdf");
    EXPECT_EQ(test::pdfPageCount(written.value()), 4) << "positions 0, 3 and 6 begin pages";
    EXPECT_NE(test::pdfText(written.value(), 1).find("Day one"), std::string::npos);
    EXPECT_NE(test::pdfText(written.value(), 4).find("Shot title 7"), std::string::npos);
    EXPECT_NE(test::pdfText(written.value(), 2).find("#Marrowind"), std::string::npos)
        << "content pages have the footer";
    test::renderFirstPage(written.value(), "base_title_page");
}

TEST_F(PDFCreatorDocument, UnwritableFolderIsReportedAndTheHandlerNotCalled)
{
    std::filesystem::remove_all(pf::temporaryFolder());
    // Puts a plain file where the temporary folder was, so the folder can't be created again.
    // Removing write permission would be a weaker obstacle, since a privileged user may write
    // anyway.
    ASSERT_FALSE(pf::writeFileAtomically(home.path() / "tmp", std::string_view("a file in the way")).isError());
    bool called = false;
    // The shot list is empty because the failure has to come from the folder, with no picture or
    // title involved.
    auto written = PDFCreator::create("x", {}, [&](const std::filesystem::path&) { called = true; });
    EXPECT_TRUE(written.isError());
    EXPECT_FALSE(called);
}

}
}
