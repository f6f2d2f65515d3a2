/*
 * Tests the base filter manager and the viewfinder's custom one without a camera: crop, scale,
 * look, overlays and stills. Tests change the shared settings and then make the call that picks
 * the change up. The crop region and the overlay rules are worked out when asked for, the scale
 * needs an update, and a new look needs a rebuild of the chain. A still needs the chain built
 * first, then prepareStill(), then the photo itself.
 */
#include "app/cameradata/BuiltInLooks.h"
#include "app/capture/FilterManagerCustom.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/ColorLookupFilter.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/CropFilter.h"
#include "platform/imaging/TransformFilter.h"
#include "tests/app/capture/CaptureTestSupport.h"

#include <gtest/gtest.h>

namespace {

class FilterManagerTest : public ::testing::Test {
protected:
    // The environment points into the fixture's `settings`, so a test can go on changing values
    // after the manager is made.
    std::shared_ptr<orv::FilterManagerCustom> make()
    {
        return orv::FilterManagerCustom::create({}, settings.environment());
    }
    test::TempHome home;
    test::ManualRunLoop loop;
    test::Settings settings;
};

// Has the camera's 4:3 shape and three clearly different channels (blue 30, green 90, red 220), so
// a look that removes colour is easy to detect.
img::Image colourFrame()
{
    auto frame = gfx::PixelBuffer::create(40, 30, gfx::PixelFormat::bgra32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* p = frame->planeData(0) + y * frame->bytesPerRow(0) + x * 4;
            p[0] = 30;
            p[1] = 90;
            p[2] = 220;
            p[3] = 255;
        }
    return img::Image::fromPixelBuffer(frame);
}

// An opaque picture of one colour.
gfx::Image plain(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = red;
        rgba[i + 1] = green;
        rgba[i + 2] = blue;
        rgba[i + 3] = 255;
    }
    return gfx::Image::fromRGBA(rgba.data(), width, height, width * 4);
}

// Bytes come back in BGRA order, and the image is rendered anew for each call.
std::array<int, 4> pixelAt(const img::Image& image, int x, int y)
{
    auto buffer = img::Context().render(image).value();
    const std::uint8_t* p = buffer->planeData(0) + y * buffer->bytesPerRow(0) + x * 4;
    return { p[0], p[1], p[2], p[3] };
}

}

TEST_F(FilterManagerTest, CropRegionCentresTheFormatInTheCameraPicture)
{
    struct Case {
        std::optional<double> aspect;
        gfx::Rect expected;
        const char* why;
    };
    // Regions are fractions of a 4:3 camera picture. A wider format keeps the full width: 16:9
    // gives a height of 1.3333 / 1.7778 = 0.75 and an origin of (1 - 0.75) / 2 = 0.125. A narrower
    // one keeps the full height: 1.25 gives a width of 1.25 / 1.3333 = 0.9375. Within 0.03 of the
    // camera's shape nothing is cut.
    const Case cases[] = {
        { 16.0 / 9, { 0, 0.125, 1, 0.75 }, "16:9 is wider than the camera" },
        { 1.0, { 0.125, 0, 0.75, 1 }, "square is narrower" },
        { 2.39, { 0, 0.22106, 1, 0.55788 }, "scope" },
        { 1.25, { 0.03125, 0, 0.9375, 1 }, "a little narrower" },
        { 1.31, { 0, 0, 1, 1 }, "within 0.03 below the camera's 1.33" },
        { 1.35, { 0, 0, 1, 1 }, "within 0.03 above" },
        { 1.40, { 0, 0.02381, 1, 0.95238 }, "just beyond the tolerance" },
        { 0.5, { 0.3125, 0, 0.375, 1 }, "a tall format" },
        { std::nullopt, { 0, 0, 1, 1 }, "no set-up loaded yet" },
    };
    auto manager = make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        settings.aspect = c.aspect;
        auto r = manager->regionToCrop();
        // The table is rounded to five decimals, hence the tolerance of half a unit in the last
        // one.
        EXPECT_NEAR(r.origin.x, c.expected.origin.x, 5e-6);
        EXPECT_NEAR(r.origin.y, c.expected.origin.y, 5e-6);
        EXPECT_NEAR(r.size.width, c.expected.size.width, 5e-6);
        EXPECT_NEAR(r.size.height, c.expected.size.height, 5e-6);
    }
}

TEST_F(FilterManagerTest, ScaleFollowsTheLensUnlessTheVirtualWideAngleForcesOne)
{
    settings.lensScale = 1.7;
    settings.aspect = 2.39;
    auto manager = make();
    EXPECT_FALSE(manager->currentFilterChain()) << "empty until built";
    manager->setUpIntialFilters();
    EXPECT_DOUBLE_EQ(manager->scaleFilter()->scaleX(), 1.7);
    EXPECT_NEAR(manager->cropFilter()->region().size.height, 0.55788, 5e-6);
    // Takes effect on the scale filter at once, with no rebuild or update call.
    manager->setForceRegularScaleForVirtualWideAngle(true);
    EXPECT_DOUBLE_EQ(manager->scaleFilter()->scaleX(), 1);
    EXPECT_NEAR(manager->cropFilter()->region().size.height, 0.55788, 5e-6) << "the crop still applies";
    // A scale set directly still gets through while the regular scale is forced.
    manager->updateFilterScaleDirectly(1.2);
    EXPECT_DOUBLE_EQ(manager->scaleFilter()->scaleY(), 1.2);
}

TEST_F(FilterManagerTest, AFormatNarrowerThanTheCameraIsDrawnSmallerSoItsHeightIsShownToo)
{
    struct Case {
        double aspect, lensScale, expected;
        const char* why;
    };
    // The crop keeps the camera picture's whole height and (aspect / 1.333) of its width, which must still span the
    // format's width: the lens scale shrinks by that share.
    const Case cases[] = {
        { 16.0 / 9, 1.7, 1.7, "wider: the lens scale itself" },
        { 4.0 / 3, 1.7, 1.7, "the camera's own shape" },
        { 1.31, 1.7, 1.7, "within the tolerance of the camera's shape the whole picture" },
        { 1.0, 2, 1.5, "square" },
        { 1.2411, 2, 2 * 0.930825, "6x7 film" },
        { 1.0, 1.2, 0.9, "shrunk below 1: a rim above and below" },
    };
    auto manager = make();
    // A base manager is needed for the rim check, because the custom one does not add an overlay
    // for a small scale. It needs no chain, since the rule reads only the settings.
    auto base = orv::FilterManager::create({}, settings.environment());
    manager->setUpIntialFilters();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        settings.aspect = c.aspect;
        settings.lensScale = c.lensScale;
        manager->updateFilterScale();
        EXPECT_NEAR(manager->scaleFilter()->scaleX(), c.expected, 1e-6);
        EXPECT_NEAR(manager->scaleFilter()->scaleY(), c.expected, 1e-6);
        // The share for narrow formats applies to this value as well: for the square, half of 2
        // gives 1 * 0.75 = 0.75.
        manager->updateFilterScaleDirectly(c.lensScale / 2);
        EXPECT_NEAR(manager->scaleFilter()->scaleX(), c.expected / 2, 1e-6) << "an animated step likewise";
        // What counts is the scale after shrinking: the square at lens scale 1.2 ends at 0.9 and
        // needs the overlay, although the lens scale itself is above 1.
        EXPECT_EQ(base->shouldAddOverlay(), c.expected < 1) << "the rim is drawn over";
    }
    settings.aspect = 1.0;
    settings.lensScale = 2;
    manager->setForceRegularScaleForVirtualWideAngle(true);
    EXPECT_DOUBLE_EQ(manager->scaleFilter()->scaleX(), 1) << "the virtual wide angle shows the camera's own picture";
}

TEST_F(FilterManagerTest, LookAppliesAfterARebuildAndItsIntensityAtOnce)
{
    // The camera's own shape means no crop, so (20, 15) stays the middle of the 40 by 30 frame.
    settings.aspect = 4.0 / 3;
    auto manager = make();
    manager->setUpIntialFilters();
    EXPECT_FALSE(manager->useLookUpFilter()) << "no look chosen";
    auto plain = pixelAt(manager->currentFilterChain()(colourFrame()), 20, 15);
    EXPECT_NE(plain[0], plain[2]);

    settings.look = orv::builtInLookImage("GreatWhite");
    // Fetching the chain again is not enough; it keeps the old look until setUpIntialFilters()
    // runs.
    auto before = pixelAt(manager->currentFilterChain()(colourFrame()), 20, 15);
    EXPECT_EQ(before, plain) << "a new look waits for the next rebuild";
    manager->setUpIntialFilters();
    // The chain is fetched once and used before and after the change of mix, which shows that the
    // new intensity reaches a chain already handed out.
    auto chain = manager->currentFilterChain();
    auto grey = pixelAt(chain(colourFrame()), 20, 15);
    EXPECT_NEAR(grey[0], grey[2], 2) << "black and white";
    manager->updateFilterMix(0);
    auto unaltered = pixelAt(chain(colourFrame()), 20, 15);
    EXPECT_NEAR(unaltered[2], plain[2], 1) << "intensity 0 gives the picture back, without a rebuild";

    settings.look = gfx::Image::blank(8, 8);
    EXPECT_FALSE(manager->useLookUpFilter()) << "an image that is no lookup image counts as no look";
}

TEST_F(FilterManagerTest, OverlayRulesOfTheBaseAndTheViewfinder)
{
    auto base = orv::FilterManager::create({}, settings.environment());
    auto custom = make();
    struct Case {
        bool silhouette, markings, wider;
        double scale;
        bool baseExpected, customExpected;
        const char* why;
    };
    // The first three rows treat both managers alike; the last two part them. Only the base looks
    // at a lens scale below 1, and only the viewfinder's manager at the wider-than-widest setting.
    const Case cases[] = {
        { false, false, false, 1, false, false, "nothing shown, lens within the camera" },
        { true, false, false, 1, true, true, "stand-ins shown" },
        { false, true, false, 1, true, true, "frame lines drawn" },
        { false, false, false, 0.8, true, false, "base: a lens scale below 1" },
        { false, false, true, 1, false, true, "viewfinder: wider than the widest" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Both managers share these settings, so each case sets all four and inherits nothing from
        // the row before.
        settings.showSilhouette = c.silhouette;
        settings.frameMarkings = c.markings;
        settings.widerThanWidest = c.wider;
        settings.lensScale = c.scale;
        EXPECT_EQ(base->shouldAddOverlay(), c.baseExpected);
        EXPECT_EQ(base->needsImageProcessing(), c.baseExpected);
        EXPECT_EQ(custom->shouldAddOverlay(), c.customExpected);
        EXPECT_EQ(custom->needsImageProcessing(), c.customExpected);
    }
}

TEST_F(FilterManagerTest, StillsAreSizedByTheBaseAndFittedByTheViewfinder)
{
    settings.aspect = 16.0 / 9;
    // The temporary vector lives until the end of this statement, which covers the whole fromRGBA
    // call.
    auto photo = gfx::Image::fromRGBA(std::vector<std::uint8_t>(4032 * 3024 * 4, 128).data(), 4032, 3024, 4032 * 4);
    auto base = orv::FilterManager::create({}, settings.environment());
    auto custom = make();
    for (auto* manager :
        { static_cast<orv::FilterManager*>(base.get()), static_cast<orv::FilterManager*>(custom.get()) })
        EXPECT_FALSE(manager->processPhoto(photo)) << "no chain yet: no still";
    // Order matters: processPhoto() returns nothing until the chain exists, and prepareStill()
    // comes before each photo.
    base->setUpIntialFilters();
    custom->setUpIntialFilters();
    base->prepareStill();
    custom->prepareStill();
    auto stretched = base->processPhoto(photo);
    auto fitted = custom->processPhoto(photo);
    ASSERT_TRUE(stretched && fitted);
    EXPECT_EQ(stretched->pixelWidth(), 2000);
    // The base keeps the photo's 4:3 shape at the saved width, 2000 * 3 / 4 = 1500. The
    // viewfinder's manager follows the chosen format, 2000 / (16/9) = 1125.
    EXPECT_EQ(stretched->pixelHeight(), 1500);
    EXPECT_EQ(fitted->pixelWidth(), 2000);
    EXPECT_EQ(fitted->pixelHeight(), 1125);

    // An empty photo gives no still, even with the chain built.
    EXPECT_FALSE(custom->processStitchPhoto(gfx::Image {}));
    settings.highRez = false;
    custom->prepareStill();
    auto stitched = custom->processStitchPhoto(photo);
    ASSERT_TRUE(stitched);
    EXPECT_EQ(stitched->pixelWidth(), 2000) << "without high resolution, the saved width";
    EXPECT_EQ(stitched->pixelHeight(), 1500) << "no crop";
    settings.highRez = true;
    custom->prepareStill();
    // With high resolution a stitched photo keeps its own width and is not brought down to the
    // saved 2000.
    EXPECT_EQ(custom->processStitchPhoto(photo)->pixelWidth(), 4032);
}

TEST_F(FilterManagerTest, BackArrowsShowOnlyAroundTheShrunkPicture)
{
    settings.aspect = 4.0 / 3;
    // At half size in a 2000 by 1500 still the picture covers x 500 to 1500 and y 375 to 1125. So
    // (20, 20) lies in the border and (1000, 750) in the picture.
    settings.lensScale = 0.5;
    settings.overlay = gfx::Image::blank(2000, 1500);
    settings.backArrows = plain(2000, 1500, 0, 0, 255);
    auto base = orv::FilterManager::create({}, settings.environment());
    base->setUpIntialFilters();
    base->prepareStill();
    // Grey, so blue from the arrows would show: the picture's blue is 200 / 255, about 0.78,
    // against 1 in the arrows, and its red would fall to 0 under them.
    auto photo = plain(400, 300, 200, 200, 200);
    auto still = base->processPhoto(photo);
    ASSERT_TRUE(still);
    auto border = still->pixelColor(20, 20);
    EXPECT_NEAR(border.blue(), 1, 0.02) << "the arrows fill the transparent border";
    auto middle = still->pixelColor(1000, 750);
    EXPECT_NEAR(middle.blue(), 200 / 255.0, 0.03) << "never over the picture";
    EXPECT_NEAR(middle.red(), 200 / 255.0, 0.03);
}

TEST_F(FilterManagerTest, StillOverlaysAreKeptOnlyWhilePhotosWaitForThem)
{
    settings.aspect = 4.0 / 3;
    settings.lensScale = 0.5;
    // The custom manager does not ask for an overlay because of the small scale alone, so frame
    // markings are switched on.
    settings.frameMarkings = true;
    settings.overlay = gfx::Image::blank(800, 600);
    settings.backArrows = plain(800, 600, 0, 0, 255);
    auto photo = plain(400, 300, 200, 200, 200);
    auto manager = make();
    manager->setUpIntialFilters();
    EXPECT_EQ(manager->stillPictureBytes(), 0u) << "nothing before a photo is prepared for";

    // Two photos taken one after the other: the first one processed lets nothing go that the second needs.
    manager->prepareStill();
    // Each call stands for one photo to come, so two photos now wait and the copies must last
    // until both are dealt with.
    manager->prepareStill();
    ASSERT_TRUE(manager->processPhoto(photo));
    EXPECT_GT(manager->stillPictureBytes(), 0u) << "a photo still waits for the overlays";
    auto second = manager->processPhoto(photo);
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->pixelColor(20, 20).blue(), 1, 0.02) << "the second still has its arrows";
    EXPECT_EQ(manager->stillPictureBytes(), 0u) << "no photo waits: the copies are let go";

    // A photo the camera failed is not waited for.
    manager->prepareStill();
    EXPECT_GT(manager->stillPictureBytes(), 0u);
    // Stands in for processPhoto() when no picture comes, so the count of waiting photos still
    // goes down.
    manager->photoNotTaken();
    EXPECT_EQ(manager->stillPictureBytes(), 0u);

    // Nor is a stitched photo, once processed.
    manager->prepareStill();
    // A stitched photo settles its prepareStill() just as an ordinary one does.
    ASSERT_TRUE(manager->processStitchPhoto(photo));
    EXPECT_EQ(manager->stillPictureBytes(), 0u);

    // A photo prepared for after the copies went has its overlays again.
    manager->prepareStill();
    auto again = manager->processPhoto(photo);
    ASSERT_TRUE(again);
    EXPECT_NEAR(again->pixelColor(20, 20).blue(), 1, 0.02);
}

TEST_F(FilterManagerTest, RecordingOverlayIsFittedToTheFrameWithClearMargins)
{
    auto manager = make();
    // The frame size is 1920 by 1080 until the first frame; a square overlay gets clear margins left and right.
    std::vector<std::uint8_t> rgba(100 * 100 * 4, 255);
    // Fitted to a height of 1080, the square becomes 1080 wide and leaves (1920 - 1080) / 2 = 420
    // clear pixels on each side. So x = 10 shows the background and x = 960 the white overlay.
    manager->setUpOverlayImage(gfx::Image::fromRGBA(rgba.data(), 100, 100, 400));
    EXPECT_EQ(manager->overlayImage().size(), (gfx::Size { 1920, 1080 }));
    auto background = img::Image::solid(1920, 1080, 0, 0, 255, 255);
    auto blended = manager->blendImage()(background);
    EXPECT_EQ(pixelAt(blended, 960, 540), (std::array<int, 4> { 255, 255, 255, 255 }));
    EXPECT_EQ(pixelAt(blended, 10, 540), (std::array<int, 4> { 0, 0, 255, 255 })) << "the camera picture in the margin";
}

TEST_F(FilterManagerTest, StopWithoutARecorderOnlyEndsRecording)
{
    auto manager = make();
    manager->stopRecording();
    EXPECT_FALSE(manager->recording());
    // Gives any delayed hand-over time to run before checking that the gallery heard nothing.
    loop.advance(1);
    EXPECT_TRUE(settings.gallery->events.empty());
}
