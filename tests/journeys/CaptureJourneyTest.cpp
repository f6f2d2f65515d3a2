#include "tests/journeys/JourneyFixture.h"

#include "app/capture/ThreadSafeImageView.h"
#include "app/controls/GalleryProjectButton.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/CameraSetup.h"
#include "app/shell/FileOperations.h"
#include "app/shell/Model.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "platform/core/FileSystem.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieReader.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/Wait.h"

#include <algorithm>
#include <optional>

namespace test {
namespace {

class CaptureJourney : public JourneyFixture {
protected:
    void SetUp() override
    {
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
    }

    orv::SwipeableCameraButton& shutter() const
    {
        return *viewfinder()->overlayView()->proInterfaceOverlay()->swipableCameraButton();
    }
    std::vector<std::shared_ptr<orv::PhotoMetadata>> shots() const
    {
        auto gallery = orv::GalleryHandler::fromModel();
        return gallery ? gallery->allImages() : std::vector<std::shared_ptr<orv::PhotoMetadata>> {};
    }
    bool saved(std::size_t count)
    {
        return waitFor([&] { return shots().size() >= count && !viewfinder()->overlayView()->savingMedia(); });
    }
};

TEST_F(CaptureJourney, AStillAndAShortMovieFromTheViewfinderLandInTheGallery)
{
    ASSERT_LT(shell::Model::sharedInstance()->scale(), 1) << "the default lens is wider than the device shows";

    tap(shutter());
    ASSERT_TRUE(saved(1)) << "the still is saved";
    advance(0.5);
    auto still = shots().front();
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(still->fullPath()); })) << still->fullPath();
    auto picture = gfx::Image::readFile(still->fullPath());
    ASSERT_FALSE(picture.isError()) << still->fullPath();
    const auto& pixels = picture.value();
    double width = pixels.pixelWidth(), height = pixels.pixelHeight();
    EXPECT_NEAR(width / height, shell::Model::sharedInstance()->currentCameraPackage()->sensorAspectRatio(), 0.02);
    // The shrunk picture sits in the middle; the field around it carries the back arrows. Only the field is looked
    // at: most of the way from the edge to the picture, none of the picture.
    double field = (1 - shell::Model::sharedInstance()->scale()) / 2 * 0.8;
    ASSERT_GT(field, 0.02) << "a field wide enough to look at";
    EXPECT_TRUE(drawsSomething(pixels, { 0, 0, width * field, height }, 1)) << "back arrows at the left edge";

    // The first still says where it went; a tap puts the note away.
    ASSERT_TRUE(findViewByText("Saving to Gallery"));
    ASSERT_TRUE(tapText("Saving to Gallery"));
    advance(1);
    EXPECT_FALSE(findViewByText("Saving to Gallery"));
    // A swipe across the shutter turns it to movies; two taps record a short movie.
    auto frame = shutter().convertRectTo(shutter().bounds(), nullptr);
    drag({ frame.minX() + 8, frame.midY() }, { frame.maxX() - 8, frame.midY() });
    advance(0.5);
    ASSERT_TRUE(shutter().recordVideo()) << "the shutter is in movie mode";
    tap(shutter());
    ASSERT_TRUE(viewfinder()->overlayView()->isRecordingVideo());
    auto preview = viewfinder()->previewView();
    int frames = preview->imageCount();
    ASSERT_TRUE(waitFor([&] { return preview->imageCount() >= frames + 30; }));
    tap(shutter());
    ASSERT_TRUE(saved(2)) << "the movie is saved";
    advance(0.5);

    auto all = shots();
    auto movie = std::find_if(all.begin(), all.end(), [](const auto& shot) { return shot->recordMovies(); });
    ASSERT_NE(movie, all.end());
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists((*movie)->moviePath()); })) << (*movie)->moviePath();
    auto reader = media::MovieReader::open((*movie)->moviePath());
    ASSERT_FALSE(reader.isError()) << (*movie)->moviePath();
    auto& file = *reader.value();
    EXPECT_GT(file.duration(), 0.3);
    EXPECT_LT(file.duration(), 30);
    EXPECT_GT(file.width(), 0);
    EXPECT_NEAR(double(file.width()) / file.height(), 16.0 / 9, 0.4);
    int count = 0;
    std::optional<media::SampleBuffer> first;
    while (true) {
        auto sample = file.nextVideoSample();
        ASSERT_FALSE(sample.isError());
        if (!sample.value().isValid())
            break;
        if (!first)
            first = sample.value();
        ++count;
    }
    EXPECT_GE(count, 10) << "the movie holds the frames recorded";
    ASSERT_TRUE(first);
    auto opening = first->imageBuffer()->toImage();
    ASSERT_FALSE(opening.isError());
    EXPECT_TRUE(drawsSomething(opening.value(), { 0, 0, file.width() * field, double(file.height()) }, 1))
        << "the movie keeps the back arrows without frame lines";

    // The title card is offered after the movie; the user keeps the movie as it is.
    ASSERT_TRUE(tapText("Save"));
    advance(1);
    // The gallery button opens the gallery with both shots.
    tap(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
    advance(1.5);
    EXPECT_NE(topScreen(), viewfinder()) << "the gallery is shown";
    EXPECT_TRUE(findViewByText("Projects")) << "the gallery's bottom bar";
    EXPECT_TRUE(findViewContainingText("18mm")) << "the newest shot's lens";
    screenshot("capture-gallery");
}

TEST_F(CaptureJourney, AMovieStillRecordingWhenTheProgramEndsIsInTheGalleryAtTheNextLaunchToldOnce)
{
    auto frame = shutter().convertRectTo(shutter().bounds(), nullptr);
    drag({ frame.minX() + 8, frame.midY() }, { frame.maxX() - 8, frame.midY() });
    advance(0.5);
    ASSERT_TRUE(shutter().recordVideo());
    tap(shutter());
    ASSERT_TRUE(viewfinder()->overlayView()->isRecordingVideo());
    auto preview = viewfinder()->previewView();
    int frames = preview->imageCount();
    ASSERT_TRUE(waitFor([&] { return preview->imageCount() >= frames + 45; }));
    // The program ends with the shutter still running; its recorder completes the take as it goes.
    auto takes = pf::listDirectory(shell::takesFolder());
    ASSERT_FALSE(takes.isError());
    ASSERT_EQ(takes.value().size(), 1u);
    auto take = shell::takesFolder() / takes.value().front();
    quit();
    ASSERT_TRUE(waitUntil([&] { return !shell::isTakeBeingWritten(take); })) << "the recorder let go of its take";

    launch();
    ASSERT_TRUE(waitForLivePicture());
    advance(1);
    EXPECT_TRUE(findViewByText("MOVIE KEPT")) << "the user hears that the movie was kept";
    screenshot("movie-kept-at-launch");
    auto all = shots();
    auto movie = std::find_if(all.begin(), all.end(), [](const auto& shot) { return shot->recordMovies(); });
    ASSERT_NE(movie, all.end()) << "the movie is in the gallery";
    auto reader = media::MovieReader::open((*movie)->moviePath());
    ASSERT_FALSE(reader.isError()) << reader.error().message;
    EXPECT_GT(reader.value()->duration(), 0.3);
    ASSERT_TRUE(tapText("OK"));

    quit();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    advance(1);
    EXPECT_FALSE(findViewByText("MOVIE KEPT")) << "said once";
    EXPECT_EQ(shots().size(), all.size());
}

}
}
