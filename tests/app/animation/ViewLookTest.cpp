/*
 * Checks the look helpers by reading view properties and by rendering a window and sampling its
 * pixels. The pixel tests build views, apply helpers, render, and then read points chosen to lie
 * just inside or outside an edge. An image shows the moment it was rendered, so the tests render
 * again after a change. One test also writes its picture to the build folder.
 */
#include "app/viewkit/ViewLook.h"
#include "app/animation/ViewMotion.h"
#include "app/viewkit/ViewGeometry.h"

#include "app/viewkit/Palette.h"

#include "platform/graphics/Font.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include "tests/app/ui/FrameSteppedFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using ui::View;
using ViewLookFixture = test::FrameSteppedFixture;

}

TEST(ViewLookTest, RoundingBordersAndTransforms)
{
    auto view = View::create({ 0, 0, 100, 60 });
    // The radius is half the shorter side: 60 / 2 = 30.
    orv::makeCircle(*view);
    EXPECT_EQ(view->cornerRadius(), 30);
    EXPECT_TRUE(view->clipsToBounds());
    view = View::create({ 0, 0, 50, 50 });
    orv::makeRounded(*view);
    EXPECT_EQ(view->cornerRadius(), 25);

    orv::feintBubble(*view);
    EXPECT_EQ(view->borderWidth(), 1);
    EXPECT_NEAR(view->borderColor().alpha(), 0.2, 1e-9);
    EXPECT_NEAR(view->borderColor().red(), 2.0 / 3, 1e-6);

    orv::mirror(*view);
    orv::flipHorizontally(*view);
    EXPECT_EQ(view->transform(), gfx::AffineTransform::scaling(-1, 1)) << "each transform replaces the last";
    orv::rotate(*view, 90);
    EXPECT_NEAR(view->transform().apply(gfx::Point { 1, 0 }).y, 1, 1e-12) << "positive degrees turn clockwise";
}

TEST_F(ViewLookFixture, MaskHidesWhatItLeavesOut)
{
    auto view = View::create({ 0, 0, 100, 100 });
    view->setBackgroundColor(gfx::Color::pureRed());
    window->setBackgroundColor(gfx::Color::white());
    window->addSubview(view);
    // The last argument inverts the mask, so the area inside the rectangle is the part that
    // disappears.
    orv::mask(*view, gfx::Rect(0, 0, 100, 100), true);
    auto image = window->render();
    EXPECT_EQ(image.pixelColor(50, 50), gfx::Color::white()) << "an inverse mask of the whole bounds hides all";
    // This mask must replace the inverse one; if both applied, the point at x = 25 would still be
    // white.
    orv::mask(*view, gfx::Rect(0, 0, 50, 100));
    image = window->render();
    EXPECT_EQ(image.pixelColor(25, 50), gfx::Color::pureRed());
    EXPECT_EQ(image.pixelColor(75, 50), gfx::Color::white());
}

TEST_F(ViewLookFixture, ScreenshotOfTheLookHelpers)
{
    // Replaces the fixture's window with a larger one at two pixels a point, and brings it to the
    // fixture's current time before views are added.
    window = ui::Window::create({ 480, 320 }, 2);
    window->tick(now());
    auto root = View::create({ 0, 0, 480, 320 });
    root->setBackgroundColor(orv::darkGrayBack());
    window->setRootView(root);

    // Stripes behind the blurred panels, so the blur shows.
    const gfx::Color stripes[] = { orv::folderYellow(), orv::brightBlue(), orv::goodGreen(), orv::dravonPink() };
    // The stripes are 9 wide and start 18 apart, so the gaps are as wide as the stripes. They
    // cover 250 to 457, behind both blurred panels.
    for (int i = 0; i < 12; ++i) {
        auto stripe = View::create({ 250.0 + i * 18, 0, 9, 320 });
        stripe->setBackgroundColor(stripes[i % 4]);
        root->addSubview(stripe);
    }
    auto caption = [&](const std::string& text, gfx::Rect frame) {
        auto label = ui::Label::create(frame);
        label->setText(text);
        label->setFont(gfx::Font::systemFont(11));
        label->setTextColor(gfx::Color::white());
        label->setTextAlignment(gfx::TextAlignment::center);
        root->addSubview(label);
    };

    auto rounded = View::create({ 20, 20, 90, 60 });
    rounded->setBackgroundColor(orv::appColor());
    orv::roundCorner(*rounded, 14);
    root->addSubview(rounded);
    caption("roundCorner(14)", { 10, 84, 110, 16 });

    auto circle = View::create({ 140, 20, 60, 60 });
    circle->setBackgroundColor(orv::brightBlue());
    orv::makeCircle(*circle);
    orv::addBorder(*circle, gfx::Color::white(), 3);
    root->addSubview(circle);
    caption("makeCircle + border", { 115, 84, 110, 16 });

    auto shadowed = View::create({ 20, 120, 90, 60 });
    shadowed->setBackgroundColor(orv::offWhite());
    orv::addShadow(*shadowed, gfx::Color::black(), 6, 0.8, { 4, 4 });
    root->addSubview(shadowed);
    caption("addShadow", { 10, 186, 110, 16 });

    auto roundShadow = View::create({ 140, 120, 60, 60 });
    roundShadow->setBackgroundColor(orv::goodGreen());
    orv::roundCorner(*roundShadow, 30);
    orv::addShadowForRoundedCorners(*roundShadow, { 3, 3 }, gfx::Color::black(), 5, 0.9);
    root->addSubview(roundShadow);
    caption("rounded shadow", { 115, 186, 110, 16 });

    auto faded = View::create({ 20, 220, 90, 60 });
    faded->setBackgroundColor(orv::appColor());
    orv::roundCorner(*faded, 8);
    root->addSubview(faded);
    orv::fadeOutTo(*faded, 0.35);
    caption("fadeOutTo(0.35)", { 10, 286, 110, 16 });

    auto inner = View::create({ 140, 220, 60, 60 });
    inner->setBackgroundColor(gfx::Color::white());
    orv::roundCorner(*inner, 10);
    orv::addInnerShadow(*inner);
    orv::addDashedBorder(*inner, false, orv::warningRed(), 1.5);
    root->addSubview(inner);
    caption("inner shadow, dashes", { 115, 286, 110, 16 });

    auto blurred = View::create({ 230, 30, 200, 110 });
    root->addSubview(blurred);
    // The flag asks for rounding. It is off here, so the corners are rounded by the separate call
    // below, while the pill further down passes true.
    orv::addBlurredBackGround(*blurred, false, ui::BlurStyle::light);
    orv::roundCorner(*blurred, 16);
    auto blurredText = ui::Label::create({ 0, 40, 200, 30 });
    blurredText->setText("light blur");
    blurredText->setTextAlignment(gfx::TextAlignment::center);
    blurred->addSubview(blurredText);

    auto darkPill = View::create({ 260, 190, 190, 70 });
    root->addSubview(darkPill);
    orv::addBlurredBackGround(*darkPill, true, ui::BlurStyle::dark);
    auto darkText = ui::Label::create({ 0, 20, 190, 30 });
    darkText->setText("dark blur, rounded");
    darkText->setTextColor(gfx::Color::white());
    darkText->setTextAlignment(gfx::TextAlignment::center);
    darkPill->addSubview(darkText);

    // Gives the fade started above time to finish, so that both the presented alpha and the
    // rendered picture show its end.
    advance(0.5);
    EXPECT_EQ(faded->presentedAlpha(), 0.35);
    auto image = window->render();
    ASSERT_FALSE(image.isNull());

    // Takes coordinates in points, like the frames above, and doubles them because the window has
    // two pixels a point.
    auto at = [&](double x, double y) { return image.pixelColor(static_cast<int>(x * 2), static_cast<int>(y * 2)); };
    // The corner's arc has its centre at (34, 34) and a radius of 14. This point is 13 · √2, about
    // 18.4, from that centre, so it lies outside the arc but inside the frame.
    EXPECT_EQ(at(21, 21), orv::darkGrayBack()) << "the rounded corner is cut away";
    EXPECT_EQ(at(65, 50), orv::appColor());
    // About 39.6 from the centre at (170, 50), beyond the radius of 30.
    EXPECT_EQ(at(142, 22), orv::darkGrayBack()) << "outside the circle";
    // The view ends at (110, 180), so this point is 3 beyond its corner in both directions, where
    // the shadow's offset of 4 carries it.
    EXPECT_LT(at(113, 183).red(), orv::darkGrayBack().red()) << "the shadow falls to the lower right";
    // Inside the light panel and over the stripe from 322 to 331, so a pure stripe colour here
    // would mean that nothing was blurred.
    gfx::Color behindBlur = at(330, 85);
    for (const auto& stripe : stripes)
        EXPECT_NE(behindBlur, stripe) << "stripes are mixed under the blur";
    // The same x, but between the light panel, which ends at y = 140, and the pill, which starts
    // at 190.
    gfx::Color sharp = at(330, 160);
    bool isStripeOrGap = sharp == orv::darkGrayBack();
    for (const auto& stripe : stripes)
        isStripeOrGap = isStripeOrGap || sharp == stripe;
    EXPECT_TRUE(isStripeOrGap) << "and sharp outside it";

    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    // Succeeds when the folder already exists, so the test can be run repeatedly.
    std::filesystem::create_directories(folder);
    auto png = image.pngData();
    ASSERT_FALSE(png.isError());
    // Binary mode keeps the bytes unchanged on platforms that translate line ends. The temporary
    // stream is flushed and closed at the end of the statement.
    std::ofstream(folder / "view-helpers.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.value().data()), static_cast<std::streamsize>(png.value().size()));
}

TEST_F(ViewLookFixture, InnerShadowDarkensTheEdgeInsideAndDashesOutline)
{
    window->setBackgroundColor(gfx::Color::white());
    auto panel = View::create({ 20, 20, 100, 100 });
    panel->setBackgroundColor(gfx::Color::white());
    window->addSubview(panel);
    orv::addInnerShadow(*panel);
    auto image = window->render();
    // The left edge is at x = 20, so 21 is just inside, 18 just outside, and 70 the middle.
    EXPECT_LT(image.pixelColor(21, 70).red(), 0.9) << "dark just inside the edge";
    EXPECT_EQ(image.pixelColor(70, 70), gfx::Color::white()) << "clear in the middle";
    EXPECT_EQ(image.pixelColor(18, 70), gfx::Color::white()) << "nothing outside the view";

    auto ring = View::create({ 150, 20, 40, 40 });
    window->addSubview(ring);
    orv::addDashedBorder(*ring, true, gfx::Color::black(), 2);
    ASSERT_EQ(ring->subviews().size(), 1u);
    image = window->render();
    int dark = 0;
    // Takes 72 samples, one every 5 degrees, around the ring's centre at (170, 40). The radius of
    // 19.5 stays just inside the edge at 20, where the line runs. More than 20 dark samples show
    // that there is an outline, and fewer than 72 that it is broken by gaps.
    for (int degree = 0; degree < 360; degree += 5) {
        double angle = degree * 3.14159265358979 / 180;
        auto colour = image.pixelColor(
            static_cast<int>(170 + 19.5 * std::cos(angle)), static_cast<int>(40 + 19.5 * std::sin(angle)));
        dark += colour.red() < 0.5 ? 1 : 0;
    }
    EXPECT_GT(dark, 20) << "a circle of radius 20";
    EXPECT_LT(dark, 72) << "with gaps";
}
