/*
 * Drives the gallery on a test screen by real taps, drags and pinches, and checks both the shared
 * settings object and what is laid out. A typical test saves stills, shows the gallery, changes
 * settings, lets the loop turn and then finds cells by their label text. The settings carry
 * layout, page, current shot and selection between the steps, so most checks depend on the
 * gestures before them. The full-screen tests build on the same stills and measure the picture's
 * frame against the one taken on opening.
 */
#include "app/gallerybrowser/Gallery.h"

#include "app/gallery/GallerySettings.h"
#include "app/gallery/PhotoMetadata.h"
#include "app/gallerybrowser/GalleryPalette.h"
#include "app/gallerybrowser/GalleryPlaceholders.h"
#include "app/shell/FileOperations.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/ImageView.h"
#include "tests/app/gallerybrowser/GalleryBrowserFixture.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orv {
namespace {

/// A picture of one colour.
gfx::Image plain(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int width = 320, int height = 180)
{
    // The cast comes first so that the whole product is computed in the wider type. Four bytes per
    // pixel also give the row length passed below.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = red;
        rgba[i + 1] = green;
        rgba[i + 2] = blue;
        rgba[i + 3] = 255;
    }
    return gfx::Image::fromRGBA(rgba.data(), width, height, width * 4);
}

class GalleryTest : public test::GalleryBrowserFixture {
protected:
    /// Three stills taken an hour apart (oldest first), each with its own lens text.
    std::vector<std::shared_ptr<PhotoMetadata>> threeStills()
    {
        std::vector<std::shared_ptr<PhotoMetadata>> shots;
        const char* lenses[] = { "18mm", "35mm", "85mm" };
        const gfx::Image pictures[] = { plain(200, 60, 40), plain(40, 160, 70), plain(50, 80, 210) };
        for (int i = 0; i < 3; ++i) {
            // The first argument is the age in seconds: 10800, 7200, then 3600. So shots[0] is the
            // oldest, and a listing with the newest first shows this vector reversed.
            auto shot = saveStill(3 * 3600 - i * 3600, pictures[i]);
            shot->setLensMM(lenses[i]);
            (void)shot->save();
            shots.push_back(shot);
        }
        return shots;
    }
    /// Where the label of that text is on the screen (its first one).
    std::optional<gfx::Rect> where(const std::string& text)
    {
        // Lens texts are unique to a shot, which lets a label stand for its cell. An empty result
        // means that no such label is shown.
        auto found = labels(text);
        if (found.empty())
            return std::nullopt;
        return frameOf(*found.front());
    }
};

TEST_F(GalleryTest, TheGridListsTheBatchNewestFirstInTheDateListing)
{
    threeStills();
    show();
    settings->galleryViewOption = GalleryViewOption::grid;
    settings->galleryDataType = GalleryDataType::date;
    turn();
    turn();
    screenshot("gallery-grid.png");

    // The frames are read only after the turns that follow the settings change, so they belong to
    // the new layout. All three shots sit in one row, so a smaller x means earlier in the listing.
    auto newest = where("85mm");
    auto middle = where("35mm");
    auto oldest = where("18mm");
    ASSERT_TRUE(newest && middle && oldest) << "every listed shot has its cell";
    EXPECT_LT(newest->origin.x, middle->origin.x);
    EXPECT_LT(middle->origin.x, oldest->origin.x);
    EXPECT_FALSE(where("1")) << "dates, not shot numbers, outside shot sequence";

    settings->galleryDataType = GalleryDataType::sort;
    turn();
    turn();
    auto first = where("1");
    auto third = where("3");
    ASSERT_TRUE(first && third) << "shot numbers in shot sequence";
    EXPECT_LT(first->origin.x, third->origin.x);
}

TEST_F(GalleryTest, TheColumnCountReLaysTheCells)
{
    threeStills();
    show();
    settings->galleryViewOption = GalleryViewOption::grid;
    settings->galleryDataType = GalleryDataType::date;
    // With two columns the newest and middle shots fill the first row, and the oldest, third in
    // the listing, starts the second one below the newest.
    settings->numberColumns = 2;
    turn();
    turn();
    auto newest = where("85mm");
    auto oldest = where("18mm");
    ASSERT_TRUE(newest && oldest);
    EXPECT_GT(oldest->origin.y, newest->origin.y) << "the third cell starts the second row of two";
    EXPECT_NEAR(oldest->maxX(), newest->maxX(), 1) << "in the same column";
}

TEST_F(GalleryTest, ATapOpensTheDetailPagerAtThatShotAndSwipesPageThroughTheShots)
{
    auto shots = threeStills();
    show();
    settings->galleryViewOption = GalleryViewOption::grid;
    settings->galleryDataType = GalleryDataType::date;
    turn();
    turn();
    auto middle = where("35mm");
    ASSERT_TRUE(middle);
    // The point is moved left and up from the label's middle, so the tap falls on the cell's
    // picture area and not on the text.
    tapAt({ middle->midX() - 40, middle->midY() - 30 });
    run(0.5);

    EXPECT_EQ(*settings->galleryViewOption, GalleryViewOption::detail);
    // The middle shot has index 1 in the oldest-first vector and in the newest-first listing
    // alike, so the same number serves as its page.
    EXPECT_EQ(*settings->currentDetail, shots[1]);
    EXPECT_EQ(*settings->page, 1);
    screenshot("gallery-detail.png");

    auto size = screenSize();
    // The rows run in order and each starts on the page the last one left. From page 1 they lead
    // to 2, 2, 1, 1, 0 and 0, so moving or removing a row changes what the later ones should
    // expect.
    struct Case {
        double fromX, toX;
        int page;
        const char* why;
    } cases[] = {
        { 0.8, 0.2, 2, "a swipe to the left shows the next shot" },
        { 0.8, 0.2, 2, "there is no page after the last" },
        { 0.2, 0.8, 1, "a swipe to the right goes back" },
        { 0.5, 0.45, 1, "a short drag springs back" },
        { 0.2, 0.8, 0, "back to the first" },
        { 0.2, 0.8, 0, "there is no page before the first" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        host->drag({ size.width * c.fromX, size.height / 2 }, { size.width * c.toX, size.height / 2 }, 0.3, 10);
        run(0.5);
        EXPECT_EQ(*settings->page, c.page);
        // Page and current shot are stored separately and must move together: the page is an index
        // into the listing, not into the order in which the stills were saved.
        EXPECT_EQ(*settings->currentDetail, (*settings->galleryData)[size_t(c.page)]);
    }
}

TEST_F(GalleryTest, OpeningAtAShotShowsItsPageOnlyTheFirstTime)
{
    auto shots = threeStills();
    Gallery gallery;
    // The shot to open at is named by the date it was taken, not by an index.
    gallery.jumpTo = shots[2]->takenDate();
    show(gallery);
    ASSERT_EQ(settings->galleryData->size(), 3u);
    // The index is looked up in the listing, so the check holds whichever way the stills are
    // sorted. A shot that is absent would give 3, which is no valid page.
    auto index = std::find(settings->galleryData->begin(), settings->galleryData->end(), shots[2])
        - settings->galleryData->begin();
    EXPECT_EQ(*settings->galleryViewOption, GalleryViewOption::detail);
    EXPECT_EQ(*settings->page, index);
    EXPECT_EQ(*settings->currentDetail, shots[2]);

    // Coming back from the pushed settings screen runs the appearance again, without the jump.
    settings->galleryViewOption = GalleryViewOption::grid;
    // Pushing the settings screen and returning makes the gallery appear a second time. A repeated
    // jump would replace the grid chosen above with the detail layout.
    settings->showGallerySettings = true;
    run(1);
    settings->showGallerySettings = false;
    run(1);
    EXPECT_EQ(*settings->galleryViewOption, GalleryViewOption::grid);
}

TEST_F(GalleryTest, AShotThatIsNotListedOpensTheGalleryAsItWas)
{
    threeStills();
    Gallery gallery;
    // No saved still has this date, so the jump finds nothing and the gallery must still come up
    // with a current shot.
    gallery.jumpTo = 12345;
    show(gallery);
    EXPECT_NE(*settings->currentDetail, nullptr) << "the settings' own first shot";
    EXPECT_FALSE(labels("EMPTY FOLDER").size());
}

TEST_F(GalleryTest, AnEmptyFolderShowsItsNoticeInEveryLayout)
{
    show();
    // No still was saved in this test. The count has to be exactly one for each layout, which also
    // catches a notice left behind by the previous layout.
    for (auto option : { GalleryViewOption::grid, GalleryViewOption::map, GalleryViewOption::detail }) {
        SCOPED_TRACE(static_cast<int>(option));
        settings->galleryViewOption = option;
        turn();
        turn();
        EXPECT_EQ(labels("EMPTY FOLDER").size(), 1u);
    }
}

TEST_F(GalleryTest, ATapOnAStillShowsItFullScreenAndTheCrossClosesIt)
{
    auto shots = threeStills();
    Gallery gallery;
    gallery.jumpTo = shots[0]->takenDate();
    show(gallery);
    run(0.5);
    auto size = screenSize();
    tapAt({ size.width / 2, size.height / 2 });
    EXPECT_TRUE(*settings->showFullScreen);
    EXPECT_EQ(*settings->currentDetail, shots[0]);
    turn();

    // Top right: the close button, 20 points in from each edge, 50 points across.
    tapAt({ size.width - 45, 45 });
    run(0.5);
    EXPECT_FALSE(*settings->showFullScreen);
}

TEST_F(GalleryTest, SelectionModeTapsToggleTheShotInTheSelection)
{
    auto shots = threeStills();
    show();
    settings->galleryViewOption = GalleryViewOption::grid;
    settings->galleryDataType = GalleryDataType::date;
    settings->selectable = true;
    turn();
    turn();
    auto cell = where("35mm");
    ASSERT_TRUE(cell);
    gfx::Point inside { cell->midX() - 40, cell->midY() - 30 };
    tapAt(inside);
    EXPECT_EQ(*settings->selectedItems, GallerySettings::Shots { shots[1] });
    EXPECT_EQ(*settings->galleryViewOption, GalleryViewOption::grid) << "selection mode opens nothing";
    // The shot is put in twice on purpose. Removing just one entry would leave { shots[0],
    // shots[1] }, and the shot would still count as selected.
    settings->selectedItems = { shots[1], shots[0], shots[1] };
    turn();
    tapAt(inside);
    EXPECT_EQ(*settings->selectedItems, GallerySettings::Shots { shots[0] }) << "every entry of the shot goes";
}

// Opens the middle still full screen before each test and keeps its untouched frame, so the tests
// can state zoom and movement relative to it.
class FullScreenTest : public GalleryTest {
protected:
    void SetUp() override
    {
        auto shots = threeStills();
        Gallery gallery;
        gallery.jumpTo = shots[1]->takenDate();
        show(gallery);
        run(0.5);
        auto size = screenSize();
        centre = { size.width / 2, size.height / 2 };
        tapAt(centre);
        run(0.5);
        // A fatal failure during set-up keeps the test body from running, so no gesture is tried
        // on a picture that never opened.
        ASSERT_TRUE(*settings->showFullScreen);
        // Taken before any gesture: this is the size that counts as factor 1.
        fitted = picture();
    }
    /// The frame of the full-screen picture: the picture under the middle of the screen, in front of the pages.
    gfx::Rect picture()
    {
        // Starts at the frontmost view under the middle and climbs until a view contains an image
        // view. The pages behind hold pictures too, and a search from the window down could return
        // one of those. Without any image the result is an empty frame.
        for (auto hit = host->window()->hitTest(centre); hit; hit = hit->superview()) {
            std::vector<ui::ImageView*> inside;
            walk(*hit, [&](ui::View& view) {
                if (auto* image = dynamic_cast<ui::ImageView*>(&view))
                    inside.push_back(image);
            });
            if (!inside.empty())
                return frameOf(*inside.front());
        }
        return {};
    }
    /// Two fingers `from` points apart, the second moving until they are `to` apart; the first stays, so no drag.
    void pinch(double from, double to)
    {
        // The fingers start evenly spaced around the middle, but only the second one moves. It
        // ends at left + to, so the spread changes by to / from.
        double left = centre.x - from / 2;
        host->touchDown({ left, centre.y }, 1);
        host->touchDown({ left + from, centre.y }, 2);
        // Ten equal moves with a turn after each let the gesture be followed step by step. The
        // last one lands exactly on the final spread.
        for (int step = 1; step <= 10; ++step) {
            host->touchMove({ left + from + (to - from) * step / 10, centre.y }, 2);
            turn();
        }
        host->touchUp({ left + to, centre.y }, 2);
        host->touchUp({ left, centre.y }, 1);
        run(0.2);
    }
    void drag(double dx, double dy)
    {
        host->drag(centre, { centre.x + dx, centre.y + dy }, 0.3, 10);
        run(0.2);
    }

    gfx::Point centre;
    gfx::Rect fitted;
};

TEST_F(FullScreenTest, PinchesZoomWithinTheirLimits)
{
    // The fitted width is the divisor below, so an empty frame has to stop the test here.
    ASSERT_GT(fitted.size.width, 100);
    // The zoom carries over from row to row: 1 → 2 → 1 → 0.5. Then 0.5 × 1/8 would be 0.0625 and
    // is held at 0.25, 0.25 × 8 gives 2, and 2 × 8 = 16 is held at 10. The fifth row shows that
    // the limited zoom is what gets kept: from 0.0625 the same pinch would reach only 0.5.
    struct Case {
        double from, to;
        double widthFactor;
        const char* why;
    } cases[] = {
        { 100, 200, 2, "a pinch out to twice the spread doubles the picture" },
        { 200, 100, 1, "and a pinch in by half brings it back to its fitted size" },
        { 200, 100, 0.5, "half the fitted size stays after the release" },
        { 400, 50, 0.25, "it shrinks no further than a quarter" },
        { 50, 400, 2, "from the quarter, eight times as far" },
        { 50, 400, 10, "it grows no further than ten times" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        pinch(c.from, c.to);
        auto now = picture();
        // The tolerance is 5 percent of the expected factor, so small and large zooms are judged
        // equally strictly.
        EXPECT_NEAR(now.size.width / fitted.size.width, c.widthFactor, 0.05 * c.widthFactor);
    }
}

TEST_F(FullScreenTest, DragsAddUpInScreenPoints)
{
    pinch(100, 200);
    // Movement is measured from the zoomed frame, so whatever the pinch itself did to the position
    // drops out.
    auto zoomed = picture();
    drag(30, 40);
    drag(-10, 5);
    auto now = picture();
    // The two drags add up to 30 − 10 = 20 across and 40 + 5 = 45 down. If they were scaled by the
    // zoom of 2, the sums would be 40 and 90.
    EXPECT_NEAR(now.midX() - zoomed.midX(), 20, 2) << "in screen points, whatever the zoom";
    EXPECT_NEAR(now.midY() - zoomed.midY(), 45, 2);
    // This moves about 5.7 points in all, and the offset from the earlier drags must stay as it
    // was.
    drag(4, 4);
    EXPECT_NEAR(picture().midX() - zoomed.midX(), 20, 2) << "a drag shorter than 10 points moves nothing";

    // Closing and opening again starts over, centred and fitted.
    tapAt({ screenSize().width - 45, 45 });
    run(0.5);
    ASSERT_FALSE(*settings->showFullScreen);
    tapAt(centre);
    run(0.5);
    // Both the zoom of 2 and the offset must be gone. Width and middle are compared separately
    // because either could be left over without the other.
    EXPECT_NEAR(picture().width(), fitted.width(), 1);
    EXPECT_NEAR(picture().midX(), fitted.midX(), 1);
}

}
}
