// Fonts by the platform's names, text measured and drawn, and PDFs whose text reads back.

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/graphics/PdfContext.h"

#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

using namespace gfx;

namespace {

// The pixel box the image's ink covers (alpha over a half), empty when nothing is drawn.
struct InkBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    // Both edges are inclusive, hence the one added: left 3 and right 5 make 3 pixels, and the
    // default 0 and -1 make 0.
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

InkBox inkBox(const Image& image)
{
    // Starts inside out, so the first inked pixel sets all four edges. Without ink it stays so,
    // and a 240 pixel wide image gives a width of -240; test for a width above 0 before trusting
    // the rest.
    InkBox box { image.pixelWidth(), image.pixelHeight(), -1, -1 };
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x)
            if (image.pixelColor(x, y).alpha() > 0.5) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// Returns what the command prints to standard output. The exit status is dropped and a failed
// start gives an empty string, so a tool that is not installed shows up as text not found.
std::string runCommand(const std::string& command)
{
    std::string out;
    // The deleter closes the pipe on each way out and is not called for a null pipe.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return out;
    std::array<char, 512> buffer;
    // A line longer than 511 characters arrives in pieces, which the appending joins again.
    while (fgets(buffer.data(), buffer.size(), pipe.get()))
        out += buffer.data();
    return out;
}

}

TEST(FontTest, PlatformNamesMapToInstalledFaces)
{
    struct Case {
        const char* name;
        const char* family;
        FontWeight weight;
    };
    const Case cases[] = {
        { "Avenir-Book", "Noto Sans", FontWeight::regular },
        { "Avenir-Heavy", "Noto Sans", FontWeight::heavy },
        { "CourierNewPSMT", "Liberation Mono", FontWeight::regular },
        { "CourierNewPS-BoldMT", "Liberation Mono", FontWeight::bold },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto font = Font::named(c.name, 14);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->family(), c.family);
        EXPECT_EQ(font->weight(), c.weight);
        // At 14 points the line height must lie between 12.6 and 22.4, loose enough not to depend
        // on one face's exact metrics.
        EXPECT_GT(font->lineHeight(), 14 * 0.9);
        EXPECT_LT(font->lineHeight(), 14 * 1.6);
    }
    // An unknown name gives no font instead of a substitute, so callers must check before they
    // dereference.
    EXPECT_FALSE(Font::named("NoSuchFont-Regular", 12));
    EXPECT_EQ(Font::systemFont(10).withSize(20).pointSize(), 20);
}

TEST(AttributedStringTest, MeasuresOneLineAndWrapsAtAWidth)
{
    // Courier New advances are 0.6 em; Liberation Mono keeps them.
    AttributedString mono("0123456789", { Font::named("CourierNewPSMT", 10), {}, {} });
    // Ten characters of 0.6 em at 10 points make 60 points.
    EXPECT_NEAR(mono.size().width, 60, 0.5);
    AttributedString text("the quick brown fox jumps over the lazy dog", { Font::named("Avenir-Book", 12), {}, {} });
    Size line = text.size();
    // The height of 0 sets no limit here: the result is expected to grow past it as the lines
    // wrap.
    Rect wrapped = text.boundingRect({ line.width / 2, 0 });
    EXPECT_LE(wrapped.width(), line.width / 2 + 0.5);
    EXPECT_GT(wrapped.height(), line.height * 1.8) << "half the width needs at least two lines";
    EXPECT_EQ(AttributedString().size(), (Size { 0, 0 }));
    AttributedString twoLines("a\nb");
    // A newline breaks the line even though no width is given.
    EXPECT_GT(twoLines.size().height, AttributedString("a").size().height * 1.8);
}

TEST(AttributedStringTest, DrawsInItsColourAlignedInARect)
{
    ParagraphStyle centred { TextAlignment::center, LineBreakMode::byWordWrapping, 0 };
    AttributedString text("MM", { Font::named("Avenir-Heavy", 20), Color::rgba(0, 0, 1), centred });
    // The text is not handed the context: draw finds the current one, which the renderer sets
    // while this callback runs.
    Image image = ImageRenderer({ 100, 30 }).image([&](GraphicsContext&) { text.draw(Rect { 0, 0, 100, 30 }); });
    // Sums of alpha over two strips of 20 columns by 30 rows, so each can reach 600 at most.
    double left = 0, middle = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 20; ++x)
            left += image.pixelColor(x, y).alpha();
        for (int x = 40; x < 60; ++x)
            middle += image.pixelColor(x, y).alpha();
    }
    EXPECT_EQ(left, 0) << "centred text leaves the left margin clear";
    EXPECT_GT(middle, 20);
    bool blue = false;
    // Only a pixel the glyph covers fully equals the opaque blue, as smoothed edges have a lower
    // alpha; one is enough.
    for (int x = 40; x < 60 && !blue; ++x)
        for (int y = 0; y < 30 && !blue; ++y)
            blue = image.pixelColor(x, y) == Color::rgba(0, 0, 1);
    EXPECT_TRUE(blue);
}

TEST(AttributedStringTest, DrawnAtAScreensScaleAndTurnedAsMeasured)
{
    // Text on a screen of two pixels to the point, upright and turned a quarter, stands where its measured size
    // says, at the screen's size, and turns with the context like any other drawing.
    AttributedString text("Wide 18mm", { Font::named("Avenir-Book", 18), Color::rgba(0, 0, 0), {} });
    Size measured = text.size();
    // Were the text as high as it is wide, the swapped sides below would prove nothing about the
    // turn.
    ASSERT_GT(measured.width, measured.height);
    Image upright = ImageRenderer({ 120, 120 }, 2).image([&](GraphicsContext&) {
        text.draw(Rect { 10, 10, measured.width, measured.height });
    });
    Image oneToOne = ImageRenderer({ 120, 120 }, 1).image([&](GraphicsContext&) {
        text.draw(Rect { 10, 10, measured.width, measured.height });
    });
    Image turned = ImageRenderer({ 120, 120 }, 2).image([&](GraphicsContext& context) {
        // The move must come before the turn. Together they take a text point (x, y) to (110 - y,
        // 10 + x), so the line runs down from 10 points below the top. Turned first, the text's
        // origin would land at (-10, 110), off the image.
        context.translate(110, 10);
        context.rotate(M_PI / 2);
        text.draw(Rect { 0, 0, measured.width, measured.height });
    });
    InkBox up = inkBox(upright), one = inkBox(oneToOne), turn = inkBox(turned);
    ASSERT_GT(up.width(), 0);
    // The rect starts at 10 points, which is pixel 20 at two pixels to the point.
    EXPECT_GE(up.left, 20);
    EXPECT_LE(up.right, 20 + measured.width * 2);
    // An edge off by one pixel at scale 1 counts as two here, hence the wider tolerance than for
    // the turned text.
    EXPECT_NEAR(up.width(), one.width() * 2, 3) << "the glyphs are sized for the screen's pixels";
    EXPECT_NEAR(up.height(), one.height() * 2, 3);
    EXPECT_NEAR(turn.width(), up.height(), 2) << "a quarter turn lays the line along the height";
    EXPECT_NEAR(turn.height(), up.width(), 2);
    // The line's start lies 10 points from the left when upright and 10 points from the top when
    // turned.
    EXPECT_NEAR(turn.top, up.left, 2);
}

TEST(PdfContextTest, WritesPagesWhoseTextReadsBack)
{
    test::TempHome home;
    auto path = home.path() / "plan.pdf";
    auto pdf = PdfContext::create(path, { 595, 842 }, { "Shot plan", "Orvane tests", "" });
    ASSERT_FALSE(pdf.isError());
    auto& document = *pdf.value();
    document.beginPage();
    // Beginning a page makes the document's context current, which is how the strings drawn below
    // reach the PDF without naming it.
    EXPECT_EQ(GraphicsContext::current(), &document.context());
    AttributedString("Scene one exterior", { Font::named("Avenir-Book", 18), {}, {} }).draw(Point { 40, 40 });
    document.context().setFillColor(Color::rgba(1, 0, 0));
    document.context().fillRect({ 40, 100, 100, 50 });
    document.beginPage({ 842, 595 });
    AttributedString("CAMERA A 35MM", { Font::named("CourierNewPS-BoldMT", 14), {}, {} }).draw(Point { 40, 40 });
    // Closing comes before the tools below read the file, and it also leaves no context current.
    ASSERT_FALSE(document.close().isError());
    EXPECT_EQ(document.pageCount(), 2);
    EXPECT_EQ(GraphicsContext::current(), nullptr);

    // The quotes keep a path with spaces whole in the shell, the dash sends the text to standard
    // output, and error messages are dropped so that they cannot mix with it.
    std::string text = runCommand("pdftotext '" + path.string() + "' - 2>/dev/null");
    EXPECT_NE(text.find("Scene one exterior"), std::string::npos) << text;
    EXPECT_NE(text.find("CAMERA A 35MM"), std::string::npos) << text;
    std::string info = runCommand("pdfinfo '" + path.string() + "' 2>/dev/null");
    EXPECT_NE(info.find("Shot plan"), std::string::npos) << info;
    EXPECT_NE(info.find("Orvane tests"), std::string::npos) << info;
    // The run of spaces is pdfinfo's own column padding and has to match exactly.
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    std::string fonts = runCommand("pdffonts '" + path.string() + "' 2>/dev/null");
    // The PDF names its fonts without spaces, unlike the family names; a substring search also
    // allows for a prefix or a style around them.
    EXPECT_NE(fonts.find("NotoSans"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("LiberationMono"), std::string::npos) << fonts;
}

TEST(PdfContextTest, UnwritablePlaceIsAnError)
{
    test::TempHome home;
    // Nothing creates the "missing" directory, so the file cannot be opened, and create must say
    // so itself, before any page is drawn.
    auto pdf = PdfContext::create(home.path() / "missing" / "x.pdf", { 100, 100 });
    EXPECT_TRUE(pdf.isError());
}
