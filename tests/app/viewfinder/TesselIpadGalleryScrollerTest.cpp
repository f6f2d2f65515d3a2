// The other edition's tablet band: its shutter and strip, taps reaching the delegate of the moment, and a picture.

#include "app/viewfinder/TesselIpadGalleryScroller.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GalleryScrollerProtocol.h"
#include "app/galleryviews/GreyWithBlackBorder.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Window.h"
#include "tests/app/gallerydata/GalleryFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Stands in for the screen that opens the gallery. It notes the value handed over for each tap,
// which the test compares with a photo's taken date.
struct Opener : orv::GalleryScrollerProtocol {
    std::vector<double> opened;
    void openGallery(double which) override { opened.push_back(which); }
};

class TesselIpadGalleryScrollerTest : public test::GalleryFixture {
protected:
    // The animation engine is shared by the whole process, so its clock is set back to zero before
    // each test.
    TesselIpadGalleryScrollerTest() { ui::AnimationEngine::shared().reset(0); }

    /// A still of the current scene taken `seconds` after the fixture's now: a field under a sky of `shade` 0 to 8,
    /// from morning blue to evening red.
    std::shared_ptr<orv::PhotoMetadata> shoot(int seconds, const std::string& lens, int shade = 0)
    {
        // The clock is moved before the save so that shots get distinct dates. A larger number of
        // seconds means a newer shot.
        environment.setNow(test::galleryNow + seconds);
        const int w = 400, h = 300;
        std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4, 255);
        for (std::size_t at = 0; at < rgba.size(); at += 4) {
            // One step of the loop is a pixel of four bytes, so at / 4 / w is the row and at / 4 %
            // w the column. The field begins below row 200 at the left edge and, as 399 / 40 is 9,
            // below row 191 at the right, which gives a gentle slope.
            bool field = at / 4 / w > h * 2 / 3 - (at / 4 % w) / 40;
            // The shade must stay within 0 to 8. At 8 the sky's red is 90 + 160 = 250; at 9 it
            // would be 270 and wrap round in the byte.
            rgba[at] = std::uint8_t(field ? 40 : 90 + 20 * shade);
            rgba[at + 1] = std::uint8_t(field ? 110 - 6 * shade : 160 - 10 * shade);
            rgba[at + 2] = std::uint8_t(field ? 40 : 230 - 20 * shade);
        }
        auto image = gfx::Image::fromRGBA(rgba.data(), w, h, w * 4);
        handler->currentMetaData()->setLensMM(lens);
        handler->saveImage(image, image, shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        // The queued work is run to its end before the last recorded image is read, so the caller
        // gets this shot and not the one before.
        drain();
        return handler->lastImageRecorded();
    }
    // The handler is looked up at each call, not when the band is made. The function points back
    // to the fixture and must not be used after it.
    orv::GalleryScroller::HandlerSource source()
    {
        return [this] { return handler; };
    }

    std::shared_ptr<ui::Window> window = ui::Window::create({ 1194, 834 }, 2);
};

}

TEST_F(TesselIpadGalleryScrollerTest, TheShutterTakesTheLeftSquareAndTapsReachTheDelegateOfTheMoment)
{
    auto older = shoot(10, "35mm");
    shoot(20, "50mm");
    auto band = orv::TesselIpadGalleryScroller::create({ 0, 0, 600, 80 }, source());
    window->addSubview(band);
    window->layoutPass();

    EXPECT_EQ(band->frame(), (gfx::Rect { 0, 0, 600, 80 })) << "it stays where its frame puts it";
    // The shutter's square is as wide as the band is high, 80 points, and the strip gets the other
    // 600 - 80 = 520. The button sits inside the square with 5 points at its sides and 15 above
    // and below.
    EXPECT_EQ(band->galleryHolder()->frame(), (gfx::Rect { 80, 0, 520, 80 }));
    EXPECT_EQ(band->cameraButton()->frame(), (gfx::Rect { 5, 15, 70, 50 }));
    EXPECT_EQ(band->galleryScroller()->frame(), (gfx::Rect { 0, 0, 520, 80 }));
    EXPECT_EQ(band->backgroundColor(), gfx::Color::black().withAlpha(0.4));
    ASSERT_EQ(band->galleryScroller()->data().size(), 2u);

    // A delegate that went away: the tap reaches nobody and opens nothing over the window.
    {
        // The pointer in this block is the sole owner, and the band holds its delegate weakly, so
        // the delegate is gone when the block ends.
        auto gone = std::make_shared<Opener>();
        band->setDelegate(gone);
    }
    auto shown = window->subviews().size();
    window->tap({ 80 + 60, 40 });
    loop.runUntilIdle();
    EXPECT_EQ(window->subviews().size(), shown) << "no delegate: the tap opens nothing";
    EXPECT_EQ(band->galleryScroller()->data().size(), 2u);

    auto opener = std::make_shared<Opener>();
    band->setDelegate(opener);
    // Past the shutter's 80 points come the first item and a gap of 1; another 30 lands inside the
    // second item. The strip runs from newest to oldest, so that is the shot taken at 10 seconds.
    double second = 80 + band->galleryScroller()->itemSize().width + 1 + 30;
    window->tap({ second, 40 });
    loop.runUntilIdle();
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened[0], older->takenDate()) << "the second item from the left is the older shot";

    window->tap({ 40, 40 });
    loop.runUntilIdle();
    EXPECT_EQ(opener->opened.size(), 1u) << "the shutter's taps are not the strip's";

    opener.reset();
    window->tap({ 80 + 60, 40 });
    loop.runUntilIdle();
    EXPECT_EQ(band->delegate(), nullptr) << "held weakly; a tap after it went does nothing";
}

TEST_F(TesselIpadGalleryScrollerTest, TabletSidePanelScreenshot)
{
    const char* lenses[] = { "18mm", "25mm", "32mm", "40mm", "50mm", "65mm", "75mm", "100mm", "135mm" };
    // Nine shots use the shades 0 to 8, the full range that shoot allows, and are dated 10 seconds
    // apart.
    for (int i = 0; i < 9; ++i)
        shoot(10 * (i + 1), lenses[i], i);
    auto overlay = ui::View::create({ 0, 0, 1194, 834 });
    overlay->setBackgroundColor(gfx::Color::fromHex(0x4a6a7a));
    overlay->setClipsToBounds(true);
    auto picture = ui::View::create({ 97, 40, 1000, 660 });
    picture->setBackgroundColor(gfx::Color::fromHex(0x7f9aa8));
    overlay->addSubview(picture);
    // The band starts at 834 - 110 = 724, below the picture, which ends at 40 + 660 = 700.
    auto band = orv::TesselIpadGalleryScroller::create({ 0, 834 - 110, 1194, 110 }, source());
    overlay->addSubview(band);
    window->addSubview(overlay);
    window->layoutPass();
    ASSERT_EQ(band->galleryScroller()->data().size(), 9u);

    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    ASSERT_FALSE(
        window->render().writePng(std::string(ORV_BINARY_DIR) + "/screenshots/tablet-side-panel.png").isError());
}
