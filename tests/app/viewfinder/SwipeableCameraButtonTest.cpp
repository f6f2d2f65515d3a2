/*
 * Checks the shutter that switches between stills and movies by a swipe and shows a time code
 * while recording. The mode is shared through a stored setting: a new button takes its mode from
 * it, and a swipe writes it back, so tests that need movies set it before they build the button.
 * Recording locks the mode and runs a timer, which must end on stopping and must not keep a
 * released button alive. Time passes when a test advances the clock, which makes the counted
 * seconds exact.
 */
#include "app/viewfinder/SwipeableCameraButton.h"

#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

namespace {

using Settings = shell::GlobalSettingsiCloud;

// A 120 by 35 shutter in a window of its size.
struct SwipeableCameraButtonTest : test::OverlayFixture {
    // The stored mode has to be set before this call, because the button is built in it.
    std::shared_ptr<orv::SwipeableCameraButton> make()
    {
        auto back = picture({ 120, 35 });
        auto button = orv::SwipeableCameraButton::create({ 0, 0, 120, 35 });
        back->addSubview(button);
        return button;
    }

    // One finger goes down, passes the midpoint and lifts at the end, at about half the button's
    // height. The four advances move the clock by 4/60 of a second, which tests that count time
    // must allow for.
    void swipe(double fromX, double toX)
    {
        advance(1.0 / 60);
        window->touchDown(1, { fromX, 17 });
        advance(1.0 / 60);
        window->touchMove(1, { (fromX + toX) / 2, 17 });
        advance(1.0 / 60);
        window->touchMove(1, { toX, 17 });
        window->touchUp(1, { toX, 17 });
        advance(1.0 / 60);
    }
};

TEST_F(SwipeableCameraButtonTest, BuildsInTheStoredMode)
{
    struct Case {
        bool movies;
        double toggleX;
        gfx::Color stills;
        gfx::Color movie;
        const char* why;
    };
    const Case cases[] = {
        { false, 2, gfx::Color::black(), gfx::Color::lightGray(), "stills: the toggle behind the camera icon" },
        { true, 62, gfx::Color::lightGray(), gfx::Color::black(), "movies: the toggle behind the movie icon" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Settings::recordMovies().set(c.movies);
        auto button = make();
        EXPECT_EQ(button->recordVideo(), c.movies);
        // Each half of the button is 60 wide. The toggle leaves 2 points on each side, so it is 56
        // wide and starts at 2 or at 60 + 2 = 62; its height is 35 - 4 = 31.
        test::expectRect(button->toggle()->frame(), { c.toggleX, 2, 56, 31 });
        EXPECT_EQ(button->toggle()->backgroundColor(), orv::appColor());
        EXPECT_EQ(button->stillsCamera()->colorToUse(), c.stills);
        EXPECT_EQ(button->videoCamera()->colorToUse(), c.movie);
        EXPECT_TRUE(button->timeCode()->isHidden());
        EXPECT_DOUBLE_EQ(orv::centerX(*button->stillsCamera()), 30);
        EXPECT_DOUBLE_EQ(orv::centerX(*button->videoCamera()), 90);
        EXPECT_EQ(button->borderColor(), gfx::Color::darkGray());
    }
}

TEST_F(SwipeableCameraButtonTest, SwipesSwitchTheModeAndTheSetting)
{
    auto button = make();
    swipe(20, 100);
    EXPECT_TRUE(Settings::recordMovies().get());
    EXPECT_EQ(button->videoCamera()->colorToUse(), gfx::Color::black());
    // The colour and the setting change at once, but the toggle slides. The presented frame is
    // compared after the slide has had time to end.
    advance(0.25);
    test::expectRect(button->toggle()->presentedFrame(), { 62, 2, 56, 31 });

    // A second swipe the same way changes nothing.
    swipe(20, 100);
    EXPECT_TRUE(Settings::recordMovies().get());
    EXPECT_DOUBLE_EQ(button->toggle()->frame().minX(), 62);

    swipe(100, 20);
    EXPECT_FALSE(Settings::recordMovies().get());
    advance(0.25);
    EXPECT_DOUBLE_EQ(button->toggle()->presentedFrame().minX(), 2);
    EXPECT_EQ(button->stillsCamera()->colorToUse(), gfx::Color::black());
}

TEST_F(SwipeableCameraButtonTest, RecordingCountsTheTimeCodeAndIgnoresSwipes)
{
    Settings::recordMovies().set(true);
    auto button = make();
    button->startRecording();
    EXPECT_TRUE(button->recording());
    EXPECT_EQ(button->timeCode()->text(), "00:00");
    EXPECT_FALSE(button->timeCode()->isHidden());
    EXPECT_TRUE(button->stillsCamera()->isHidden());
    EXPECT_EQ(button->toggle()->backgroundColor(), orv::warningRed());
    EXPECT_EQ(button->borderColor(), orv::warningRed());
    advance(1);
    EXPECT_EQ(button->timeCode()->text(), "00:01");
    // The toggle pulses down to half opacity and back.
    advance(0.5);
    EXPECT_LT(button->toggle()->presentedAlpha(), 0.9);

    // The same swipe chooses stills when nothing is recording, so an unchanged setting shows that
    // it was ignored.
    swipe(100, 20);
    EXPECT_TRUE(Settings::recordMovies().get());

    // The clock already stands at 1 + 0.5 seconds plus the 4/60 that the swipe took. Taking these
    // away lands on 75 seconds, shown as 01:15.
    advance(75 - 1.5 - 4.0 / 60);
    EXPECT_EQ(button->timeCode()->text(), "01:15");

    button->stopRecording();
    EXPECT_FALSE(button->recording());
    EXPECT_TRUE(button->timeCode()->isHidden());
    EXPECT_FALSE(button->stillsCamera()->isHidden());
    EXPECT_EQ(button->toggle()->backgroundColor(), orv::appColor());
    EXPECT_DOUBLE_EQ(button->toggle()->presentedAlpha(), 1);
    EXPECT_EQ(button->borderColor(), gfx::Color::darkGray());
    // Time goes on after the stop, so a timer still running would lift the count above 0.
    advance(3);
    EXPECT_EQ(button->currentSeconds(), 0);

    // A new recording starts again from nothing, once a second.
    button->startRecording();
    EXPECT_EQ(button->timeCode()->text(), "00:00");
    EXPECT_DOUBLE_EQ(button->toggle()->presentedAlpha(), 1);
    // A timer left over from the first recording would count alongside the new one and run ahead
    // of 00:02.
    advance(2);
    EXPECT_EQ(button->timeCode()->text(), "00:02");
}

TEST_F(SwipeableCameraButtonTest, TimeCodesShowMinutesAndSecondsAndDropHours)
{
    struct Case {
        double seconds;
        const char* text;
        const char* why;
    };
    // Hours vanish without a trace: 3725 seconds less 3600 leaves 125, which is two minutes and
    // five seconds.
    const Case cases[] = {
        { 0, "00:00", "the start" },
        { 1.9, "00:01", "parts of a second are cut off" },
        { 75, "01:15", "minutes and seconds" },
        { 3599, "59:59", "the last second of the first hour" },
        { 3600, "00:00", "hours are dropped" },
        { 3725, "02:05", "into the second hour" },
        { -5, "00:00", "no negative time" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::SwipeableCameraButton::timeString(c.seconds), c.text);
    }
}

TEST_F(SwipeableCameraButtonTest, AButtonReleasedWhileRecordingStopsItsTimer)
{
    Settings::recordMovies().set(true);
    auto button = make();
    button->startRecording();
    std::weak_ptr<orv::SwipeableCameraButton> weak = button;
    // The superview holds one reference and the local pointer another, so both must go. If the
    // running timer held the button strongly, the weak pointer would not expire.
    button->removeFromSuperview();
    button.reset();
    advance(2);
    EXPECT_TRUE(weak.expired());
}

}
