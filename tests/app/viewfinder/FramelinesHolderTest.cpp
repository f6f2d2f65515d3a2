/*
 * Checks how a frame of a given aspect ratio is placed over a picture, and how its lines, centre
 * marker and shading follow it. The holder is built from its own frame, a markings record and the
 * picture's ratio, and lays out its layers on creation. Handing it another record refits them at
 * once, while a change of its size waits for updateFrameLines. Some tests compare rectangles,
 * others the colours that reach the window.
 */
#include "app/viewfinder/FramelinesHolder.h"

#include "app/viewfinder/BasicFrameLines.h"
#include "app/viewfinder/CenterCross.h"
#include "app/viewfinder/ShadedCutOut.h"

#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

namespace {

using FramelinesHolderTest = test::OverlayFixture;
using test::expectRect;

TEST_F(FramelinesHolderTest, TheFrameIsFittedScaledAndMovedAgainstThePictureRatio)
{
    struct Case {
        double ratio, scaling, positionH, positionV;
        gfx::Rect expected;
        const char* why;
    };
    // For 2.39 the frame is 640 wide and 640 / 2.39 = 267.78 high. One point off each side leaves
    // 638 by 265.78, and centring gives y = (360 - 267.78) / 2 + 1 = 47.11. For 1.33 the height
    // leads instead: 360 * 1.33 - 2 = 476.8 wide.
    const Case cases[] = {
        { 2.39, 1, 0, 0, { 1, 47.11, 638, 265.78 }, "wider than the picture: fills the width, centred vertically" },
        { 1.33, 1, 0, 0, { 81.6, 1, 476.8, 358 }, "narrower by more than 0.03: fills the height" },
        { 1.76, 1, 0, 0, { 1, -0.82, 638, 361.64 }, "narrower by 0.02 only: fills the width and overhangs" },
        { 1.78, 1, 0, 0, { 1, 1.22, 638, 357.55 }, "the picture's own ratio: the whole picture inset by a point" },
        { 2.39, 0.5, 0, 0, { 161, 114.05, 318, 131.89 }, "half scale about the same centre" },
        { 2.39, 0.5, 0.1, -0.1, { 225, 78.05, 318, 131.89 }, "offsets are fractions of the picture's sides" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto record = markings(c.ratio);
        record->setValue("scaling", c.scaling);
        record->setValue("positionH", c.positionH);
        record->setValue("positionV", c.positionV);
        auto holder = orv::FramelinesHolder::create({ 0, 0, 640, 360 }, record, 1.78);
        // The inset is applied after scaling, so half scale gives 640 * 0.5 - 2 = 318. Offsets
        // shift the result by 0.1 * 640 = 64 to x 225, and by -0.1 * 360 = -36 to y 78.05.
        expectRect(holder->rectForFrameLines(), c.expected);
        expectRect(holder->frameLines()->frame(), c.expected);
        expectRect(holder->innerRect(), c.expected);
        // The marker belongs to the middle of the moved frame, not to the middle of the picture.
        EXPECT_NEAR(holder->centerCross()->center().x, c.expected.midX(), 0.01);
        EXPECT_NEAR(holder->centerCross()->center().y, c.expected.midY(), 0.01);
    }
}

TEST_F(FramelinesHolderTest, PositionTextsGiveTheShareOfTheFreeSpace)
{
    struct Case {
        double width, scaling, positionH;
        const char* horizontal;
        const char* why;
    };
    // The text is the frame's left edge divided by the width it leaves free, rounded to a whole
    // percent. In the second row that is 225 / (640 - 318) = 0.699, shown as 70%. The last row
    // scales to 642 and loses 2 to the inset, so the free width is 0 and the division needs its
    // own answer.
    const Case cases[] = {
        { 400, 0.75, 0, "50%", "centred: 51 / (400 - 298)" },
        { 640, 0.5, 0.1, "70%", "moved right by a tenth of the picture" },
        { 640, 0.5, -0.25, "0%", "touching the left side" },
        { 640, 1.0 + 2.0 / 640, 0, "50%", "no free space on the axis reads as centred" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto record = markings(2.39);
        record->setValue("scaling", c.scaling);
        record->setValue("positionH", c.positionH);
        auto holder = orv::FramelinesHolder::create({ 0, 0, c.width, 360 }, record, 1.78);
        EXPECT_EQ(holder->horizontalPercentage(), c.horizontal);
    }
    auto holder = orv::FramelinesHolder::create({ 0, 0, 640, 360 }, markings(2.39), 1.78);
    EXPECT_EQ(holder->verticalPercentage(), "50%");
}

TEST_F(FramelinesHolderTest, FrameLinesOfAWideSetUpLandOverASixteenByNinePicture)
{
    auto back = picture({ 640, 360 });
    auto record = markings(2.39);
    record->setValue("lineWidth", 4);
    record->setValue("shading", 50);
    back->addSubview(orv::FramelinesHolder::create({ 0, 0, 640, 360 }, record, 1.78));

    const gfx::Color blue = gfx::Color::pureBlue(), white = gfx::Color::white();
    // Shading of 50 lays half-opaque black over pure blue, which halves the blue channel.
    const gfx::Color dimmed = gfx::Color::rgba(0, 0, 0.5);
    // The frame runs from y 47.11 to 312.89; a 4-point line shows its inner 2 points.
    EXPECT_COLOR(pixel(320, 20), dimmed);
    // Row 46 lies wholly above the frame and row 48 wholly inside the visible line, which ends at
    // 49.11. Row 47 straddles the edge and would give a blend, so it is not probed.
    EXPECT_COLOR(pixel(320, 46), dimmed);
    EXPECT_COLOR(pixel(320, 48), white);
    EXPECT_COLOR(pixel(320, 52), blue);
    EXPECT_COLOR(pixel(1, 180), white);
    // The one-point inset leaves column 0 outside the frame, so it is shaded although the frame
    // fills the width.
    EXPECT_COLOR(pixel(0, 180), dimmed);
    EXPECT_COLOR(pixel(637, 180), white);
    EXPECT_COLOR(pixel(320, 311), white);
    EXPECT_COLOR(pixel(320, 340), dimmed);
    EXPECT_COLOR(pixel(100, 180), blue);
}

TEST_F(FramelinesHolderTest, EveryRefreshSavesTheSetUpAndFollowsANewOne)
{
    auto record = markings(2.39);
    auto holder = orv::FramelinesHolder::create({ 0, 0, 640, 360 }, record, 1.78);
    // This record is made and edited after the holder exists, so the context has unsaved changes
    // again. The assertion below confirms that; otherwise the later check for a saved context
    // would prove nothing.
    auto other = markings(1.33);
    other->setValue("shading", 75);
    other->setValue("centerMarker", 3);
    ASSERT_TRUE(m_container->viewContext()->hasChanges());
    holder->setMarkings(other);
    EXPECT_FALSE(m_container->viewContext()->hasChanges());
    EXPECT_DOUBLE_EQ(holder->shadedCutOut()->opacity(), 0.75);
    EXPECT_EQ(holder->centerCross()->style(), orv::FramelineMarkings::CenterMarker::dot);
    expectRect(holder->frameLines()->frame(), { 81.6, 1, 476.8, 358 });
}

TEST_F(FramelinesHolderTest, AResizeWithoutARefreshLeavesTheFrameWhereItWas)
{
    auto holder = orv::FramelinesHolder::create({ 0, 0, 640, 360 }, markings(2.39), 1.78);
    // Setting the frame alone does not refit the lines; the old rectangle stays until
    // updateFrameLines is called.
    holder->setFrame({ 0, 0, 320, 180 });
    expectRect(holder->frameLines()->frame(), { 1, 47.11, 638, 265.78 });
    holder->updateFrameLines();
    // At half the size the fitted height is 320 / 2.39 = 133.89, less 2 for the inset, but the
    // inset itself does not shrink.
    expectRect(holder->frameLines()->frame(), { 1, 24.05, 318, 131.89 });
}

}

namespace {

TEST_F(FramelinesHolderTest, ASetUpWithoutAUsableRatioDrawsNothingAndKeepsItsRecord)
{
    auto back = picture({ 320, 180 });
    // Fitting divides by the ratio, so zero and negative values have to be caught before any
    // geometry is worked out.
    for (double ratio : { 0.0, -1.0 }) {
        SCOPED_TRACE(ratio);
        auto record = markings(ratio);
        auto holder = orv::FramelinesHolder::create({ 0, 0, 320, 180 }, record, 1.78);
        back->addSubview(holder);
        EXPECT_COLOR(pixel(160, 90), gfx::Color::pureBlue());
        // Taken off before the next round, so that each holder is judged over the bare picture.
        holder->removeFromSuperview();
        EXPECT_EQ(record->aspectRatio(), ratio);
    }
}

}
