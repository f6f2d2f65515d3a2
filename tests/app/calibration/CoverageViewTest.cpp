// The shot-size calculator: its distances and framed sizes, the figure's framing per size and between sizes, the
// jumps, the pinch, the units and closing; and its widgets.

#include "app/calibration/CoverageView.h"
#include "app/calibration/AnimationView.h"
#include "app/calibration/GestureAnimation.h"
#include "app/calibration/WidthHeightView.h"
#include "app/cameraviews/FOVFUllView.h"
#include "app/controls/StandardButton.h"
#include "app/controls/XMSegmentedControl.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "tests/app/calibration/CalibrationFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using orv::CoverageView;
using Shot = CoverageView::ShotCoverage;

namespace {

// Checks a calculator that turns a shot size and a lens angle into a camera distance, and a
// distance into a scaled figure, a marker under the size buttons and readouts in either unit
// system. The expected distances follow from one relation: the framed height divided by twice the
// tangent of half the vertical angle. A typical test opens the calculator over the base screen,
// changes the distance by a call, a button or a pinch, lets time pass and reads the views. The
// unit is a global setting, so a test that picks one writes it before opening the calculator.
struct CoverageViewTest : test::CalibrationFixture {
    explicit CoverageViewTest(const char* model = "iPhone14,7")
        : test::CalibrationFixture(model)
    {
    }
    std::shared_ptr<CoverageView> open(double vertical = 30, double horizontal = 50)
    {
        auto host = screen->view();
        auto view = CoverageView::create(host->bounds(), nullptr, screen, { vertical, horizontal });
        host->addSubview(view);
        advance(0.5);
        return view;
    }
    /// Where a point of the figure (in figure units) lies in the picture frame.
    gfx::Point inFrame(const CoverageView& view, gfx::Point figurePoint)
    {
        // The conversion runs through the image view's transform, so the result includes the
        // figure's current scale and shift; a result with y at 0 lies on the frame's top edge.
        return view.imageView()->convertPointTo(figurePoint, view.croppingView().get());
    }
};

}

TEST_F(CoverageViewTest, EachSizeStandsAtTheDistanceThatFramesItsHeight)
{
    struct Case {
        Shot size;
        double distance; // inches, at a vertical angle of 30 degrees
        const char* why;
    };
    // At 30 degrees the divisor is 2 * tan(15°) = 0.5359. The medium close-up is 15 inches high,
    // so it stands at 15 / 0.5359 = 27.990 inches; the full shot is 7 * 12 = 84 inches high, which
    // gives 156.746.
    const Case cases[] = {
        { Shot::ecu, 5.598, "the nearest: the pinch's near limit" },
        { Shot::bcu, 11.196, "twice the extreme close-up's height" },
        { Shot::mcu, 27.990, "the opening size" },
        { Shot::full, 156.746, "seven feet of world" },
        { Shot::wide, 260.116, "derived from the full shot's box: the pinch's far limit" },
    };
    auto view = open(30, 50);
    EXPECT_NEAR(view->minDistance(), 5.598, 1e-3);
    EXPECT_NEAR(view->maxDistance(), 260.116, 1e-3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        double d = view->distance(c.size);
        EXPECT_NEAR(d, c.distance, 1e-3);
        // coverageWidth gives twice the distance times the tangent of half the angle passed in, so
        // with the vertical angle it yields a height. This undoes the distance formula; the next
        // check works out the width by hand with half of 50 degrees.
        EXPECT_NEAR(CoverageView::coverageWidth(d, 30), CoverageView::coverageHeightInches(c.size), 1e-9)
            << "the frame's height at that distance is the size's height";
        EXPECT_NEAR(CoverageView::coverageWidth(d, 50), 2 * d * std::tan(25 * M_PI / 180), 1e-9);
    }
    double previous = 0;
    for (auto size : CoverageView::allCases) {
        EXPECT_GT(view->distance(size), previous) << "distances rise with the size";
        previous = view->distance(size);
    }
}

TEST_F(CoverageViewTest, ItOpensOnTheMediumCloseUpInEitherUnit)
{
    struct Case {
        bool metric;
        const char* distance;
        const char* height;
        const char* width;
        const char* why;
    };
    // The distance of 27.990 inches is 2 feet 3.99 inches and reads 2' 3", not 2' 4"; in metric it
    // is 71.09 cm and reads 71. The width is 2 * 27.990 * tan(25°) = 26.10 inches, which is 2' 2"
    // or 66.3 cm. The height of 15 inches is 38.1 cm.
    const Case cases[] = {
        { false, "2' 3\"", "1' 3\"", "2' 2\"", "feet and inches, cut toward zero" },
        { true, "71 cm", "38 cm", "66 cm", "whole centimetres up to a metre" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        shell::GlobalSettingsiCloud::metric().set(c.metric);
        auto view = open(30, 50);
        EXPECT_NEAR(view->currentDistance(), view->distance(Shot::mcu), 1e-9);
        EXPECT_EQ(view->distanceLabel()->text(), c.distance);
        EXPECT_EQ(view->heightLabel()->length(), c.height) << "15 inches high";
        EXPECT_EQ(view->widthLabel()->length(), c.width);
        EXPECT_DOUBLE_EQ(orv::centerX(*view->littleLine()), orv::centerX(*view->buttons()[3]))
            << "the marker under the fourth button";
        EXPECT_DOUBLE_EQ(view->alpha(), 1) << "faded in";
        view->removeFromSuperview();
    }
}

TEST_F(CoverageViewTest, EverySizeFillsThePictureFrameWithItsBox)
{
    auto view = open();
    double frameHeight = view->croppingView()->bounds().size.height;
    double frameWidth = view->croppingView()->bounds().size.width;
    for (auto size : CoverageView::allCases) {
        SCOPED_TRACE(CoverageView::title(size, false));
        view->jumpToCoverage(size, false);
        advance(0.1);
        // The box is given by its centre point and its size, so half the height is taken off for
        // the top edge and added for the bottom one.
        auto box = CoverageView::coverage(size);
        auto top = inFrame(*view, { box.point.x, box.point.y - box.height / 2 });
        auto bottom = inFrame(*view, { box.point.x, box.point.y + box.height / 2 });
        EXPECT_NEAR(top.y, 0, 1e-6) << "the box's top on the frame's top";
        EXPECT_NEAR(bottom.y, frameHeight, 1e-6) << "its bottom on the frame's bottom";
        EXPECT_NEAR(top.x, frameWidth / 2, 1e-6) << "the figure's centre line on the frame's";
        EXPECT_NEAR(view->currentDistance(), view->distance(size), 1e-9);
    }
}

TEST_F(CoverageViewTest, DistancesBetweenSizesBlendTheirBoxesAndSlideTheMarker)
{
    auto view = open();
    double frameHeight = view->croppingView()->bounds().size.height;
    struct Case {
        double distance;
        double boxHeight;
        double markerX; // in button centres: 2.5 is halfway between the third and the fourth
        const char* why;
    };
    // The mean of the two distances has to give the mean of the two box heights, 557.5, and put
    // the marker midway between their buttons: the blend is linear in the distance.
    double halfway = (view->distance(Shot::cu) + view->distance(Shot::mcu)) / 2;
    // The limits still belong to their own sizes, so the near limit gives a box 98 high. Only
    // distances between the first and last size are blended; one outside them, on either side,
    // gets the wide box of 5000.
    const Case cases[] = {
        { halfway, 557.5, 2.5, "halfway between the close-up and the medium close-up" },
        { view->minDistance(), 98, 0, "the near limit: the extreme close-up" },
        { view->maxDistance(), 5000, 7, "the far limit: the wide box" },
        { view->maxDistance() * 3, 5000, 7, "beyond the last size: still the wide box" },
        { view->minDistance() / 2, 5000, 7, "nearer than the first size: the wide box" },
    };
    double buttonWidth = orv::width(*view->buttons()[0]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        view->scaleImageForDistance(c.distance);
        auto scale = view->imageView()->transform().a;
        EXPECT_NEAR(scale, frameHeight / c.boxHeight, 1e-9);
        double expectedX = orv::centerX(*view->buttons()[0]) + c.markerX * buttonWidth;
        EXPECT_NEAR(orv::centerX(*view->littleLine()), expectedX, 1e-9);
        // This call keeps the distance it is given, even outside the limits; the pinch is what
        // holds to them.
        EXPECT_DOUBLE_EQ(view->currentDistance(), c.distance);
    }
}

TEST_F(CoverageViewTest, AButtonTapAnimatesToItsSizeAndRemovesTheHint)
{
    auto view = open();
    // 40 lies above the opening distance of 27.990, so the first value seen can tell a start from
    // here apart from a start at the opening size.
    view->scaleImageForDistance(40);
    ASSERT_NE(view->pinch()->superview(), nullptr);
    tapView(*view->buttons()[6]);
    std::vector<double> seen;
    for (int i = 0; i < 30; ++i) {
        advance(1.0 / 60);
        seen.push_back(view->currentDistance());
    }
    double target = view->distance(Shot::full);
    EXPECT_DOUBLE_EQ(seen.back(), target) << "ends exactly on the size's distance";
    EXPECT_GT(seen.front(), 40) << "starts from the pinched distance";
    EXPECT_LT(seen.front(), target);
    // Counts the frames strictly between start and target; a view that jumped straight to its
    // target would give 0.
    int between = 0;
    for (double value : seen)
        between += value > 40 && value < target;
    EXPECT_GT(between, 5) << "the readouts count through the values in between";
    // 156.746 inches are 13 feet and 0.746 inches, and the part of an inch is cut off.
    EXPECT_EQ(view->distanceLabel()->text(), "13' 0\"");
    EXPECT_NEAR(orv::centerX(*view->littleLine()), orv::centerX(*view->buttons()[6]), 1e-9);
    advance(0.5);
    EXPECT_EQ(view->pinch()->superview(), nullptr) << "the pinch hint is gone";
}

TEST_F(CoverageViewTest, APinchMovesTheCameraWithinTheLimits)
{
    auto view = open();
    // Touches are given in window coordinates, and a null target converts the rectangle to those.
    auto frame = view->croppingView()->convertRectTo(view->croppingView()->bounds(), nullptr);
    gfx::Point middle = frame.center();
    double start = view->currentDistance();
    window->touchDown(1, { middle.x - 20, middle.y });
    window->touchDown(2, { middle.x + 20, middle.y });
    advance(1.0 / 60);
    window->touchMove(2, { middle.x + 60, middle.y });
    // The fingers began 40 apart and are now 80 apart, so the scale is 2 and the distance is
    // divided by it.
    EXPECT_NEAR(view->currentDistance(), start / 2, 1e-9) << "fingers twice as far apart: half the distance";
    window->touchMove(2, { middle.x + 1000, middle.y });
    // 1020 apart is a scale of 25.5, which would bring the camera to 27.990 / 25.5 = 1.10 inches,
    // below the limit of 5.598.
    EXPECT_DOUBLE_EQ(view->currentDistance(), view->minDistance()) << "never nearer than the extreme close-up";
    window->touchMove(2, { middle.x - 19, middle.y });
    // 1 apart is a scale of 1/40, which would ask for about 1120 inches, above the limit of
    // 260.116.
    EXPECT_DOUBLE_EQ(view->currentDistance(), view->maxDistance()) << "never farther than the wide shot";
    window->touchUp(2, { middle.x - 19, middle.y });
    window->touchUp(1, { middle.x - 20, middle.y });
    advance(0.5);
    EXPECT_EQ(view->pinch()->superview(), nullptr) << "the first pinch removes the hint";
}

TEST_F(CoverageViewTest, TheUnitsControlRewritesEveryReadoutAndIsRemembered)
{
    shell::GlobalSettingsiCloud::metric().set(false);
    auto view = open();
    auto segments = std::dynamic_pointer_cast<orv::XMSegmentedControl>(view->unitsControl());
    ASSERT_NE(segments, nullptr);
    EXPECT_EQ(segments->selectedSegment(), 0);
    // Segment 1 is metric. The press has to do two things: write the global setting and rewrite
    // the three readouts of the view that is already open.
    segments->pressTabWithIndex(1);
    EXPECT_TRUE(shell::GlobalSettingsiCloud::metric().get());
    EXPECT_EQ(view->distanceLabel()->text(), "71 cm");
    EXPECT_EQ(view->heightLabel()->length(), "38 cm");
    EXPECT_EQ(view->widthLabel()->length(), "66 cm");
    auto next = open();
    EXPECT_EQ(std::dynamic_pointer_cast<orv::XMSegmentedControl>(next->unitsControl())->selectedSegment(), 1);
}

TEST_F(CoverageViewTest, ClosingTakesTheDiagramWithIt)
{
    auto diagram = orv::FOVFUllView::create(screen->view()->bounds(), nullptr);
    screen->view()->addSubview(diagram);
    diagram->addSubview(CoverageView::create(diagram->bounds(), nullptr, screen, { 30, 50 }));
    advance(1);
    auto view = find<CoverageView>(*diagram).front();
    tapView(*view->closeButton());
    advance(1);
    EXPECT_EQ(diagram->superview(), nullptr);
}

TEST_F(CoverageViewTest, TheDiagramsCaptionOpensTheCalculatorOverTheTopScreen)
{
    ASSERT_TRUE(ui::Application::shared().launch(window, pf::currentDeviceProfile(), {}));
    auto diagram = orv::FOVFUllView::create(screen->view()->bounds(), nullptr, orv::openShotSizeCalculator);
    screen->view()->addSubview(diagram);
    advance(1);
    std::shared_ptr<orv::StandardLabel> caption;
    for (const auto& label : find<orv::StandardLabel>(*diagram)) {
        if (label->text() == "Shot Size\nCalculator")
            caption = label;
    }
    ASSERT_NE(caption, nullptr);
    tapView(*caption);
    advance(1);
    auto opened = find<CoverageView>(*diagram);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front()->superview(), diagram) << "inside the diagram, on top of it";
    EXPECT_EQ(opened.front()->frame(), screen->view()->bounds());
    EXPECT_FALSE(opened.front()->buttons().empty()) << "built over the base screen on top";
    // The application is a shared object that outlives the test, so it is shut down to leave no
    // running state for the next one.
    ui::Application::shared().shutDown();
}

TEST_F(CoverageViewTest, AnglesNoLensCanHaveLeaveTheStartingAngles)
{
    struct Case {
        double vertical, horizontal;
        const char* why;
    };
    // A zero angle would divide by a tangent of 0 and give an endless distance, while 180 degrees
    // would bring the distance to about 0. NaN makes every ordered comparison false, so a check
    // that only looks for values too small or too large would let it through. In each row both
    // angles end up at 50.
    const Case cases[] = {
        { 0, 0, "no sensor size" },
        { 180, 180, "no focal length" },
        { std::nan(""), -10, "not a number, and negative" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto view = open(c.vertical, c.horizontal);
        EXPECT_DOUBLE_EQ(view->vfov(), 50);
        EXPECT_DOUBLE_EQ(view->fov(), 50);
        EXPECT_TRUE(std::isfinite(view->imageView()->transform().a));
        view->removeFromSuperview();
    }
}

TEST_F(CoverageViewTest, WithoutABaseScreenBeneathItStaysEmpty)
{
    auto view = CoverageView::create({ 0, 0, 667, 375 }, nullptr, nullptr, { 30, 50 });
    EXPECT_TRUE(view->subviews().empty());
    // Both calls reach a view that found no screen to build on, so they have to return without
    // using parts that were never made.
    view->jumpToCoverage(Shot::cu);
    view->scaleImageForDistance(10);
    EXPECT_TRUE(view->subviews().empty());
}

// A 667 by 375 phone counts as a small screen.
struct SmallCoverageViewTest : CoverageViewTest {
    SmallCoverageViewTest()
        : CoverageViewTest("iPhone8,1")
    {
    }
};

TEST_F(SmallCoverageViewTest, ASmallScreenAbbreviatesTheCloseSizesAndHasAUnitsButton)
{
    shell::GlobalSettingsiCloud::metric().set(false);
    auto view = open();
    std::vector<std::string> titles;
    for (const auto& button : view->buttons())
        titles.push_back(button->text().value_or(""));
    EXPECT_EQ(titles, (std::vector<std::string> { "ECU", "BCU", "CU", "MCU", "Mid-Shot", "Cowboy", "Full", "Wide" }));
    // Here the control is a plain button, not the segmented control of the larger phone, and one
    // tap switches from feet to metric.
    auto units = std::dynamic_pointer_cast<orv::StandardButton>(view->unitsControl());
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->text(), "UNITS");
    tapView(*units);
    EXPECT_TRUE(shell::GlobalSettingsiCloud::metric().get());
    EXPECT_EQ(view->distanceLabel()->text(), "71 cm");
}

struct WidgetsTest : test::CalibrationFixture { };

TEST_F(WidgetsTest, TheDriverReportsTheValueOnScreenEveryFrame)
{
    auto driver = orv::AnimationView::create();
    screen->view()->addSubview(driver);
    std::vector<double> seen;
    driver->update = [&](double value) { seen.push_back(value); };
    driver->setDistance(10);
    EXPECT_EQ(seen, (std::vector<double> { 10 })) << "outside an animation: once, with the new value";

    seen.clear();
    ui::View::animate(0.4, [&] { driver->setDistance(20); });
    // From here on distance() already gives 20 while update still hears the values on the way
    // there, so the two differ until the animation ends.
    EXPECT_DOUBLE_EQ(driver->distance(), 20) << "the model value changes at once";
    advance(0.2);
    ASSERT_FALSE(seen.empty());
    double middle = seen.back();
    EXPECT_GT(middle, 10);
    EXPECT_LT(middle, 20);
    // Starts a second animation while the first is running. One frame is 1/24 of its 0.4 seconds,
    // so the value can have moved only a little from middle; a start from the model value of 20
    // would show as a jump.
    ui::View::animate(0.4, [&] { driver->setDistance(0); });
    advance(1.0 / 60);
    EXPECT_NEAR(seen.back(), middle, 1.5) << "a new value continues from the value on screen";
    advance(0.5);
    EXPECT_DOUBLE_EQ(seen.back(), 0);
}

TEST_F(WidgetsTest, TheDimensionLabelCentresItsTextBetweenItsArrows)
{
    auto label = orv::WidthHeightView::create({ 0, 0, 150, 20 });
    label->setLength("12' 4\"");
    EXPECT_NEAR(orv::centerX(*label->label()), 75, 1e-9);
    EXPECT_GT(orv::width(*label->label()), 10);
    // With no text the label still keeps a width of 10. The arrows' outer ends lie 10 in from the
    // edges, which is 150 - 10 = 140 on the right.
    label->setLength("");
    EXPECT_NEAR(orv::width(*label->label()), 10, 1e-9) << "no text: the lines nearly meet";
    EXPECT_DOUBLE_EQ(orv::x(*label->leftArrow()), 10);
    EXPECT_DOUBLE_EQ(orv::rightX(*label->rightArrow()), 140);
}

TEST_F(WidgetsTest, AHintWithoutItsClipIsAnEmptyCircle)
{
    auto hint = orv::GestureAnimation::create(80, orv::GestureAnimation::GestureType::pinch);
    EXPECT_EQ(hint->frame(), gfx::Rect(0, 0, 80, 80));
    EXPECT_EQ(orv::GestureAnimation::videoTitle(orv::GestureAnimation::GestureType::swipe), "swipe");
    screen->view()->addSubview(hint);
    advance(2);
    EXPECT_NE(hint->superview(), nullptr) << "it stays until its owner removes it";
}

TEST_F(CoverageViewTest, Screenshot)
{
    shell::GlobalSettingsiCloud::metric().set(false);
    auto diagram = orv::FOVFUllView::create(screen->view()->bounds(), nullptr);
    screen->view()->addSubview(diagram);
    diagram->addSubview(CoverageView::create(diagram->bounds(), nullptr, screen, { 30, 50 }));
    advance(1.5);
    saveScreenshot("shot-size-calculator");
}

TEST_F(SmallCoverageViewTest, Screenshot)
{
    // Written explicitly so that the picture shows metric readouts whatever the default unit is.
    shell::GlobalSettingsiCloud::metric().set(true);
    auto view = open();
    view->jumpToCoverage(Shot::cowboy, false);
    advance(0.5);
    saveScreenshot("shot-size-calculator-small");
}
