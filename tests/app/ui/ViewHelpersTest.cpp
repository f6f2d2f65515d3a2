#include "app/ui/ViewGeometry.h"
#include "app/ui/ViewLook.h"
#include "app/ui/ViewMotion.h"

#include "app/ui/Palette.h"

#include "platform/graphics/Font.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using ui::View;

// The run loop and the window share one clock stepped in frames of 1/60 s: timers due first, then the frame.
struct ViewHelpersFixture : ::testing::Test {
    test::ManualRunLoop loop { 0 };
    std::shared_ptr<ui::Window> window = ui::Window::create({ 320, 480 }, 1);
    int frame = 0;

    void SetUp() override
    {
        ui::AnimationEngine::shared().reset(0);
        window->tick(0);
    }
    double now() const { return frame / 60.0; }
    void advance(double seconds)
    {
        double until = now() + seconds;
        while (now() < until - 1e-9) {
            ++frame;
            loop.clock().setNow(now());
            loop.runUntilIdle();
            window->tick(now());
        }
    }
};

}

TEST(ViewGeometryTest, AccessorsChangeOnlyWhatTheySay)
{
    auto view = orv::makeView<View>(40);
    EXPECT_EQ(view->frame(), gfx::Rect(0, 0, 40, 40));
    view = orv::makeView<View>(40, 10);
    EXPECT_EQ(view->frame(), gfx::Rect(0, 0, 40, 10));

    view = orv::makeView<View>(gfx::Size { 30, 10 });
    orv::setRightX(*view, 100);
    EXPECT_EQ(orv::x(*view), 70);
    EXPECT_EQ(orv::right(*view), 100);
    orv::setBottomY(*view, 50);
    EXPECT_EQ(view->frame(), gfx::Rect(70, 40, 30, 10)) << "moving an edge never resizes";
    orv::setHalfWidth(*view, 30);
    EXPECT_EQ(orv::width(*view), 60);
    EXPECT_EQ(orv::halfWidth(*view), 30);
    EXPECT_EQ(orv::x(*view), 70) << "the origin stays";
    orv::setCenterY(*view, 0);
    EXPECT_EQ(orv::centerX(*view), 100);
    EXPECT_EQ(orv::y(*view), -5);
    EXPECT_EQ(orv::centerPoint(*view), (gfx::Point { 30, 5 }));
    EXPECT_EQ(orv::prop(*view), 6);
    EXPECT_EQ(orv::moveX(*orv::makeView<View>(40, 10), 10), 30);
}

TEST(ViewGeometryTest, PlacementAgainstTheSuperviewAndSiblings)
{
    auto parent = View::create({ 0, 0, 320, 480 });
    auto view = orv::makeView<View>(20);
    orv::centerInSuperView(*view);
    EXPECT_EQ(view->frame(), gfx::Rect(0, 0, 20, 20)) << "nothing without a superview";
    orv::position(*view, {}, 8);
    EXPECT_EQ(orv::origin(*view), (gfx::Point { 8, 8 })) << "the corner is set even without a superview";

    parent->addSubview(view);
    orv::position(*view, { orv::ViewPosition::right, orv::ViewPosition::bottom }, 8);
    EXPECT_EQ(orv::origin(*view), (gfx::Point { 292, 452 }));
    orv::centerInSuperView(*view);
    EXPECT_EQ(view->center(), (gfx::Point { 160, 240 }));
    orv::flushRight(*view, 10);
    EXPECT_EQ(orv::rightX(*view), 310);
    orv::placeAtBottom(*view);
    EXPECT_EQ(orv::bottomY(*view), 480);

    auto upper = View::create({ 0, 0, 10, 100 });
    auto lower = View::create({ 0, 200, 10, 10 });
    orv::centerVerticallyBetween(*view, *upper, *lower);
    EXPECT_EQ(orv::centerY(*view), 150);

    orv::empty(*parent);
    EXPECT_TRUE(parent->subviews().empty());
}

TEST(ViewGeometryTest, AspectRatioFitsInsideAndKeepsTheCentre)
{
    struct Case {
        gfx::Rect frame;
        double ratio;
        gfx::Rect expected;
        const char* why;
    };
    const Case cases[] = {
        { { 0, 0, 100, 100 }, 2, { 0, 25, 100, 50 }, "wider ratio shortens" },
        { { 0, 0, 300, 100 }, 1, { 100, 0, 100, 100 }, "narrower ratio narrows" },
        { { 10, 10, 160, 90 }, 16.0 / 9, { 10, 10, 160, 90 }, "the same ratio keeps the frame" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto view = View::create(c.frame);
        orv::resizeForAspectRatio(*view, c.ratio);
        EXPECT_NEAR(view->frame().minX(), c.expected.minX(), 1e-9);
        EXPECT_NEAR(view->frame().minY(), c.expected.minY(), 1e-9);
        EXPECT_NEAR(view->frame().width(), c.expected.width(), 1e-9);
        EXPECT_NEAR(view->frame().height(), c.expected.height(), 1e-9);
    }
}

TEST(ViewGeometryTest, EdgeIntersectionFollowsCompassBearings)
{
    struct Case {
        gfx::Rect frame;
        double degrees;
        gfx::Point expected;
        const char* why;
    };
    const Case cases[] = {
        { { 0, 0, 200, 100 }, 0, { 100, 0 }, "north is up" },
        { { 0, 0, 200, 100 }, 90, { 200, 50 }, "east is right" },
        { { 0, 0, 200, 100 }, 180, { 100, 100 }, "south is down" },
        { { 0, 0, 200, 100 }, 270, { 0, 50 }, "west is left" },
        { { 0, 0, 100, 100 }, 45, { 100, 0 }, "the diagonal of a square meets a corner" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto view = View::create(c.frame);
        gfx::Point p = orv::edgeScreenIntersection(*view, c.degrees);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3);
    }
}

TEST(ViewGeometryTest, OverlapsIsTheSameFromEitherSide)
{
    auto root = View::create({ 0, 0, 300, 300 });
    auto a = View::create({ 10, 10, 50, 50 });
    auto holder = View::create({ 40, 40, 100, 100 });
    auto b = View::create({ 0, 0, 30, 30 });
    root->addSubview(a);
    root->addSubview(holder);
    holder->addSubview(b);
    EXPECT_TRUE(orv::overlaps(*a, *b, *root));
    EXPECT_TRUE(orv::overlaps(*b, *a, *root));
    b->setFrame({ 60, 60, 10, 10 });
    EXPECT_FALSE(orv::overlaps(*a, *b, *root));
}

TEST(ViewLookTest, RoundingBordersAndTransforms)
{
    auto view = View::create({ 0, 0, 100, 60 });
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

TEST_F(ViewHelpersFixture, MaskHidesWhatItLeavesOut)
{
    auto view = View::create({ 0, 0, 100, 100 });
    view->setBackgroundColor(gfx::Color::pureRed());
    window->setBackgroundColor(gfx::Color::white());
    window->addSubview(view);
    orv::mask(*view, gfx::Rect(0, 0, 100, 100), true);
    auto image = window->render();
    EXPECT_EQ(image.pixelColor(50, 50), gfx::Color::white()) << "an inverse mask of the whole bounds hides all";
    orv::mask(*view, gfx::Rect(0, 0, 50, 100));
    image = window->render();
    EXPECT_EQ(image.pixelColor(25, 50), gfx::Color::pureRed());
    EXPECT_EQ(image.pixelColor(75, 50), gfx::Color::white());
}

TEST_F(ViewHelpersFixture, FadesEndWhereTheySayAndDelayedStepsRunRegardless)
{
    auto view = View::create({ 0, 0, 50, 50 });
    window->addSubview(view);
    view->setHidden(true);
    view->setAlpha(0);
    orv::fadeIn(*view, 0.4);
    EXPECT_TRUE(view->isHidden()) << "a timed fade-in leaves hidden alone";
    orv::fadeIn(*view);
    EXPECT_FALSE(view->isHidden());
    advance(0.2);
    EXPECT_GT(view->presentedAlpha(), 0);
    EXPECT_LT(view->presentedAlpha(), 1);
    advance(0.25);
    EXPECT_EQ(view->presentedAlpha(), 1);

    orv::fadeOutAndRemove(view);
    advance(0.2);
    orv::fadeIn(*view);
    advance(0.25);
    EXPECT_EQ(view->superview(), nullptr) << "removed 0.4 s after the call, faded back in or not";

    auto button = View::create({ 0, 0, 10, 10 });
    window->addSubview(button);
    orv::temporarilyDisable(button);
    EXPECT_FALSE(button->isUserInteractionEnabled());
    advance(0.45);
    EXPECT_TRUE(button->isUserInteractionEnabled());
}

TEST_F(ViewHelpersFixture, SpringEntranceAndExitEndAsTheySay)
{
    auto view = View::create({ 0, 0, 50, 50 });
    window->addSubview(view);
    orv::bounceIn(*view);
    EXPECT_LT(view->presentedTransform().a, 0.3);
    advance(0.7);
    EXPECT_TRUE(view->presentedTransform().isIdentity());
    EXPECT_EQ(view->presentedAlpha(), 1);
    orv::bounceOut(*view);
    advance(0.7);
    EXPECT_NEAR(view->presentedTransform().a, 0.1, 1e-9);
    EXPECT_EQ(view->presentedAlpha(), 0);
    EXPECT_EQ(view->superview(), window);

    orv::shake(*view);
    gfx::Rect frame = view->frame();
    advance(0.1);
    EXPECT_NE(view->presentedFrame().minX(), frame.minX()) << "shaking";
    advance(0.6);
    EXPECT_EQ(view->presentedFrame().minX(), frame.minX());
    EXPECT_EQ(view->frame(), frame);
}

TEST_F(ViewHelpersFixture, BlinkStopsWhenTheViewLeavesItsWindowAndDoesNotKeepItAlive)
{
    std::weak_ptr<View> weak;
    {
        auto view = View::create({ 0, 0, 50, 50 });
        weak = view;
        window->addSubview(view);
        orv::fadeInAndOut(view, 0.5);
        advance(1.6);
        EXPECT_EQ(view->alpha(), 1) << "three blinks: out, in, out... and in again at 1.5 s";
        view->removeFromSuperview();
        advance(0.6);
        EXPECT_FALSE(view->hasAnimations());
        advance(0.6);
        EXPECT_FALSE(ui::AnimationEngine::shared().isActive()) << "nothing spins once the view is out";
    }
    advance(0.1);
    EXPECT_TRUE(weak.expired());

    auto pulsing = View::create({ 0, 0, 50, 50 });
    window->addSubview(pulsing);
    orv::pulse(pulsing);
    advance(1.5);
    EXPECT_LT(pulsing->presentedAlpha(), 1);
    orv::stopPulsing(*pulsing);
    advance(2.5);
    EXPECT_EQ(pulsing->presentedAlpha(), 1);
    EXPECT_TRUE(pulsing->presentedTransform().isIdentity());
}

TEST_F(ViewHelpersFixture, ScreenshotOfTheLookHelpers)
{
    window = ui::Window::create({ 480, 320 }, 2);
    window->tick(now());
    auto root = View::create({ 0, 0, 480, 320 });
    root->setBackgroundColor(orv::darkGrayBack());
    window->setRootView(root);

    // Stripes behind the blurred panels, so the blur shows.
    const gfx::Color stripes[] = { orv::folderYellow(), orv::brightBlue(), orv::goodGreen(), orv::dravonPink() };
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
    inner->setBackgroundColor(orv::offWhite());
    orv::roundCorner(*inner, 10);
    orv::addInnerShadow(*inner);
    orv::addDashedBorder(*inner, false, orv::warningRed(), 1.5);
    root->addSubview(inner);
    caption("inner shadow, dashes", { 115, 286, 110, 16 });

    auto blurred = View::create({ 230, 30, 200, 110 });
    root->addSubview(blurred);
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

    advance(0.5);
    EXPECT_EQ(faded->presentedAlpha(), 0.35);
    auto image = window->render();
    ASSERT_FALSE(image.isNull());

    auto at = [&](double x, double y) { return image.pixelColor(static_cast<int>(x * 2), static_cast<int>(y * 2)); };
    EXPECT_EQ(at(21, 21), orv::darkGrayBack()) << "the rounded corner is cut away";
    EXPECT_EQ(at(65, 50), orv::appColor());
    EXPECT_EQ(at(142, 22), orv::darkGrayBack()) << "outside the circle";
    EXPECT_LT(at(113, 183).red(), orv::darkGrayBack().red()) << "the shadow falls to the lower right";
    gfx::Color behindBlur = at(330, 85);
    for (const auto& stripe : stripes)
        EXPECT_NE(behindBlur, stripe) << "stripes are mixed under the blur";
    gfx::Color sharp = at(330, 160);
    bool isStripeOrGap = sharp == orv::darkGrayBack();
    for (const auto& stripe : stripes)
        isStripeOrGap = isStripeOrGap || sharp == stripe;
    EXPECT_TRUE(isStripeOrGap) << "and sharp outside it";

    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    auto png = image.pngData();
    ASSERT_FALSE(png.isError());
    std::ofstream(folder / "view-helpers.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.value().data()), static_cast<std::streamsize>(png.value().size()));
}
