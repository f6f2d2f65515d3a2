/*
 * Checks how the lens button, the angle wedge and the small angle view turn a camera package into
 * text, colours and frames. Most expected values come from the package itself, so the tests follow
 * the loaded data, while geometry is compared with fixed numbers. The button takes its state from
 * the package when it is created and again on update(), so package and adapter changes come before
 * one of those calls. Touches go through a window, because the split between the two halves is
 * decided by position.
 */
#include "app/cameraviews/FOVOval.h"
#include "app/viewfinder/FOVView.h"
#include "app/viewfinder/FlippingLensButton.h"

#include "app/cameradata/RangeExtender.h"
#include "app/foundation/NumberTexts.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/Window.h"
#include "tests/app/cameradata/SetupFixture.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

namespace {

struct Taps final : orv::FlippingLensButtonProtocol {
    void lensTouched() override { calls.push_back("lens"); }
    void fovTouched() override { calls.push_back("fov"); }
    std::vector<std::string> calls;
};

struct LensReadoutTest : test::SetupFixture {
    void SetUp() override
    {
        SetupFixture::SetUp();
        // Loading comes after the base set-up, so a test that builds a button finds a package with
        // a current lens and angle.
        m_package->initialLoad();
    }

    std::shared_ptr<orv::RangeExtender> extender()
    {
        // The fixture's store has to hold this identifier. A null result would count as no
        // extender, as passing nullptr removes one, and the extender line would stay hidden.
        return m_service->fetchRangeExtenderWith("e0000000-0000-4000-8000-000000000001");
    }

    pf::ScopedDeviceProfile m_device { "iPhone8,1" };
    test::ManualRunLoop m_loop { 0 };
};

TEST_F(LensReadoutTest, ShowsTheLensAndItsAngleAtOnce)
{
    auto button = orv::FlippingLensButton::create({ 0, 0, 200, 40 }, m_package);
    EXPECT_EQ(button->lensLabel()->text(), m_package->lensBag()->lensMMString());
    EXPECT_NE(button->lensLabel()->text(), "300mm");
    EXPECT_EQ(button->fovLabel()->text(), orv::roundToDegrees(m_package->currentHFOV(), 0));
    // The wedge gets the unrounded angle, while the label above shows it rounded to whole degrees.
    EXPECT_DOUBLE_EQ(button->fovOval()->fov(), m_package->currentHFOV());
    EXPECT_TRUE(button->extenderLabel()->isHidden());
    EXPECT_EQ(orv::y(*button->lensLabel()), 0);
    // The lens label is centred in the space left of the oval: the oval starts at x 76, so the
    // label's centre is at 38.
    EXPECT_DOUBLE_EQ(orv::centerX(*button->lensLabel()), orv::x(*button->fovOval()) / 2);
    EXPECT_EQ(button->lensLabel()->textColor(), orv::appColor());
    // The oval is 1.2 h wide and 0.6 h high, centred.
    EXPECT_EQ(button->fovOval()->frame(), gfx::Rect(76, 8, 48, 24));
}

TEST_F(LensReadoutTest, AnExtenderRaisesTheFocalLengthAndShowsItsOwnLine)
{
    m_package->setRangeExtender(extender());
    auto button = orv::FlippingLensButton::create({ 0, 0, 200, 40 }, m_package);
    EXPECT_FALSE(button->extenderLabel()->isHidden());
    EXPECT_EQ(button->extenderLabel()->text(), m_package->extenderMM());
    // The lens text moves up 5 points to make room for the extender's line, which ends at the same
    // right edge.
    EXPECT_EQ(orv::y(*button->lensLabel()), -5);
    EXPECT_DOUBLE_EQ(orv::rightX(*button->extenderLabel()), orv::rightX(*button->lensLabel()));
    // The angle has to follow the effective focal length with the extender applied, not the bare
    // lens.
    EXPECT_EQ(button->fovLabel()->text(),
        orv::roundToDegrees(m_package->horozontalFieldOfViewForCurrentCamera(m_package->effectiveLensMM()), 0));

    // Removing the extender and updating has to undo both changes: the line hides and the lens
    // text returns from -5 to 0.
    m_package->setRangeExtender(nullptr);
    button->update();
    EXPECT_TRUE(button->extenderLabel()->isHidden());
    EXPECT_EQ(orv::y(*button->lensLabel()), 0);
}

TEST_F(LensReadoutTest, ALensAdapterTurnsBothReadoutsRedButNotTheFullVariant)
{
    // The adapter is a global setting, not part of the package, so it is set before either button
    // is built.
    shell::GlobalSettingsiCloud::currentSupplimentaryLens().set(shell::SupplementaryLens::wide);
    m_package->setRangeExtender(extender());
    auto compact = orv::FlippingLensButton::create({ 0, 0, 200, 40 }, m_package);
    EXPECT_EQ(compact->lensLabel()->textColor(), orv::warningRed());
    EXPECT_EQ(compact->fovLabel()->textColor(), orv::warningRed());
    EXPECT_EQ(compact->extenderLabel()->textColor(), gfx::Color::white());

    auto full = orv::FlippingLensButton::create({ 10, 0, 100, 40 }, m_package, orv::FlippingLensButton::Variant::full);
    EXPECT_EQ(full->lensLabel()->textColor(), gfx::Color::white());
    EXPECT_EQ(full->fovLabel()->textColor(), gfx::Color::white());
    // The full variant fits its width to the right edge of its angle label and keeps the x it was
    // given.
    EXPECT_DOUBLE_EQ(orv::width(*full), orv::rightX(*full->fovLabel()));
    EXPECT_EQ(orv::x(*full), 10);
}

TEST_F(LensReadoutTest, TapsOnTheTwoHalvesGoToTheDelegate)
{
    auto window = ui::Window::create({ 300, 100 }, 1);
    window->tick(0);
    auto button = orv::FlippingLensButton::create({ 50, 30, 200, 40 }, m_package);
    window->addSubview(button);
    window->layoutPass();
    // The button covers x 50 to 250 and y 30 to 70 in the window, so y 50 is inside it and the
    // halves meet at x 150.
    auto tap = [&](double x) {
        window->touchDown(1, { x, 50 });
        window->touchUp(1, { x, 50 });
    };
    // No delegate is set yet, so this tap must leave no trace: four calls are expected from five
    // taps.
    tap(100);
    auto taps = std::make_shared<Taps>();
    button->setDelegate(taps);
    tap(60);
    tap(150);
    tap(151);
    tap(240);
    EXPECT_EQ(taps->calls, (std::vector<std::string> { "lens", "lens", "fov", "fov" }))
        << "no delegate: nothing; the middle line belongs to the left half";
}

TEST_F(LensReadoutTest, TheRemoteViewerWritesItsOwnValues)
{
    auto button = orv::FlippingLensButton::create({ 0, 0, 200, 40 }, m_package);
    button->setLensMM("85mm");
    // Exact halves go to the even degree: 46.5 shows as 46 and 47.5 as 48.
    button->setFov(46.5);
    EXPECT_EQ(button->lensLabel()->text(), "85mm");
    EXPECT_EQ(button->fovLabel()->text(), "46°");
    button->setFov(47.5);
    EXPECT_EQ(button->fovLabel()->text(), "48°");
    button->extenderLabel()->setText("(170mm)");
    button->updateForExtender(true);
    EXPECT_FALSE(button->extenderLabel()->isHidden());
}

TEST_F(LensReadoutTest, TheWedgeOpensToItsAngleFromTheMiddleOfTheBottomEdge)
{
    auto oval = orv::FOVOval::create({ 0, 0, 100, 100 });
    // The view keeps the width and makes its height half of it, the shape of a half disc.
    EXPECT_EQ(oval->frame(), gfx::Rect(0, 0, 100, 50));
    struct Case {
        double fov;
        gfx::Point inside, outside;
        const char* why;
    };
    // Distances run from the apex at (50, 50). For 180 degrees the outside point is about 68 away,
    // beyond the radius of 50. For the other two it is within the radius, and the angle alone
    // excludes it: (30, 10) lies about 27 degrees off the vertical, where a 20 degree wedge
    // reaches 10.
    const Case cases[] = {
        { 180, { 4, 46 }, { 2, 2 }, "a half disc on the bottom edge" },
        { 90, { 50, 3 }, { 12, 46 }, "a quarter disc standing on its apex" },
        { 20, { 50, 5 }, { 30, 10 }, "a narrow wedge about the vertical" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        oval->setFov(c.fov);
        auto image = oval->renderImage(1);
        EXPECT_GT(image.pixelColor(int(c.inside.x), int(c.inside.y)).alpha(), 0.9);
        EXPECT_LT(image.pixelColor(int(c.outside.x), int(c.outside.y)).alpha(), 0.1);
    }
    auto bounds = orv::FOVOval::wedge(100, 90).bounds();
    EXPECT_NEAR(bounds.maxY(), 50, 1e-9);
    EXPECT_NEAR(bounds.midX(), 50, 1e-9);
}

TEST_F(LensReadoutTest, TheAngleViewUpdatesLabelAndWedgeTogether)
{
    auto view = orv::FOVView::create({ 0, 0, 120, 30 });
    // Before the first setFov the label and the wedge hold unrelated starting values, 10 and 50.
    EXPECT_EQ(view->fovLabel()->text(), "10°");
    EXPECT_EQ(view->fovOval()->fov(), 50);
    EXPECT_DOUBLE_EQ(orv::width(*view->fovOval()), 48);
    EXPECT_DOUBLE_EQ(orv::centerX(*view->fovOval()), 30);
    view->setFov(46.8);
    EXPECT_EQ(view->fovLabel()->text(), "47°");
    EXPECT_EQ(view->fovOval()->fov(), 46.8);
}

}
