/*
 * Checks the page for a movie: its title card, its running time and the busy spinner. Each test
 * shows the page for a still turned into a movie, changes the shot or the gallery settings, and
 * lets a few turns pass before looking at the tree again.
 */
#include "app/shotmetadata/VideoMetadataView.h"

#include "app/export/ActivityIndicator.h"
#include "platform/ui/ImageView.h"

#include "tests/app/shotmetadata/MetadataFixture.h"

#include <gtest/gtest.h>

namespace {

class VideoMetadataPageTest : public test::MetadataFixture {
protected:
    std::shared_ptr<orv::PhotoMetadata> movie()
    {
        auto shot = addStill();
        shot->setImageType(orv::PhotoMetadata::ImageType::movie);
        (void)shot->save();
        return shot;
    }
    template <class V> bool shows() { return !test::viewsOf<V>(top()).empty(); }
};

}

TEST_F(VideoMetadataPageTest, ShowsTheTitleCardAndTheRunningTimeOnceMeasured)
{
    auto shot = movie();
    show(orv::VideoMetadataView { shot });
    auto images = test::viewsOf<ui::ImageView>(top());
    ASSERT_FALSE(images.empty()) << "the title card preview";
    auto preview = frameOf(*images.back());
    // The card is 1296 by 736, a ratio of about 1.761; the tolerance leaves room for small
    // differences in the drawn frame.
    EXPECT_NEAR(preview.width() / preview.height(), 1296.0 / 736.0, 0.02) << "the card keeps its proportions";
    EXPECT_FALSE(label("03:07"));

    // 187.4 seconds are 3 minutes and 7.4 seconds, shown as 03:07 with the fraction dropped. Until
    // a duration is set, that label must be absent.
    shot->setMeasuredDuration(187.4);
    settings->showSpinner = false; // the next drawing
    turn();
    auto time = label("03:07");
    ASSERT_TRUE(time);
    EXPECT_EQ(static_cast<ui::Label&>(*time->uiView()).textColor(), gfx::Color::pureRed());
    writeScreenshot("video-metadata.png");
}

TEST_F(VideoMetadataPageTest, SpinnerShowsWhileTheGalleryIsBusy)
{
    show(orv::VideoMetadataView { movie() });
    EXPECT_FALSE(shows<orv::ActivityDots>());
    settings->showSpinner = true;
    turn();
    ASSERT_TRUE(shows<orv::ActivityDots>());
    auto spinner = frameOf(*test::viewsOf<orv::ActivityDots>(top()).front());
    auto screenSize = host->profile().screenSize;
    EXPECT_NEAR(spinner.midX(), screenSize.width / 2, 1) << "over the middle of the page";
    // Lowering the flag again shows that the spinner follows it both ways.
    settings->showSpinner = false;
    turn();
    EXPECT_FALSE(shows<orv::ActivityDots>());
}
