// The sun path view: the shape's points, the lines and captions, the days without sunrise or sunset, and pictures.
#include "app/locationviews/SunpathView.h"

#include "app/location/DaysData.h"
#include "app/viewkit/Palette.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace orv {
namespace {

// The places give different kinds of day: London an ordinary one, Tromsø polar night and polar
// day, Reykjavik a midsummer sunset after midnight, and Sydney a southern December.
const loc::Coordinate london { 51.5072, -0.1275 };
const loc::Coordinate tromso { 69.6492, 18.9553 };
const loc::Coordinate reykjavik { 64.1466, -21.9426 };
const loc::Coordinate sydney { -33.8688, 151.2093 };

// The offset is in hours from UTC and is used as given, with no summer time worked out. Callers
// must pass the one that fits the date, such as 1 for London in June and 0 in December.
DaysData dayAt(int year, int month, int day, loc::Coordinate place, double offset)
{
    return DaysData(CivilTime { year, month, day }, place, offset, 60);
}

DaysData londonSummer()
{
    return dayAt(2024, 6, 21, london, 1);
}

// Two colours match when each of the four channels, alpha included, differs by no more than the
// tolerance. The default 0.03 is between seven and eight steps of 255, which leaves room for
// rounding.
bool near(const gfx::Color& a, const gfx::Color& b, double tolerance = 0.03)
{
    return std::fabs(a.red() - b.red()) <= tolerance && std::fabs(a.green() - b.green()) <= tolerance
        && std::fabs(a.blue() - b.blue()) <= tolerance && std::fabs(a.alpha() - b.alpha()) <= tolerance;
}

// The view inside a dark ground with room below for the captions, drawn at twice the points.
gfx::Image picture(const std::shared_ptr<SunpathView>& view, double margin = 20)
{
    // Copied before the view is moved into the ground, which changes its frame and parent. A 400
    // by 100 view gives a ground of 440 by 170 points and an image of 880 by 340 pixels.
    gfx::Rect frame = view->frame();
    auto ground = ui::View::create({ 0, 0, frame.width() + 2 * margin, frame.height() + 2 * margin + 30 });
    ground->setBackgroundColor(gfx::Color::fromHex(0x2b2b2b));
    ground->addSubview(view);
    view->setFrame({ margin, margin, frame.width(), frame.height() });
    ground->layoutIfNeeded();
    return ground->renderImage(2);
}

void writeScreenshot(const gfx::Image& image, const std::string& name)
{
    // The folder lies in the build tree. Creating it again is harmless, and a failed write fails
    // the test that asked for the picture.
    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(image.writePng(folder / name).isError());
}

// Checks the vertical scale first, then that the elevation lines, their labels, the axis caption
// and the three captions follow from it and from the view's width.
TEST(SunpathViewTest, LinesCaptionsAndAxisSitWhereTheDayIsScaled)
{
    test::ConsoleCapture console;
    auto view = SunpathView::create({ 0, 0, 400, 100 }, SunpathStyle::print);
    view->setDaysData(londonSummer());
    view->layoutIfNeeded();
    // Laying the view out is no news for the console.
    EXPECT_TRUE(console.lines().empty());

    // The height maps 90 degrees onto the view from the bottom up: y = 100 − elevation · 100 / 90.
    // So 30 degrees gives 66.67, and −9 gives 110, which is below the bottom edge.
    EXPECT_DOUBLE_EQ(view->heightForElevation(30), 100 - 100.0 / 3);
    EXPECT_DOUBLE_EQ(view->heightForElevation(60), 100.0 / 3);
    EXPECT_DOUBLE_EQ(view->heightForElevation(0), 100);
    EXPECT_DOUBLE_EQ(view->heightForElevation(-9), 110);

    std::vector<std::shared_ptr<ui::View>> lines;
    std::vector<std::shared_ptr<ui::Label>> degrees;
    std::shared_ptr<ui::Label> axis;
    // Sorts the subviews by type and text: whatever is not a label counts as a line, and the three
    // captions match no branch. The order within each list is that of the subviews, so index i
    // pairs a line with its degree label.
    for (const auto& child : view->subviews()) {
        auto label = std::dynamic_pointer_cast<ui::Label>(child);
        if (!label)
            lines.push_back(child);
        else if (label->text() == "Elevation")
            axis = label;
        else if (label->text() == "30°" || label->text() == "60°")
            degrees.push_back(label);
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0]->frame().minY(), 66.67, 0.01);
    EXPECT_NEAR(lines[1]->frame().minY(), 33.33, 0.01);
    ASSERT_EQ(degrees.size(), 2u);
    for (size_t i = 0; i < 2; i++) {
        EXPECT_DOUBLE_EQ(degrees[i]->frame().minX(), 0);
        EXPECT_DOUBLE_EQ(lines[i]->frame().minX(), degrees[i]->frame().maxX()) << "the line starts at its label";
        EXPECT_DOUBLE_EQ(lines[i]->frame().maxX(), 400);
        EXPECT_NEAR(degrees[i]->frame().midY(), lines[i]->frame().midY(), 1e-9);
    }
    ASSERT_TRUE(axis);
    EXPECT_NEAR(axis->frame().minX(), 385, 1e-9);
    EXPECT_NEAR(axis->frame().maxX(), 400, 1e-9);
    EXPECT_NEAR(axis->frame().minY(), 0, 1e-9);
    EXPECT_NEAR(axis->frame().height(), 100, 1e-9);

    struct Case {
        std::shared_ptr<ui::Label> label;
        double minX;
        const char* text;
        const char* why;
    };
    auto day = londonSummer();
    // Each caption is a third of the width, 133.33. They span 5 to 138.33, 133.33 to 266.67 and
    // 261.67 to 395, so neighbouring frames overlap by 5 points.
    const Case captions[] = {
        { view->riseLabel(), 5, nullptr, "rise caption at the left" },
        { view->lodLabel(), 200 - 400.0 / 6, nullptr, "length of day centred" },
        { view->setLabel(), 395 - 400.0 / 3, nullptr, "set caption ends 5 in from the right" },
    };
    for (const auto& c : captions) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(c.label);
        EXPECT_NEAR(c.label->frame().minX(), c.minX, 1e-9);
        EXPECT_DOUBLE_EQ(c.label->frame().minY(), 100) << "below the bottom edge";
        EXPECT_NEAR(c.label->frame().width(), 400.0 / 3, 1e-9);
    }
    EXPECT_EQ(view->riseLabel()->text(), "Rise " + day.prettySunrise());
    EXPECT_EQ(view->lodLabel()->text(), "LOD " + day.prettyLengthOfDay());
    EXPECT_EQ(view->setLabel()->text(), "Set " + day.prettySunset());
    // The comparisons above take both sides from the same day data and would agree on a wrong time
    // too; this literal pins the time itself.
    EXPECT_EQ(view->riseLabel()->text(), "Rise 4:43");
    EXPECT_EQ(view->noticeLabel(), nullptr);
}

// Replaces the day's samples with five chosen ones while sunrise and length of day stay as
// computed, so each point of the path can be worked out by hand.
TEST(SunpathViewTest, ShapeFollowsTheSamplesFromSunriseToSunset)
{
    auto day = londonSummer();
    // Samples at sunrise, at half the day, and either side of the −10° cut.
    const double rise = day.decimalSunrise();
    const double lod = day.decimalLOD();
    // Copies a real sample and overwrites its time and elevation. Hours and minutes are whole
    // numbers, so the time is rounded to the nearest minute, and the x checks below allow one
    // minute's width: about 0.4 points for a day of 16.6 hours.
    auto sample = [&](double hoursAfterRise, double elevation) {
        SunPosition position = day.sunPositions.front();
        long minutes = std::lround((rise + hoursAfterRise) * 60);
        position.hour = static_cast<int>(minutes / 60);
        position.minute = static_cast<int>(minutes % 60);
        position.elevation = elevation;
        return position;
    };
    day.sunPositions = { sample(-1, -10), sample(-0.5, -9.9), sample(0, 0), sample(lod / 2, 45), sample(lod, 0) };

    auto view = SunpathView::create({ 0, 0, 400, 100 });
    view->setDaysData(day);
    ASSERT_TRUE(view->sunBezier());
    const auto& elements = view->sunBezier()->elements();
    // The sample at exactly −10 degrees is dropped, leaving one move, three lines, the corner and
    // the close.
    ASSERT_EQ(elements.size(), 6u) << "four samples, the closing corner and the close";
    const double scale = 400 / lod;
    auto minuteTime = [&](const SunPosition& p) { return p.decimalTime() - rise; };
    EXPECT_EQ(elements[0].kind, gfx::PathElement::Kind::moveTo);
    // This sample lies half an hour before sunrise, so its x is negative, about −12 at 24 points
    // an hour. Its y is 100 + 9.9 · 100 / 90 = 111, beneath the bottom edge.
    EXPECT_NEAR(elements[0].point.x, minuteTime(day.sunPositions[1]) * scale, 1e-9) << "−9.9° is drawn, −10° is not";
    EXPECT_NEAR(elements[0].point.y, 111, 1e-9);
    EXPECT_NEAR(elements[1].point.x, 0, 400.0 / 60 / lod) << "sunrise at the left edge, to the minute";
    EXPECT_NEAR(elements[1].point.y, 100, 1e-9);
    EXPECT_NEAR(elements[2].point.x, 200, 400.0 / 60 / lod) << "half the day at the middle";
    EXPECT_NEAR(elements[2].point.y, 50, 1e-9);
    EXPECT_NEAR(elements[3].point.x, 400, 400.0 / 60 / lod);
    EXPECT_EQ(elements[4].kind, gfx::PathElement::Kind::lineTo);
    // The corner sits on the bottom edge 25 points in from the right, and the close runs from
    // there back to the first sample.
    EXPECT_EQ(elements[4].point, (gfx::Point { 375, 100 }));
    EXPECT_EQ(elements[5].kind, gfx::PathElement::Kind::close);
}

// Renders at one pixel per point, so probe coordinates are the view's own. A row converts back to
// an elevation by (100 − y) · 0.9: row 35 is 58.5 degrees, under the midday sun, and row 20 is 72,
// above it.
TEST(SunpathViewTest, DrawnShapeAndLinesShowInThePixels)
{
    auto view = SunpathView::create({ 0, 0, 400, 100 });
    view->setDaysData(londonSummer());
    auto image = view->renderImage(1);
    ASSERT_EQ(image.pixelWidth(), 400);

    const gfx::Color background = gfx::Color::black().withAlpha(0.2);
    struct Probe {
        int x, y;
        bool filled;
        const char* why;
    };
    const Probe probes[] = {
        { 200, 95, true, "under the midday sun" },
        { 200, 35, true, "62° at midday, above the 60° line" },
        { 200, 20, false, "above the highest sun" },
        { 60, 95, true, "low morning sun" },
        { 60, 60, false, "above the morning sun" },
        { 5, 95, false, "just after sunrise the sun is still below a degree or two" },
        { 390, 10, false, "the axis strip at the top right" },
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.why);
        gfx::Color pixel = image.pixelColor(p.x, p.y);
        if (p.filled)
            EXPECT_TRUE(near(pixel, appColor())) << pixel;
        else
            EXPECT_FALSE(near(pixel, appColor())) << pixel;
    }
    // The 30° line above the morning shape: faint white over the dark ground.
    gfx::Color line = image.pixelColor(60, 66);
    // The 30 degree line starts at y 66.67, which falls in row 66. At x 60 the sun is still lower
    // than that, so the line shows against the background and not against the shape; row 50 below
    // serves as the plain background to compare with.
    EXPECT_GT(line.alpha(), background.alpha() + 0.05) << line;
    EXPECT_GT(line.red(), 0.2) << line;
    EXPECT_TRUE(near(image.pixelColor(60, 50), background)) << image.pixelColor(60, 50);
}

// Without both a sunrise and a sunset there is no span to scale the shape to, so the view shows a
// notice instead and puts a dash for the missing time.
TEST(SunpathViewTest, DaysWithoutSunriseOrSunsetShowANoticeAndNoShape)
{
    struct Case {
        DaysData day;
        const char* notice;
        const char* lod;
        const char* why;
        const char* rise = "Rise —";
    };
    // The third day keeps its sunrise, and its length is counted from there to midnight: 24:00 −
    // 1:32 = 22:28. It still gets the notice of a sun that does not set.
    const Case cases[] = {
        { dayAt(2024, 12, 21, tromso, 1), "no sunrise", "LOD 0:00", "polar night" },
        { dayAt(2024, 6, 21, tromso, 2), "sun does not set", "LOD 24:00", "polar day" },
        // The sun rises in the small hours and sets only after the next midnight: a day with a sunrise alone.
        { dayAt(2026, 5, 16, tromso, 2), "sun does not set", "LOD 22:28", "a sunrise and no sunset", "Rise 1:32" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto view = SunpathView::create({ 0, 0, 400, 100 });
        view->setDaysData(c.day);
        EXPECT_FALSE(view->sunBezier());
        ASSERT_TRUE(view->noticeLabel());
        EXPECT_EQ(view->noticeLabel()->text(), c.notice);
        EXPECT_EQ(view->riseLabel()->text(), c.rise);
        EXPECT_EQ(view->setLabel()->text(), "Set —");
        EXPECT_EQ(view->lodLabel()->text(), c.lod);
        auto image = view->renderImage(1);
        // Samples every tenth pixel both ways, 400 in all, and stops at the first that has the
        // shape's colour.
        for (int x = 0; x < 400; x += 10) {
            for (int y = 0; y < 100; y += 10)
                ASSERT_FALSE(near(image.pixelColor(x, y), appColor())) << x << "," << y;
        }
    }
}

// Feeds one view a day, the same day again, no day and an invalid day. The subviews must be
// replaced and not added to, and nothing of an earlier day may remain.
TEST(SunpathViewTest, RebuildsLeaveOneSetOfSubviewsAndSurviveNoDay)
{
    auto view = SunpathView::create({ 0, 0, 400, 100 });
    view->setDaysData(londonSummer());
    size_t once = view->subviews().size();
    EXPECT_EQ(once, 8u) << "three captions, two lines with their degrees and the axis caption";
    view->setDaysData(londonSummer());
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(view->subviews().size(), once);

    // Without a day the captions stay in place with empty text, so the count does not drop, while
    // the path goes away.
    view->setDaysData(std::nullopt);
    EXPECT_EQ(view->subviews().size(), once);
    EXPECT_FALSE(view->sunBezier());
    EXPECT_EQ(view->riseLabel()->text(), "");

    // A rejected offset leaves an invalid day: nothing of it is shown as if it were a result.
    view->setDaysData(dayAt(2024, 6, 21, london, 30));
    // No notice appears either: an invalid day must not read as polar night or polar day.
    EXPECT_FALSE(view->sunBezier());
    EXPECT_EQ(view->lodLabel()->text(), "");
    EXPECT_EQ(view->noticeLabel(), nullptr);

    // A view of zero size leaves no width or height to scale to. Having no path is accepted; if
    // there is one, its coordinates must be finite.
    auto empty = SunpathView::create({});
    empty->setDaysData(londonSummer());
    empty->layoutIfNeeded();
    if (empty->sunBezier()) {
        for (const auto& element : empty->sunBezier()->elements())
            EXPECT_TRUE(std::isfinite(element.point.x) && std::isfinite(element.point.y));
    }
}

// When sunset comes after midnight, the clock day begins with the end of the previous evening.
// Those samples have to be placed by the time since sunrise, wrapped round the day: with a sunrise
// at 3:00, a sample at 0:00 belongs 21 hours after it and not 3 hours before.
TEST(SunpathViewTest, SunsetAfterMidnightKeepsTheLateSamplesAtTheRight)
{
    // Reykjavik keeps UTC all year, so at midsummer the sun sets after the clock's midnight.
    auto day = dayAt(2024, 6, 21, reykjavik, 0);
    ASSERT_TRUE(day.hasRiseAndSet());
    ASSERT_LT(day.decimalSunset(), day.decimalSunrise()) << "the clock day cuts the sun's day";
    auto view = SunpathView::create({ 0, 0, 400, 100 });
    view->setDaysData(day);
    ASSERT_TRUE(view->sunBezier());
    const auto& elements = view->sunBezier()->elements();
    ASSERT_GE(elements.size(), 4u);
    // Stops before the last two elements, the corner and the close, since the corner steps back to
    // the left.
    for (size_t i = 1; i + 2 < elements.size(); i++)
        EXPECT_GE(elements[i].point.x, elements[i - 1].point.x) << "time runs left to right, sample " << i;
    // The third element from the end is the last sample. The earlier check for four elements keeps
    // this index valid and leaves at least two samples to compare.
    EXPECT_GT(elements[elements.size() - 3].point.x, 380) << "the midnight samples lie near sunset, at the right";
}

// Leaving out the style gives the screen look. exportColours() brings a screen view to the same
// light grey ground that a print view has from the start.
TEST(SunpathViewTest, BackgroundOfScreenAndPrint)
{
    auto screen = SunpathView::create({ 0, 0, 400, 100 });
    EXPECT_FALSE(screen->forPrint());
    EXPECT_EQ(screen->backgroundColor(), gfx::Color::black().withAlpha(0.2));
    EXPECT_FALSE(screen->isUserInteractionEnabled());
    screen->exportColours();
    EXPECT_EQ(screen->backgroundColor(), gfx::Color::lightGray());
    auto print = SunpathView::create({ 0, 0, 400, 100 }, SunpathStyle::print);
    EXPECT_TRUE(print->forPrint());
    EXPECT_EQ(print->backgroundColor(), gfx::Color::lightGray());
}

// Writes pictures for people to look at. Nothing compares them with a reference, so the test fails
// only if a file cannot be written or something fails on the way.
TEST(SunpathViewTest, Screenshots)
{
    struct Shot {
        DaysData day;
        SunpathStyle style;
        gfx::Size size;
        const char* name;
    };
    // The Mexico City entry takes a zone name in place of an offset. Its moment is 15 July 2024
    // 12:00 UTC, which is 06:00 there and so the same date in both zones.
    const Shot shots[] = {
        { londonSummer(), SunpathStyle::screen, { 400, 100 }, "sunpath-london-june.png" },
        { dayAt(2024, 12, 21, london, 0), SunpathStyle::screen, { 400, 100 }, "sunpath-london-december.png" },
        { dayAt(2024, 12, 21, sydney, 11), SunpathStyle::print, { 400, 100 }, "sunpath-sydney-print.png" },
        { dayAt(2024, 6, 21, reykjavik, 0), SunpathStyle::screen, { 600, 150 }, "sunpath-reykjavik-june.png" },
        { dayAt(2024, 12, 21, tromso, 1), SunpathStyle::screen, { 400, 100 }, "sunpath-tromso-december.png" },
        { dayAt(2024, 6, 21, tromso, 2), SunpathStyle::screen, { 400, 100 }, "sunpath-tromso-june.png" },
        // The day in the place's zone by its rules: Mexico City's July sun rises just after six.
        { DaysData::forDate(pf::Date { 1721044800 }, { 19.4326, -99.1332 }, "America/Mexico_City", 60).value(),
            SunpathStyle::screen, { 400, 100 }, "sunpath-mexico-city-july.png" },
    };
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.name);
        // A fresh view for each entry, since picture() moves the view into a ground of its own.
        auto view = SunpathView::create({ { 0, 0 }, shot.size }, shot.style);
        view->setDaysData(shot.day);
        writeScreenshot(picture(view), shot.name);
    }
}

}
}
