/*
 * Checks the pure functions behind the picker without a screen or a store: how maker names become
 * section titles, sections and shown names, and the geometry of the field-of-view wedge and the
 * tick mark.
 */
#include "app/pickers/AnimatedCheckmarkView.h"
#include "app/pickers/LensManufacturer.h"
#include "app/pickers/LensPicker.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using orv::LensManufacturer;

TEST(LensManufacturerListTest, TheMarkedMakerHeadsTheListAndOnlyCapitalsMakeSections)
{
    // Titles follow character codes, in which # comes before digits, digits before capitals, and
    // capitals before small letters. Sections drop the 9 and the e, so these two results differ in
    // length, 5 against 3.
    std::vector<std::string> names { "#Cedar", "Birch", "Ash", "Alder", "Beech", "elm", "9Oak", "Ash#2" };
    EXPECT_EQ(LensManufacturer::retrieveSectionTitles(names), (std::vector<std::string> { "#", "9", "A", "B", "e" }));
    auto sections = LensManufacturer::sections(names);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0], (orv::LensMakerSection { "#", { "#Cedar" } }));
    // Makers are not sorted inside a section: Ash stays ahead of Alder.
    EXPECT_EQ(sections[1], (orv::LensMakerSection { "A", { "Ash", "Alder", "Ash#2" } })) << "the order given";
    EXPECT_EQ(sections[2], (orv::LensMakerSection { "B", { "Birch", "Beech" } }));
    EXPECT_EQ(LensManufacturer::shownName("#Cedar"), "Cedar");
    // The # is taken out wherever it stands in the name, not just at the front.
    EXPECT_EQ(LensManufacturer::shownName("Ash#2"), "Ash2");
    EXPECT_TRUE(LensManufacturer::retrieveSectionTitles({}).empty());
}

TEST(LensRowShapesTest, TheWedgeOpensUpwardsFromItsApexAndTheTickCornersLow)
{
    gfx::Rect box { 0, 0, 30, 30 };
    struct Case {
        double fov;
        double halfWidth;
        const char* why;
    };
    // With the apex at 25 and the top of the arc at 10, the radius is 15. A 90 degree wedge leans
    // 45 degrees to each side, so half its width is 15 x sin 45, about 10.6.
    const Case cases[] = {
        { 90, 15 * std::sqrt(0.5), "a right angle reaches 45 degrees either side of straight up" },
        { 180, 15, "a half disc spans the circle's width" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto bounds = orv::fovOvalPath(box, c.fov).tightBounds();
        EXPECT_NEAR(bounds.maxY(), 25, 1e-3) << "the apex is 25 points down";
        EXPECT_NEAR(bounds.minY(), 10, 1e-3) << "the arc reaches 10 points below the top";
        EXPECT_NEAR(bounds.width() / 2, c.halfWidth, 1e-3);
        EXPECT_NEAR(bounds.midX(), 15, 1e-3);
    }
    EXPECT_TRUE(orv::fovOvalPath(box, 0).tightBounds().width() < 1e-6) << "no angle, no area";
    auto tick = orv::checkmarkPath({ 10, 10, 10, 10 });
    auto tickBounds = tick.bounds();
    EXPECT_EQ(tickBounds, (gfx::Rect { 10, 10, 10, 10 }));
    ASSERT_EQ(tick.elements().size(), 3u);
    // The tick's box starts at 10,10 and is 10 points each way, so 4 points in and on the bottom
    // edge is 14,20.
    EXPECT_EQ(tick.elements()[1].point, (gfx::Point { 14, 20 })) << "the corner lies 4 points in, on the bottom";
}

}
