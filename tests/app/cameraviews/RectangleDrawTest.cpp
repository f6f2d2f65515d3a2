/*
 * Feeds hand-made rectangle observations to the camera overlays and checks the angle of view, the
 * edge tilts and the messages they show. Rectangles come in normalised picture coordinates with y
 * pointing up, while the overlay measures 400 x 300 points. Results are worked out when the window
 * renders, so a test sets features or distance, renders, and then reads the labels.
 */
#include "app/cameraviews/RectangleDraw.h"

#include "app/viewkit/BlurredLabel.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/core/Environment.h"
#include "tests/app/ui/FrameSteppedFixture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace {

using orv::RectangleDraw;

// A rectangle in picture coordinates (origin at the lower left) from its four corners.
img::RectangleObservation sheet(gfx::Point topLeft, gfx::Point topRight, gfx::Point bottomRight, gfx::Point bottomLeft)
{
    return { topLeft, topRight, bottomRight, bottomLeft, 1 };
}

// A level rectangle whose top edge spans `share` of the picture width.
img::RectangleObservation spanning(double share)
{
    // Centres the share in the picture: 0.5 runs from 0.25 to 0.75.
    double left = 0.5 - share / 2, right = 0.5 + share / 2;
    return sheet({ left, 0.8 }, { right, 0.8 }, { right, 0.2 }, { left, 0.2 });
}

struct RectangleDrawTest : test::FrameSteppedFixture {
    test::TempHome home;
    pf::ScopedEnvironment english { "en_US", "UTC" };
    std::shared_ptr<RectangleDraw> overlay;

    void SetUp() override
    {
        FrameSteppedFixture::SetUp();
        window = ui::Window::create({ 400, 300 }, 1);
        window->tick(0);
        overlay = RectangleDraw::create({ 0, 0, 400, 300 });
        window->addSubview(overlay);
    }
    std::string info() { return overlay->infoLabel()->label()->text(); }
    // Setting the features is not enough, since the labels and fov are read after a drawing pass.
    // Tests that change the distance render again for the same reason.
    void show(std::vector<img::RectangleObservation> features)
    {
        overlay->setFeatures(std::move(features));
        window->render();
    }
};

TEST_F(RectangleDrawTest, TheAngleOfViewFollowsTheShareWidthAndDistance)
{
    show({ spanning(0.5) });
    // The expected figures fit 2 * atan(48 / (2 * share * distance)). Share 0.5 at distance 60
    // gives 2 * atan(0.8) = 77.32 degrees, at distance 100 it gives 2 * atan(0.48) = 51.28, and
    // share 0.8 at 60 gives 2 * atan(0.5) = 53.13.
    EXPECT_NEAR(overlay->fov(), 77.3196, 1e-4);
    EXPECT_EQ(info(), "Fov: 77.32°");
    overlay->setDistance(100);
    window->render();
    EXPECT_EQ(info(), "Fov: 51.28°") << "the rectangle last set, evaluated again";
    overlay->setDistance(60);
    show({ spanning(0.8) });
    EXPECT_EQ(info(), "Fov: 53.13°");
}

TEST_F(RectangleDrawTest, ShortEdgesAskToMoveCloserAndTwoRectanglesChangeNothing)
{
    show({ spanning(0.5) });
    double fov = overlay->fov();
    // The limit itself still counts as too short: 0.3 asks to move closer, while 0.3001 below is
    // measured.
    show({ sheet({ 0.2, 0.8 }, { 0.5, 0.8 }, { 0.5, 0.2 }, { 0.2, 0.2 }) }); // Exactly 0.3 wide.
    EXPECT_EQ(info(), "MOVE CLOSER");
    EXPECT_TRUE(overlay->topAngle()->isHidden());
    EXPECT_EQ(overlay->fov(), fov) << "the last result survives";
    show({ spanning(0.3001) });
    EXPECT_NE(info(), "MOVE CLOSER");

    fov = overlay->fov();
    show({ spanning(0.6), spanning(0.7) });
    // A new distance would change the angle if either rectangle were evaluated, so an unchanged
    // fov shows that both were passed over.
    overlay->setDistance(100);
    window->render();
    EXPECT_EQ(overlay->fov(), fov) << "nothing is evaluated while two rectangles are held";
}

TEST_F(RectangleDrawTest, EdgeTilts)
{
    struct Case {
        img::RectangleObservation feature;
        std::string top;
        std::string side;
        const char* why;
    };
    // Offsets are divided by the view's size to give whole points. A drop of 20 points over the
    // 400-point width is atan(0.05), about 2.9 degrees; a shift of 10 points over the 300-point
    // height is atan(0.0333), about 1.9.
    const Case cases[] = {
        { sheet({ 0, 0.8 }, { 1, 0.8 - 20.0 / 300 }, { 0.9, 0.1 }, { 0.1, 0.1 }), "2.9", "",
            "top falling to the right" },
        { sheet({ 0, 0.8 }, { 1, 0.8 + 20.0 / 300 }, { 0.9, 0.1 }, { 0.1, 0.1 }), "-2.9", "", "top rising" },
        { sheet({ 0.2, 1 }, { 0.8, 1 }, { 0.8 + 10.0 / 400, 0 }, { 0.2, 0 }), "", "-1.9",
            "right edge's foot to the right" },
        { sheet({ 0.2, 1 }, { 0.8, 1 }, { 0.8 - 10.0 / 400, 0 }, { 0.2, 0 }), "", "1.9",
            "right edge's foot to the left" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        show({ c.feature });
        // An empty expectation means that this case says nothing about that edge, not that the
        // label must be empty.
        if (!c.top.empty()) {
            EXPECT_EQ(overlay->topAngle()->text(), c.top);
        }
        if (!c.side.empty()) {
            EXPECT_EQ(overlay->sideAngle()->text(), c.side);
        }
    }
}

TEST_F(RectangleDrawTest, TheLensOverlayKeepsTheShare)
{
    auto lens = orv::LensRectangularDraw::create({ 0, 0, 400, 300 });
    window->addSubview(lens);
    lens->setFeatures({ spanning(0.45) });
    window->render();
    // The share is the difference of two rounded corner positions, 0.725 - 0.275, hence a tiny
    // tolerance in place of exact equality.
    EXPECT_NEAR(lens->rectangleProp(), 0.45, 1e-12);
    EXPECT_EQ(lens->infoLabel()->label()->text(), "Prop: 0.45°");
    EXPECT_EQ(lens->fov(), 0);
}

TEST_F(RectangleDrawTest, ADecimalCommaWhereTheLocaleHasOne)
{
    // The overlay was created in SetUp under en_US, so the comma shows that the number is
    // formatted with the locale in force when the result is worked out.
    pf::ScopedEnvironment german("de_DE", "UTC");
    show({ spanning(0.5) });
    EXPECT_EQ(info(), "Fov: 77,32°");
}

}
