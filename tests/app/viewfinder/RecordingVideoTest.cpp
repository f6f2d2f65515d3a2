/*
 * Checks the recording plate's layout and its counting on a clock that the test moves by hand. The
 * fixture method puts a plate 150 wide on a picture, and counting runs from that creation with no
 * start call. Removing the plate takes it off its superview and freezes the count.
 */
#include "app/viewfinder/RecordingVideo.h"

#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

namespace {

struct RecordingVideoTest : test::OverlayFixture {
    std::shared_ptr<orv::RecordingVideo> show()
    {
        auto back = picture({ 300, 200 });
        auto plate = orv::RecordingVideo::create(150);
        back->addSubview(plate);
        return plate;
    }
};

TEST_F(RecordingVideoTest, HugsItsDotAndTextAtAThirdOfTheWidthHigh)
{
    auto plate = show();
    EXPECT_DOUBLE_EQ(orv::height(*plate), 50);
    auto& label = *plate->timeCode();
    EXPECT_DOUBLE_EQ(orv::x(*plate->dot()), 5);
    EXPECT_DOUBLE_EQ(orv::height(*plate->dot()), orv::height(label));
    EXPECT_DOUBLE_EQ(orv::x(label), orv::rightX(*plate->dot()) + 5);
    EXPECT_DOUBLE_EQ(orv::width(*plate), orv::rightX(label) + 5);
    EXPECT_DOUBLE_EQ(orv::centerY(label), 25);
    EXPECT_EQ(plate->cornerRadius(), 25);
}

TEST_F(RecordingVideoTest, CountsFromCreationPulsesAndStopsWhenRemoved)
{
    auto plate = show();
    EXPECT_EQ(plate->timeCode()->text(), "00:00");
    EXPECT_DOUBLE_EQ(plate->dot()->presentedAlpha(), 1);
    advance(0.5);
    EXPECT_LT(plate->dot()->presentedAlpha(), 0.95);
    advance(0.5);
    EXPECT_EQ(plate->timeCode()->text(), "00:01");
    // Together with the first second this makes 3600. The text drops the hour and reads 00:00,
    // while currentSeconds keeps the full count.
    advance(3599);
    EXPECT_EQ(plate->timeCode()->text(), "00:00");

    plate->remove();
    advance(1);
    EXPECT_EQ(plate->timeCode()->text(), "00:00");
    EXPECT_EQ(plate->currentSeconds(), 3600);
    EXPECT_FALSE(plate->superview());
}

}
