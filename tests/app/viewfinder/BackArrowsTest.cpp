#include "app/viewfinder/BackArrows.h"

#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct BackArrowsTest : test::OverlayFixture {
    double modelScale { 0.9 };

    std::shared_ptr<orv::BackArrows> arrows(gfx::Rect frame = { 0, 0, 400, 225 })
    {
        return orv::BackArrows::create(frame, [this] { return modelScale; });
    }
};

TEST_F(BackArrowsTest, TheHoleCoversTheShrunkDevicePicture)
{
    struct Case {
        double scale;
        gfx::Rect hole;
        const char* why;
    };
    const Case cases[] = {
        { 0.5, { 100, 37.5, 200, 150 }, "half as wide, and a 4:3 picture lower than the frame" },
        { 0.8, { 40, -7.5, 320, 240 }, "a picture taller than the frame leaves arrows only at the sides" },
        { 1, { 0, -37.5, 400, 300 }, "at full scale nothing is left at the sides" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        modelScale = c.scale;
        test::expectRect(arrows()->holeRect(), c.hole);
    }
}

TEST_F(BackArrowsTest, ArrowsShowAroundThePictureAndNotInIt)
{
    auto back = picture({ 400, 225 }, gfx::Color::pureRed());
    modelScale = 0.5;
    back->addSubview(arrows());
    EXPECT_COLOR(pixel(200, 112), gfx::Color::pureRed());
    // Around the hole the field is black with faint white arrows: grey at most, never the picture.
    for (gfx::Point p : { gfx::Point { 200, 20 }, gfx::Point { 40, 112 }, gfx::Point { 380, 200 } }) {
        gfx::Color field = pixel(p.x, p.y);
        EXPECT_NEAR(field.red(), field.green(), 0.02) << p;
        EXPECT_LT(field.red(), 0.5) << p;
    }
}

TEST_F(BackArrowsTest, ARemoteScaleReplacesTheModelsUntilCleared)
{
    auto view = arrows();
    test::expectRect(view->holeRect(), { 20, 112.5 - 135, 360, 270 });
    view->setRemoteScale(0.6);
    EXPECT_DOUBLE_EQ(view->holeRect().width(), 240);
    view->setRemoteScale(std::nullopt);
    EXPECT_DOUBLE_EQ(view->holeRect().width(), 360);
}

TEST_F(BackArrowsTest, TheBurstHasTwentyRaysOfTenArrows)
{
    // The arrows grow from a tenth of the ray's width to its whole width, from its middle outwards, 10 points apart:
    // a ray is a column a tenth of the view's width wide and as tall as the view is wide, about the view's centre.
    auto view = arrows();
    auto ray = view->rayArrows();
    ASSERT_EQ(ray.size(), size_t(orv::BackArrows::arrowsPerRay));
    EXPECT_EQ(orv::BackArrows::rays, 20);
    test::expectRect(ray.front(), { 198, 112.5, 4, 4 });
    test::expectRect(ray[1], { 196, 126.5, 8, 8 });
    EXPECT_NEAR(ray.back().width(), 40, 1e-9);

    // Drawn: the fifth arrow of the ray straight down shows faint white past the hole, and so does the one of the
    // ray turned half a turn, straight up.
    auto back = picture({ 400, 225 }, gfx::Color::pureRed());
    modelScale = 0.5;
    back->addSubview(arrows());
    for (gfx::Point p : { gfx::Point { 200, 207 }, gfx::Point { 200, 18 } }) {
        gfx::Color arrow = pixel(p.x, p.y);
        EXPECT_NEAR(arrow.red(), 0.2, 0.05) << p;
        EXPECT_NEAR(arrow.red(), arrow.blue(), 0.02) << p;
    }
    EXPECT_COLOR(pixel(200, 112), gfx::Color::pureRed());
}

}
