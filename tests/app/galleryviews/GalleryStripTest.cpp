// The camera screen's gallery strip over a gallery in a fresh home, and the tablet band that carries it.

#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ThumbnailCache.h"
#include "app/galleryviews/GalleryCollectionCell.h"
#include "app/galleryviews/GalleryScroller.h"
#include "app/galleryviews/GalleryScrollerProtocol.h"
#include "app/galleryviews/GreyWithBlackBorder.h"
#include "app/galleryviews/IpadGalleryScroller.h"
#include "app/shell/FileOperations.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "tests/app/gallerydata/GalleryFixture.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orv {
namespace {

// Works on a bare window without a host, so each test lays the window out and drains the loop
// itself at the moments it wants to observe.
class GalleryStripTest : public test::GalleryFixture {
protected:
    GalleryStripTest() { ui::AnimationEngine::shared().reset(0); }

    /// A still of the current scene taken `seconds` after the fixture's now, with its lens and title.
    std::shared_ptr<PhotoMetadata> shoot(int seconds, const std::string& lens, const std::string& title = {})
    {
        // The clock is set before the save, because the shot's date comes from it; shots need
        // different seconds for a definite order. The title is written even when empty, which
        // clears the one an earlier shot left on the live settings.
        environment.setNow(test::galleryNow + seconds);
        auto live = handler->currentMetaData();
        live->setLensMM(lens);
        live->setSavedImageTitle(title);
        handler->saveImage(picture(), picture(), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        // The save must have finished before the next line, or lastImageRecorded() could still
        // give the previous shot.
        drain();
        return handler->lastImageRecorded();
    }

    // The lambda looks the handler up at each call and holds the fixture by pointer, so a strip
    // must not ask for it after the fixture is gone.
    GalleryScroller::HandlerSource source()
    {
        return [this] { return handler; };
    }

    // The cast is unchecked: it relies on the strip using no other cell type. Lay the window out
    // first, so that the item has a cell.
    std::shared_ptr<GalleryCollectionCell> cell(GalleryScroller& strip, int item)
    {
        return std::static_pointer_cast<GalleryCollectionCell>(strip.collectionView()->cellForItem({ 0, item }));
    }

    std::shared_ptr<ui::Window> window = ui::Window::create({ 1024, 768 }, 1);
};

// Notes each date it is asked to open. The panel does not keep its delegate alive, so the test has
// to hold the shared pointer for as long as it expects calls.
struct Opener : GalleryScrollerProtocol {
    std::vector<double> opened;
    void openGallery(double which) override { opened.push_back(which); }
};

TEST_F(GalleryStripTest, ListsTheSceneNewestFirstAndHandsATappedShotOnAfterTheTap)
{
    std::vector<std::shared_ptr<PhotoMetadata>> shots;
    // Shot i is taken at 10 * (i + 1) seconds with the lens 20 + i, so shots[9] is the newest.
    // Item n of the strip is then shots[9 - n]: item 2 is shots[7], the 27mm one.
    for (int i = 0; i < 10; ++i)
        shots.push_back(shoot(10 * (i + 1), std::to_string(20 + i) + "mm"));
    // Taken later than all the others, so it would stand at item 0 if archived shots were listed.
    auto archived = shoot(200, "99mm");
    archived->setArchived(true);
    ASSERT_TRUE(archived->save());

    std::vector<std::shared_ptr<PhotoMetadata>> tapped;
    auto strip = GalleryScroller::create(
        { 0, 0, 600, 80 }, [&](const std::shared_ptr<PhotoMetadata>& shot) { tapped.push_back(shot); }, source());
    window->addSubview(strip);
    window->layoutPass();

    ASSERT_EQ(strip->data().size(), 10u) << "the archived shot and the live settings stay out";
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(strip->data()[i], shots[9 - i]) << "newest at the left, item " << i;
    EXPECT_EQ(handler->galleryData(), strip->data()) << "the handler's listing follows the strip's";
    EXPECT_EQ(strip->collectionView()->numberOfItems(0), 10);

    auto layout = strip->collectionView()->layout();
    EXPECT_EQ(layout->attributesForItem({ 0, 0 })->frame, (gfx::Rect { 0, 0, 120, 80 }));
    // Items are 120 wide with a gap of 1 point, so item n starts at n * 121. The taps below are
    // worked out from this.
    EXPECT_EQ(layout->attributesForItem({ 0, 1 })->frame, (gfx::Rect { 121, 0, 120, 80 }));
    EXPECT_EQ(cell(*strip, 0)->lensLabel()->text(), "29mm");
    EXPECT_EQ(cell(*strip, 2)->lensLabel()->text(), "27mm");
    // Thumbnails are read off the main thread and arrive on the main queue.
    EXPECT_TRUE(cell(*strip, 0)->thumb()->image().isNull()) << "the main thread does not wait on the file";
    test::waitUntil([&] { return !cell(*strip, 0)->thumb()->image().isNull(); });
    EXPECT_FALSE(cell(*strip, 0)->thumb()->image().isNull()) << "the thumbnail file was read";
    // The loop is not run between this reload and the check, so the picture has to be at hand
    // already and cannot come from a new read.
    strip->collectionView()->reloadData();
    window->layoutPass();
    EXPECT_FALSE(cell(*strip, 0)->thumb()->image().isNull()) << "and kept, so a reload shows it at once";

    // Item 2 covers 242 to 362, and 2 * 121 + 60 = 302 is its centre.
    window->tap({ 2 * 121 + 60, 40 });
    EXPECT_TRUE(tapped.empty()) << "the shot is handed on from the main queue, after the tap";
    loop.runUntilIdle();
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], shots[7]) << "the third from the left is the third newest";
    EXPECT_FALSE(cell(*strip, 2)->isSelected()) << "the strip keeps no selection";
}

TEST_F(GalleryStripTest, AThumbnailWrittenAfterTheReloadIsShownWithoutAnotherOne)
{
    shoot(10, "35mm");
    auto strip = GalleryScroller::create(
        { 0, 0, 600, 80 }, [](auto&) {}, source());
    window->addSubview(strip);
    // Each round drains the loop, where the answers of the background reads arrive, and then lays
    // the window out, so the condition sees the cells up to date.
    auto settle = [&](const std::function<bool()>& done) {
        return test::waitUntil(done, [&] {
            loop.runUntilIdle();
            window->layoutPass();
        });
    };
    window->layoutPass();
    ASSERT_TRUE(settle([&] { return !cell(*strip, 0)->thumb()->image().isNull(); })) << "the still's thumbnail";
    // Kept for the last check, which compares the movie's cell with the picture item 0 showed
    // before.
    auto before = cell(*strip, 0)->thumb()->image();

    // A movie is announced before its thumbnail is taken from the file: the reload finds no picture for it.
    environment.setNow(test::galleryNow + 20);
    handler->createNewVideoMetaData();
    auto movie = handler->videoMetaData();
    // The movie is 10 seconds newer than the still, so this reload puts it at item 0, where the
    // still was.
    strip->loadUpNewThumbs();
    window->layoutPass();
    // Asking the cache for the same file joins the strip's read, or reads again after it: once this answer is in,
    // the strip's read has found nothing.
    bool answered = false;
    ThumbnailCache::shared().load(
        shell::fullPathForItem(movie->thumbName()), [&](std::optional<gfx::Image>) { answered = true; });
    ASSERT_TRUE(settle([&] { return answered; }));
    ASSERT_EQ(strip->data().front(), movie);

    // The thumbnail is written later, off the main thread; the strip shows it once it is there.
    auto grey = gfx::ImageRenderer({ 340, 200 }, 1).image([](gfx::GraphicsContext& context) {
        context.setFillColor(gfx::Color::rgba(0.5, 0.5, 0.5, 1));
        context.fillRect({ 0, 0, 340, 200 });
    });
    // No reload is asked for from here on: the strip has to notice the written file by itself.
    handler->saveImageToDocumentsDirectory(grey, movie->thumbName());
    drain();
    EXPECT_TRUE(settle([&] {
        auto shown = cell(*strip, 0)->thumb()->image();
        if (shown.isNull())
            return false;
        // The centre pixel is enough, as the thumbnail is one flat grey. The tolerance of 0.02
        // leaves room for rounding to 8 bits (127 / 255 is 0.498) and for small losses in scaling
        // or encoding. A cell without a picture counts as not yet done, so the wait goes on.
        auto colour = shown.pixelColor(shown.pixelWidth() / 2, shown.pixelHeight() / 2);
        return std::abs(colour.red() - 0.5) < 0.02 && std::abs(colour.green() - 0.5) < 0.02;
    })) << "the movie's cell shows the movie's thumbnail, not the picture it showed before";
    EXPECT_NE(cell(*strip, 0)->thumb()->image().pixelColor(10, 10), before.pixelColor(10, 10));
}

TEST_F(GalleryStripTest, CellsShowMoviesLengthsAndThePencilForOwnTitles)
{
    auto still = shoot(10, "35mm");
    auto titled = shoot(20, "50mm", "Wide on the pier");
    auto movie = shoot(30, "85mm");
    // A saved still is turned into a movie by changing its type and length. This has to be saved
    // before the strip is created, which reads the gallery then.
    movie->setImageType(PhotoMetadata::ImageType::movie);
    movie->setMeasuredDuration(75);
    ASSERT_TRUE(movie->save());

    auto strip = GalleryScroller::create(
        { 0, 0, 600, 80 }, [](auto&) {}, source());
    window->addSubview(strip);
    window->layoutPass();

    struct Case {
        int item;
        bool durationShown;
        bool pencilShown;
        const char* why;
    };
    // Newest first: the movie of second 30 is item 0, the titled shot of second 20 item 1 and the
    // plain still of second 10 item 2.
    const Case cases[] = {
        { 0, true, false, "a movie shows its length; its title is the default one" },
        { 1, false, true, "a shot with its own title shows the pencil" },
        { 2, false, false, "a still with the default title hides both" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto shown = cell(*strip, c.item);
        ASSERT_TRUE(shown);
        EXPECT_EQ(!shown->durationLabel()->isHidden(), c.durationShown);
        EXPECT_EQ(!shown->notesIcon()->isHidden(), c.pencilShown);
    }
    // The expected text comes from the movie itself, so the format of a length is not fixed here.
    // The line after it rules out that both are merely empty.
    EXPECT_EQ(cell(*strip, 0)->durationLabel()->text(), movie->duration());
    EXPECT_FALSE(movie->duration().empty());
}

TEST_F(GalleryStripTest, ReloadsOnlyWhenAskedAndKeepsItsFirstHeight)
{
    auto strip = GalleryScroller::create(
        { 0, 0, 600, 80 }, [](auto&) {}, source());
    window->addSubview(strip);
    window->layoutPass();
    EXPECT_TRUE(strip->data().empty());
    EXPECT_EQ(strip->collectionView()->numberOfItems(0), 0) << "an empty scene shows only the background";
    EXPECT_EQ(strip->collectionView()->backgroundColor(), gfx::Color::black().withAlpha(0.2));

    // The shot is saved while the strip is in the window, and a layout pass alone must not bring
    // it in.
    shoot(10, "35mm");
    window->layoutPass();
    EXPECT_TRUE(strip->data().empty()) << "the strip does not watch the store";

    // The strip grows from 80 to 200 points, yet the collection view and its items keep the height
    // given at creation, even through a reload.
    strip->setFrame({ 0, 0, 600, 200 });
    strip->loadUpNewThumbs();
    window->layoutPass();
    ASSERT_EQ(strip->data().size(), 1u);
    EXPECT_EQ(strip->collectionView()->frame(), (gfx::Rect { 0, 0, 600, 80 }));
    EXPECT_EQ(strip->collectionView()->layout()->attributesForItem({ 0, 0 })->frame.height(), 80);

    shoot(20, "50mm");
    strip->updateGallery();
    window->layoutPass();
    EXPECT_EQ(strip->data().size(), 2u) << "updateGallery does what loadUpNewThumbs does";
}

TEST_F(GalleryStripTest, AStripWithoutAGalleryIsEmpty)
{
    // The source may answer with no handler at all; the strip then has to lay itself out with no
    // items.
    auto strip = GalleryScroller::create(
        { 0, 0, 300, 80 }, [](auto&) {}, [] { return std::shared_ptr<GalleryHandler>(); });
    strip->layoutIfNeeded();
    EXPECT_TRUE(strip->data().empty());
}

TEST_F(GalleryStripTest, TheTabletBandSitsAtTheBottomAndTellsItsDelegateTheTakenDate)
{
    auto first = shoot(10, "35mm");
    auto second = shoot(20, "50mm");
    auto panel = IpadGalleryScroller::create({ 0, 0, 1024, 768 }, 100, source());
    window->addSubview(panel);
    window->layoutPass();

    // The band starts at 768 - 100 = 668. The panel keeps the full height of 768 and so runs past
    // the window's lower edge, while the holder inside it is just the 100 points of the band.
    EXPECT_EQ(panel->frame(), (gfx::Rect { 0, 668, 1024, 768 }));
    EXPECT_EQ(panel->galleryHolder()->frame(), (gfx::Rect { 0, 0, 1024, 100 }));
    EXPECT_EQ(panel->galleryScroller()->frame(), (gfx::Rect { 0, 0, 1024, 100 }));
    // The width of an item stays 120 whatever the band's height; the height follows the band.
    EXPECT_EQ(panel->galleryScroller()->itemSize(), (gfx::Size { 120, 100 }));
    EXPECT_EQ(panel->backgroundColor(), gfx::Color::black().withAlpha(0.4));

    // A delegate that went away: the tap reaches nobody and opens nothing over the window.
    {
        // The one strong reference ends with this block, so the panel is left with a delegate that
        // has expired.
        auto gone = std::make_shared<Opener>();
        panel->setDelegate(gone);
    }
    auto shown = window->subviews().size();
    // 718 is 668 + 50, the middle of the band, and 60 is the centre of the first item.
    window->tap({ 60, 718 });
    loop.runUntilIdle();
    EXPECT_EQ(window->subviews().size(), shown) << "no delegate: the tap opens nothing";
    EXPECT_EQ(panel->galleryScroller()->data().size(), 2u);

    auto opener = std::make_shared<Opener>();
    panel->setDelegate(opener);
    window->tap({ 121 + 60, 718 });
    loop.runUntilIdle();
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened[0], first->takenDate()) << "the second item from the left is the older shot";

    // Drops the last strong reference, so the panel's delegate() must give null from here on.
    opener.reset();
    window->tap({ 60, 718 });
    loop.runUntilIdle();
    EXPECT_EQ(panel->delegate(), nullptr) << "the delegate is held weakly; a tap after it went does nothing";
    (void)second;
}

TEST_F(GalleryStripTest, ScreenshotOfTheTabletBandOverTheCameraPicture)
{
    // Shots of a sunset: a sky graded by the shot's number over a dark sea.
    const char* lenses[] = { "18mm", "25mm", "32mm", "40mm", "50mm", "65mm", "75mm", "100mm", "135mm" };
    for (int i = 0; i < 9; ++i) {
        environment.setNow(test::galleryNow + 10 * (i + 1));
        // Every third picture (i = 2, 5 and 8) is 300 by 300 and the others 400 by 300, so the
        // strip is seen with two shapes of picture.
        int w = i % 3 == 2 ? 300 : 400;
        int h = 300;
        std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto* p = &rgba[(std::size_t(y) * w + x) * 4];
                // The upper six tenths are sky: rows 0 to 179 of 300.
                bool sky = y < h * 6 / 10;
                double t = double(y) / h;
                // For i from 0 to 8 the channels stay within 0 to 255, as the conversion to a byte
                // requires. Red at its lowest, with i = 8 and t near 0.6, is about 250 - 96 - 48 =
                // 106. More shots would need other factors: blue passes 255 at i = 11.
                p[0] = std::uint8_t(sky ? 250 - 12 * i - 80 * t : 20 + 3 * i);
                p[1] = std::uint8_t(sky ? 170 - 14 * i * t - 60 * t : 40 + 2 * i);
                p[2] = std::uint8_t(sky ? 60 + 18 * i : 70 + 6 * i);
                p[3] = 255;
            }
        auto image = gfx::Image::fromRGBA(rgba.data(), w, h, w * 4);
        auto live = handler->currentMetaData();
        live->setLensMM(lenses[i]);
        // Shots 1 and 5 get a title and with it the pencil. The others are given an empty one,
        // since the live settings would otherwise carry the title on to the next shot.
        live->setSavedImageTitle(i % 4 == 1 ? "Pier at dusk" : "");
        handler->saveImage(image, image, shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        drain();
        // One movie among the stills, so the picture also has a cell with a length. It is fetched
        // after drain(), when the shot just saved is the last one recorded.
        if (i == 6) {
            auto movie = handler->lastImageRecorded();
            movie->setImageType(PhotoMetadata::ImageType::movie);
            movie->setMeasuredDuration(94);
            ASSERT_TRUE(movie->save());
        }
    }

    auto overlay = ui::View::create({ 0, 0, 1024, 768 });
    overlay->setBackgroundColor(gfx::Color::fromHex(0x4a6a7a));
    // The panel is as tall as the overlay and starts lower, so its lower part hangs out and is cut
    // off here.
    overlay->setClipsToBounds(true);
    auto picture = ui::View::create({ 112, 40, 800, 560 });
    picture->setBackgroundColor(gfx::Color::fromHex(0x7f9aa8));
    overlay->addSubview(picture);
    auto panel = IpadGalleryScroller::create(overlay->bounds(), 110, source());
    overlay->addSubview(panel);
    window->addSubview(overlay);
    window->layoutPass();
    ASSERT_EQ(panel->galleryScroller()->data().size(), 9u);

    auto frame = window->render();
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    // Nothing compares pixels: the test asks that the picture can be written, and the file is
    // there to be looked at.
    ASSERT_FALSE(frame.writePng(std::string(ORV_BINARY_DIR) + "/screenshots/gallery-strip.png").isError());
}

}
}
