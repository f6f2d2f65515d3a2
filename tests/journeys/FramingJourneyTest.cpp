#include "tests/journeys/JourneyFixture.h"
#include "tests/journeys/ShownAngles.h"

#include "app/capture/CameraDeviceType.h"
#include "app/capture/CaptureManager.h"
#include "app/capture/FilterManagerCustom.h"
#include "app/capture/MetalCamera.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/shell/DeviceCameraAngles.h"
#include "app/shell/Model.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "platform/core/KeyedArchive.h"
#include "platform/core/PropertyList.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/CropFilter.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/TransformFilter.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/SyntheticCamera.h"
#include "platform/ui/Application.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace test {
namespace {

/// A recording format and a lens, as a shared set-up file names them.
struct Framing {
    const char* what;
    /// A camera of the shipped reference list by its id, or none for a camera of the user's own sizes.
    const char* camera;
    double hSize, vSize;
    const char* lensSeries;
    double squeeze;
    double focal;
    bool customFocal { false };

    double expectedHorizontal() const { return pinholeAngle(hSize * squeeze, focal); }
    double expectedVertical() const { return pinholeAngle(vSize, focal); }
};

std::string focalText(double focal)
{
    return fmt::format("{}", focal);
}

/// The set-up file a colleague would send for the framing.
std::filesystem::path writeSetupFile(const std::filesystem::path& folder, const Framing& framing, int number)
{
    pf::PropertyList::Dictionary camera;
    if (framing.camera) {
        camera.emplace("uuid", std::string(framing.camera));
    } else {
        camera.emplace("uuid", fmt::format("5ad0c0de-0000-4000-8000-{:012}", number));
        camera.emplace("horozontalSize", framing.hSize);
        camera.emplace("verticalSize", framing.vSize);
        camera.emplace("sensorName", std::string("Own Format"));
        camera.emplace("aspectRatio", fmt::format("{:.2f}:1", framing.hSize / framing.vSize));
    }
    pf::PropertyList::Dictionary lenses {
        { "seriesName", std::string(framing.lensSeries) },
        { "selected", focalText(framing.focal) },
        { "custom", framing.customFocal ? focalText(framing.focal) : std::string() },
    };
    pf::PropertyList::Dictionary root { { "currentCamera", std::move(camera) }, { "lensBag", std::move(lenses) } };
    auto bytes = pf::archiveRootObject(pf::PropertyList(std::move(root)));
    EXPECT_FALSE(bytes.isError());
    auto path = folder / fmt::format("Framing {}.OrvaneData", number);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.value().data()), std::streamsize(bytes.value().size()));
    return path;
}

// Formats narrower than the camera's 4:3 picture, about as wide, and wider; spherical and anamorphic; 18 to 100 mm.
const Framing framings[] = {
    { "6x7 film, 100 mm", "1e07a962-74d1-5686-92cf-ab9773b995d9", 69.5, 56.0, "Spherical Primes", 1, 100 },
    { "6x6 film, 80 mm", "b81e146d-7bdb-5403-9fde-5ccd433dd66f", 56.0, 56.0, "Spherical Primes", 1, 80, true },
    { "6x6 film, 50 mm: taller than the camera sees", "b81e146d-7bdb-5403-9fde-5ccd433dd66f", 56.0, 56.0,
        "Spherical Primes", 1, 50 },
    { "a 5:4 format of the user's own, 35 mm", nullptr, 30.0, 24.0, "Spherical Primes", 1, 35 },
    { "6:5 with a spherical lens, 50 mm", "78cab867-3a92-548d-a67b-586757002d66", 21.27, 17.82, "Spherical Primes", 1,
        50 },
    { "4:3, 32 mm", "8eb6d783-83fc-536a-aa94-c5b838639a1e", 23.76, 17.82, "Spherical Primes", 1, 32 },
    { "16:9, 24 mm", "0efb21a1-5e0d-5a6f-b2bd-843def8981ef", 26.4, 14.85, "Spherical Primes", 1, 24 },
    { "2.39, 100 mm", "594100b6-e851-5535-84f1-316d4b6d8745", 36.7, 15.31, "Spherical Primes", 1, 100 },
    { "open gate 1.46, 18 mm", "c3736493-fdbc-4e98-81d6-82b4146b9eba", 27.99, 19.22, "Spherical Primes", 1, 18 },
    { "4:3 with a 2x anamorphic lens, 50 mm", "0cf53816-7a48-55d3-bb79-ca05e4c5aa58", 23.76, 17.82,
        "Anamorphic Primes 2x", 2, 50 },
    { "6:5 with a 2x anamorphic lens, 100 mm", "78cab867-3a92-548d-a67b-586757002d66", 21.27, 17.82,
        "Anamorphic Primes 2x", 2, 100 },
    { "1:1 with a 2x anamorphic lens, 25 mm", "ee291d75-3ae9-5b1c-96cc-1d75e4bea96f", 23.76, 23.76,
        "Anamorphic Primes 2x", 2, 25 },
};

class FramingJourney : public JourneyFixture {
protected:
    explicit FramingJourney(const char* model = "desktop")
        : JourneyFixture(model)
    {
    }
    void SetUp() override { grantAccess(); }

    /// The kind of the camera the viewfinder's picture comes from.
    std::optional<media::DeviceType> cameraInUse() const
    {
        auto camera = viewfinder() ? viewfinder()->captureManager()->videoCamera() : nullptr;
        auto device = camera ? camera->videoCaptureDevice() : nullptr;
        return device ? std::optional(device->deviceType()) : std::nullopt;
    }

    /// Whether the framing the viewfinder was last given is the one its pictures are drawn in: the camera that suits
    /// the lens is the one delivering (no switch under way) and the chain draws at the scale the set-up asks of it.
    bool framingInForce() const
    {
        auto finder = viewfinder();
        auto model = shell::Model::sharedInstance();
        auto filters = finder ? finder->captureManager()->filterManager() : nullptr;
        if (!finder || !model || !filters || !finder->overlayView()->isUserInteractionEnabled())
            return false;
        auto wanted = model->bestDeviceCameraForCurrentLens();
        if (model->deviceType().iphoneCameraType() != wanted || cameraInUse() != orv::deviceTypeFor(wanted))
            return false;
        double scale = filters->forceRegularScaleForVirtualWideAngle() ? 1.0 : model->pictureScale();
        // The crop to the format's shape, too: a picture drawn before the new format's crop is in force spans the
        // old format's height.
        return std::abs(filters->scaleFilter()->scaleX() - scale) < 1e-9
            && filters->cropFilter()->region() == filters->regionToCrop();
    }

    /// The viewfinder's picture once the framing it was given is in force, the camera has drawn a few more in it and
    /// its focus makes the scene's marks out (a camera just switched to starts out of focus). The picture last shown
    /// when that never comes.
    std::shared_ptr<const gfx::PixelBuffer> shownPicture()
    {
        auto finder = viewfinder();
        auto preview = finder ? finder->previewView() : nullptr;
        if (!preview)
            return nullptr;
        // Counted from the moment the framing is in force: pictures drawn before it (a camera switch under way, the
        // chain not yet at the new scale) do not count, however many come.
        std::optional<int> seen;
        std::shared_ptr<const gfx::PixelBuffer> picture;
        waitFor([&] {
            if (!framingInForce()) {
                seen.reset();
                return false;
            }
            // The count before the picture: the picture taken is at least that new. Counted after it, pictures set
            // while it is rendered would pass for it.
            int count = preview->imageCount();
            if (!seen)
                seen = count;
            picture = preview->renderedFrame();
            return count >= *seen + 3 && picture && measureShownAngles(*picture);
        });
        return picture;
    }

    /// Opens the set-up file as the desktop hands one to the running program.
    void open(const std::filesystem::path& file)
    {
        EXPECT_TRUE(ui::Application::shared().handleOpenURL("file://" + file.string()));
        advance(1);
    }

    void expectFramed(const Framing& framing)
    {
        auto picture = shownPicture();
        ASSERT_TRUE(picture) << "the viewfinder shows a picture";
        std::string why;
        auto shown = measureShownAngles(*picture, &why);
        if (!shown)
            screenshot(fmt::format("framing-unmeasured-{}", ++m_unmeasured));
        ASSERT_TRUE(shown) << why << " (the screen is in the journeys' folder)";
        double h = framing.expectedHorizontal(), v = framing.expectedVertical();
        EXPECT_NEAR(shown->horizontal, h, std::max(0.01 * h, 0.3)) << "across";
        EXPECT_NEAR(shown->vertical, v, std::max(0.01 * v, 0.3)) << "down";
    }

private:
    int m_unmeasured { 0 };
};

TEST(ShownAnglesTest, TheStandInCamerasOwnPictureMeasuresAtItsAngle)
{
    for (double angle : { 28.0, 60.0, 69.4, 106.7 }) {
        SCOPED_TRACE(angle);
        auto camera = media::SyntheticCamera::create(
            media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, angle);
        ASSERT_FALSE(camera->lockForConfiguration().isError());
        camera->setFocusModeLocked(0.5); // Sharp at the bars.
        camera->unlockForConfiguration();
        auto frame = camera->nextVideoFrame(1);
        ASSERT_TRUE(frame);
        std::string why;
        auto shown = measureShownAngles(*frame, &why);
        ASSERT_TRUE(shown) << why;
        double half = std::tan(angle * std::numbers::pi / 360);
        double vertical = 2 * std::atan(half * frame->height() / frame->width()) * 180 / std::numbers::pi;
        EXPECT_NEAR(shown->horizontal, angle, 0.05);
        EXPECT_NEAR(shown->vertical, vertical, 0.05);
    }
}

TEST(ShownAnglesTest, TheMovingDiscSpoilsNoMeasureWhereverItSwings)
{
    // The disc swings over the ground, across the columns measured down, in about nine seconds. The picture as the
    // preview shows a wide lens's: the camera's whole picture drawn smaller than the format, in a rim, and enlarged.
    const double angle = 69.4, scale = 0.89;
    auto camera
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, angle);
    ASSERT_FALSE(camera->lockForConfiguration().isError());
    camera->setFocusModeLocked(0.5); // Sharp at the bars.
    camera->unlockForConfiguration();
    auto drawn = img::TransformFilter::create();
    drawn->setScale(scale, scale);
    const double half = std::tan(angle * std::numbers::pi / 360) / scale;
    for (double seconds = 0; seconds < 9; seconds += 0.1) {
        SCOPED_TRACE(fmt::format("at {} s", seconds));
        auto frame = camera->nextVideoFrame(seconds);
        ASSERT_TRUE(frame);
        auto shown = img::Context().render(
            orv::shownAt(drawn->outputImage(img::Image::fromPixelBuffer(frame, img::Alpha::opaque)),
                frame->width() * 5 / 4, frame->height() * 5 / 4, gfx::Color::rgba(0.2, 0.2, 0.2)));
        ASSERT_FALSE(shown.isError());
        std::string why;
        auto angles = measureShownAngles(*shown.value(), &why);
        ASSERT_TRUE(angles) << why;
        double vertical = 2 * std::atan(half * frame->height() / frame->width()) * 180 / std::numbers::pi;
        EXPECT_NEAR(angles->horizontal, 2 * std::atan(half) * 180 / std::numbers::pi, 0.3);
        EXPECT_NEAR(angles->vertical, vertical, 0.3);
    }
}

TEST_F(FramingJourney, ThePictureSpansTheFormatsOwnAngleOfView)
{
    launch();
    ASSERT_TRUE(waitForLivePicture());
    int number = 0;
    for (const auto& framing : framings) {
        SCOPED_TRACE(framing.what);
        open(writeSetupFile(home(), framing, ++number));
        expectFramed(framing);
        screenshot(fmt::format("framing-{}", number));
    }
}

TEST_F(FramingJourney, ALaunchThatOpensASetUpFileShowsItsFramingFromItsFirstPictures)
{
    const auto& framing = framings[0]; // 6x7 film: another camera, format and lens than a new home's.
    auto file = writeSetupFile(home(), framing, 1);
    launch(file.string());
    auto preview = viewfinder() ? viewfinder()->previewView() : nullptr;
    ASSERT_TRUE(preview);
    // The first pictures, as soon as the camera's focus makes the scene's marks out.
    ASSERT_TRUE(waitFor([&] {
        auto picture = preview->renderedFrame();
        return picture && measureShownAngles(*picture);
    }));
    EXPECT_LE(preview->imageCount(), 10) << "the first pictures";
    for (const char* when : { "the first pictures", "a moment later" }) {
        SCOPED_TRACE(when);
        auto picture = preview->renderedFrame();
        ASSERT_TRUE(picture);
        std::string why;
        auto shown = measureShownAngles(*picture, &why);
        ASSERT_TRUE(shown) << why;
        EXPECT_NEAR(shown->horizontal, framing.expectedHorizontal(), 0.3);
        EXPECT_NEAR(shown->vertical, framing.expectedVertical(), 0.3);
        EXPECT_NEAR(double(picture->width()) / picture->height(), framing.hSize / framing.vSize, 0.01)
            << "the picture has the format's shape";
        advance(1.5);
    }
    EXPECT_TRUE(findViewContainingText("6x7")) << "the bars name the format";
}

TEST_F(FramingJourney, ATapFocusesWhereThePictureShowsInAFormatNarrowerThanTheCamera)
{
    launch();
    ASSERT_TRUE(waitForLivePicture());
    open(writeSetupFile(home(), framings[0], 1));
    auto picture = shownPicture();
    ASSERT_TRUE(picture);
    std::string why;
    auto shown = mapShownScene(*picture, &why);
    ASSERT_TRUE(shown) << why;
    auto preview = viewfinder()->previewView();
    auto frame = preview->convertRectTo(preview->bounds(), nullptr);
    auto camera = viewfinder()->captureManager()->videoCamera();
    auto device = camera ? camera->videoCaptureDevice() : nullptr;
    ASSERT_TRUE(device);
    // The wide camera sees the scene from -1 to 1 across, and as far down as its picture's height reaches.
    double reach = std::tan(device->activeFormat().videoFieldOfView * std::numbers::pi / 360) / sceneTangent(1);
    double across
        = double(device->activeFormat().videoDimensions.height) / device->activeFormat().videoDimensions.width;
    for (auto [fx, fy] : { std::pair { 0.5, 0.5 }, std::pair { 0.3, 0.3 }, std::pair { 0.7, 0.65 } }) {
        SCOPED_TRACE(fmt::format("a tap at {} across and {} down the picture", fx, fy));
        tap(gfx::Point { frame.minX() + fx * frame.width(), frame.minY() + fy * frame.height() });
        advance(0.5);
        // Where that point of the picture lies in the scene, and so in the camera's own picture.
        double sceneX = shown->sceneX(fx * picture->width()), sceneY = shown->sceneY(fy * picture->height());
        auto point = device->focusPointOfInterest();
        EXPECT_NEAR(point[0], (sceneX / reach + 1) / 2, 0.005);
        EXPECT_NEAR(point[1], (sceneY / (reach * across) + 1) / 2, 0.005);
    }
}

/// A phone with three back cameras, whose wide one reports the angle of a cropped format.
class PhoneFramingJourney : public FramingJourney {
protected:
    PhoneFramingJourney()
        : FramingJourney("iPhone15,3")
    {
    }
};

TEST_F(PhoneFramingJourney, EachOfThePhonesCamerasFramesAsExactly)
{
    using media::DeviceType;
    struct Case {
        const Framing& framing;
        DeviceType camera;
    };
    const Case cases[] = {
        { framings[8], DeviceType::builtInUltraWideCamera }, // open gate, 18 mm
        { framings[0], DeviceType::builtInWideAngleCamera }, // 6x7, 100 mm
        { framings[9], DeviceType::builtInWideAngleCamera }, // 4:3 anamorphic, 50 mm
        { framings[7], DeviceType::builtInTelephotoCamera }, // 2.39, 100 mm
        { framings[11], DeviceType::builtInUltraWideCamera }, // 1:1 anamorphic, 25 mm
    };
    launch();
    ASSERT_TRUE(waitForLivePicture());
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.framing.what);
        open(writeSetupFile(home(), c.framing, ++number));
        EXPECT_TRUE(waitFor([&] { return cameraInUse() == c.camera; })) << "the camera that suits the lens";
        expectFramed(c.framing);
    }
}

}
}
