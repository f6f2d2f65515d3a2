/*
 * Lays the mask over a blue picture and reads single pixels back: blue where the hole lets the
 * picture through, black where the mask covers it. One mask serves all the cases, so a new hole
 * also has to close the one before.
 */
#include "app/viewfinder/MakeTransparentHoleOnOverlayView.h"

#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

namespace {

using AspectCropMaskTest = test::OverlayFixture;

TEST_F(AspectCropMaskTest, OnlyTheLastHoleShowsThePictureAndNothingShowsBeforeTheFirst)
{
    const gfx::Color blue = gfx::Color::pureBlue(), black = gfx::Color::black();
    auto back = picture({ 200, 100 });
    auto mask = orv::MakeTransparentHoleOnOverlayView::create({ 0, 0, 200, 100 });
    back->addSubview(mask);
    EXPECT_COLOR(pixel(10, 10), blue) << "no colour before the first hole";

    struct Case {
        gfx::Rect hole;
        bool cornerClear, middleClear, rightClear;
        const char* why;
    };
    const Case cases[] = {
        { { 0, 0, 200, 100 }, true, true, true, "the whole view is the hole" },
        { { 100, 50, 0, 0 }, false, false, false, "an empty hole: all black" },
        { { 150, 20, 200, 60 }, false, false, true, "a hole reaching outside keeps the part inside" },
        { { 50, 20, 100, 60 }, false, true, false, "a second hole replaces the first" },
    };
    // In the third case the hole runs from x 150 to 350 in a view 200 wide, so of the three
    // sampled points only (190, 50) lies inside it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        mask->updateFrame(c.hole);
        EXPECT_COLOR(pixel(5, 5), c.cornerClear ? blue : black);
        EXPECT_COLOR(pixel(100, 50), c.middleClear ? blue : black);
        EXPECT_COLOR(pixel(190, 50), c.rightClear ? blue : black);
    }
}

}
