/*
 * Drives a trimming slider over a generated movie by dragging in a headless window, then reads
 * back its positions, colours and delegate calls. The fixture writes the movie, builds the slider
 * on it, attaches a recorder and runs queued work before a test begins. Drags are aimed in window
 * points worked out from the slider's current positions, so each one depends on where the drag
 * before it left the handles.
 */
#include "app/videoedit/SAResizibleBubble.h"
#include "app/videoedit/SASliderRight.h"
#include "app/videoedit/SAVideoRangeSlider.h"
#include "app/videoedit/SAVideoRangeSliderDelegate.h"
#include "app/viewkit/Palette.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/media/TestMovie.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Keeps the delegate's calls in order of arrival, so a test can look at the latest with back() or
// show that none came.
struct Recorder : orv::SAVideoRangeSliderDelegate {
    std::vector<bool> trims;
    std::vector<float> scrubs;
    void trimButtonRequired(bool required) override { trims.push_back(required); }
    void scrubbedToTime(float seconds) override { scrubs.push_back(seconds); }
};

/// Four seconds at 24 frames a second, the picture's red rising with time.
void writeMovie(const fs::path& path)
{
    test::TestMovie movie;
    movie.width = 320;
    movie.height = 180;
    movie.frames = 96;
    // The last frame has i = 95, so i * 2 reaches 190 and 255 - i * 2 falls to 65: neither wraps
    // around in its byte.
    movie.picture = [](int i, int x, int y) {
        return test::Bgr { std::uint8_t(255 - i * 2), std::uint8_t(80 + (x * y) % 60), std::uint8_t(i * 2) };
    };
    test::writeTestMovie(path, movie);
}

class VideoRangeSliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        movie = home.path() / "movie.m4v";
        // The movie has to be on disk before the slider is created from its path.
        writeMovie(movie);
        root = ui::View::create({ 0, 0, 700, 400 });
        root->setBackgroundColor(gfx::Color::black());
        // Strip from x 10 to 610 in the window; handles 25 points wide.
        slider = orv::SAVideoRangeSlider::create({ 10, 200, 600, 50 }, movie, orv::appColor());
        slider->delegate = recorder;
        root->addSubview(slider);
        host.setRootView(root);
        host.advance(0.05);
        // Anything still queued after the slider was built runs here, so a test can count
        // thumbnails at once.
        loop.runUntilIdle();
    }

    /// A drag of the view at `from` (window points) by dx, ended.
    void drag(gfx::Point from, double dx)
    {
        host.drag(from, { from.x + dx, from.y }, 0.3, 10);
        host.advance(0.05);
    }

    // A point near the middle of the left handle, in window x: the strip starts at 10 and the
    // handle reaches inwards from its position, so leftPosition 120 gives 142. It reads the
    // position when called and has to be asked again after a drag.
    double leftHandleX() const { return 10 + slider->leftPosition + 12; }
    // The right handle ends at its position, so the 12 points are taken off: 600 gives 598.
    double rightHandleX() const { return 10 + slider->rightPosition - 12; }

    // Declared first and so destroyed last: the temporary home outlives the slider and the host
    // that use what is in it.
    test::TempHome home;
    test::ManualRunLoop loop;
    host::HeadlessHost host { host::HostScreen::tablet() };
    fs::path movie;
    std::shared_ptr<ui::View> root;
    std::shared_ptr<orv::SAVideoRangeSlider> slider;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

}

TEST_F(VideoRangeSliderTest, NewSliderCoversTheWholeMovieInDarkHandles)
{
    EXPECT_NEAR(slider->durationSeconds(), 4.0, 0.05);
    EXPECT_EQ(slider->leftPosition, 0);
    EXPECT_EQ(slider->rightPosition, 600);
    EXPECT_EQ(slider->topBorder()->alpha(), 0);
    EXPECT_EQ(*slider->leftThumb()->colorToUse(), orv::darkGrey());
    EXPECT_TRUE(recorder->trims.empty()) << "no delegate yet while it was built";
    // The strip of pictures leaves 24 points free at either end: 600 - 2 * 24 = 552.
    EXPECT_EQ(slider->bgView()->frame(), gfx::Rect(24, 0, 552, 50));
    EXPECT_GT(slider->bgView()->subviews().size(), 3u) << "a strip of thumbnails";
}

TEST_F(VideoRangeSliderTest, HandleDragsTrimTheRangeWithinTheirLimits)
{
    drag({ leftHandleX(), 225 }, 120);
    EXPECT_NEAR(slider->leftPosition, 120, 1);
    // Four seconds over 600 points make 150 points a second, so 120 points stand for 0.8 seconds.
    // The tolerance of 0.02 seconds is 3 points.
    EXPECT_NEAR(slider->theLeftPosition(), 120 * slider->durationSeconds() / 600, 0.02);
    ASSERT_FALSE(recorder->trims.empty());
    EXPECT_TRUE(recorder->trims.back()) << "a range that is not the whole movie wants the trim button";
    EXPECT_EQ(slider->topBorder()->alpha(), 1);
    EXPECT_EQ(*slider->leftThumb()->colorToUse(), orv::appColor());
    ASSERT_FALSE(recorder->scrubs.empty());
    EXPECT_NEAR(recorder->scrubs.back(), slider->theLeftPosition(), 1e-4) << "the player goes to the range's start";
    EXPECT_EQ(slider->scrubberPosition, slider->leftPosition);
    EXPECT_FALSE(slider->scrubbingHandles);
    EXPECT_FALSE(slider->scrubber()->isHidden());
    EXPECT_EQ(slider->popoverBubble()->alpha(), 0) << "the bubble fades when the drag ends";

    drag({ rightHandleX(), 225 }, 300);
    EXPECT_EQ(slider->rightPosition, 600) << "the right handle stops at the end";

    double left = slider->leftPosition;
    // Followed to the letter, this would take the right position to 40, past the left one at about
    // 120. It has to stop short, and must not push the left handle along.
    drag({ rightHandleX(), 225 }, -560);
    EXPECT_GT(slider->rightPosition - left, 50) << "the handles never come closer than their two widths";
    EXPECT_EQ(slider->leftPosition, left);

    // Both drags overshoot on purpose: the clamps then give exactly 0 and 600, where a drag of the
    // right length could miss by a fraction of a point.
    drag({ rightHandleX(), 225 }, 600);
    drag({ leftHandleX(), 225 }, -400);
    EXPECT_EQ(slider->leftPosition, 0) << "the left handle stops at the start";
    EXPECT_EQ(slider->rightPosition, 600);
    EXPECT_FALSE(recorder->trims.back()) << "the whole movie again: no trim";
    EXPECT_EQ(slider->topBorder()->alpha(), 0);
    EXPECT_EQ(*slider->rightThumb()->colorToUse(), orv::darkGrey());
}

TEST_F(VideoRangeSliderTest, RangeDragStaysInsideAndTheScrubberStaysInsideTheRange)
{
    drag({ leftHandleX(), 225 }, 100);
    drag({ rightHandleX(), 225 }, -200);
    double left = slider->leftPosition;
    double right = slider->rightPosition;
    // A drag that starts between the handles moves both ends and keeps the width: about 100 and
    // 400 become 150 and 450.
    drag({ 10 + (left + right) / 2, 225 }, 50);
    EXPECT_NEAR(slider->leftPosition, left + 50, 1);
    EXPECT_NEAR(slider->rightPosition, right + 50, 1);
    drag({ 10 + (slider->leftPosition + slider->rightPosition) / 2, 225 }, 500);
    EXPECT_LE(slider->rightPosition, 600);
    EXPECT_GE(slider->leftPosition, 0);

    // Both times lie outside the range: 100 seconds is far past the movie's end, and 0 comes
    // before the range's start.
    slider->positionScrubber(100);
    EXPECT_LE(slider->scrubberPosition, slider->rightPosition - 24 - 25) << "clamped to the range's end";
    slider->positionScrubber(0);
    EXPECT_EQ(slider->scrubberPosition, slider->leftPosition);

    // Set by hand in place of a drag in progress.
    slider->scrubbingHandles = true;
    double before = slider->scrubberPosition;
    slider->positionScrubber(2);
    EXPECT_EQ(slider->scrubberPosition, before) << "ignored while a handle is dragged";
}

TEST_F(VideoRangeSliderTest, TimeTexts)
{
    struct Case {
        double seconds;
        const char* text;
        const char* why;
    };
    // The last pair of digits is the fraction of a second times 24, cut to a whole number: 0.5
    // gives 12, 0.25 gives 6, and 0.99 gives 23.76, shown as 23. The times may exceed the movie's
    // length, as the text follows the argument alone.
    const Case cases[] = {
        { 75.5, "01:15:12", "minutes, seconds and frames" },
        { 5.25, "00:05:06", "two digits each" },
        { 59.99, "00:59:23", "frames round down" },
        { 60, "01:00:00", "a whole minute" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(slider->timeToStr(c.seconds), c.text);
    }
}
