/*
 * Shows the gallery with its menus on the headless host, taps their icons and labels, and checks
 * the gallery's state object and the stored shots. Shots, if any, are saved first; showWithMenus()
 * then builds the gallery and with it `settings`, which is null until then, so layout() and direct
 * writes to the state have to come after it. Such writes stand in for steps a test doesn't
 * exercise, and a turn lets the views follow before they are looked up again. Exports go to the
 * spy's list instead of a share sheet.
 */
#include "app/galleryscreens/GalleryBottomMenu.h"
#include "app/galleryscreens/GalleryMenuScreens.h"

#include "app/controls/SwiftUIPlainIcon.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/viewkit/Palette.h"

#include "tests/app/galleryscreens/ExportSpy.h"
#include "tests/app/galleryscreens/GalleryBrowserFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orv {
namespace {

class GalleryMenusTest : public test::GalleryBrowserFixture {
protected:
    void showWithMenus()
    {
        Gallery gallery;
        addMenusAndMetadataPages(gallery.screens);
        auto spy = exports;
        // Set after addMenusAndMetadataPages so that this bottom menu is the one that stands. The
        // closure shares ownership of the spy, as it may run more than once.
        gallery.screens.bottomMenu = [spy] { return spy->provide(GalleryBottomMenu {}); };
        show(gallery);
    }

    // provide() calls shared_from_this(), so the spy must be owned by a shared_ptr.
    std::shared_ptr<test::ExportSpy> exports = std::make_shared<test::ExportSpy>();
    std::vector<std::shared_ptr<PhotoMetadata>> stills(int count)
    {
        // Saved oldest first, ten minutes apart: for three shots 14400, 13800 and 13200 seconds
        // before now. The last one is therefore the newest.
        std::vector<std::shared_ptr<PhotoMetadata>> made;
        for (int i = 0; i < count; ++i)
            made.push_back(saveStill(4 * 3600 - i * 600));
        return made;
    }
    // Goes through all(), which skips hidden views and what lies under them, so an empty result
    // means that no such icon is on show. The order is that of the view tree.
    std::vector<SwiftUIPlainIcon*> icons(SimpleButtonType type) const
    {
        std::vector<SwiftUIPlainIcon*> found;
        for (auto* icon : all<SwiftUIPlainIcon>())
            if (icon->simpleButtonType() == type)
                found.push_back(icon);
        return found;
    }
    // Taps the first match at its centre and returns false when there is none, so the caller can
    // assert that the button was there.
    bool tapIcon(SimpleButtonType type)
    {
        auto found = icons(type);
        if (found.empty())
            return false;
        tap(*found.front());
        return true;
    }
    bool tapLabel(const std::string& text)
    {
        auto found = labels(text);
        if (found.empty())
            return false;
        tap(*found.front());
        return true;
    }
    // Writes the layout straight into the state, without a button, and turns twice so the menus
    // can follow it.
    void layout(GalleryViewOption option)
    {
        settings->galleryViewOption = option;
        turn();
        turn();
    }
};

TEST_F(GalleryMenusTest, TopMenuSwitchStandsOnlyInTheGridAndSetsTheMode)
{
    stills(2);
    showWithMenus();
    layout(GalleryViewOption::grid);
    EXPECT_FALSE(icons(SimpleButtonType::images).empty()) << "the photo side of the switch";
    EXPECT_FALSE(labels("2").empty()) << "the stills counted left of the switch";

    ASSERT_TRUE(tapIcon(SimpleButtonType::filmStrip));
    EXPECT_FALSE(*settings->showImages);
    EXPECT_EQ(*settings->galleryViewOption, GalleryViewOption::grid);
    EXPECT_EQ(*settings->currentDetail, nullptr) << "no movie to make current";

    for (auto option : { GalleryViewOption::detail, GalleryViewOption::map, GalleryViewOption::metaData }) {
        SCOPED_TRACE(static_cast<int>(option));
        // The film strip tap left the mode on movies; back on stills, the missing switch can only
        // be due to the layout.
        settings->showImages = true;
        layout(option);
        EXPECT_TRUE(icons(SimpleButtonType::images).empty());
        EXPECT_FALSE(icons(SimpleButtonType::cogButton).empty());
        EXPECT_FALSE(icons(SimpleButtonType::home).empty());
    }
    ASSERT_TRUE(tapIcon(SimpleButtonType::cogButton));
    EXPECT_TRUE(*settings->showGallerySettings);
}

TEST_F(GalleryMenusTest, RightHandMenuOffersTheMapForStillsOnlyAndClampsTheColumns)
{
    stills(1);
    showWithMenus();
    layout(GalleryViewOption::grid);
    EXPECT_FALSE(icons(SimpleButtonType::mapView).empty());
    ASSERT_TRUE(tapIcon(SimpleButtonType::mapView));
    EXPECT_EQ(*settings->galleryViewOption, GalleryViewOption::map);
    EXPECT_TRUE(icons(SimpleButtonType::ZoomIn).empty()) << "column buttons only in the grid";

    settings->showImages = false;
    layout(GalleryViewOption::grid);
    EXPECT_TRUE(icons(SimpleButtonType::mapView).empty()) << "no map of movies";

    struct Case {
        int columns;
        SimpleButtonType button;
        int expected;
        const char* why;
    };
    // A tap moves the count by two within 2 to 8: 4 gives 2 and 6 gives 8, while 3 would give 1
    // and is held at 2, and 7 would give 9 and is held at 8.
    const Case cases[] = {
        { 4, SimpleButtonType::ZoomIn, 2, "fewer" },
        { 2, SimpleButtonType::ZoomIn, 2, "never below two" },
        { 3, SimpleButtonType::ZoomIn, 2, "an odd count still stops at two" },
        { 6, SimpleButtonType::zoomOut, 8, "more" },
        { 7, SimpleButtonType::zoomOut, 8, "never above eight" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        settings->numberColumns = c.columns;
        turn();
        ASSERT_TRUE(tapIcon(c.button));
        EXPECT_EQ(*settings->numberColumns, c.expected);
    }
}

TEST_F(GalleryMenusTest, SortAlertSetsTheListingOrder)
{
    stills(1);
    showWithMenus();
    layout(GalleryViewOption::grid);
    ASSERT_TRUE(tapIcon(SimpleButtonType::sort));
    EXPECT_FALSE(labels("SORT ORDER").empty());
    ASSERT_TRUE(tapLabel("DATE ORDER (new to old)"));
    EXPECT_EQ(*settings->galleryDataType, GalleryDataType::date);
    turn();
    EXPECT_TRUE(labels("SORT ORDER").empty()) << "any order closes the alert";
}

TEST_F(GalleryMenusTest, ASortKeepsTheListingItSorts)
{
    // Four shots of the project taken an hour apart, two in each of its scenes; the second scene is the current one.
    std::vector first { saveStill(4 * 3600), saveStill(3 * 3600) };
    auto scene = handler->currentProject()->returnNewScene(std::int64_t { 2 }, "-");
    // Made current between the two pairs of saves, so the second pair lands in scene 2.
    handler->setAsCurrent(scene);
    std::vector second { saveStill(2 * 3600), saveStill(3600) };
    showWithMenus();
    layout(GalleryViewOption::grid);
    settings->galleryDataType = GalleryDataType::project;
    turn();
    ASSERT_EQ(settings->galleryData->size(), 4u) << "the project's four shots";
    ASSERT_EQ(settings->galleryData->front(), second[1]) << "newest first";

    struct Case {
        const char* row;
        GalleryDataType order;
        std::shared_ptr<PhotoMetadata> firstShown;
    };
    // By age the shots run first[0], first[1], second[0], second[1], taken 4, 3, 2 and 1 hours
    // ago. Each row puts a different shot in front than the row before it (the listing starts with
    // second[1]), so a tap that sorts nothing fails. dateOrderDescending stands for oldest first.
    const Case cases[] = {
        { "DATE ORDER (old to new)", GalleryDataType::dateOrderDescending, first[0] },
        // The scene of the newest shot first, in its own sequence.
        { "SHOT SEQUENCE", GalleryDataType::sort, second[0] },
        { "DATE ORDER (new to old)", GalleryDataType::date, second[1] },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(tapIcon(SimpleButtonType::sort));
        turn();
        ASSERT_TRUE(tapLabel(c.row));
        turn();
        // Sorting a project's listing changes only listingOrder(); galleryDataType says which
        // shots are listed and has to stay, or the list would shrink to the current scene's two.
        EXPECT_EQ(*settings->galleryDataType, GalleryDataType::project) << "still the project's listing";
        EXPECT_EQ(settings->listingOrder(), c.order);
        ASSERT_EQ(settings->galleryData->size(), 4u) << "not the current scene's two";
        EXPECT_EQ(settings->galleryData->front(), c.firstShown);
    }
    // In shot sequence each scene's shots stay together, in their order.
    settings->sortListing(GalleryDataType::sort);
    const auto& listed = *settings->galleryData;
    ASSERT_EQ(listed.size(), 4u);
    // With two shots per scene the pairs are 0 and 1, then 2 and 3; which scene leads is not
    // checked here.
    EXPECT_EQ(listed[0]->folder(), listed[1]->folder());
    EXPECT_EQ(listed[2]->folder(), listed[3]->folder());
    EXPECT_LT(listed[0]->folderOrder(), listed[1]->folderOrder());
    EXPECT_LT(listed[2]->folderOrder(), listed[3]->folderOrder());

    // A scene's listing sorted becomes the listing of that order, as before.
    settings->galleryDataType = GalleryDataType::sort;
    turn();
    // Here the listing is the current scene's, so the chosen order itself becomes galleryDataType,
    // and the scene's two shots stay listed.
    settings->sortListing(GalleryDataType::date);
    EXPECT_EQ(*settings->galleryDataType, GalleryDataType::date);
    EXPECT_EQ(settings->galleryData->size(), 2u) << "the current scene's";
    // A listing chosen anew starts newest first.
    settings->galleryDataType = GalleryDataType::all;
    turn();
    EXPECT_EQ(settings->listingOrder(), GalleryDataType::date);
}

TEST_F(GalleryMenusTest, EmptyBatchShowsOnlyProjects)
{
    showWithMenus();
    for (auto option : { GalleryViewOption::grid, GalleryViewOption::detail, GalleryViewOption::map }) {
        SCOPED_TRACE(static_cast<int>(option));
        layout(option);
        EXPECT_FALSE(labels("Projects").empty());
        EXPECT_TRUE(icons(SimpleButtonType::deleteButton).empty());
        EXPECT_TRUE(icons(SimpleButtonType::exportImageButton).empty());
    }
    ASSERT_TRUE(tapLabel("Projects"));
    EXPECT_TRUE(*settings->showFolders);
}

TEST_F(GalleryMenusTest, GridBarSelectsAllMovesAndDeletesAfterTheAlert)
{
    auto shots = stills(3);
    showWithMenus();
    layout(GalleryViewOption::grid);
    EXPECT_TRUE(labels("None").empty()) << "nothing selected yet";

    ASSERT_TRUE(tapLabel("All"));
    EXPECT_TRUE(*settings->selectable);
    EXPECT_EQ(settings->selectedItems->size(), 3u);
    EXPECT_FALSE(labels("3 Selected").empty());
    screenshot("gallery-menus.png");

    ASSERT_TRUE(tapLabel("Move"));
    EXPECT_TRUE(*settings->addToFolder);
    EXPECT_TRUE(*settings->showFolders);
    settings->showFolders = false;
    turn();

    ASSERT_TRUE(tapIcon(SimpleButtonType::deleteButton));
    ASSERT_FALSE(labels("ARE YOU SURE?").empty());
    ASSERT_TRUE(tapLabel("CANCEL"));
    EXPECT_EQ(handler->allImages().size(), 3u) << "cancel leaves every shot";

    ASSERT_TRUE(tapLabel("None"));
    EXPECT_TRUE(settings->selectedItems->empty());
    // Two of the three are selected through the state, so one shot has to remain.
    settings->selectedItems = { shots[0], shots[1] };
    turn();
    ASSERT_TRUE(tapIcon(SimpleButtonType::deleteButton));
    ASSERT_TRUE(tapLabel("Permantly Delete"));
    run(0.3);
    EXPECT_EQ(handler->allImages().size(), 1u) << "the selection is deleted, the rest stays";
}

TEST_F(GalleryMenusTest, DetailBarArchivesTheShotOnShowAndSwitchesLayouts)
{
    auto shots = stills(2);
    showWithMenus();
    layout(GalleryViewOption::detail);
    // Kept before the archiving, as the current shot may be another one afterwards.
    auto shown = *settings->currentDetail;
    ASSERT_TRUE(shown);
    EXPECT_FALSE(icons(SimpleButtonType::pen).empty()) << "drawing on stills";

    ASSERT_TRUE(tapIcon(SimpleButtonType::deleteButton));
    ASSERT_TRUE(tapLabel("Archive Image"));
    run(0.3);
    EXPECT_TRUE(shown->archived());
    EXPECT_EQ(handler->allImages().size(), 2u) << "archiving deletes nothing";
    // Counts over both shots, so archiving the neighbour as well would show as 2.
    int archived = std::count_if(shots.begin(), shots.end(), [](auto& s) { return s->archived(); });
    EXPECT_EQ(archived, 1) << "only the shot on show";

    ASSERT_TRUE(tapIcon(SimpleButtonType::editImageMetadata));
    run(0.5);
    EXPECT_EQ(*settings->galleryViewOption, GalleryViewOption::metaData);
    EXPECT_FALSE(labels("Shot Size").empty()) << "the metadata page of the still";
}
} // namespace
} // namespace orv

namespace orv {
namespace {

TEST_F(GalleryMenusTest, LayoutButtonsAreLitByTheGallerysLayout)
{
    stills(1);
    showWithMenus();
    struct Case {
        GalleryViewOption layout;
        bool single, grid, map;
        const char* why;
    };
    const Case cases[] = {
        { GalleryViewOption::grid, false, true, false, "the grid" },
        { GalleryViewOption::map, false, false, true, "the map" },
        { GalleryViewOption::metaData, true, false, false, "a single-shot layout" },
        { GalleryViewOption::medium, false, false, false, "none in the medium layout" },
    };
    auto lit = [&](SimpleButtonType type) {
        auto found = icons(type);
        // all_of is true for an empty list, so without the first test a missing icon would count
        // as lit.
        return !found.empty()
            && std::all_of(found.begin(), found.end(), [](auto* icon) { return icon->colorToUse() == hilightBlue(); });
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        layout(c.layout);
        // The layout buttons of the right-hand column; the bottom bar's switcher draws the same icon.
        auto layoutIcons = icons(SimpleButtonType::galleryButton);
        // Keeps only icons whose left edge lies within rightHand() of the screen's right edge,
        // which drops the bottom bar's copy.
        std::erase_if(
            layoutIcons, [&](auto* icon) { return frameOf(*icon).minX() < screenSize().width - rightHand(); });
        // Has to hold before front() and back() are used: the single-shot icon comes first in the
        // view tree and the grid's copies follow, so the last one stands for the grid button.
        ASSERT_EQ(layoutIcons.size(), 10u) << "one single-shot icon and nine copies";
        EXPECT_EQ(layoutIcons.front()->colorToUse() == hilightBlue(), c.single);
        EXPECT_EQ(layoutIcons.back()->colorToUse() == hilightBlue(), c.grid);
        EXPECT_EQ(lit(SimpleButtonType::mapView), c.map);
    }
}

} // namespace
} // namespace orv

namespace orv {
namespace {

TEST_F(GalleryMenusTest, LocationBarExportsTheShotPlanHalfASecondLater)
{
    stills(1);
    showWithMenus();
    layout(GalleryViewOption::location);
    EXPECT_FALSE(labels("Map View").empty());
    // The label names the view a tap switches to: "Map View" while the satellite picture is on,
    // and the other one after it.
    ASSERT_TRUE(tapLabel("Map View"));
    EXPECT_FALSE(*settings->satellite);
    EXPECT_FALSE(labels("Satelite View").empty());

    ASSERT_TRUE(tapIcon(SimpleButtonType::exportImageButton));
    // tapIcon runs only two frames, a thirtieth of a second, and leaves the loop's clock where it
    // was, so the delayed export can't be due yet.
    EXPECT_TRUE(exports->shared().empty()) << "not at once";
    run(0.7);
    drain();
    turn();
    ASSERT_EQ(exports->shared().size(), 1u);
    EXPECT_EQ(exports->shared().front().extension(), ".pdf");
}

TEST_F(GalleryMenusTest, ASecondTapOnTheLocationBarsExportWritesNoSecondShotPlan)
{
    stills(1);
    showWithMenus();
    layout(GalleryViewOption::location);
    ASSERT_TRUE(tapIcon(SimpleButtonType::exportImageButton));
    run(0.2);
    ASSERT_TRUE(tapIcon(SimpleButtonType::exportImageButton)) << "while the first is on its way";
    // The first export is due 0.5 seconds after its tap; the second tap came at 0.2, so its own
    // would be due at 0.7. The clock now reaches 0.9, late enough for a second plan to show up in
    // the list.
    run(0.7);
    drain();
    turn();
    EXPECT_EQ(exports->shared().size(), 1u);
    EXPECT_FALSE(*settings->showSpinner) << "the export ended the busy state";
}

} // namespace
} // namespace orv
