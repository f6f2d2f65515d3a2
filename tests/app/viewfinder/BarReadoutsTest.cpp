/*
 * Feeds headings, tilts, rolls, angles and lens lengths to the small readouts and compares their
 * texts, frames and transforms. The tilt and heading readout gets its values through the location
 * service, by way of report(), while the other views are called directly. Rounding differs between
 * them: tilt and heading go to the nearest 5 with halves away from zero, the roll, angle and lens
 * texts send halves to even.
 */
#include "app/viewfinder/AngleOfViewView.h"
#include "app/viewfinder/CameraMatchView.h"
#include "app/viewfinder/SteadicamView.h"
#include "app/viewfinder/TiltAndDirectionView.h"
#include "app/viewfinder/TriangleView.h"

#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

struct BarReadoutsTest : test::OverlayFixture {
    void SetUp() override
    {
        // The fixture's own set-up has to run before its location service is asked for.
        OverlayFixture::SetUp();
        service = locationService();
    }

    std::shared_ptr<orv::LocationAndDirection> service;
};

TEST_F(BarReadoutsTest, TiltAndHeadingAreShownToFiveDegreesWithTheCompassName)
{
    auto readout = orv::TiltAndDirectionView::create({ 0, 0, 80, 40 }, service);
    // The triangle stands centred in the upper of two rows 20 points high: 3.5 + 13 + 3.5 = 20.
    // The heading has the lower row to itself and stays empty until the first report.
    EXPECT_EQ(readout->triangle()->frame(), gfx::Rect(22, 3.5, 13, 13));
    EXPECT_EQ(readout->tiltLabel()->frame(), gfx::Rect(40, 0, 40, 20));
    EXPECT_EQ(readout->headingLabel()->frame(), gfx::Rect(0, 20, 80, 20));
    EXPECT_EQ(readout->headingLabel()->text(), "");

    // The triangle points up untransformed, and down after half a turn. The sine of pi comes out
    // near 1.2e-16 and not as 0, so the expected value is made by a rotation too and not by a
    // scaling of -1.
    const auto down = gfx::AffineTransform::rotation(std::numbers::pi);
    struct Case {
        double heading, tilt;
        const char* headingText;
        const char* tiltText;
        bool up;
        const char* why;
    };
    // A heading of 22.5 is 4.5 steps of 5 and goes up to 25, while 22.4 falls back to 20. The
    // triangle follows the tilt before rounding, so a tilt of 1 turns it up although the text says
    // 0. A tilt of -2.4 shows 0 without a minus sign.
    const Case cases[] = {
        { 2.4, -2.4, "0° (N)", "0°", false, "both round down to 0" },
        { 2.5, -2.5, "5° (N)", "-5°", false, "halves round away from zero" },
        { 22.4, 1, "20° (N)", "0°", true, "a tilt of 1 shows 0 but points up" },
        { 22.5, 0, "25° (NE)", "0°", false, "exactly level points down" },
        { 357.5, 90, "360° (N)", "90°", true, "north from above keeps 360" },
        { 180, -90, "180° (S)", "-90°", false, "straight down" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        report(c.heading, c.tilt);
        EXPECT_EQ(readout->headingLabel()->text(), c.headingText);
        EXPECT_EQ(readout->tiltLabel()->text(), c.tiltText);
        EXPECT_EQ(readout->triangle()->transform(), c.up ? gfx::AffineTransform::identity() : down);
    }

    // The German setting lasts to the end of the test. The compass name stays NE there, where
    // German would write NO.
    pf::ScopedEnvironment german { "de_DE", "Europe/Berlin", 1'700'000'000.0 };
    report(47.5, 12.5);
    EXPECT_EQ(readout->headingLabel()->text(), "50° (NE)") << "whole numbers carry no separator";
    EXPECT_EQ(readout->tiltLabel()->text(), "15°");
}

TEST_F(BarReadoutsTest, ANewTiltReadoutTakesOverFromTheOldOne)
{
    auto first = orv::TiltAndDirectionView::create({ 0, 0, 80, 40 }, service);
    report(90, 0);
    auto second = orv::TiltAndDirectionView::create({ 0, 0, 120, 40 }, service);
    // Both readouts were made on one service, yet this report reaches the second alone: the first
    // still shows the 90 it got before the second was created.
    report(270, 0);
    EXPECT_EQ(first->headingLabel()->text(), "90° (E)");
    EXPECT_EQ(second->headingLabel()->text(), "270° (W)");
}

TEST_F(BarReadoutsTest, TheSteadicamSegmentTurnsWithTheRollAndShowsItNegated)
{
    struct Case {
        double roll;
        const char* badge;
        const char* why;
    };
    // The badge is the negated roll: -12.5 becomes 12.5 and then 12, the even neighbour. A roll of
    // 0 must not come out as "-0°".
    const Case cases[] = {
        { 10, "-10°", "clockwise for a positive roll" },
        { -12.5, "12°", "halves to even" },
        { 179, "-179°", "upside down" },
        { 0, "0°", "level" },
    };
    auto level = orv::SteadicamView::create({ 0, 0, 80, 40 });
    EXPECT_EQ(level->headingLabel()->text(), "20°");
    EXPECT_FALSE(level->isUserInteractionEnabled());
    service->steadicamDelegate = level;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        level->updateSteadicam(c.roll);
        EXPECT_EQ(level->headingLabel()->text(), c.badge);
        auto t = level->animatingLine()->transform();
        auto expected = gfx::AffineTransform::rotation(c.roll * std::numbers::pi / 180);
        // The sine, b, tells which way the line turns; the cosine, a, is the same for 10 and -10.
        EXPECT_NEAR(t.b, expected.b, 1e-12);
        EXPECT_NEAR(t.a, expected.a, 1e-12);
    }

    // The middle piece keeps its 40 points and the two side pieces share the rest: 20 points each
    // at a width of 80, 40 each at 120. The badge's frame does not depend on the width.
    for (double width : { 80.0, 120.0 }) {
        SCOPED_TRACE(width);
        auto view = orv::SteadicamView::create({ 0, 0, width, 40 });
        auto holder = view->subviews().front();
        ASSERT_EQ(holder->subviews().size(), 3u);
        EXPECT_EQ(holder->subviews()[0]->frame(), gfx::Rect(0, 0, width / 2 - 20, 2));
        EXPECT_EQ(holder->subviews()[1]->frame(), gfx::Rect(width / 2 + 20, 0, width / 2 - 20, 2));
        EXPECT_EQ(view->animatingLine()->frame(), gfx::Rect(width / 2 - 20, 0, 40, 2));
        EXPECT_EQ(view->headingLabel()->frame(), gfx::Rect(5, 2, 30, 30));
    }
}

TEST_F(BarReadoutsTest, TheAngleOfViewPlateFlashesOneDecimal)
{
    auto plate = orv::AngleOfViewView::create({ 0, 0, 80, 40 });
    EXPECT_EQ(plate->alpha(), 0);
    EXPECT_EQ(plate->hLabel()->text(), "");
    struct Case {
        double h;
        const char* text;
    };
    // 47.25 lies halfway and goes to the even 47.2. A whole number such as 50 is shown without a
    // decimal.
    for (auto c : { Case { 47.25, "H: 47.2°" }, Case { 47.35, "H: 47.4°" }, Case { 50, "H: 50°" } }) {
        SCOPED_TRACE(c.text);
        plate->updateLabels(c.h, 30);
        EXPECT_EQ(plate->hLabel()->text(), c.text);
        EXPECT_EQ(plate->vLabel()->text(), "V: 30°");
    }
    pf::ScopedEnvironment german { "de_DE", "Europe/Berlin", 1'700'000'000.0 };
    plate->updateLabels(47.3, 31.5);
    EXPECT_EQ(plate->hLabel()->text(), "H: 47,3°");
    EXPECT_EQ(plate->vLabel()->text(), "V: 31,5°");
}

TEST_F(BarReadoutsTest, EveryFlashFadesOutOneSecondAfterItsOwnCall)
{
    auto plate = orv::AngleOfViewView::create({ 0, 0, 80, 40 });
    window->addSubview(plate);
    plate->updateLabels(40, 30);
    advance(0.6);
    plate->updateLabels(41, 31);
    // The clock now stands at 0.95 seconds, just before the first call's fade is due. The next
    // step takes it to 1.05, past that fade but well before the second call's own at 1.6, and the
    // last step goes beyond both.
    advance(0.35);
    EXPECT_EQ(plate->alpha(), 1);
    advance(0.1);
    EXPECT_EQ(plate->alpha(), 0) << "the first call's fade-out hides the second call's flash";
    advance(1.0);
    EXPECT_EQ(plate->alpha(), 0);
}

TEST_F(BarReadoutsTest, TheCameraMatchCardRoundsHalvesToEven)
{
    EXPECT_EQ(orv::CameraMatchView::lensText(72.3), "72mm");
    // 72.5 and 73.5 both end in a half: one goes down and the other up, each to its even
    // neighbour.
    EXPECT_EQ(orv::CameraMatchView::lensText(72.5), "72mm");
    EXPECT_EQ(orv::CameraMatchView::lensText(73.5), "74mm");
    auto card = orv::CameraMatchView::create({ 0, 0, 250, 50 });
    EXPECT_EQ(card->header()->text(), "LENS MATCH for B Camera:");
    EXPECT_EQ(card->titleLabel()->frame(), gfx::Rect(85, 27, 150, 15));
    EXPECT_EQ(card->lensLabel()->frame(), gfx::Rect(10, 18, 70, 25));
}

}
