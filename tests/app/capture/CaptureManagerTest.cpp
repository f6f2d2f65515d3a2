/*
 * Drives a capture manager on synthetic cameras from session start through preview, stills and
 * movies to switching devices. Camera pictures arrive on other threads in real time, while delayed
 * work such as the start of a recording waits until a test advances the manual loop, so tests wait
 * by pumping that loop. The environment reads the fixture's settings through functions, so a test
 * sets its values first and then calls the manager. The fake gallery and the fake viewfinder write
 * into one list of events, which lets a test check the order in which both were told.
 */
#include "app/capture/CaptureManager.h"
#include "app/cameradata/BuiltInLooks.h"
#include "app/capture/FilterManagerCustom.h"
#include "app/capture/FilterManagerDelegate.h"
#include "app/capture/MetalCamera.h"
#include "app/capture/Recorder.h"
#include "app/shell/Permissions.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/TransformFilter.h"
#include "platform/media/CaptureDataOutput.h"
#include "platform/media/MovieReader.h"
#include "tests/app/capture/CaptureTestSupport.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace fs = std::filesystem;

namespace {

class CaptureManagerTest : public ::testing::Test {
protected:
    // The folder is created up front because movie paths are built inside it; it lies in the
    // temporary home, so takes of different tests do not meet.
    CaptureManagerTest()
    {
        settings.folder = home.path() / "Current Images";
        fs::create_directories(settings.folder);
    }

    // Sets the pipeline up and runs it until the preview has shown a few frames.
    void startSession()
    {
        // Values the session needs at its start, such as aspect, look and lens scale, have to be
        // in `settings` before this call.
        manager = orv::CaptureManager::create(settings.environment());
        viewfinder = std::make_shared<test::FakeViewfinder>(settings.gallery);
        manager->setDelegate(viewfinder);
        view = std::make_shared<orv::GpuImageView>();
        manager->setupAVCaptureSession(view);
        // The device turns up some time after set-up returns, so the start waits until the camera
        // has one.
        ASSERT_TRUE(test::pumpUntil(loop, [&] { return manager->videoCamera()->videoCaptureDevice() != nullptr; }));
        manager->startAVCaptureSession();
        waitForFrames(3);
    }

    // Counts from the images already shown: with 5 shown and 3 more wanted it waits for 8. A
    // failed wait fails the test but returns only from this helper.
    void waitForFrames(int more)
    {
        int target = view->imageCount() + more;
        ASSERT_TRUE(test::pumpUntil(loop, [&] { return view->imageCount() >= target; }));
    }

    // The frame the preview was handed, rendered once at the size it shows (the chain's own size here: a view
    // outside any window has no pixel size).
    std::shared_ptr<const gfx::PixelBuffer> renderedPreview() { return view->renderedFrame(); }

    void TearDown() override
    {
        // The manager is null in a test that never made one or has reset it, so both steps check
        // for it.
        if (manager)
            manager->stopAndTearDownCaptureSession();
        // Let the session queue run the stop before the devices go.
        if (manager)
            test::pumpUntil(
                loop, [&] { return !manager->videoCamera()->captureSession()->isRunning(); }, 5);
    }

    test::TempHome home;
    test::ManualRunLoop loop;
    test::SyntheticDevices devices;
    // The environment's functions point into this object. Being declared before the manager, it is
    // destroyed after it, as are the synthetic devices and the loop.
    test::Settings settings;
    std::shared_ptr<orv::CaptureManager> manager;
    std::shared_ptr<test::FakeViewfinder> viewfinder;
    std::shared_ptr<orv::GpuImageView> view;
};

// Works for a 32-bit format with alpha as the fourth byte, and checks no bounds. Rows are stepped
// by bytesPerRow, which may exceed width times 4; for x = 960 the alpha lies 3843 bytes into the
// row.
std::uint8_t alphaAt(const gfx::PixelBuffer& buffer, int x, int y)
{
    return buffer.planeData(0)[y * buffer.bytesPerRow(0) + x * 4 + 3];
}

}

TEST_F(CaptureManagerTest, SessionShowsFramesOfTheFormatsAspectAtTheLensScale)
{
    settings.aspect = 2.39;
    settings.lensScale = 0.5;
    startSession();
    auto frame = renderedPreview();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 1920);
    EXPECT_NEAR(double(frame->width()) / frame->height(), 2.39, 0.01);
    EXPECT_EQ(manager->filterManager()->currentBufferSize(), (gfx::Size { 1920.0, double(frame->height()) }));
    // Half size in the middle of a transparent frame; the crop still cuts the full frame to the format.
    int middle = frame->height() / 2;
    // At scale 0.5 the picture is 960 of the 1920 pixels wide and covers x from 480 to 1440. So
    // 960 lies inside it, while 100 and 1820 lie in the clear border on either side.
    EXPECT_EQ(alphaAt(*frame, 960, middle), 255);
    EXPECT_EQ(alphaAt(*frame, 100, middle), 0);
    EXPECT_EQ(alphaAt(*frame, 1820, middle), 0);
    ASSERT_FALSE(viewfinder->devices.empty());
    EXPECT_EQ(viewfinder->devices.size(), 1u) << "one report from the start itself";
    EXPECT_EQ(viewfinder->devices.front(), manager->videoCamera()->videoCaptureDevice());
}

// Makes no judgement on the picture's content: the test passes once a frame has been rendered,
// converted and written as a PNG for a person to look at.
TEST_F(CaptureManagerTest, FrameThroughTheChainIsWrittenForLooking)
{
    settings.aspect = 2.39;
    settings.lensScale = 1.4;
    settings.look = orv::builtInLookImage("sunset");
    startSession();
    waitForFrames(8); // The continuous focus settles on the scene.
    auto frame = renderedPreview();
    ASSERT_TRUE(frame);
    auto image = frame->toImage();
    ASSERT_FALSE(image.isError());
    fs::create_directories(fs::path(ORV_BINARY_DIR) / "screenshots");
    ASSERT_FALSE(image.value().writePng(fs::path(ORV_BINARY_DIR) / "screenshots" / "capture-frame.png").isError());
}

TEST_F(CaptureManagerTest, StillComesOutAtTheSavedSizeWithTheOverlay)
{
    settings.aspect = 16.0 / 9;
    // An overlay image alone is not enough: the silhouette setting is what makes the filter
    // manager add it to the still.
    settings.showSilhouette = true;
    // A red square in the overlay's top-left corner, the rest clear.
    std::vector<std::uint8_t> rgba(2000 * 1125 * 4, 0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // Only red and alpha are written, since the buffer starts at zero. The overlay has the
            // size of the finished still, 2000 by 2000 / (16/9) = 1125, so a pixel here lands on
            // the same pixel there.
            rgba[(y * 2000 + x) * 4] = 255;
            rgba[(y * 2000 + x) * 4 + 3] = 255;
        }
    settings.overlay = gfx::Image::fromRGBA(rgba.data(), 2000, 1125, 2000 * 4);
    startSession();
    // The photo is taken and processed after this call returns, so the test pumps until the
    // gallery holds a still.
    manager->stillImageCapture();
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return !settings.gallery->stills.empty(); }));
    const auto& still = settings.gallery->stills.front();
    EXPECT_EQ(still.pixelWidth(), 2000);
    EXPECT_EQ(still.pixelHeight(), 1125);
    // (50, 50) lies inside the 100 pixel square, while (1000, 600) below lies in the clear part.
    auto red = still.pixelColor(50, 50);
    EXPECT_NEAR(red.red(), 1, 0.02);
    EXPECT_NEAR(red.green(), 0, 0.02);
    EXPECT_GT(still.pixelColor(1000, 600).green(), 0.05) << "the camera picture shows where the overlay is clear";
    EXPECT_EQ(settings.gallery->originals.front().pixelWidth(), 4032) << "the photo as taken, at full size";
    // The viewfinder is told first and the gallery gets the images second; both write to the same
    // list, so a change of order shows here.
    EXPECT_EQ(settings.gallery->events, (std::vector<std::string> { "didSaveMedia", "saveImage" }));
}

TEST_F(CaptureManagerTest, StillWithoutOverlayWhenNothingAsksForOne)
{
    settings.aspect = 2.39;
    // An overlay is on offer, but silhouette and frame markings are off by default, so nothing
    // asks for it to be drawn.
    settings.overlay = gfx::Image::blank(2000, 837);
    startSession();
    EXPECT_FALSE(manager->filterManager()->needsImageProcessing());
    manager->stillImageCapture();
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return !settings.gallery->stills.empty(); }));
    EXPECT_EQ(settings.gallery->stills.front().pixelWidth(), 2000);
    // 2000 / 2.39 is about 836.8, and the tolerance leaves room for rounding to a whole pixel.
    EXPECT_NEAR(settings.gallery->stills.front().pixelHeight(), 2000 / 2.39, 1.5);
}

namespace {

// Holds the frame path (the video callback queue) at the next frame while asked to, as a machine too slow for the
// camera's rate does.
struct HeldFrames final : orv::FilterManagerDelegate {
    // Called on the frame path, which stays blocked here until hold(false). When nothing is held
    // the condition is already true and the call returns at once.
    void filterManager(orv::FilterManager&, const std::shared_ptr<const gfx::PixelBuffer>&,
        const std::shared_ptr<const gfx::PixelBuffer>&) override
    {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return !held; });
    }
    void hold(bool on)
    {
        {
            // The flag changes under the mutex, so a waiting frame cannot miss it between testing
            // the flag and going to sleep.
            std::lock_guard lock(mutex);
            held = on;
        }
        released.notify_all();
    }
    // Guards `held`, which the test thread writes and the frame path reads.
    std::mutex mutex;
    std::condition_variable released;
    bool held { false };
};

// Sees every processed frame, as the stream sender does, and holds the frame path while asked to.
struct FrameWatcher final : orv::FilterManagerDelegate {
    void filterManager(orv::FilterManager& filters, const std::shared_ptr<const gfx::PixelBuffer>& frame,
        const std::shared_ptr<const gfx::PixelBuffer>& copy) override
    {
        {
            // The lock covers only the note of the size and is dropped before the frame is passed
            // on. A held frame therefore does not block a test that wants to read `sizes`.
            std::lock_guard lock(mutex);
            sizes.push_back({ double(frame->width()), double(frame->height()) });
        }
        frames.filterManager(filters, frame, copy);
    }
    HeldFrames frames;
    std::mutex mutex;
    // In order of arrival, so the last entry belongs to the newest frame; read it under `mutex`.
    std::vector<gfx::Size> sizes;
};

}

TEST_F(CaptureManagerTest, RecordedMovieAppearsAtItsUrlWithSound)
{
    // Without this the settings leave sound off, and the check for an audio track at the end would
    // have nothing to find.
    settings.recordSound = true;
    startSession();
    auto watcher = std::make_shared<FrameWatcher>();
    manager->filterManager()->setDelegate(watcher);
    manager->filterManager()->setUpOverlayImage(gfx::Image::blank(1920, 1080));
    manager->startRecordingVideo();
    EXPECT_TRUE(manager->recordingVideo());
    // The name comes from the fake gallery, whose first movie has this fixed stem; the manager
    // adds the folder and the extension.
    auto url = settings.folder / "2026-12-19 06-40-00.m4v";
    EXPECT_EQ(manager->currentMovieName(), url);
    EXPECT_EQ(settings.gallery->currentFileName, "2026-12-19 06-40-00");
    // startRecordingVideo() marks the manager as recording at once, but the filter manager starts
    // only after a delay on the loop. The clock has to move by 0.1 s before the recording state
    // and the camera output can be checked.
    loop.advance(0.1);
    ASSERT_TRUE(manager->filterManager()->recording());
    auto output = manager->videoCamera()->videoDataOuput();
    ASSERT_TRUE(output);
    EXPECT_FALSE(output->alwaysDiscardsLateVideoFrames()) << "while recording, every camera picture reaches the movie";
    // A frame path held up, as on a busy machine: the camera's next pictures wait for it instead of being dropped
    // as late (one that drops late pictures delivers at most one more, the one the hold then catches).
    int delivered = output->deliveredCount();
    watcher->frames.hold(true);
    // Three more pictures are out of reach for an output that drops late ones: from 10 delivered
    // it would get to 11, while the test asks for 13.
    bool queued = test::waitUntil([&] { return output->deliveredCount() >= delivered + 3; });
    // Released before the result is checked, so a failed expectation does not leave the frame path
    // blocked.
    watcher->frames.hold(false);
    EXPECT_TRUE(queued) << "the pictures behind a busy frame wait for it";
    // Gives the movie pictures to hold; the count at the end asks for only 5, as the number that
    // reaches the file depends on timing.
    waitForFrames(12);
    manager->stopRecording();
    EXPECT_TRUE(output->alwaysDiscardsLateVideoFrames()) << "the preview alone may skip a late picture again";
    EXPECT_FALSE(manager->recordingVideo());
    // Finishing the file goes on after stopRecording() returns. "didSaveMovie" is the last event
    // of a take, so the file can be opened once it is there.
    ASSERT_TRUE(test::pumpUntil(loop, [&] {
        auto& events = settings.gallery->events;
        return std::find(events.begin(), events.end(), "didSaveMovie") != events.end();
    }));
    EXPECT_EQ(settings.gallery->events, (std::vector<std::string> { "saveMovie", "didSaveMovie" }));
    ASSERT_EQ(settings.gallery->movies.size(), 1u);
    EXPECT_EQ(settings.gallery->movies.front(), url);
    auto reader = media::MovieReader::open(url);
    ASSERT_FALSE(reader.isError()) << reader.error().message;
    EXPECT_EQ(reader.value()->width(), 1920);
    EXPECT_EQ(reader.value()->height(), 1080);
    EXPECT_TRUE(reader.value()->hasAudio());
    int frames = 0;
    // Ends at the first invalid sample, which marks the end of the movie, and also on a read
    // error, which then shows as too low a count.
    while (true) {
        auto sample = reader.value()->nextVideoSample();
        if (sample.isError() || !sample.value().isValid())
            break;
        ++frames;
    }
    EXPECT_GE(frames, 5);
    EXPECT_FALSE(manager->filterManager()->recorder()) << "the recorder is dropped after the hand-over";
    // The session still runs and the frame path still adds sizes, so the list is read under the
    // lock. It is released at the end of the test body, before TearDown stops the session.
    std::lock_guard lock(watcher->mutex);
    ASSERT_FALSE(watcher->sizes.empty());
    EXPECT_EQ(watcher->sizes.back(), (gfx::Size { 1920, 1080 })) << "the stream gets the cropped frame while recording";
}

TEST_F(CaptureManagerTest, PicturesTheCameraDropsWhileRecordingAreCountedAndToldOnce)
{
    startSession();
    auto frames = std::make_shared<HeldFrames>();
    manager->filterManager()->setDelegate(frames);
    manager->startRecordingVideo();
    loop.advance(0.1);
    auto recorder = manager->filterManager()->recorder();
    ASSERT_TRUE(recorder && manager->filterManager()->recording());
    auto output = manager->videoCamera()->videoDataOuput();
    ASSERT_TRUE(output);
    // Pictures can be lost in two counters of the output, and the movie misses both kinds, so they
    // are added up.
    auto cameraDrops = [&] { return output->droppedCount() + output->missedCount(); };
    // Drops from before this point do not belong to the comparison: with 2 before and 7 at
    // release, the recorder must have counted at least 5.
    const int before = cameraDrops();
    for (int round = 0; round < 2; ++round) {
        // The frame path stops while the camera goes on: its queue fills and drops pictures the movie never gets.
        int start = cameraDrops();
        // Holds until at least one more picture is lost than at the start of this round, so each
        // round has a drop of its own.
        frames->hold(true);
        bool dropped = test::waitUntil([&] { return cameraDrops() > start; });
        frames->hold(false);
        ASSERT_TRUE(dropped);
        int released = cameraDrops();
        // Lets the frame path move on before the recorder's count is read. More pictures may be
        // lost meanwhile, which is why the check is "at least".
        waitForFrames(3);
        EXPECT_GE(recorder->droppedFrameCount(), released - before) << "every picture dropped is counted";
    }
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return viewfinder->droppingFramesTold > 0; }))
        << "the viewfinder hears that the movie drops pictures";
    // Both rounds dropped pictures within one take, so a message for each drop or each round would
    // give more than 1.
    EXPECT_EQ(viewfinder->droppingFramesTold, 1) << "told once a take";
    manager->stopRecording();
    // Saving runs on after the stop; waiting for it keeps TearDown from ending the session in the
    // middle of it.
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return !manager->filterManager()->isSavingMovie(); }));
}

TEST_F(CaptureManagerTest, StopBeforeTheDelayedStartEndsWithoutAMovie)
{
    startSession();
    manager->startRecordingVideo();
    manager->stopRecording();
    // Goes past the 0.1 s delay, so a start that was still pending would have had its turn.
    loop.advance(0.2);
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return !settings.gallery->events.empty(); }));
    // No "saveMovie", as there is no file to hand over, yet the viewfinder still hears that the
    // take is over.
    EXPECT_EQ(settings.gallery->events, (std::vector<std::string> { "didSaveMovie" }));
    EXPECT_FALSE(manager->filterManager()->recording()) << "the delayed start does not switch recording back on";
    EXPECT_FALSE(fs::exists(settings.folder / "2026-12-19 06-40-00.m4v"));
}

TEST_F(CaptureManagerTest, ANewMovieWhileOneRunsFinishesTheFirst)
{
    startSession();
    manager->startRecordingVideo();
    loop.advance(0.1);
    waitForFrames(6);
    // No stop in between: this second start has to finish and hand over the running movie itself.
    // The frames waited for before and after give each take pictures of its own.
    manager->startRecordingVideo();
    loop.advance(0.1);
    waitForFrames(6);
    manager->stopRecording();
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return settings.gallery->movies.size() == 2; }));
    for (const auto& movie : settings.gallery->movies) {
        SCOPED_TRACE(movie.string());
        auto reader = media::MovieReader::open(movie);
        ASSERT_FALSE(reader.isError()) << reader.error().message;
        EXPECT_EQ(reader.value()->width(), 1920);
    }
    // The fake gallery counts its names on, so the second movie ends in 06-40-02 and does not
    // overwrite the first.
    EXPECT_NE(settings.gallery->movies[0], settings.gallery->movies[1]);
}

TEST_F(CaptureManagerTest, SwitchingTheDeviceCameraReportsTheNewDeviceAfterATenthOfASecond)
{
    startSession();
    auto wide = manager->videoCamera()->videoCaptureDevice();
    // switchCamera() takes no argument and reads the wanted camera from the settings, so the wish
    // is set first.
    settings.camera = shell::CameraType::telephoto;
    manager->switchCamera();
    EXPECT_EQ(manager->currentCameraType(), shell::CameraType::telephoto);
    manager->switchCamera();
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return manager->videoCamera()->videoCaptureDevice() != wide; }));
    // The new device is already in use, but its report waits for 0.1 s on the loop's clock, which
    // has not moved yet.
    EXPECT_EQ(viewfinder->devices.size(), 1u);
    loop.advance(0.1);
    ASSERT_EQ(viewfinder->devices.size(), 2u) << "one report for two calls with the same wish";
    EXPECT_EQ(viewfinder->devices.back()->deviceType(), media::DeviceType::builtInTelephotoCamera);

    // Asking for a camera the device lacks keeps the current one.
    settings.camera = shell::CameraType::superWideAngle;
    // The synthetic source offers only wide and telephoto, so this wish cannot be met and the
    // current type must differ from the setting.
    manager->switchCamera();
    EXPECT_EQ(manager->currentCameraType(), shell::CameraType::telephoto);
}

TEST_F(CaptureManagerTest, NothingHappensBeforeSetUp)
{
    manager = orv::CaptureManager::create(settings.environment());
    manager->stillImageCapture();
    manager->stopAndTearDownCaptureSession();
    manager->stopRecording();
    EXPECT_FALSE(manager->recordingVideo());
    // Runs whatever the calls above might have put off, so that a late event would show in the
    // check below.
    loop.advance(1);
    EXPECT_TRUE(settings.gallery->events.empty());
    // Destroys a manager that was never set up, which must work too; TearDown then finds none and
    // skips its steps.
    manager.reset();
}
