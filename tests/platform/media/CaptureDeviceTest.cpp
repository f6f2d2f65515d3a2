#include "platform/core/DeviceProfile.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "platform/media/StreamCamera.h"
#include "platform/media/SyntheticCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

std::shared_ptr<media::SyntheticCamera> smallCamera()
{
    auto camera
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69.4);
    EXPECT_TRUE(camera->lockForConfiguration());
    camera->setActiveFormat(camera->formats().front());
    camera->setFocusModeLocked(0.5); // The scene's sharp position: no blur unless a test asks for it.
    camera->unlockForConfiguration();
    return camera;
}

double meanLevel(const gfx::PixelBuffer& frame, int channel)
{
    double sum = 0;
    for (int y = 0; y < frame.height(); y += 4)
        for (int x = 0; x < frame.width(); x += 4)
            sum += frame.planeData(0)[y * frame.bytesPerRow(0) + x * 4 + channel];
    return sum / ((frame.height() / 4) * (frame.width() / 4));
}

// How much neighbouring pixels differ, squared: high for sharp pictures (a blur keeps the plain sum of steps).
double detail(const gfx::PixelBuffer& frame)
{
    double sum = 0;
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 1; x < frame.width(); ++x) {
            const std::uint8_t* p = frame.planeData(0) + y * frame.bytesPerRow(0) + x * 4;
            sum += (int(p[1]) - int(p[-3])) * (int(p[1]) - int(p[-3]));
        }
    return sum;
}

template <class Change> std::shared_ptr<const gfx::PixelBuffer> frameAfter(media::CaptureDevice& camera, Change change)
{
    EXPECT_TRUE(camera.lockForConfiguration());
    change(camera);
    camera.unlockForConfiguration();
    return camera.nextVideoFrame(1.0);
}

}

TEST(CaptureDeviceTest, ExposureChangesBrightness)
{
    auto camera = smallCamera();
    double normal = meanLevel(*camera->nextVideoFrame(1.0), 1);
    double darker = meanLevel(*frameAfter(*camera, [](auto& c) { c.setExposureModeCustom(1.0 / 500, 100); }), 1);
    double brighter = meanLevel(*frameAfter(*camera, [](auto& c) { c.setExposureModeCustom(1.0 / 30, 400); }), 1);
    EXPECT_LT(darker, normal - 30);
    EXPECT_GT(brighter, normal + 30);
    // The offset reads how far the exposure lies from the target, in stops.
    EXPECT_NEAR(camera->exposureTargetOffset(), std::log2((400.0 / 30) / (100.0 / 60)), 1e-9);
    double biased = meanLevel(*frameAfter(*camera,
                                  [](auto& c) {
                                      c.setExposureMode(media::ExposureMode::continuousAutoExposure);
                                      c.setExposureTargetBias(-2);
                                  }),
        1);
    EXPECT_LT(biased, normal - 20);
    EXPECT_EQ(camera->exposureTargetOffset(), 0);
}

TEST(CaptureDeviceTest, ABiasOnALockedExposureActsOnThePicture)
{
    // The viewfinder's manual exposure locks the exposure, then moves the bias with the wheel.
    auto camera = smallCamera();
    double normal = meanLevel(*camera->nextVideoFrame(1.0), 1);
    auto lockedAt = [&](double bias) {
        return meanLevel(*frameAfter(*camera,
                             [bias](auto& c) {
                                 c.setExposureMode(media::ExposureMode::locked);
                                 c.setExposureTargetBias(bias);
                             }),
            1);
    };
    EXPECT_NEAR(lockedAt(0), normal, 2) << "locking alone keeps the picture";
    EXPECT_LT(lockedAt(-2), normal - 20);
    EXPECT_GT(lockedAt(1.5), normal + 20);
    EXPECT_NEAR(lockedAt(0), normal, 2) << "and back";
}

TEST(CaptureDeviceTest, SettersWithoutTheLockAreIgnoredAndValuesAreClamped)
{
    auto camera = smallCamera();
    camera->setExposureTargetBias(3);
    EXPECT_EQ(camera->exposureTargetBias(), 0);
    ASSERT_TRUE(camera->lockForConfiguration());
    EXPECT_TRUE(camera->lockForConfiguration().isError()) << "a second lock is refused";
    camera->setExposureTargetBias(100);
    camera->setVideoZoomFactor(1000);
    camera->setWhiteBalanceModeLocked({ 0.2, 9, 2 });
    camera->unlockForConfiguration();
    EXPECT_EQ(camera->exposureTargetBias(), camera->maxExposureTargetBias());
    EXPECT_EQ(camera->videoZoomFactor(), 16);
    EXPECT_EQ(camera->deviceWhiteBalanceGains(), (media::WhiteBalanceGains { 1, 4, 2 }));
}

TEST(CaptureDeviceTest, ZoomMagnifiesTheScene)
{
    // The green colour bar, counted along a row that crosses the bars: twice as wide at twice the zoom.
    auto greenWidth = [](const gfx::PixelBuffer& frame) {
        int count = 0;
        const std::uint8_t* row = frame.planeData(0) + int(frame.height() * 0.35) * frame.bytesPerRow(0);
        for (int x = 0; x < frame.width(); ++x)
            count += row[x * 4 + 1] > 200 && row[x * 4] < 60 && row[x * 4 + 2] < 60;
        return count;
    };
    auto camera = smallCamera();
    int wide = greenWidth(*camera->nextVideoFrame(1.0));
    int zoomed = greenWidth(*frameAfter(*camera, [](auto& c) { c.setVideoZoomFactor(2); }));
    EXPECT_GT(wide, 50);
    EXPECT_NEAR(zoomed, 2 * wide, 3);
}

TEST(CaptureDeviceTest, FocusAwayFromTheSceneBlurs)
{
    auto camera = smallCamera();
    double sharp = detail(*camera->nextVideoFrame(1.0));
    double blurred = detail(*frameAfter(*camera, [](auto& c) { c.setFocusModeLocked(0.0); }));
    EXPECT_LT(blurred, sharp * 0.5);
}

// The defocus blur against its plain definition: each colour byte the rounded-down mean of the clamped window along
// the row, then of those down the column; alpha kept. Radii below, about and beyond the picture's size.
TEST(CaptureDeviceTest, TheDefocusBlurIsTheBoxMeanOfRowsThenColumns)
{
    struct Blurring : media::CaptureDevice {
        using CaptureDevice::blur;
    };
    const int w = 37, h = 23;
    for (int radius : { 1, 4, 22, 60 }) {
        auto frame = gfx::PixelBuffer::create(w, h, gfx::PixelFormat::bgra32);
        ASSERT_TRUE(frame);
        std::uint32_t seed = 12345;
        std::vector<int> expected(std::size_t(w * h * 4)), across(expected.size());
        auto index = [](int x, int y, int c) { return std::size_t((y * w + x) * 4 + c); };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) {
                    seed = seed * 1664525 + 1013904223;
                    frame->planeData(0)[y * frame->bytesPerRow(0) + x * 4 + c] = std::uint8_t(seed >> 24);
                    expected[index(x, y, c)] = int(seed >> 24);
                }
        for (int pass = 0; pass < 2; ++pass) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int c = 0; c < 3; ++c) {
                        int sum = 0;
                        for (int k = -radius; k <= radius; ++k)
                            sum += pass == 0 ? expected[index(std::clamp(x + k, 0, w - 1), y, c)]
                                             : expected[index(x, std::clamp(y + k, 0, h - 1), c)];
                        across[index(x, y, c)] = sum / (2 * radius + 1);
                    }
            for (std::size_t i = 0; i < expected.size(); ++i)
                if (i % 4 != 3)
                    expected[i] = across[i];
        }
        Blurring::blur(*frame, radius);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                    wrong += frame->planeData(0)[y * frame->bytesPerRow(0) + x * 4 + c] != expected[index(x, y, c)];
        EXPECT_EQ(wrong, 0) << "radius " << radius;
    }
}

TEST(CaptureDeviceTest, WhiteBalanceGainsTintThePictureAndConvertBothWays)
{
    auto camera = smallCamera();
    auto neutral = camera->nextVideoFrame(1.0);
    auto warm = frameAfter(*camera, [](auto& c) {
        auto gains = c.deviceWhiteBalanceGains();
        gains.redGain *= 1.6;
        c.setWhiteBalanceModeLocked(gains);
    });
    EXPECT_GT(meanLevel(*warm, 2) - meanLevel(*warm, 0), meanLevel(*neutral, 2) - meanLevel(*neutral, 0) + 10);

    struct Case {
        double temperature, tint;
        const char* why;
    };
    const Case cases[]
        = { { 5000, 0, "the reference light" }, { 3200, 20, "tungsten, magenta" }, { 7500, -30, "shade, green" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto gains = camera->deviceWhiteBalanceGainsFor({ c.temperature, c.tint });
        EXPECT_GE(std::min({ gains.redGain, gains.greenGain, gains.blueGain }), 1.0 - 1e-12);
        auto back = camera->temperatureAndTintValues(gains);
        EXPECT_NEAR(back.temperature, c.temperature, 1e-6);
        EXPECT_NEAR(back.tint, c.tint, 1e-6);
    }
}

TEST(CaptureDeviceTest, ContinuousFocusReportsLensPositionChanges)
{
    auto camera
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69.4);
    int reports = 0;
    int token = camera->addObserver(media::DeviceKey::lensPosition, [&] { ++reports; });
    EXPECT_EQ(camera->observerCount(), 1);
    for (int i = 0; i < 8; ++i)
        (void)camera->nextVideoFrame(i / 30.0);
    EXPECT_EQ(reports, 5) << "from 1 to the sharp 0.5 a tenth a frame";
    EXPECT_DOUBLE_EQ(camera->lensPosition(), 0.5);
    camera->removeObserver(token);
    EXPECT_EQ(camera->observerCount(), 0);
}

TEST(CaptureDeviceDiscoveryTest, SyntheticCamerasStandInWithoutADevice)
{
    media::CameraSource source;
    source.syntheticOnly = true;
    source.telephoto = true;
    media::CaptureDeviceDiscovery::setCameraSource(source);
    auto wide = media::CaptureDeviceDiscovery::defaultDevice(
        media::DeviceType::builtInWideAngleCamera, media::MediaType::video, media::DevicePosition::back);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->position(), media::DevicePosition::back);
    EXPECT_EQ(wide,
        media::CaptureDeviceDiscovery::defaultDevice(
            media::DeviceType::builtInWideAngleCamera, media::MediaType::video, media::DevicePosition::back));
    EXPECT_TRUE(media::CaptureDeviceDiscovery::defaultDevice(
        media::DeviceType::builtInTelephotoCamera, media::MediaType::video, media::DevicePosition::back));
    EXPECT_FALSE(media::CaptureDeviceDiscovery::defaultDevice(
        media::DeviceType::builtInUltraWideCamera, media::MediaType::video, media::DevicePosition::back));
    media::CaptureDeviceDiscovery::setCameraSource(media::CameraSource::standard());
}

TEST(CaptureDeviceDiscoveryTest, EachStandInIsDrawnAtTheAngleOfTheProfilesCamera)
{
    struct Case {
        const char* profile;
        double wide, telephoto, ultraWide;
        const char* why;
    };
    const Case cases[] = {
        { "iPhone15,3", 70.47, 26.3, 106.7, "the wide camera's picture spans more than the cropped format it reports" },
        { "iPhone14,7", 69.4, 28, 106.7, "no telephoto: the stand-in's own angle" },
        { "iPhone8,1", 60, 28, 106, "only a wide camera" },
    };
    using media::DeviceType;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        pf::ScopedDeviceProfile device(c.profile);
        media::CameraSource source;
        source.syntheticOnly = true;
        source.telephoto = true;
        source.ultraWide = true;
        media::CaptureDeviceDiscovery::setCameraSource(source);
        for (auto [type, angle] : { std::pair { DeviceType::builtInWideAngleCamera, c.wide },
                 std::pair { DeviceType::builtInTelephotoCamera, c.telephoto },
                 std::pair { DeviceType::builtInUltraWideCamera, c.ultraWide } }) {
            auto camera = media::CaptureDeviceDiscovery::defaultDevice(
                type, media::MediaType::video, media::DevicePosition::back);
            ASSERT_TRUE(camera);
            EXPECT_DOUBLE_EQ(camera->activeFormat().videoFieldOfView, angle);
        }
    }
    media::CaptureDeviceDiscovery::setCameraSource(media::CameraSource::standard());
}

TEST(CaptureDeviceTest, AReusedFrameIsDrawnWhole)
{
    // Frames let go are drawn into again: what the disc and the tick left in one must not show in a later one.
    auto reused = smallCamera();
    for (double t : { 0.5, 1.7, 2.9 })
        (void)reused->nextVideoFrame(t);
    auto fresh = smallCamera();
    for (double t : { 4.1, 9.3 }) {
        auto a = reused->nextVideoFrame(t);
        auto b = fresh->nextVideoFrame(t);
        ASSERT_TRUE(a && b);
        int differing = 0;
        for (int y = 0; y < a->height(); ++y)
            differing += std::memcmp(a->planeData(0) + y * a->bytesPerRow(0), b->planeData(0) + y * b->bytesPerRow(0),
                             std::size_t(a->width()) * 4)
                != 0;
        EXPECT_EQ(differing, 0) << "rows differ at " << t << " s";
    }
}

TEST(StreamCameraTest, AVideoDeviceThatIsNotThereIsReportedMissing)
{
    // Device support is loaded when a device is first opened; once loaded, a node that is not there is missing,
    // not a kind of device the program cannot open.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto camera = media::StreamCamera::openV4l2("/dev/no-such-video-node", nullptr);
        ASSERT_TRUE(camera.isError());
        EXPECT_EQ(camera.error().code, pf::ErrorCode::notFound) << camera.error().message;
    }
}

namespace {

// The controls a step of a sequence has set, taken up again by any camera to draw the same picture.
void configure(media::CaptureDevice& camera, int step)
{
    EXPECT_TRUE(camera.lockForConfiguration());
    camera.setExposureModeCustom(step >= 6 ? 1.0 / 200 : 1.0 / 60, 100);
    camera.setVideoZoomFactor(step >= 12 && step < 26 ? 1.7 : 1);
    camera.setFocusModeLocked(step >= 18 && step < 30 ? 0.3 : 0.5);
    camera.setWhiteBalanceModeLocked(
        step >= 22 ? media::WhiteBalanceGains { 1.3, 1.0, 1.6 } : media::WhiteBalanceGains { 1.0, 1.0, 1.0 });
    camera.unlockForConfiguration();
}

int differingRows(const gfx::PixelBuffer& a, const gfx::PixelBuffer& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        differing += std::memcmp(a.planeData(0) + y * a.bytesPerRow(0), b.planeData(0) + y * b.bytesPerRow(0),
                         std::size_t(a.width()) * 4)
            != 0;
    return differing;
}

}

TEST(CaptureDeviceTest, FramesDrawnAgainInReusedBuffersMatchWholeOnes)
{
    // A camera whose frames come back to its pool draws again only where the disc and the tick moved; each frame must
    // still be the very picture a camera drawing it whole makes. The steps change exposure, zoom, focus (a blurred
    // stretch) and white balance, hold some frames a while (the pool hands out others), and jump in time once (the
    // marks far from where they were).
    auto camera = smallCamera();
    std::vector<std::shared_ptr<const gfx::PixelBuffer>> held;
    double t = 0.2;
    for (int step = 0; step < 36; ++step) {
        SCOPED_TRACE(step);
        configure(*camera, step);
        t += step == 9 ? 3.1 : step % 5 == 0 ? 0.5 : 1.0 / 30;
        auto frame = camera->nextVideoFrame(t);
        auto whole = smallCamera();
        configure(*whole, step);
        auto expected = whole->nextVideoFrame(t);
        ASSERT_TRUE(frame && expected);
        EXPECT_EQ(differingRows(*frame, *expected), 0);
        held.push_back(frame);
        if (held.size() > std::size_t(step % 3))
            held.erase(held.begin());
    }
}

namespace {

class BlurringCamera : public media::CaptureDevice {
public:
    using CaptureDevice::Area;
    using CaptureDevice::blur;
    using CaptureDevice::blurArea;
};

// The box blur by its definition: each channel averaged (rounded down) over the pixels up to the radius along the
// row, the picture's edge pixels standing for those beyond it, then likewise down the column.
std::vector<std::uint32_t> boxBlurred(const std::vector<std::uint32_t>& pixels, int w, int h, int radius)
{
    auto pass = [&](const std::vector<std::uint32_t>& in, bool alongRows) {
        std::vector<std::uint32_t> out(in.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint32_t result = in[std::size_t(y * w + x)] & 0xff000000u;
                for (int c = 0; c < 3; ++c) {
                    int sum = 0;
                    for (int k = -radius; k <= radius; ++k) {
                        int sx = alongRows ? std::clamp(x + k, 0, w - 1) : x;
                        int sy = alongRows ? y : std::clamp(y + k, 0, h - 1);
                        sum += int(in[std::size_t(sy * w + sx)] >> (8 * c) & 0xff);
                    }
                    result |= std::uint32_t(sum / (2 * radius + 1)) << (8 * c);
                }
                out[std::size_t(y * w + x)] = result;
            }
        return out;
    };
    return pass(pass(pixels, true), false);
}

}

TEST(CaptureDeviceTest, TheBlurOfAnAreaIsThatOfTheWholePictureThere)
{
    struct Case {
        int width, height, radius;
        BlurringCamera::Area area;
    };
    const Case cases[] = {
        { 37, 23, 1, { 0, 0, 37, 23 } }, { 37, 23, 4, { 5, 3, 20, 11 } },
        { 37, 23, 9, { 0, 15, 37, 23 } }, // Along the bottom edge.
        { 16, 40, 30, { 2, 0, 14, 40 } }, // A radius beyond the picture.
        { 40, 16, 2, { 38, 14, 40, 16 } }, // A corner.
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " radius " << c.radius);
        auto frame = gfx::PixelBuffer::create(c.width, c.height, gfx::PixelFormat::bgra32);
        std::vector<std::uint32_t> picture(std::size_t(c.width) * std::size_t(c.height));
        std::uint32_t seed = 7;
        for (auto& pixel : picture) {
            seed = seed * 1664525u + 1013904223u;
            pixel = seed >> 8 | 0xff000000u;
        }
        auto expected = boxBlurred(picture, c.width, c.height, c.radius);
        auto row
            = [&](int y) { return reinterpret_cast<std::uint32_t*>(frame->planeData(0) + y * frame->bytesPerRow(0)); };

        // The whole picture, in place.
        for (int y = 0; y < c.height; ++y)
            std::memcpy(row(y), &picture[std::size_t(y * c.width)], std::size_t(c.width) * 4);
        BlurringCamera::blur(*frame, c.radius);
        for (int y = 0; y < c.height; ++y)
            EXPECT_EQ(std::memcmp(row(y), &expected[std::size_t(y * c.width)], std::size_t(c.width) * 4), 0) << y;

        // An area read from the picture held elsewhere, over a frame of black: the area as in the whole blur, the rest
        // untouched.
        for (int y = 0; y < c.height; ++y)
            std::fill(row(y), row(y) + c.width, 0xff000000u);
        BlurringCamera::blurArea(picture.data(), c.width, { 0, 0, c.width, c.height }, *frame, c.area, c.radius);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                bool inside = x >= c.area.left && x < c.area.right && y >= c.area.top && y < c.area.bottom;
                ASSERT_EQ(row(y)[x], inside ? expected[std::size_t(y * c.width + x)] : 0xff000000u) << x << "," << y;
            }
    }
}

// The first frame of a session's run is shown only until the next is made, so a defocused camera may blur it
// roughly; the frames after it are the very pictures a camera drawing each in full makes. Roughly: within half a
// level on average and 32 (an eighth of the range) at most of the full blur's colours, as the means of small blocks,
// blurred and enlarged linearly, soften a hard edge a little where the box cuts off; never the sharp picture. Lens
// positions for a blur of 21 and 9 pixels (blocks of 4), 5 (blocks of 2), 2 (too little to blur roughly) and none.
TEST(CaptureDeviceTest, TheFirstFrameOfARunIsBlurredRoughlyAndTheFramesAfterItInFull)
{
    for (double lens : { 0.0, 0.3, 0.38, 0.46, 0.5 }) {
        SCOPED_TRACE(lens);
        auto camera = smallCamera();
        auto exact = smallCamera();
        for (auto* each : { &camera, &exact }) {
            ASSERT_TRUE((*each)->lockForConfiguration());
            (*each)->setFocusModeLocked(lens);
            (*each)->unlockForConfiguration();
        }
        auto first = camera->nextVideoFrame(1.0, media::FrameUse::firstOfRun);
        auto full = exact->nextVideoFrame(1.0);
        ASSERT_TRUE(first && full);
        double total = 0;
        int largest = 0;
        for (int y = 0; y < full->height(); ++y)
            for (int x = 0; x < full->width(); ++x)
                for (int c = 0; c < 3; ++c) {
                    int difference = std::abs(int(first->planeData(0)[y * first->bytesPerRow(0) + x * 4 + c])
                        - int(full->planeData(0)[y * full->bytesPerRow(0) + x * 4 + c]));
                    total += difference;
                    largest = std::max(largest, difference);
                }
        double mean = total / (double(full->width()) * full->height() * 3);
        EXPECT_LE(mean, 0.5);
        EXPECT_LE(largest, 32);
        if (lens == 0.5)
            EXPECT_EQ(differingRows(*first, *full), 0); // Sharp: nothing to blur, the picture itself.
        else
            EXPECT_LT(detail(*first), detail(*smallCamera()->nextVideoFrame(1.0)) * 0.5);
        // The next frames, in the first one's buffer and in others, are the full pictures.
        first.reset();
        for (double t : { 1.0, 1.0 + 1.0 / 30 }) {
            auto next = camera->nextVideoFrame(t);
            auto expected = exact->nextVideoFrame(t);
            ASSERT_TRUE(next && expected);
            EXPECT_EQ(differingRows(*next, *expected), 0) << "at " << t << " s";
        }
    }
}
