/*
 * Drives a white-balance overlay with real touches on a window and compares what follows: the
 * stored settings, the delegate's calls, the flashed label and whether the overlay is still
 * attached. The fixture attaches a fresh overlay with a recording delegate, then moves the clock
 * on by hand, so button lock-outs and slides pass without real waiting. Temperature and tint live
 * in shared settings outside the overlay, so a test that reads them first writes its own starting
 * values.
 */
#include "app/viewfinder/WBOverlayView.h"

#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/ui/Button.h"

#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

namespace {

using shell::GlobalSettingsiCloud;

// Keeps the different callbacks in one list, so a test can check the order between them as well as
// their values. Numbers are cut to whole ones: 2700.0 is recorded as "wb 2700".
struct Heard final : orv::WBProtocol {
    void wbDidChange(float value) override { calls.push_back("wb " + std::to_string(int(value))); }
    void tintDidChange(float value) override { calls.push_back("tint " + std::to_string(int(value))); }
    void wbModeDidChange(bool manual) override { calls.push_back(manual ? "manual" : "auto"); }
    std::vector<std::string> calls;
};

struct WBOverlayTest : test::OverlayFixture {
    void SetUp() override
    {
        OverlayFixture::SetUp();
        auto back = picture({ 844, 390 });
        overlay = orv::WBOverlayView::create({ 0, 0, 844, 390 });
        // The delegate is in place before the overlay appears. The AUTO test relies on appearing
        // to report nothing, because it expects exactly one entry without clearing the list.
        overlay->setDelegate(heard);
        back->addSubview(overlay);
        advance(0.6);
    }

    /// Taps a point of the panel, given in the panel's coordinates.
    void tapPanel(double x, double y)
    {
        // Converting to a null view gives window coordinates, which the touch calls take. The
        // panel starts at (-1, 290) in the overlay, so panel point (242, 25) is overlay point
        // (241, 315).
        auto point = overlay->greyHolder()->convertPointTo({ x, y }, nullptr);
        window->touchDown(1, point);
        window->touchUp(1, point);
        advance(0.6); // past the buttons' half-second lock-out
    }

    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    std::shared_ptr<orv::WBOverlayView> overlay;
};

TEST_F(WBOverlayTest, PresetsAreCentredInTheOverlay)
{
    // The panel sticks out one point on either side, from -1 to 845 for a width of 844, and ends
    // at the overlay's bottom edge: 290 + 100 = 390.
    EXPECT_EQ(overlay->greyHolder()->frame(), gfx::Rect(-1, 290, 846, 100));
    for (int i = 0; i < 5; ++i) {
        // Five centres 90 apart, with the third on the middle: 844 / 2 - 2 * 90 = 242, and 568 / 2
        // - 180 = 104. The last one at width 844 is 242 + 360 = 602, so the taps at x 242 and 602
        // below hit the first and last preset.
        EXPECT_EQ(orv::WBOverlayView::presetCenterX(844, i), 242 + 90 * i);
        EXPECT_EQ(orv::WBOverlayView::presetCenterX(568, i), 104 + 90 * i);
    }
    EXPECT_FALSE(overlay->topBar()) << "no closing bar on a phone";
    EXPECT_EQ(overlay->alertLabel()->alpha(), 0);
    // The coolest preset is drawn in its blue, whose hex text starts with a zero.
    auto coolest = std::dynamic_pointer_cast<ui::Button>(
        window->hitTest(overlay->greyHolder()->convertPointTo({ 602, 25 }, nullptr)));
    ASSERT_TRUE(coolest);
    EXPECT_EQ(coolest->titleColor(ui::controlStateNormal), gfx::Color::fromHex(0x03a8cb));
}

TEST_F(WBOverlayTest, TemperatureButtonsResetTheTintFirstAndAreClamped)
{
    struct Case {
        float stored;
        double x;
        float expected;
        const char* why;
    };
    // The nudge buttons are tapped 20 points in from their left edges at 10 and 70. The first two
    // cases start at or near a limit to show the clamp; the presets start from 5600, so a tap that
    // did nothing would be noticed.
    const Case cases[] = {
        { 8000, 70 + 20, 8000, "the warmer nudge at the top stays at the top" },
        { 2750, 10 + 20, 2700, "the cooler nudge stops at 2700" },
        { 5600, 242, 2700, "the first preset" },
        { 5600, 602, 7000, "the last preset" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GlobalSettingsiCloud::whiteBalance().set(c.stored);
        // A tint other than 0 makes the reset visible in the stored value.
        GlobalSettingsiCloud::tint().set(12);
        heard->calls.clear();
        tapPanel(c.x, 25);
        EXPECT_EQ(GlobalSettingsiCloud::whiteBalance().get(), c.expected);
        EXPECT_EQ(GlobalSettingsiCloud::tint().get(), 0);
        // Tint and temperature each announce manual mode before their own value, hence "manual"
        // twice. The tint's pair comes first because the reset runs before the new temperature is
        // set.
        std::vector<std::string> expected { "manual", "tint 0", "manual", "wb " + std::to_string(int(c.expected)) };
        EXPECT_EQ(heard->calls, expected);
        EXPECT_EQ(overlay->alertLabel()->text(), std::to_string(int(c.expected)) + "K");
    }
}

TEST_F(WBOverlayTest, TintButtonsLeaveTheTemperatureAlone)
{
    struct Case {
        float stored;
        double x;
        float expected;
        const char* flash;
        const char* why;
    };
    // The flash text puts a plus sign and a space before positive tints, as in "+ 20", but no
    // space after a minus sign, as in "-20".
    const Case cases[] = {
        { 150, 70 + 20, 150, "+ 150", "the magenta nudge stops at 150" },
        { -150, 10 + 20, -150, "-150", "the green nudge stops at -150" },
        { 40, 242, -20, "-20", "the greenest preset" },
        { 40, 602, 20, "+ 20", "the most magenta preset" },
    };
    GlobalSettingsiCloud::whiteBalance().set(4000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GlobalSettingsiCloud::tint().set(c.stored);
        heard->calls.clear();
        // The tint row lies 50 points below the temperature row: y 75 instead of 25.
        tapPanel(c.x, 55 + 20);
        EXPECT_EQ(GlobalSettingsiCloud::tint().get(), c.expected);
        EXPECT_EQ(GlobalSettingsiCloud::whiteBalance().get(), 4000);
        // One pair is expected here, not two, since a tint change does not touch the temperature.
        EXPECT_EQ(heard->calls, (std::vector<std::string> { "manual", "tint " + std::to_string(int(c.expected)) }));
        EXPECT_EQ(overlay->alertLabel()->text(), c.flash);
    }
}

TEST_F(WBOverlayTest, TheFlashShowsForAMomentAfterEachChange)
{
    // Calls the change directly, so no button lock-out has to pass and the label can be checked at
    // full alpha before the clock moves.
    overlay->changeWB(5600);
    EXPECT_EQ(overlay->alertLabel()->alpha(), 1);
    advance(0.45);
    EXPECT_EQ(overlay->alertLabel()->alpha(), 0);
}

TEST_F(WBOverlayTest, AutoReportsAndSlidesTheOverlayAway)
{
    GlobalSettingsiCloud::whiteBalance().set(3300);
    GlobalSettingsiCloud::tint().set(7);
    // "AUTO" lies at x 704 to 774 of the panel, centred vertically.
    tapPanel(740, 50);
    EXPECT_EQ(heard->calls, std::vector<std::string> { "auto" });
    EXPECT_EQ(GlobalSettingsiCloud::whiteBalance().get(), 3300);
    EXPECT_EQ(GlobalSettingsiCloud::tint().get(), 7);
    EXPECT_FALSE(overlay->superview());
}

TEST_F(WBOverlayTest, ATapAboveThePanelDismissesIt)
{
    window->touchDown(1, { 400, 100 });
    window->touchUp(1, { 400, 100 });
    advance(0.3);
    // Checked halfway as well as at the end: the overlay stays attached at 0.3 seconds, while it
    // is leaving, and is gone by 0.6.
    EXPECT_TRUE(overlay->superview());
    advance(0.3);
    EXPECT_FALSE(overlay->superview());
    EXPECT_TRUE(heard->calls.empty());
}

}
