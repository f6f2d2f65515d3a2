/*
 * Drives the capture session against synthetic devices, from set-up through frame rate, exposure,
 * sound and device changes to photos. The camera does much of its work on its own serial queue, so
 * a test asks for something, drains the queue with an empty sync and only then reads the result.
 * Photos come back through closures instead, and those tests wait on a latch or a condition
 * variable. A test that starts the session stops it and drains the queue once more before its
 * locals go.
 */
#include "app/capture/MetalCamera.h"
#include "app/capture/MetalCameraProtocol.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Permissions.h"
#include "platform/core/DispatchQueue.h"
#include "platform/graphics/Image.h"
#include "platform/media/CaptureDataOutput.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "platform/media/CapturePhotoOutput.h"
#include "platform/media/StreamCamera.h"
#include "tests/app/capture/CaptureTestSupport.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/media/TestMovie.h"

#include <gtest/gtest.h>

#include <mutex>

#include <latch>

#include <atomic>
#include <condition_variable>

namespace {

// Keeps what the camera reports so that a test can read it later. Reports are written on the
// camera's queue and read on the test's thread, so both sides take the mutex.
struct Reports final : orv::MetalCameraProtocol {
    explicit Reports(std::shared_ptr<pf::DispatchQueue> queue)
        : queue(std::move(queue))
    {
    }
    void updateWhiteBalance(float wb, float tint) override
    {
        std::lock_guard lock(mutex);
        whiteBalance.push_back({ wb, tint });
        // Sticks at false after one call from elsewhere, so a single stray report shows even if
        // later ones come on the right queue.
        onQueue = onQueue && queue->isCurrent();
    }
    void updateFocus(float focus) override
    {
        std::lock_guard lock(mutex);
        focuses.push_back(focus);
        onQueue = onQueue && queue->isCurrent();
    }
    void updateExposure(float exposure) override
    {
        std::lock_guard lock(mutex);
        exposures.push_back(exposure);
    }
    std::shared_ptr<pf::DispatchQueue> queue;
    std::mutex mutex;
    // White balance first, tint second, in the order the reports came.
    std::vector<std::pair<float, float>> whiteBalance;
    std::vector<float> focuses, exposures;
    // Starts true, so it proves something only once a report has arrived; the test that reads it
    // first asserts that there is one.
    bool onQueue { true };
};

// Enabling video output takes a delegate, but these tests look at the set-up and not at the
// pictures, so samples are ignored.
struct NoFrames final : media::SampleBufferDelegate {
    void captureOutput(const media::SampleBuffer&) override { }
};

// The temporary home and the synthetic devices are members, so they are in place before a test
// body makes a camera and are still there when the body's own camera pointer goes.
class MetalCameraTest : public ::testing::Test {
protected:
    // A camera whose set-up has run on its queue.
    std::shared_ptr<orv::MetalCamera> makeCamera(media::DevicePosition position = media::DevicePosition::back)
    {
        auto camera = orv::MetalCamera::create(media::SessionPreset::photo, position);
        // The queue runs its blocks in order, so this empty one comes after the set-up that create
        // queued, and sync returns only when it has run. Without it a test could read the device
        // or the outputs before they are there.
        camera->serial()->sync([] {});
        return camera;
    }
    void run(const std::shared_ptr<orv::MetalCamera>& camera)
    {
        camera->startRunningCaptureSession();
        // Returns once the queued start has been dealt with, so callers may rely on a running
        // session straight away.
        camera->serial()->sync([] {});
    }
    test::TempHome home;
    test::SyntheticDevices devices;
    std::shared_ptr<NoFrames> frames { std::make_shared<NoFrames>() };
};

}

TEST_F(MetalCameraTest, SetUpChoosesTheWideCameraWithPhotoOutputAtItsLargestSize)
{
    auto camera = makeCamera();
    auto device = camera->videoCaptureDevice();
    ASSERT_TRUE(device);
    EXPECT_EQ(device->deviceType(), media::DeviceType::builtInWideAngleCamera);
    EXPECT_EQ(device->position(), media::DevicePosition::back);
    ASSERT_TRUE(camera->stillImageOutput());
    EXPECT_EQ(camera->stillImageOutput()->maxPhotoDimensions(), (media::Dimensions { 4032, 3024 }));
    EXPECT_EQ(camera->captureSession()->sessionPreset(), media::SessionPreset::photo);
    // The camera gives the rounded 1.33, not 4032 / 3024 = 1.3333; an exact 4.0 / 3 would fail
    // this comparison.
    EXPECT_DOUBLE_EQ(camera->cameraAspectRatio(), 1.33);
}

TEST_F(MetalCameraTest, VideoConnectionIsLandscapeStabilisedAndMirroredOnlyInFront)
{
    struct Case {
        media::DevicePosition position;
        bool mirrored;
        const char* why;
    };
    const Case cases[] = { { media::DevicePosition::back, false, "back camera" },
        { media::DevicePosition::front, true, "front camera" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto camera = makeCamera(c.position);
        auto queue = pf::DispatchQueue::createSerial("video");
        camera->enableVideoDataOutputWithSampleBufferDelegate(frames, queue);
        camera->serial()->sync([] {});
        camera->serial()->sync([] {}); // The connection is configured by a step the output step queued.
        auto connection = camera->videoCaptureConnection();
        ASSERT_TRUE(connection);
        EXPECT_EQ(connection->isVideoMirrored(), c.mirrored);
        // Orientation and stabilisation are the same for both positions; only the mirroring
        // follows the case.
        EXPECT_EQ(connection->videoOrientation(), media::VideoOrientation::landscapeRight);
        EXPECT_EQ(connection->preferredVideoStabilizationMode(), media::VideoStabilizationMode::standard);
    }
}

TEST_F(MetalCameraTest, FrameRateIsCappedAtTwentyFourOnlyWhenTheSessionRuns)
{
    auto camera = makeCamera();
    auto device = camera->videoCaptureDevice();
    camera->enableVideoDataOutputWithSampleBufferDelegate(frames, pf::DispatchQueue::createSerial("video"));
    camera->serial()->sync([] {});
    camera->serial()->sync([] {});
    // A duration is the inverse of a rate: the shortest duration sets the highest rate, and 0
    // means that no cap has been set.
    EXPECT_EQ(device->activeMinFrameDuration(), 0) << "not running: the device keeps its own rate";
    run(camera);
    EXPECT_DOUBLE_EQ(device->activeMinFrameDuration(), 1.0 / 24) << "the start caps an output set up before it";
    camera->enableVideoDataOutputWithSampleBufferDelegate(frames, pf::DispatchQueue::createSerial("video"));
    camera->serial()->sync([] {});
    camera->serial()->sync([] {});
    EXPECT_DOUBLE_EQ(device->activeMinFrameDuration(), 1.0 / 24);
    // 23.976 is cut to 23, not rounded to 24, which makes the longest duration 1/23 s. The queue
    // is not drained before the check, so the change must be done when the call returns.
    camera->setFrameRate(23.976);
    EXPECT_DOUBLE_EQ(device->activeMaxFrameDuration(), 1.0 / 23) << "the rate is truncated";
    int videoOutputs = 0;
    // Counted by kind, because the session's list can hold outputs of other kinds too.
    for (const auto& output : camera->captureSession()->outputs())
        videoOutputs += output->kind() == media::CaptureOutput::Kind::videoData;
    EXPECT_EQ(videoOutputs, 1) << "enabling twice leaves one video output";
    camera->stopRunningCaptureSession();
    camera->serial()->sync([] {});
}

TEST_F(MetalCameraTest, AMovieStandingInAsTheCameraRunsAtItsOwnRate)
{
    auto movie = home.path() / "thirty.m4v";
    test::TestMovie thirty;
    thirty.frames = 30;
    thirty.framesPerSecond = 30;
    test::writeTestMovie(movie, thirty);
    auto stream = media::StreamCamera::openFile(movie);
    ASSERT_FALSE(stream.isError()) << stream.error().message;
    EXPECT_DOUBLE_EQ(stream.value()->activeMinFrameDuration(), 1.0 / 30) << "its own rate from the start";
    auto camera = makeCamera();
    run(camera);
    // The change of camera is asked for before the video output, and the queue keeps that order,
    // so the output is set up with the movie already in place.
    camera->changeCamera(stream.value());
    camera->enableVideoDataOutputWithSampleBufferDelegate(frames, pf::DispatchQueue::createSerial("video"));
    camera->serial()->sync([] {});
    camera->serial()->sync([] {});
    // The movie has a duration of 1/30 s from the moment it is opened, so the checks below would
    // pass even if the camera had never taken it. This makes sure that it did.
    ASSERT_EQ(camera->videoCaptureDevice(), stream.value());
    EXPECT_DOUBLE_EQ(stream.value()->activeMinFrameDuration(), 1.0 / 30) << "not held to 24 pictures a second";
    // Were the rate applied, the duration would become 1/12 s.
    camera->setFrameRate(12);
    EXPECT_DOUBLE_EQ(stream.value()->activeMaxFrameDuration(), 1.0 / 30) << "nor to any rate it does not have";
    camera->stopRunningCaptureSession();
    camera->serial()->sync([] {});
}

TEST_F(MetalCameraTest, AStartRightAfterAStopRunsTheCameraAgain)
{
    auto camera = makeCamera();
    run(camera);
    ASSERT_TRUE(camera->captureSession()->isRunning());
    // A quick resign and return: the stop is still waiting on the session queue when the start is asked for.
    camera->stopRunningCaptureSession();
    // The session still counts as running here. A start that looked only at that would do nothing,
    // and the waiting stop would then leave the camera off.
    camera->startRunningCaptureSession();
    camera->serial()->sync([] {});
    EXPECT_TRUE(camera->captureSession()->isRunning()) << "the start that came last wins";
    // The session is already running, so this start changes nothing and the stop behind it
    // decides.
    camera->startRunningCaptureSession();
    camera->stopRunningCaptureSession();
    camera->serial()->sync([] {});
    EXPECT_FALSE(camera->captureSession()->isRunning()) << "so does a stop";
}

TEST_F(MetalCameraTest, APhotoThatCannotBeTakenSaysSo)
{
    auto camera = makeCamera();
    std::atomic<int> photos { 0 };
    std::mutex mutex;
    std::string reason;
    std::latch answered(1);
    camera->capturePhoto([&](const gfx::Image&) { ++photos; },
        [&](const std::string& why) {
            std::lock_guard lock(mutex);
            reason = why;
            answered.count_down();
        });
    answered.wait(); // Asked before the session runs: the caller hears of it instead of waiting for good.
    EXPECT_EQ(photos, 0);
    // The closure counts down while it holds the mutex. Taking the mutex here also waits for the
    // closure to let go of it, before the locals it refers to are destroyed.
    std::lock_guard lock(mutex);
    EXPECT_NE(reason.find("not running"), std::string::npos) << reason;
}

TEST_F(MetalCameraTest, ConfigurationNeedsARunningSession)
{
    auto camera = makeCamera();
    bool ran = false;
    // The flag is read right after the call, with no drain between, so a block that is accepted
    // must have run by the time lockConfig returns.
    camera->lockConfig([&](media::CaptureDevice&) { ran = true; });
    EXPECT_FALSE(ran) << "skipped silently before the session runs";
    run(camera);
    camera->lockConfig([&](media::CaptureDevice&) { ran = true; });
    EXPECT_TRUE(ran);

    auto device = camera->videoCaptureDevice();
    // A bias beyond the device's range is brought to the nearest limit instead of being refused,
    // here the highest and below, with -20, the lowest.
    camera->setExposureTargetBias(20);
    EXPECT_EQ(device->exposureTargetBias(), device->maxExposureTargetBias());
    EXPECT_EQ(device->exposureMode(), media::ExposureMode::locked);
    camera->setExposureTargetBias(-20);
    EXPECT_EQ(device->exposureTargetBias(), device->minExposureTargetBias());
    camera->setAutoExposure();
    EXPECT_EQ(device->exposureMode(), media::ExposureMode::continuousAutoExposure);
    camera->setFocus(0.25f);
    EXPECT_EQ(device->focusMode(), media::FocusMode::locked);
    // 0.25 is exact as a float, so widening it to double leaves nothing to round.
    EXPECT_DOUBLE_EQ(device->lensPosition(), 0.25);
    camera->stopRunningCaptureSession();
    camera->serial()->sync([] {});
}

TEST_F(MetalCameraTest, MicrophoneIsAddedOnceWithPermission)
{
    auto camera = makeCamera();
    camera->setUpAudio();
    EXPECT_FALSE(camera->soundAdded()) << "no permission, no microphone";
    shell::setAuthorizationStatus(shell::Permission::microphone, shell::AuthorizationStatus::authorized);
    camera->setUpAudio();
    // The second call must find the microphone already there; another input would make the count
    // below 3.
    camera->setUpAudio();
    EXPECT_TRUE(camera->soundAdded());
    EXPECT_EQ(camera->captureSession()->inputs().size(), 2u) << "camera and one microphone";
    camera->removeAudioInput();
    EXPECT_FALSE(camera->soundAdded());
    EXPECT_EQ(camera->captureSession()->inputs().size(), 1u);
    // Removing the microphone must also clear the mark that it was added, or this call would be
    // skipped and the count would stay at 1.
    camera->setUpAudio();
    EXPECT_EQ(camera->captureSession()->inputs().size(), 2u);
}

TEST_F(MetalCameraTest, ChangingToTheSameDeviceQueuesNothingAndANewOneReplacesTheInput)
{
    auto camera = makeCamera();
    run(camera);
    auto wide = camera->videoCaptureDevice();
    camera->changeCamera(wide);
    camera->serial()->sync([] {});
    EXPECT_EQ(camera->videoCaptureDevice(), wide);
    auto tele = media::CaptureDeviceDiscovery::defaultDevice(
        media::DeviceType::builtInTelephotoCamera, media::MediaType::video, media::DevicePosition::back);
    camera->changeCamera(tele);
    camera->serial()->sync([] {});
    EXPECT_EQ(camera->videoCaptureDevice(), tele);
    // The remembered device and the session's input must change together. Otherwise settings would
    // go to one camera while pictures came from the other.
    EXPECT_EQ(camera->videoCaptureDeviceInput()->device(), tele);
    EXPECT_EQ(tele->focusMode(), media::FocusMode::continuousAutoFocus);
    camera->stopRunningCaptureSession();
    camera->serial()->sync([] {});
}

TEST_F(MetalCameraTest, ReportsReachTheDelegateOnTheSessionQueueUntilRemoved)
{
    auto camera = makeCamera();
    run(camera);
    auto reports = std::make_shared<Reports>(camera->serial());
    camera->setCameraDelegate(reports);
    camera->addWhiteBalanceObserver();
    auto device = camera->videoCaptureDevice();
    // One call registers three observers on the device, and one removal below takes all of them
    // away.
    EXPECT_EQ(device->observerCount(), 3);
    (void)device->nextVideoFrame(0); // Continuous focus moves the lens: a report follows.
    camera->updateWhiteBalance();
    camera->serial()->sync([] {});
    {
        // The mutex is held only inside this block. Draining the queue while holding it would
        // deadlock as soon as a report on that queue waited for it.
        std::lock_guard lock(reports->mutex);
        ASSERT_FALSE(reports->focuses.empty());
        EXPECT_TRUE(reports->onQueue);
        ASSERT_EQ(reports->whiteBalance.size(), 1u);
        EXPECT_NEAR(reports->whiteBalance[0].first, 5600, 1) << "the scene's light, as the gains say";
    }
    // A locked white balance reports nothing.
    ASSERT_TRUE(device->lockForConfiguration());
    device->setWhiteBalanceModeLocked({ 9, 0.5, 1 });
    device->unlockForConfiguration();
    camera->serial()->sync([] {});
    {
        std::lock_guard lock(reports->mutex);
        EXPECT_EQ(reports->whiteBalance.size(), 1u);
    }
    camera->removeWhiteBalanceObserver();
    EXPECT_EQ(device->observerCount(), 0);
    EXPECT_FALSE(camera->whiteBalanceObserver());
    // Removing twice is harmless: the count stays at 0.
    camera->removeWhiteBalanceObserver();
    EXPECT_EQ(device->observerCount(), 0);
    camera->stopRunningCaptureSession();
    camera->serial()->sync([] {});
}

TEST_F(MetalCameraTest, ObserversLeaveTheOldDeviceWhenRemovedAfterADeviceChange)
{
    auto camera = makeCamera();
    run(camera);
    auto wide = camera->videoCaptureDevice();
    camera->addWhiteBalanceObserver();
    camera->changeCamera(media::CaptureDeviceDiscovery::defaultDevice(
        media::DeviceType::builtInTelephotoCamera, media::MediaType::video, media::DevicePosition::back));
    camera->serial()->sync([] {});
    // The observers were registered on the wide camera, while the current device is now the
    // telephoto one. Removal must go to the device they were added to, or the old one would keep
    // them.
    camera->removeWhiteBalanceObserver();
    EXPECT_EQ(wide->observerCount(), 0);
    camera->addWhiteBalanceObserver();
    auto tele = camera->videoCaptureDevice();
    EXPECT_EQ(tele->observerCount(), 3);
    camera->stopRunningCaptureSession();
    camera->serial()->sync([] {});
    // The observers are still registered when the last reference held here goes, so the camera's
    // destruction has to take them off. The test's own pointer keeps the device alive for the
    // count.
    camera.reset();
    EXPECT_EQ(tele->observerCount(), 0) << "no registration outlives the camera";
}

TEST_F(MetalCameraTest, PhotoArrivesOnceOffTheMainThreadAndANewRequestReplacesAPendingOne)
{
    auto camera = makeCamera();
    run(camera);
    std::mutex mutex;
    std::condition_variable arrived;
    int first = 0, second = 0;
    gfx::Image photo;
    camera->capturePhoto([&](const gfx::Image&) {
        std::lock_guard lock(mutex);
        ++first;
    });
    camera->capturePhoto([&](const gfx::Image& image) {
        std::lock_guard lock(mutex);
        ++second;
        photo = image;
        arrived.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        // The predicate covers both a photo that arrives before the wait begins and a wake-up
        // without one.
        arrived.wait(lock, [&] { return second > 0; });
    }
    {
        // Whichever photo is decoded first takes the one pending closure; the other finds none.
        std::lock_guard lock(mutex);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
        EXPECT_EQ(photo.pixelWidth(), 4032) << "the largest size, with high resolution on by default";
    }
    camera->stopRunningCaptureSession();
    camera->serial()->sync([] {});
}

TEST_F(MetalCameraTest, WithoutHighResolutionThePhotoKeepsTheDefaultSize)
{
    // Set before the camera is made, so that set-up and capture both see the choice.
    shell::GlobalSettingsiCloud::highRez().set(false);
    auto camera = makeCamera();
    run(camera);
    std::mutex mutex;
    std::condition_variable arrived;
    // Empty until a photo arrives, which tells "nothing yet" apart from a width of any value.
    std::optional<int> width;
    camera->capturePhoto([&](const gfx::Image& image) {
        std::lock_guard lock(mutex);
        width = image.pixelWidth();
        arrived.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        arrived.wait(lock, [&] { return width.has_value(); });
        // Half the 4032 that the same camera gives with high resolution on.
        EXPECT_EQ(*width, 2016);
    }
    camera->stopRunningCaptureSession();
    camera->serial()->sync([] {});
}
