#include "tests/journeys/JourneyFixture.h"

#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/VideoOverlaysView.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "tests/support/media/FakeV4l2Node.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace test {
namespace {

// A capture card giving 3840 by 2160 YUYV pictures, as a 4K camera does: the left half one colour, the right half
// another (video range, well inside what RGB shows).
class FourKCard final : public media::CaptureDevice {
public:
    static constexpr std::uint8_t left[3] = { 102, 103, 190 }; // Y, Cb, Cr: a brick red.
    static constexpr std::uint8_t right[3] = { 88, 181, 107 }; // A cornflower blue.

    FourKCard(std::string id, std::string name)
        : CaptureDevice(std::move(id), std::move(name), media::DeviceType::builtInWideAngleCamera,
            media::DevicePosition::back,
            { media::DeviceFormat { { 3840, 2160 }, 0, { { 1, 30 } }, { { 3840, 2160 } }, 1 } })
    {
    }

protected:
    std::shared_ptr<const gfx::PixelBuffer> renderFrame(double, int width, int height, const PictureState&) override
    {
        if (m_frame)
            return m_frame;
        auto frame = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::yuv422Packed);
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = frame->planeData(0) + std::ptrdiff_t(y) * frame->bytesPerRow(0);
            for (int pair = 0; pair < width / 2; ++pair) {
                const std::uint8_t* yuv = pair * 2 < width / 2 ? left : right;
                row[pair * 4] = row[pair * 4 + 2] = yuv[0];
                row[pair * 4 + 1] = yuv[1];
                row[pair * 4 + 3] = yuv[2];
            }
        }
        m_frame = frame;
        return m_frame;
    }

private:
    std::shared_ptr<const gfx::PixelBuffer> m_frame;
};

class FourKCameraJourney : public JourneyFixture {
protected:
    FourKCameraJourney()
    {
        devices.plug("video0", "4K Capture Card");
        auto source = devices.source();
        source.openCamera = [](const media::VideoNode& node) -> pf::Result<std::shared_ptr<media::CaptureDevice>> {
            return std::shared_ptr<media::CaptureDevice>(std::make_shared<FourKCard>("v4l2:" + node.path, node.name));
        };
        media::CaptureDeviceDiscovery::setCameraSource(source);
    }
    ~FourKCameraJourney() override { media::CaptureDeviceDiscovery::setCameraSource(media::CameraSource::standard()); }

    FakeVideoDevices devices { home() / "dev" };
};

TEST_F(FourKCameraJourney, AFourKCamerasPictureFillsThePreviewInItsOwnColours)
{
    // Reduced to the preview's size, the 4K picture is sampled in its own luma and chroma and only what is shown is
    // converted: each half shows the colour the card sends, the edge between them where it lies.
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    auto picture = viewfinder()->overlayView()->videoOverlaysView();
    auto area = picture->convertRectTo(picture->bounds(), nullptr);
    auto shot = screenshot("four-k-camera");
    const double scale = host().profile().scale;
    // BT.601, video range.
    auto expected = [](const std::uint8_t* yuv) {
        const double y = 1.164 * (yuv[0] - 16), u = yuv[1] - 128, v = yuv[2] - 128;
        auto byte = [](double value) { return int(std::lround(std::clamp(value, 0.0, 255.0))); };
        return std::array<int, 3> { byte(y + 1.596 * v), byte(y - 0.392 * u - 0.813 * v), byte(y + 2.017 * u) };
    };
    auto shown = [&](double across, double down) {
        auto colour = shot.pixelColor(
            int((area.minX() + area.width() * across) * scale), int((area.minY() + area.height() * down) * scale));
        return std::array<int, 3> { int(std::lround(colour.red() * 255)), int(std::lround(colour.green() * 255)),
            int(std::lround(colour.blue() * 255)) };
    };
    for (double down : { 0.35, 0.65 })
        for (auto [across, yuv] : { std::pair { 0.3, FourKCard::left }, std::pair { 0.7, FourKCard::right } }) {
            auto want = expected(yuv), got = shown(across, down);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(got[std::size_t(c)], want[std::size_t(c)], 3)
                    << "channel " << c << " at " << across << ", " << down;
        }
    // The edge between the halves lies at the picture's middle, whatever part of it the preview shows.
    auto nearMiddleLeft = shown(0.49, 0.5), nearMiddleRight = shown(0.51, 0.5);
    EXPECT_GT(nearMiddleLeft[0], nearMiddleLeft[2]) << "red left of the middle";
    EXPECT_GT(nearMiddleRight[2], nearMiddleRight[0]) << "blue right of it";
}

}
}
