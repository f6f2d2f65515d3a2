/*
 * Checks the layer shown over a full-screen picture: two hints at the bottom, a lens readout at
 * the top right, and touches that go through to the view below. The fixture fixes the safe area
 * insets, so the expected positions do not depend on a device.
 */
#include "app/viewfinder/FullScreenOverlay.h"
#include "app/viewfinder/FullScreenLensChange.h"

#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/ui/GestureRecognizer.h"
#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

namespace {

struct FullScreenOverlayTest : test::OverlayFixture {
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so the shared set-up has to be called
        // explicitly.
        OverlayFixture::SetUp();
        orv::setMySafeAreaInsets(gfx::EdgeInsets { 0, 44, 21, 44 });
    }
    // The insets are set through a free function and outlast the fixture object, so they are
    // cleared for the tests that follow.
    void TearDown() override { orv::setMySafeAreaInsets(std::nullopt); }
};

TEST_F(FullScreenOverlayTest, HintsSitAlongTheBottomInsideTheSafeArea)
{
    auto overlay = orv::FullScreenOverlay::create({ 0, 0, 812, 375 });
    // The hints stand 10 points inside the 44-point side insets: 44 + 10 = 54 on the left and 812
    // - 44 - 10 - 200 = 558 on the right.
    test::expectRect(overlay->tapVolumeButtons()->frame(), { 54, 355, 200, 20 });
    EXPECT_EQ(overlay->tapVolumeButtons()->text(), "Tap Volume buttons to save image");
    test::expectRect(overlay->swipeInstructions()->frame(), { 558, 355, 200, 20 });
    EXPECT_EQ(overlay->swipeInstructions()->text(), "Swipe to change focal length");
    test::expectRect(overlay->fullscreenLensMM()->frame(), { 692, 20, 100, 20 });
}

TEST_F(FullScreenOverlayTest, TheReadoutShowsTheHostsTextRightAligned)
{
    auto overlay = orv::FullScreenOverlay::create({ 0, 0, 812, 375 });
    // Held by reference, so the last check shows that setLensMM changes this same label.
    auto& label = *overlay->fullscreenLensMM()->lensLabel();
    EXPECT_EQ(label.text(), "32mm");
    EXPECT_EQ(label.textAlignment(), gfx::TextAlignment::right);
    EXPECT_EQ(label.textColor(), gfx::Color::white());
    EXPECT_EQ(label.shadow().radius, 4);
    EXPECT_NEAR(label.shadow().opacity, 0.8, 1e-6);
    overlay->fullscreenLensMM()->setLensMM("135mm");
    EXPECT_EQ(label.text(), "135mm");
}

TEST_F(FullScreenOverlayTest, TouchesPassThroughToThePicture)
{
    auto back = picture({ 812, 375 });
    int taps = 0;
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([&](ui::GestureRecognizer&) { ++taps; });
    back->addGestureRecognizer(tap);
    back->addSubview(orv::FullScreenOverlay::create(back->bounds()));
    // The first tap falls on the readout and the second on the left hint; both must reach the
    // recognizer on the picture.
    window->tap({ 742, 30 });
    window->tap({ 150, 365 });
    EXPECT_EQ(taps, 2);
}

}
