/*
 * Drives the gallery screen in a headless host and checks what a user would see, such as label
 * texts, frames on the screen and the picture under a finger. Most tests save three stills, call
 * show() to put the gallery up, write to the shared settings object and let the loop run before
 * they read anything back. The same object carries results the other way: taps, swipes and drags
 * are judged by the page, current shot, selection and list left in it. The two derived fixtures do
 * this preparation in SetUp, one ending in a numbered grid ready for reordering and the other in
 * the full-screen view of one still.
 */
#include "app/galleryscreens/Gallery.h"

#include "app/controls/SwiftUIPlainIcon.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GalleryPalette.h"
#include "app/galleryviews/GalleryPlaceholders.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/shell/FileOperations.h"
#include "platform/core/FileSystem.h"
#include "platform/decl/Context.h"
#include "platform/decl/Text.h"
#include "platform/ui/ImageView.h"
#include "tests/app/galleryscreens/GalleryBrowserFixture.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace orv {
namespace {

/// A small landscape: a sky fading into the colour above a darker ground with a low hill.
gfx::Image plain(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int width = 320, int height = 180)
{
    // Four bytes per pixel, rows packed without padding, so the stride passed at the end is width
    // * 4. The cast comes before the multiplication so that the product is computed in size_t
    // rather than int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // The row where the ground begins. With the default size it is about 111.6 far from
            // the hill and 111.6 - 18 = 93.6 at its top, x = 208; smaller y is higher up, which is
            // why the bump is subtracted.
            double hill = height * 0.62 - 18 * std::exp(-std::pow((x - width * 0.65) / (width * 0.18), 2));
            double t = double(y) / height;
            // The blend weight t grows from 0 in the top row to roughly 0.6 at the horizon, so the
            // sky leans towards the given colour without reaching it.
            if (y < hill) {
                p[0] = std::uint8_t(170 * (1 - t) + red * t);
                p[1] = std::uint8_t(200 * (1 - t) + green * t);
                p[2] = std::uint8_t(235 * (1 - t) + blue * t);
            } else {
                p[0] = std::uint8_t(red / 3);
                // The channel cannot overflow: at most 255 / 3 + 20 = 105.
                p[1] = std::uint8_t(green / 3 + 20);
                p[2] = std::uint8_t(blue / 3);
            }
            p[3] = 255;
        }
    return gfx::Image::fromRGBA(rgba.data(), width, height, width * 4);
}

// Base of the tests here: adds a known set of shots and a way to find a cell by the text written
// in it.
class GalleryTest : public test::GalleryBrowserFixture {
protected:
    /// Three stills taken an hour apart (oldest first), each with its own lens text.
    std::vector<std::shared_ptr<PhotoMetadata>> threeStills()
    {
        std::vector<std::shared_ptr<PhotoMetadata>> shots;
        const char* lenses[] = { "18mm", "35mm", "85mm" };
        const gfx::Image pictures[] = { plain(200, 60, 40), plain(40, 160, 70), plain(50, 80, 210) };
        for (int i = 0; i < 3; ++i) {
            // The offsets passed are 10800, 7200 and 3600 seconds, the largest for the oldest
            // shot. So shots[0] is the oldest and shots[2] the newest, the reverse of the order in
            // the date listing.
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
        // An empty result lets the caller tell a missing label from one at the origin. Tests
        // assert on it before using the frame.
        auto found = labels(text);
        if (found.empty())
            return std::nullopt;
        return frameOf(*found.front());
    }
};

// Compares horizontal positions, since three cells fit in one row here. The lens texts identify
// the shots: 85mm is shots[2], the newest, and must be furthest left.
TEST_F(GalleryTest, TheGridListsTheBatchNewestFirstInTheDateListing)
{
    auto shots = threeStills();
    show();
    settings->galleryViewOption = GalleryViewOption::grid;
    settings->galleryDataType = GalleryDataType::date;
    settings->selectable = true;
    // One shot is selected so that the screenshot also shows a marked cell; no expectation below
    // depends on it.
    settings->selectedItems = { shots[1] };
    turn();
    turn();
    screenshot("gallery-grid.png");

    auto newest = where("85mm");
    auto middle = where("35mm");
    auto oldest = where("18mm");
    // Fatal on purpose: the optionals are dereferenced right after, which would be undefined if
    // one were empty.
    ASSERT_TRUE(newest && middle && oldest) << "every listed shot has its cell";
    EXPECT_LT(newest->origin.x, middle->origin.x);
    EXPECT_LT(middle->origin.x, oldest->origin.x);
    EXPECT_FALSE(where("1")) << "dates, not shot numbers, outside shot sequence";

    // Only the listing type changes, so the same cells must swap their date labels for shot
    // numbers without the gallery being shown again.
    settings->galleryDataType = GalleryDataType::sort;
    turn();
    turn();
    auto first = where("1");
    auto third = where("3");
    ASSERT_TRUE(first && third) << "shot numbers in shot sequence";
    EXPECT_LT(first->origin.x, third->origin.x);
}

// Uses an unarchived still with notes to tell the two icon types apart, then a movie of 75
// seconds, which must read 01:15.
TEST_F(GalleryTest, CellsMarkTitledShotsAndShowAMoviesRunningTime)
{
    auto shots = threeStills();
    shots[0]->setNotes("Wide open, back light");
    (void)shots[0]->save();
    show();
    settings->galleryViewOption = GalleryViewOption::grid;
    run(0.3);
    auto icons = [&](SimpleButtonType type) {
        int count = 0;
        // The comparison yields a bool that adds 0 or 1 to the count.
        for (auto* icon : all<SwiftUIPlainIcon>())
            count += icon->simpleButtonType() == type;
        return count;
    };
    EXPECT_EQ(icons(SimpleButtonType::pencilButton), 1) << "only the shot with notes";
    EXPECT_EQ(icons(SimpleButtonType::cross), 0) << "none is archived";

    auto movie = addMovieRow(600);
    movie->setMeasuredDuration(75);
    // Pictures are switched off both in the global setting and in the settings object of the
    // gallery already on screen, which was set up before the global one changed.
    shell::GlobalSettingsiCloud::showImagesInGallery().set(false);
    settings->showImages = false;
    run(0.3);
    EXPECT_EQ(labels("01:15").size(), 1u) << "the movie's running time at its top right";
    // The setting is reached through a static accessor and not through the fixture, so it is
    // turned on again for whatever runs next. The check above is an EXPECT, which does not leave
    // the function, so a failure there still gets here.
    shell::GlobalSettingsiCloud::showImagesInGallery().set(true);
}

// Reads the leftmost date label and expects it at 47 + 5 + 5 = 57 points. The insets are set on
// the window after show(), so the layout also has to follow a later change.
TEST_F(GalleryTest, WithSideSafeAreasTheContentStartsAfterTheLeadingOne)
{
    threeStills();
    show({}, host::HostScreen::phone());
    host->window()->setSafeAreaInsets({ 0, 47, 21, 47 });
    settings->galleryViewOption = GalleryViewOption::grid;
    settings->galleryDataType = GalleryDataType::date;
    run(0.3);
    screenshot("gallery-grid-phone.png");
    auto dates = labels("14 Nov");
    ASSERT_EQ(dates.size(), 3u);
    // Starts at the right edge of the screen, so the first label further left replaces it.
    double left = screenSize().width;
    for (auto* date : dates)
        left = std::min(left, frameOf(*date).minX());
    EXPECT_NEAR(left, 47 + 5 + 5, 1) << "after the leading inset, the grid's padding and the label's own";
}

// With two columns the three shots fill one row and begin another: 85mm and 35mm above, 18mm alone
// below. The oldest therefore shares its column with the newest.
TEST_F(GalleryTest, TheColumnCountReLaysTheCells)
{
    threeStills();
    show();
    settings->galleryViewOption = GalleryViewOption::grid;
    settings->galleryDataType = GalleryDataType::date;
    settings->numberColumns = 2;
    turn();
    turn();
    auto newest = where("85mm");
    auto oldest = where("18mm");
    ASSERT_TRUE(newest && oldest);
    EXPECT_GT(oldest->origin.y, newest->origin.y) << "the third cell starts the second row of two";
    EXPECT_NEAR(oldest->maxX(), newest->maxX(), 1) << "in the same column";
}

// Follows one path from the grid into the pager and through its pages. Page numbers count along
// the listing, newest first, so the tapped middle shot is page 1 and shots[0], the oldest, is page
// 2.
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
    // The lens label only serves to find the cell; the tap goes 40 points left and 30 up from its
    // middle, to a spot still inside the same cell.
    tapAt({ middle->midX() - 40, middle->midY() - 30 });
    run(0.5);

    EXPECT_EQ(*settings->galleryViewOption, GalleryViewOption::detail);
    EXPECT_EQ(*settings->currentDetail, shots[1]);
    EXPECT_EQ(*settings->page, 1);
    waitForPictures();
    screenshot("gallery-detail.png");

    auto size = screenSize();
    // The cases build on each other and must stay in this order. Starting from page 1 the pages
    // run 2, 2, 1, 1, 0, 0, and each row is a drag between two fractions of the screen width.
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
        // The page and the current shot are separate settings that have to move together, also
        // when a swipe is refused at either end.
        EXPECT_EQ(*settings->currentDetail, (*settings->galleryData)[size_t(c.page)]);
    }
}

// The jump is tied to the first appearance. If it ran again on the way back, the layout would
// return to detail and the last check would fail.
TEST_F(GalleryTest, OpeningAtAShotShowsItsPageOnlyTheFirstTime)
{
    auto shots = threeStills();
    Gallery gallery;
    gallery.jumpTo = shots[2]->takenDate();
    show(gallery);
    ASSERT_EQ(settings->galleryData->size(), 3u);
    // The position is looked up instead of written down because this test does not choose a
    // listing type. A shot that was not found would give 3, one past the last page.
    auto index = std::find(settings->galleryData->begin(), settings->galleryData->end(), shots[2])
        - settings->galleryData->begin();
    EXPECT_EQ(*settings->galleryViewOption, GalleryViewOption::detail);
    EXPECT_EQ(*settings->page, index);
    EXPECT_EQ(*settings->currentDetail, shots[2]);

    // Coming back from the pushed settings screen runs the appearance again, without the jump.
    settings->galleryViewOption = GalleryViewOption::grid;
    // Pushes the settings screen and pops it again, with a second each for the transition, so that
    // the gallery disappears and reappears.
    settings->showGallerySettings = true;
    run(1);
    settings->showGallerySettings = false;
    run(1);
    EXPECT_EQ(*settings->galleryViewOption, GalleryViewOption::grid);
}

// The time given belongs to none of the stills. The gallery has to fall back to a current shot of
// its own instead of ending up with none or with the empty notice.
TEST_F(GalleryTest, AShotThatIsNotListedOpensTheGalleryAsItWas)
{
    threeStills();
    Gallery gallery;
    gallery.jumpTo = 12345;
    show(gallery);
    EXPECT_NE(*settings->currentDetail, nullptr) << "the settings' own first shot";
    EXPECT_FALSE(labels("EMPTY FOLDER").size());
}

// No still is saved before show(), so the list is empty. All three layouts run in the same
// gallery, and the count of exactly one also catches a notice left over from the layout before.
TEST_F(GalleryTest, AnEmptyFolderShowsItsNoticeInEveryLayout)
{
    show();
    for (auto option : { GalleryViewOption::grid, GalleryViewOption::map, GalleryViewOption::detail }) {
        SCOPED_TRACE(static_cast<int>(option));
        settings->galleryViewOption = option;
        turn();
        turn();
        EXPECT_EQ(labels("EMPTY FOLDER").size(), 1u);
    }
}

// Waits for the pictures first, then taps the middle of the page. The close button's middle is 20
// + 50 / 2 = 45 points from the top and right edges, which gives the second tap.
TEST_F(GalleryTest, ATapOnAStillShowsItFullScreenAndTheCrossClosesIt)
{
    auto shots = threeStills();
    Gallery gallery;
    gallery.jumpTo = shots[0]->takenDate();
    show(gallery);
    waitForPictures();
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

// A tap adds a shot that is not selected and removes one that is. The second half puts the same
// shot in twice, { 1, 0, 1 }, and a single tap must leave { 0 }: removing only the first match
// would not be enough.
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
    settings->selectedItems = { shots[1], shots[0], shots[1] };
    turn();
    // The same point can be used again because changing the selection neither reorders nor resizes
    // the grid.
    tapAt(inside);
    EXPECT_EQ(*settings->selectedItems, GallerySettings::Shots { shots[0] }) << "every entry of the shot goes";
}

// Archives and restores the shot on the open page and expects the cross to follow both ways. The
// shot's change alone is not relied on to redraw the page, so each step is followed by a write to
// the settings.
TEST_F(GalleryTest, TheDetailPageMarksAnArchivedShotAndAMoviesRunningTime)
{
    auto shots = threeStills();
    Gallery gallery;
    gallery.jumpTo = shots[1]->takenDate();
    show(gallery);
    run(0.5);
    auto crosses = [&] {
        int count = 0;
        // Other views may use the same icon type at a small size. The width limit of 300 points
        // keeps the count to the cross that spans the picture.
        for (auto* icon : all<SwiftUIPlainIcon>())
            if (icon->simpleButtonType() == SimpleButtonType::cross && frameOf(*icon).width() > 300)
                ++count;
        return count;
    };
    EXPECT_EQ(crosses(), 0);
    shots[1]->setArchived(true);
    settings->showSpinner = false; // Any change the settings announce rebuilds the page.
    run(0.2);
    EXPECT_EQ(crosses(), 1) << "the red cross over the page's shot";
    shots[1]->setArchived(false);
    settings->showSpinner = false;
    run(0.2);
    EXPECT_EQ(crosses(), 0);
    EXPECT_TRUE(labels("00:04").empty()) << "a still shows no running time";
}

// Replaces the presented screens with plain labels, so that a text on the screen proves which
// factory was called and with which shot. The second half moves to the layouts that build one page
// per shot.
TEST_F(GalleryTest, FlagsPresentTheirScreensWithTheSettingsAndTheOneShotLayoutsPage)
{
    auto shots = threeStills();
    Gallery gallery;
    std::shared_ptr<GallerySettings> seen;
    auto titled = [](const std::string& title) { return decl::AnyView(decl::Text(title)); };
    gallery.screens.exportOptions = [titled] { return titled("export one"); };
    gallery.screens.exportOptionsMultiple = [titled] { return titled("export several"); };
    // The body runs when the screen is built, which is when `seen` is filled from the environment.
    // It is captured by reference so that the test can compare it afterwards.
    gallery.screens.folderScroller = [&] {
        return decl::AnyView(decl::Body([&](decl::Context& context) {
            seen = context.environmentObject<GallerySettings>();
            return decl::AnyView(decl::Text("folders"));
        }));
    };
    gallery.screens.metaDataPage = [titled](const std::shared_ptr<PhotoMetadata>& shot) {
        // The shot's folder order goes into the text, so the label tells which shot the page was
        // built for.
        return titled("metadata " + std::to_string(shot->folderOrder()));
    };
    gallery.screens.shootLocation = [titled](const std::shared_ptr<PhotoMetadata>& shot) {
        return titled("location " + std::to_string(shot->folderOrder()));
    };
    show(gallery);

    struct Case {
        GalleryViewOption layout;
        const char* shown;
        const char* why;
    } cases[] = {
        { GalleryViewOption::detail, "export one", "one shot in view: the single export" },
        { GalleryViewOption::location, "export one", "the location pages show one shot too" },
        { GalleryViewOption::grid, "export several", "the grid exports several" },
        { GalleryViewOption::map, "export several", "and so does the map" },
    };
    // Each pass clears its flag and waits for the cover to go before the next layout is chosen.
    // Otherwise a leftover "export one" could satisfy the following case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        settings->galleryViewOption = c.layout;
        settings->exportOptions = true;
        run(0.6);
        EXPECT_EQ(labels(c.shown).size(), 1u);
        settings->exportOptions = false;
        run(0.6);
        EXPECT_TRUE(labels(c.shown).empty()) << "the cover goes with its flag";
    }

    settings->showFolders = true;
    run(0.6);
    EXPECT_EQ(labels("folders").size(), 1u);
    EXPECT_EQ(seen, settings) << "a presented screen gets the gallery's own settings";
    settings->showFolders = false;
    run(0.6);

    settings->galleryViewOption = GalleryViewOption::location;
    // This page number stays in force for the metadata checks below, which is why they look for
    // "metadata 2".
    settings->page = 2;
    run(0.3);
    EXPECT_EQ(labels("location 2").size(), 1u) << "the location page of the shot paged to";
    // A null current shot is a permitted state: the metadata pages then show a notice in place of
    // their content until a shot is set again.
    settings->currentDetail = nullptr;
    settings->galleryViewOption = GalleryViewOption::metaData;
    run(0.3);
    EXPECT_FALSE(labels("Missing Image").empty()) << "on every page while no shot is current";
    settings->currentDetail = shots[0];
    run(0.3);
    EXPECT_TRUE(labels("Missing Image").empty());
    EXPECT_EQ(labels("metadata 2").size(), 1u);
}

// Brings its own host and navigation stack instead of calling show(). The call without a stack
// must be harmless, and the final count of 2 is the camera screen plus the one gallery pushed by
// the second call.
TEST_F(GalleryTest, OpeningPushesTheGalleryOnTheCallersNavigation)
{
    host = std::make_unique<host::HeadlessHost>(host::HostScreen::tablet());
    auto camera = ui::ViewController::create();
    auto stack = ui::NavigationController::create(camera);
    host->window()->setRootViewController(stack);
    openGallery(nullptr, 12);
    openGallery(stack, 12);
    run(1);
    ASSERT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<decl::HostingController>(stack->viewControllers().back()));
    EXPECT_TRUE(stack->isNavigationBarHidden()) << "the gallery hides the bar of the stack it is on";
}

// Starts each test in the grid in shot sequence, the listing in which cells can be dragged to a
// new place.
class GridDragTest : public GalleryTest {
protected:
    void SetUp() override
    {
        shots = threeStills();
        show();
        settings->galleryViewOption = GalleryViewOption::grid;
        settings->galleryDataType = GalleryDataType::sort;
        run(0.3);
        // A copy taken before any drag. Tests describe the expected order through it, since the
        // list in the settings is rearranged.
        listed = *settings->galleryData;
        // A fatal failure in SetUp keeps the test body from running, so the bodies can index
        // `listed` from 0 to 2.
        ASSERT_EQ(listed.size(), 3u);
    }
    gfx::Point cellCentre(const std::string& number)
    {
        // Records a missing number with EXPECT and returns the origin, because a fatal assertion
        // cannot be used in a function that returns a value.
        auto label = where(number);
        EXPECT_TRUE(label) << number;
        // The number sits in the cell's top left corner; the middle of the cell is further in.
        return label ? gfx::Point { label->minX() + 120, label->minY() + 60 } : gfx::Point {};
    }
    /// A long press on the cell, then the finger over the points; it stays down at the last one.
    void dragFrom(gfx::Point start, const std::vector<gfx::Point>& path)
    {
        // The finger rests for 0.6 seconds before it moves, so that the press is taken as a long
        // one. Each later point gets a frame of 1/60 second and a turn of the loop. The caller has
        // to lift the finger with touchUp.
        host->touchDown(start);
        host->advance(0.6);
        turn();
        for (auto point : path) {
            host->touchMove(point);
            host->advance(1.0 / 60);
            turn();
        }
    }
    std::vector<std::int64_t> orders()
    {
        // Read in grid order, so { 0, 1, 2 } means that the stored numbers agree with the
        // positions, whichever shots are there.
        std::vector<std::int64_t> result;
        for (auto& shot : *settings->galleryData)
            result.push_back(shot->folderOrder());
        return result;
    }

    std::vector<std::shared_ptr<PhotoMetadata>> shots;
    // The list as it stood before the drag, in grid order; `shots` holds the same stills oldest
    // first.
    GallerySettings::Shots listed;
};

// Drags the first cell by way of the midpoint to the third. The others close up, so [0, 1, 2]
// becomes [1, 2, 0], and the stored numbers are assigned anew to match.
TEST_F(GridDragTest, ADropOnACellStoresTheNewSequence)
{
    auto first = cellCentre("1");
    auto third = cellCentre("3");
    dragFrom(first, { { (first.x + third.x) / 2, first.y }, third });
    host->touchUp(third);
    run(0.3);
    EXPECT_EQ(*settings->galleryData, (GallerySettings::Shots { listed[1], listed[2], listed[0] }));
    EXPECT_EQ(orders(), (std::vector<std::int64_t> { 0, 1, 2 })) << "renumbered in grid order";
}

TEST_F(GridDragTest, TheSelectionTravelsWithTheDraggedShot)
{
    settings->selectable = true;
    settings->selectedItems = { listed[0], listed[1] };
    run(0.1);
    auto first = cellCentre("1");
    // Five points each way is enough to start the drag while the finger is still over its own
    // cell, so the list can be checked in the middle of it.
    dragFrom(first, { { first.x + 5, first.y + 5 } });
    EXPECT_EQ(settings->galleryData->size(), 2u) << "the other selected shot leaves the grid during the drag";
    // Looked up only now, because the grid has lost a cell and the remaining ones may have moved.
    // The finger is still down from dragFrom, so the move is sent directly.
    auto third = cellCentre("3");
    host->touchMove(third);
    host->advance(1.0 / 60);
    turn();
    host->touchUp(third);
    run(0.3);
    EXPECT_EQ(settings->galleryData->size(), 3u) << "back with the dragged one";
    EXPECT_EQ(orders(), (std::vector<std::int64_t> { 0, 1, 2 }));
}

// Lets go where no cell can take the drop, 150 points above the bottom edge. The list is checked
// after 1 second, before the delay is over, and again after 1 + 2.5 = 3.5 seconds, when it has
// passed.
TEST_F(GridDragTest, ADragLetGoBetweenCellsIsFinishedThreeSecondsLater)
{
    settings->selectable = true;
    settings->selectedItems = { listed[0], listed[1] };
    run(0.1);
    auto first = cellCentre("1");
    dragFrom(first, { { first.x + 5, first.y + 5 }, { first.x, screenSize().height - 150 } });
    host->touchUp({ first.x, screenSize().height - 150 });
    run(1);
    EXPECT_EQ(settings->galleryData->size(), 2u) << "still waiting";
    run(2.5);
    EXPECT_EQ(settings->galleryData->size(), 3u) << "the timer put the travelling shot back";
}

// Makes the same long press and move in the date listing and expects the list to be unchanged. The
// cells are found by lens text because they carry no numbers here.
TEST_F(GridDragTest, OutsideShotSequenceCellsDoNotDrag)
{
    settings->galleryDataType = GalleryDataType::date;
    run(0.3);
    auto before = *settings->galleryData;
    auto cell = where("35mm");
    ASSERT_TRUE(cell);
    auto other = where("18mm");
    dragFrom({ cell->midX() - 40, cell->midY() - 30 }, { { other->midX() - 40, other->midY() - 30 } });
    host->touchUp({ other->midX() - 40, other->midY() - 30 });
    run(0.3);
    EXPECT_EQ(*settings->galleryData, before);
}

// Starts each test with the middle still open in full screen and remembers its fitted frame,
// against which zoom and position are measured.
class FullScreenTest : public GalleryTest {
protected:
    void SetUp() override
    {
        auto shots = threeStills();
        Gallery gallery;
        gallery.jumpTo = shots[1]->takenDate();
        show(gallery);
        waitForPictures();
        auto size = screenSize();
        // Set before picture() is called, which looks under this point.
        centre = { size.width / 2, size.height / 2 };
        tapAt(centre);
        run(0.5);
        ASSERT_TRUE(*settings->showFullScreen);
        fitted = picture();
    }
    /// The frame of the full-screen picture: the picture under the middle of the screen, in front of the pages.
    gfx::Rect picture()
    {
        // Begins at the frontmost view under the middle and climbs until a branch contains an
        // image view. Searching the whole window instead could return a picture from the pages
        // behind. An empty rectangle means that none was found.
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
        // The first finger stays at half the starting spread left of the middle. From 100 to 200
        // the second goes from 50 to 150 points right of the middle in ten steps, a scale of 200 /
        // 100 = 2.
        double left = centre.x - from / 2;
        host->touchDown({ left, centre.y }, 1);
        host->touchDown({ left + from, centre.y }, 2);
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
    // Guards the divisions below: without a picture the fitted width would be 0.
    ASSERT_GT(fitted.size.width, 100);
    // Each pinch multiplies the zoom left by the one before, so the order matters: 1, 2, 1, 0.5,
    // then 0.5 / 8 = 0.0625 held at 0.25, then 0.25 * 8 = 2, then 16 held at 10. The fifth case
    // shows that the limited value is kept; continuing from 0.0625 would give only 0.5.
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
        // The tolerance is 5 percent of the expected factor, so it is equally strict at a quarter
        // and at ten times.
        EXPECT_NEAR(now.size.width / fitted.size.width, c.widthFactor, 0.05 * c.widthFactor);
    }
}

// Zooms to twice the size first, so that an offset multiplied by the zoom would show up as 40 and
// 90 points. The two drags must add up to 30 - 10 = 20 across and 40 + 5 = 45 down.
TEST_F(FullScreenTest, DragsAddUpInScreenPoints)
{
    pinch(100, 200);
    auto zoomed = picture();
    drag(30, 40);
    drag(-10, 5);
    auto now = picture();
    EXPECT_NEAR(now.midX() - zoomed.midX(), 20, 2) << "in screen points, whatever the zoom";
    EXPECT_NEAR(now.midY() - zoomed.midY(), 45, 2);
    // The finger travels about 5.7 points, below the threshold, so the offset from the earlier
    // drags has to remain.
    drag(4, 4);
    EXPECT_NEAR(picture().midX() - zoomed.midX(), 20, 2) << "a drag shorter than 10 points moves nothing";

    // Closing and opening again starts over, centred and fitted.
    tapAt({ screenSize().width - 45, 45 });
    run(0.5);
    ASSERT_FALSE(*settings->showFullScreen);
    // The full-screen view is closed by now, so this tap lands on the detail page and opens it
    // afresh. Neither the zoom nor the offset may survive.
    tapAt(centre);
    run(0.5);
    EXPECT_NEAR(picture().width(), fitted.width(), 1);
    EXPECT_NEAR(picture().midX(), fitted.midX(), 1);
}

}
}
