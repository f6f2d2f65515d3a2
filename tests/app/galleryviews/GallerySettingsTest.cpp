/*
 * Checks the state object behind the gallery screen: how it lists, sorts, selects, moves, archives
 * and deletes shots, and how it mirrors the stored preferences. A test usually puts shots into the
 * handler's current scene, opens a settings object over that handler, assigns to its properties
 * and then reads the listing, the shots or the preferences. An assignment can run a change action
 * that rebuilds the listing or closes panels. Settings objects over one handler meet only through
 * that handler and the stored preferences, so opening a second one stands for reopening the
 * gallery. Shots have to be added before the settings are made, or filterGalleryData() called
 * afterwards, to appear in the listing. Delayed work runs only when the test advances the
 * fixture's loop.
 */
#include "app/galleryviews/GallerySettings.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/Application.h"
#include "tests/app/gallerydata/GalleryFixture.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orv {
namespace {

using shell::GlobalSettingsiCloud;
using Shots = GallerySettings::Shots;

/// A gallery of shots made through the handler in its current scene, each taken an hour or more ago.
class GallerySettingsTest : public test::GalleryFixture {
protected:
    /// Rows only, no files: `count` stills (or movies) last in the current scene, taken one second apart.
    Shots addShots(int count, bool movies = false)
    {
        Shots made;
        auto folder = handler->currentFolder();
        // Read once before the loop, so the new shots continue the folder's numbering: after three
        // shots, a call for two more gives them orders 3 and 4.
        auto start = static_cast<std::int64_t>(folder->photoMetadata().size());
        for (int i = 0; i < count; ++i) {
            auto shot = handler->newMetaData();
            // No two shots share a date. A first call for 3 gives 3603, 3602 and 3601 seconds
            // before now; a second call for 2 gives 3605 and 3604, so a later group is older than
            // an earlier one while its folder orders come after.
            shot->setTakenDate(test::galleryNow - 3600 - (count - i) - m_made);
            shot->setImageType(movies ? PhotoMetadata::ImageType::movie : PhotoMetadata::ImageType::still);
            shot->setFolder(folder);
            shot->setFolderOrder(start + i);
            made.push_back(shot);
        }
        m_made += count;
        // The batch test asks for zero shots, and back() on an empty vector is undefined.
        if (!made.empty())
            (void)made.back()->save();
        return made;
    }

    /// A still with its picture files, saved as the viewfinder saves one, taken `secondsAgo` before now.
    std::shared_ptr<PhotoMetadata> saveStill(double secondsAgo = 3600)
    {
        // The shot takes its date from the clock while it is being saved, so the clock is put back
        // only after drain() has finished the pending work. The drain must also come before
        // lastImageRecorded(), or the new shot might not be there yet.
        environment.setNow(test::galleryNow - secondsAgo);
        handler->saveImage(picture(), picture(), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        drain();
        environment.setNow(test::galleryNow);
        return handler->lastImageRecorded();
    }

    std::filesystem::path media() const { return shell::getCurrentFolderPath(); }

    // A new object on each call over the same handler; calling it again in a test shows what
    // survived in the stored settings.
    std::shared_ptr<GallerySettings> make() { return GallerySettings::create(handler); }

    // The numbers come out in the sequence of the argument, not sorted, so passing shots in an
    // expected sequence and getting 0, 1, 2 back proves that sequence.
    static std::vector<std::int64_t> orders(const Shots& shots)
    {
        std::vector<std::int64_t> result;
        for (auto& shot : shots)
            result.push_back(shot->folderOrder());
        return result;
    }

private:
    // Total made over all addShots() calls of one test; it shifts the dates of a later group past
    // those already used.
    int m_made { 0 };
};

TEST_F(GallerySettingsTest, NewObjectStartsFromItsDefaultsAndTheStoredPreferences)
{
    GlobalSettingsiCloud::whereToSaveMedia().set(2);
    GlobalSettingsiCloud::burnMetadata().set(1);
    GlobalSettingsiCloud::bmp().set(2);
    GlobalSettingsiCloud::recordSound().set(false);
    GlobalSettingsiCloud::userName().set("Ana Ruiz");
    GlobalSettingsiCloud::emailAddress().set("ana@example.org");
    GlobalSettingsiCloud::saveBackupToLocal().set(false);
    GlobalSettingsiCloud::highRez().set(false);
    // Stored as 8 so that the 4 expected below can't have come from the preference.
    shell::GlobalSettings::numberColumns().set(8);
    GlobalSettingsiCloud::lastGalleryView().set(2);

    auto settings = make();
    EXPECT_EQ(*settings->whereToSaveMedia, 2);
    EXPECT_EQ(*settings->burnMetadata, 1);
    EXPECT_EQ(*settings->burnMetadataPhotos, 2);
    EXPECT_FALSE(*settings->recordSound);
    EXPECT_EQ(*settings->userName, "Ana Ruiz");
    EXPECT_EQ(*settings->emailAddress, "ana@example.org");
    EXPECT_FALSE(*settings->saveBackupToLocal);
    EXPECT_FALSE(*settings->highRez);
    EXPECT_EQ(*settings->numberColumns, 4) << "the column count always starts at 4";
    EXPECT_TRUE(*settings->satellite);
    EXPECT_FALSE(*settings->showFolders || *settings->exportOptions || *settings->showGallerySettings
        || *settings->trimVideo || *settings->checkLocationAndDate || *settings->showSceneSettings);
    EXPECT_EQ(*settings->galleryViewOption, GalleryViewOption::grid) << "the default view";
    // Asserted rather than expected, because the next lines dereference the project.
    ASSERT_TRUE(settings->currentProject.get());
    EXPECT_EQ((*settings->currentProject)->title(), "My Project");
    EXPECT_EQ(*settings->sceneTitle, (*settings->currentFolder)->fullFolderTitle());
    EXPECT_EQ(settings->exportDate->secondsSince1970, test::galleryNow);
    EXPECT_TRUE(pf::fileExists(media() / "folderStructure.json")) << "the project tree was backed up";

    auto second = make();
    settings->selectable = true;
    settings->selectAll();
    EXPECT_FALSE(*second->selectable) << "two openings share nothing but the stored settings";
}

TEST_F(GallerySettingsTest, ListingIsCutIntoBatchesOf300)
{
    struct Case {
        int count;
        std::vector<std::size_t> sizes;
        int scroll;
        const char* why;
    };
    // The scroll position is the size of the first batch less 2: 300 - 2 = 298 whatever follows
    // it, and 0 - 2 = -2 with no batch at all.
    const Case cases[] = {
        { 0, {}, -2, "no shot" },
        { 300, { 300 }, 298, "exactly one batch" },
        { 301, { 300, 1 }, 298, "one over" },
        { 600, { 300, 300 }, 298, "two full batches" },
        { 601, { 300, 300, 1 }, 298, "three, the last of one shot" },
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Only the difference is added, here 0, 300, 1, 299 and 1 shots, so the cases have to stay
        // in ascending order of count.
        addShots(c.count - made);
        made = c.count;
        auto settings = make();
        ASSERT_EQ(settings->batchedData().size(), c.sizes.size());
        for (std::size_t i = 0; i < c.sizes.size(); ++i)
            EXPECT_EQ(settings->batchedData()[i].size(), c.sizes[i]);
        EXPECT_EQ(*settings->totalNumberBatches, static_cast<int>(c.sizes.size()));
        EXPECT_EQ(*settings->currentBatch, 0);
        // With no shots there is no batch whatsoever, not one empty batch, so the expected size
        // can't be taken from front().
        EXPECT_EQ(settings->galleryData->size(), c.sizes.empty() ? 0u : c.sizes.front());
        EXPECT_EQ(settings->scrollViewPosition(), c.scroll);
        EXPECT_EQ(*settings->numberImages, c.count);
    }
}

TEST_F(GallerySettingsTest, SteppingBetweenBatchesStaysInRangeAndKeepsTheFolderOrder)
{
    auto shots = addShots(450);
    auto settings = make();
    // Assigning the index may leave it out of range; updateCurrentBatch() is the step that clamps
    // it and loads the batch. With 450 shots there are batches 0 and 1, so -1 becomes 0 and 5
    // becomes 1, which holds shots 300 to 449.
    settings->currentBatch = *settings->currentBatch - 1;
    settings->updateCurrentBatch();
    EXPECT_EQ(*settings->currentBatch, 0) << "back from the first batch";
    settings->currentBatch = 5;
    settings->updateCurrentBatch();
    EXPECT_EQ(*settings->currentBatch, 1) << "clamped to the last batch";
    ASSERT_EQ(settings->galleryData->size(), 150u);
    EXPECT_EQ(settings->galleryData->front(), shots[300]);
    EXPECT_EQ(settings->galleryData->back(), shots[449]);

    // A move finished in the second batch renumbers it after the first, never over it.
    settings->finishMove(true);
    // Numbering starts at batch index times batch size, 1 * 300, and ends at 300 + 149 = 449.
    // Starting from 0 would give these shots the same numbers as the first batch.
    EXPECT_EQ(shots[300]->folderOrder(), 300);
    EXPECT_EQ(shots[449]->folderOrder(), 449);
    EXPECT_EQ(shots[0]->folderOrder(), 0);

    settings->filterGalleryData();
    EXPECT_EQ(*settings->currentBatch, 0) << "a rebuild returns to the first batch";
    EXPECT_EQ(settings->galleryData->front(), shots[0]);
}

TEST_F(GallerySettingsTest, PhotoAndVideoModesListTheirKindAndCountBoth)
{
    auto stills = addShots(3);
    auto movies = addShots(2, true);
    auto settings = make();
    EXPECT_EQ(*settings->galleryData, stills);
    EXPECT_EQ(*settings->currentDetail, stills.front());

    // Selection mode, a full selection and a later page are set up first, so that the switch to
    // video has something to reset.
    settings->selectable = true;
    settings->selectAll();
    settings->page = 2;
    settings->showImages = false;
    EXPECT_EQ(*settings->galleryData, movies);
    EXPECT_EQ(*settings->numberImages, 3) << "video mode still counts the photos";
    EXPECT_EQ(*settings->numberVideos, 2);
    EXPECT_FALSE(*settings->selectable);
    EXPECT_TRUE(settings->selectedItems->empty());
    EXPECT_EQ(*settings->currentDetail, movies.front());
    EXPECT_EQ(*settings->page, 0);
    EXPECT_FALSE(GlobalSettingsiCloud::showImagesInGallery().get());

    auto reopened = make();
    EXPECT_EQ(*reopened->galleryData, movies) << "the mode is stored";

    for (auto& movie : movies)
        movie->deleteThisItem();
    // The value is already false; assigning it again still runs the change action, which rebuilds
    // the listing without the deleted movies and leaves no current shot.
    reopened->showImages = false;
    EXPECT_TRUE(reopened->galleryData->empty());
    EXPECT_EQ(*reopened->currentDetail, nullptr);
}

TEST_F(GallerySettingsTest, ListingTypesSortTheShotsAndClosePanels)
{
    auto shots = addShots(3);
    // addShots() makes its first shot the oldest. After the swap shots[0] is the newest, and the
    // orders 0, 1, 2 set below run from newest to oldest, so the stored sequence differs from the
    // oldest-first listing.
    std::swap(shots[0], shots[2]);
    shots[0]->setFolderOrder(0);
    shots[1]->setFolderOrder(1);
    shots[2]->setFolderOrder(2);
    (void)shots[0]->save();
    auto settings = make();
    EXPECT_EQ(*settings->galleryData, shots) << "shot sequence follows the stored order";

    // Both panels are opened beforehand to show that choosing a listing type closes them.
    settings->showFolders = true;
    settings->showAllProjects = true;
    settings->galleryDataType = GalleryDataType::dateOrderDescending;
    EXPECT_EQ(*settings->galleryData, (Shots { shots[2], shots[1], shots[0] })) << "oldest first";
    // This date listing opens at its first shot, while the shot sequence opens near the end of its
    // first batch.
    EXPECT_EQ(settings->scrollViewPosition(), 0);
    EXPECT_FALSE(*settings->showFolders);
    EXPECT_FALSE(*settings->showAllProjects);
    settings->galleryDataType = GalleryDataType::date;
    EXPECT_EQ(*settings->galleryData, shots) << "newest first";
    auto before = orders(shots);
    settings->updateOrders();
    EXPECT_EQ(orders(shots), before) << "a date listing renumbers nothing";
}

TEST_F(GallerySettingsTest, ASecondSettingsObjectLeavesTheStoredOrderOfADateListing)
{
    // The gallery lists newest first; the options' gallery page then makes settings of its own over the same
    // handler, which lists as the gallery left it.
    auto shots = addShots(4);
    auto gallery = make();
    gallery->galleryDataType = GalleryDataType::date;
    ASSERT_EQ(*gallery->galleryData, (Shots { shots[3], shots[2], shots[1], shots[0] }));
    auto options = make();
    options->showImages = true;
    options->filterGalleryData();
    // Numbering the rows as they are listed, newest first, would store 3, 2, 1, 0 and reverse the
    // scene for good. The listing type therefore has to be respected by this second object too,
    // although it was chosen in the first.
    options->finishMove(true);
    EXPECT_EQ(orders(shots), (std::vector<std::int64_t> { 0, 1, 2, 3 })) << "the scene's shot order is kept";

    gallery->galleryDataType = GalleryDataType::sort;
    EXPECT_EQ(*gallery->galleryData, shots);
    gallery->updateOrders();
    EXPECT_EQ(orders(shots), (std::vector<std::int64_t> { 0, 1, 2, 3 }));
}

TEST_F(GallerySettingsTest, SelectionModeClearsTheSelectionAndLabelsIt)
{
    auto shots = addShots(3);
    auto settings = make();
    settings->galleryViewOption = GalleryViewOption::grid;
    // selectAll() works before selection mode is on; turning the mode on then empties the
    // selection and drops the pending choice of a folder.
    settings->selectAll();
    settings->addToFolder = true;
    ASSERT_EQ(settings->selectedItems->size(), 3u);
    settings->selectable = true;
    EXPECT_TRUE(settings->selectedItems->empty());
    EXPECT_FALSE(*settings->addToFolder);
    EXPECT_EQ(settings->labelTitle(), "0 Selected");
    settings->selectedItems = { shots[0], shots[2] };
    EXPECT_EQ(settings->labelTitle(), "2 Selected");
    settings->galleryViewOption = GalleryViewOption::detail;
    EXPECT_EQ(settings->labelTitle(), "") << "the paging layouts show no count";
    settings->jumpToThis(shots[2]);
    // The position is counted from one, so index 2 of three shots reads 3 of 3. The same rule
    // gives 1 of 0 for the empty listing at the end of this test.
    EXPECT_EQ(settings->shotOf(), "3 of 3");
    EXPECT_EQ(*settings->currentDetail, shots[2]);

    using Options = GallerySettings::MetadDataOptions;
    // A raw number without a matching option gives an empty optional rather than some nearest
    // value.
    EXPECT_EQ(GallerySettings::metadDataOptionsFromRawValue(1), Options::Location);
    EXPECT_FALSE(GallerySettings::metadDataOptionsFromRawValue(2));
    EXPECT_FALSE(GallerySettings::metadDataOptionsFromRawValue(-1));

    // Settings can be made without a handler; the listing is then empty and selecting everything
    // selects nothing.
    auto empty = GallerySettings::create(nullptr);
    empty->selectAll();
    EXPECT_TRUE(empty->selectedItems->empty());
    EXPECT_EQ(empty->shotOf(), "1 of 0");
}

TEST_F(GallerySettingsTest, EveryAssignmentIsSeenOnceAndRunsItsChangeAction)
{
    auto settings = make();
    int announced = 0;
    auto willChange = settings->objectWillChange().connect([&] { ++announced; });
    std::vector<GalleryViewOption> seen;
    // Connecting doesn't deliver the present value: two assignments leave exactly two entries in
    // the list.
    auto sink = settings->galleryViewOption.sink([&](const GalleryViewOption& v) { seen.push_back(v); });
    settings->galleryViewOption = GalleryViewOption::map;
    // Overwritten between two equal assignments. If the second were skipped as no change, the
    // stored layout would stay at 0 and the gridLayout() check below would fail.
    GlobalSettingsiCloud::savedGridLayout().set(0);
    settings->galleryViewOption = GalleryViewOption::map;
    EXPECT_EQ(seen, (std::vector { GalleryViewOption::map, GalleryViewOption::map }));
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(gridLayout(), GalleryViewOption::map) << "the same layout is stored again";

    announced = 0;
    settings->satellite = false;
    EXPECT_EQ(announced, 1) << "a property without a change action announces once";

    settings->setImagesForExport({});
    EXPECT_FALSE(*settings->exportOptions) << "an empty list opens no sheet";
    settings->exportImagesType = ExportImagesType::project;
    // The listing is empty here, so the sheet stays shut, yet the export type still changes from
    // project to selected images.
    settings->setImagesForExport(*settings->galleryData);
    EXPECT_EQ(*settings->exportImagesType, ExportImagesType::selectedImages);
    EXPECT_FALSE(*settings->exportOptions) << "no shots here";
    addShots(1);
    // The shot was added after the settings were made, so the listing has to be rebuilt before it
    // can be handed to the export.
    settings->filterGalleryData();
    settings->setImagesForExport(*settings->galleryData);
    EXPECT_TRUE(*settings->exportOptions);
}

TEST_F(GallerySettingsTest, MirroredPreferencesAreWrittenAtOnceAndReadBack)
{
    auto settings = make();
    settings->lastGalleryView = 1;
    settings->whereToSaveMedia = 0;
    settings->saveBackupToLocal = false;
    settings->burnMetadata = 2;
    settings->burnMetadataPhotos = 2;
    settings->recordSound = true;
    settings->userName = "";
    settings->emailAddress = "crew@example.org";
    settings->highRez = false;
    settings->numberColumns = 6;
    settings->fvo = 1;

    EXPECT_EQ(GlobalSettingsiCloud::lastGalleryView().get(), 1);
    EXPECT_EQ(GlobalSettingsiCloud::whereToSaveMedia().get(), 0);
    EXPECT_FALSE(GlobalSettingsiCloud::saveBackupToLocal().get());
    EXPECT_EQ(GlobalSettingsiCloud::burnMetadata().get(), 2);
    EXPECT_EQ(GlobalSettingsiCloud::bmp().get(), 2);
    // The photo choice is stored as the number 2 under bmp(); burnMetadataPhotos() reads that same
    // number back as a kind.
    EXPECT_EQ(GlobalSettingsiCloud::burnMetadataPhotos().get(), shell::PhotosImagesMetadata::none);
    EXPECT_TRUE(GlobalSettingsiCloud::recordSound().get());
    EXPECT_EQ(GlobalSettingsiCloud::userName().get(), "") << "an empty name is stored";
    EXPECT_EQ(GlobalSettingsiCloud::emailAddress().get(), "crew@example.org");
    EXPECT_FALSE(GlobalSettingsiCloud::highRez().get());
    EXPECT_EQ(shell::GlobalSettings::numberColumns().get(), 6);
    EXPECT_EQ(GlobalSettingsiCloud::fvo().get(), 1);

    // Only numbers that match a kind reach the store, so the 2 written earlier survives this 5.
    settings->burnMetadataPhotos = 5;
    EXPECT_EQ(GlobalSettingsiCloud::bmp().get(), 2) << "a number of no kind is not stored";

    auto reopened = make();
    EXPECT_EQ(*reopened->galleryViewOption, GalleryViewOption::detail) << "the default view applies";
    EXPECT_EQ(*reopened->emailAddress, "crew@example.org");
    EXPECT_EQ(*reopened->fvo, 1);
    EXPECT_FALSE(*reopened->highRez);
}

TEST_F(GallerySettingsTest, DefaultViewAndARecentShotChooseTheOpeningLayout)
{
    // These are more than an hour old, so the rule for recent shots can't interfere with the three
    // cases on the stored default.
    addShots(2);
    struct Case {
        std::int64_t lastGalleryView;
        GalleryViewOption stored, expected;
        const char* why;
    };
    const Case cases[] = {
        { 0, GalleryViewOption::map, GalleryViewOption::map, "the most recent layout" },
        { 1, GalleryViewOption::map, GalleryViewOption::detail, "always detail" },
        { 2, GalleryViewOption::map, GalleryViewOption::grid, "always grid" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GlobalSettingsiCloud::lastGalleryView().set(c.lastGalleryView);
        setGridLayout(c.stored);
        EXPECT_EQ(*make()->galleryViewOption, c.expected);
    }

    // The default is set to grid, so an opening in detail view below can only come from the age of
    // the last shot.
    GlobalSettingsiCloud::lastGalleryView().set(2);
    struct Recent {
        double secondsAgo;
        bool opensOnIt;
        const char* why;
    };
    // The limit is strict: a shot opens the gallery on itself at 179 seconds but no longer at 180.
    const Recent recents[] = { { 179, true, "179 seconds old" }, { 180, false, "180 seconds old" } };
    for (const auto& r : recents) {
        SCOPED_TRACE(r.why);
        auto shot = addShots(1, true).front();
        shot->setTakenDate(test::galleryNow - r.secondsAgo);
        (void)shot->save();
        auto settings = make();
        EXPECT_EQ(*settings->galleryViewOption == GalleryViewOption::detail, r.opensOnIt);
        EXPECT_EQ(*settings->showImages, !r.opensOnIt) << "a recent movie opens video mode";
        EXPECT_EQ(*settings->currentDetail == shot, r.opensOnIt);
        // Clears up for the next case. The movie switched the stored mode to video, and the
        // 180-second case would otherwise open in video mode and fail its showImages check.
        shot->deleteThisItem();
        GlobalSettingsiCloud::showImagesInGallery().set(true);
    }
}

TEST_F(GallerySettingsTest, ProjectTreeFollowsTheFolderKind)
{
    auto project = handler->currentProject();
    // The overload decides the kind: a string makes a named folder, a number makes a scene. The
    // list of scenes shows the second kind while fvo is 0 and the first while it is 1.
    auto named = project->returnNewScene(std::optional<std::string>("B-roll"));
    auto scene = project->returnNewScene(std::int64_t { 7 }, "");
    handler->fetchOrCreateProjectFolderWith("Alpha");
    handler->fetchOrCreateProjectFolderWith("Zulu");
    auto settings = make();
    std::vector<std::string> titles;
    for (auto& p : *settings->allProjects)
        titles.push_back(p->title());
    // By title, not by creation: Alpha was made after My Project and still comes first.
    EXPECT_EQ(titles, (std::vector<std::string> { "Alpha", "My Project", "Zulu" }));
    auto scenes = *settings->allScenes;
    EXPECT_TRUE(std::all_of(scenes.begin(), scenes.end(), [](auto& f) { return f->isScene(); }));
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), scene), scenes.end());

    settings->galleryDataType = GalleryDataType::archived;
    settings->showFolders = true;
    // Changing the folder kind rebuilds the list of folders, leaves the archive listing and closes
    // the folder panel, all from one assignment.
    settings->fvo = 1;
    EXPECT_EQ(settings->allScenes.get(), (std::vector { named }));
    EXPECT_EQ(*settings->galleryDataType, GalleryDataType::sort) << "the archive listing goes back to the sequence";
    EXPECT_FALSE(*settings->showFolders);

    settings->showAllProjects = true;
    settings->galleryDataType = GalleryDataType::all;
    // Assigned a second time because choosing a listing type has just turned it off.
    settings->showAllProjects = true;
    settings->showFolders = false;
    EXPECT_TRUE(*settings->showAllProjects) << "closing the panel in a listing across folders keeps the choice";

    handler->setAsCurrent(named);
    // The handler's current folder decides here: its kind sets fvo, 1 for the named folder and 0
    // for the scene, and the title follows.
    settings->switchToCurrentFolder();
    EXPECT_EQ(*settings->fvo, 1);
    handler->setAsCurrent(scene);
    settings->switchToCurrentFolder();
    EXPECT_EQ(*settings->fvo, 0);
    EXPECT_EQ(*settings->currentFolder, scene);
    EXPECT_EQ(*settings->sceneTitle, "Sc. 7");

    auto other = handler->fetchOrCreateProjectFolderWith("Zulu");
    settings->sceneToEdit = named;
    // The folder that moves is sceneToEdit, not the current one, which is still scene 7; the field
    // is emptied once the move is done.
    settings->moveCurrentFolderTo(other);
    EXPECT_EQ(named->project(), other);
    EXPECT_EQ(*settings->sceneToEdit, nullptr);
}

TEST_F(GallerySettingsTest, RemovingTheCurrentShotMakesItsNeighbourCurrent)
{
    auto shots = addShots(3);
    auto settings = make();
    settings->currentDetail = shots[1];
    // The index stays and the list closes up. From 0, 1, 2 at index 1, shot 2 slides into place;
    // removing that one leaves index 1 past the end, so it falls back to shot 0.
    settings->removeCurrent();
    EXPECT_EQ(*settings->currentDetail, shots[2]) << "a middle shot: the following one";
    settings->removeCurrent();
    EXPECT_EQ(*settings->currentDetail, shots[0]) << "the last shot: the new last one";
    settings->removeCurrent();
    EXPECT_EQ(*settings->currentDetail, nullptr) << "the only shot: none";
    EXPECT_TRUE(handler->allImages().size() == 3u) << "taking shots out of the listing deletes nothing";
}

TEST_F(GallerySettingsTest, MovedShotsFollowTheFolderAndComeBackFromTheArchive)
{
    auto target = handler->currentProject()->returnNewScene(std::int64_t { 2 }, "");
    auto moving = addShots(3);
    moving[1]->setArchived(true);
    // addShots() fills the current scene, so the target is made current for its own five shots and
    // the first scene is restored before the settings open on it.
    handler->setAsCurrent(target);
    auto own = addShots(5);
    handler->setAsCurrent(moving[0]->folder());
    auto settings = make();
    settings->selectedItems = moving;
    settings->addToFolder = true;
    settings->moveSelectedTo(target);
    // The arrivals go after the target's last order, 4, and keep their own sequence; the shots
    // already there aren't renumbered.
    EXPECT_EQ(orders(moving), (std::vector<std::int64_t> { 5, 6, 7 }));
    EXPECT_EQ(orders(own), (std::vector<std::int64_t> { 0, 1, 2, 3, 4 }));
    EXPECT_FALSE(moving[1]->archived());
    EXPECT_EQ(moving[2]->folder(), target);
    EXPECT_FALSE(*settings->addToFolder);
    EXPECT_EQ(settings->selectedItems->size(), 3u) << "the selection stays";
}

TEST_F(GallerySettingsTest, ArchivingKeepsFilesAndDeletingRemovesThem)
{
    auto first = saveStill(4000);
    auto second = saveStill(3900);
    auto third = saveStill(3800);
    auto fourth = saveStill(3700);
    auto folder = first->folder();
    auto settings = make();
    ASSERT_EQ(settings->galleryData->size(), 4u);

    settings->selectedItems = { first, second };
    // With true the call works on the selection and splits in two: the listing drops the shots at
    // once, the shots themselves change when the loop reaches 0.5 seconds. Shots archived as a
    // group lose their folder, unlike the single current one below.
    settings->archiveCurrentMedia(true);
    EXPECT_EQ(*settings->galleryData, (Shots { third, fourth })) << "out of the listing at once";
    EXPECT_FALSE(first->archived());
    loop.advance(0.5);
    EXPECT_TRUE(first->archived());
    EXPECT_EQ(second->folder(), nullptr);
    EXPECT_TRUE(pf::fileExists(media() / first->imageName())) << "archiving keeps the files";

    settings->currentDetail = third;
    settings->archiveCurrentMedia();
    EXPECT_TRUE(third->archived());
    EXPECT_EQ(third->folder(), folder) << "the current shot keeps its folder";
    EXPECT_EQ(*settings->galleryData, (Shots { fourth }));
    settings->galleryDataType = GalleryDataType::archived;
    EXPECT_EQ(settings->galleryData->size(), 3u) << "the archive lists them";

    reopen();
    EXPECT_EQ(handler->allArchivedImages().size(), 3u) << "the archive was saved";
    // The settings from before the reopening still belong to the previous handler, so new ones are
    // needed.
    settings = make();
    auto kept = handler->allUnArchivedImages();
    ASSERT_EQ(kept.size(), 1u);
    // Taken before the deletion, to look for the file once the shot is gone.
    auto name = kept.front()->imageName();
    settings->currentDetail = kept.front();
    settings->deleteCurrentMedia();
    EXPECT_TRUE(handler->allUnArchivedImages().empty());
    EXPECT_FALSE(pf::fileExists(media() / name)) << "deleting removes the files";

    settings->galleryDataType = GalleryDataType::archived;
    // A copy that holds the shots beyond their deletion, so that their thumbnail names can still
    // be read at the end.
    auto archived = *settings->galleryData;
    settings->selectedItems = archived;
    settings->deleteCurrentMedia(true);
    EXPECT_EQ(handler->allArchivedImages().size(), 3u) << "the rows go 0.1 seconds later";
    // Released before the delay has passed, so the pending deletion has to complete without the
    // settings object.
    settings.reset();
    loop.advance(0.1);
    EXPECT_TRUE(handler->allArchivedImages().empty()) << "also after the gallery closed";
    for (auto& shot : archived)
        EXPECT_FALSE(pf::fileExists(media() / shot->thumbName()));
}

TEST_F(GallerySettingsTest, TitleCardSpinnerEndsWhenTheCardIsDone)
{
    auto still = addShots(1).front();
    auto movie = addShots(1, true).front();
    auto settings = make();
    settings->currentDetail = still;
    settings->addBumperToVideo();
    EXPECT_FALSE(*settings->showSpinner) << "a still gets no title card";
    settings->currentDetail = movie;
    settings->addBumperToVideo();
    EXPECT_TRUE(*settings->showSpinner);
    // The capture has to exist before the loop advances, since the message is printed during the
    // delayed work.
    test::ConsoleCapture console;
    loop.advance(0.2);
    EXPECT_TRUE(console.contains("no title card can be made here"));
    EXPECT_FALSE(*settings->showSpinner) << "turned off although no card could be made";
}

TEST_F(GallerySettingsTest, SunAppPageOpensOnlyOnAWebSite)
{
    auto settings = GallerySettings::create(nullptr);
    std::vector<std::string> opened;
    ui::Application::shared().setURLOpener([&](const std::string& url, std::function<void(bool)> done) {
        opened.push_back(url);
        done(true);
    });
    struct Case {
        const char* site;
        const char* expected;
        const char* why;
    };
    // An address needs both a web scheme and a host before anything is opened. The page path is
    // then appended without doubling the slash, and its space is written as %20.
    const Case cases[] = {
        { "", nullptr, "no site set" },
        { "ftp://example.org", nullptr, "not a web address" },
        { "https://", nullptr, "no host" },
        { "https://example.org/", "https://example.org/app%20Pages/BriselPro.php", "a trailing slash" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        opened.clear();
        GallerySettings::makerWebSite().set(c.site);
        settings->openAppStore();
        if (c.expected)
            EXPECT_EQ(opened, (std::vector<std::string> { c.expected }));
        else
            EXPECT_TRUE(opened.empty());
    }
    // The application object is shared and the opener refers to the local list, so it has to be
    // removed before the list goes out of scope.
    ui::Application::shared().setURLOpener({});
}

TEST_F(GallerySettingsTest, DraggedSelectionLandsWhereTheShotWasDropped)
{
    auto shots = addShots(5);
    auto settings = make();
    const auto& a = shots[0];
    const auto& b = shots[1];
    const auto& c = shots[2];
    const auto& d = shots[3];
    const auto& e = shots[4];
    settings->selectedItems = { b, d };
    // Starting the drag takes the other selected shots out of the listing and holds them aside;
    // the dragged shot stays as the marker for the drop. The selection has to be set first.
    settings->setCurrentMovingObject(d);
    EXPECT_EQ(settings->itemsInLimbo(), (Shots { b }));
    EXPECT_EQ(*settings->galleryData, (Shots { a, c, d, e }));
    // Stands for the drop: d now leads. finishMove() puts b back directly in front of d, giving b,
    // d, a, c, e.
    settings->galleryData = { d, a, c, e };
    settings->hasChangedLocation = true;
    settings->finishMove(true);
    EXPECT_EQ(*settings->galleryData, (Shots { b, d, a, c, e }));
    EXPECT_EQ(orders({ b, d, a, c, e }), (std::vector<std::int64_t> { 0, 1, 2, 3, 4 })) << "the sequence is stored";
    EXPECT_FALSE(*settings->hasChangedLocation);
    EXPECT_TRUE(settings->itemsInLimbo().empty());
    EXPECT_EQ(settings->currentMovingObject(), nullptr);
    EXPECT_EQ(settings->selectedItems->size(), 2u) << "the selection is kept";

    // An unselected shot carries the whole selection; the group keeps its earlier sequence.
    settings->selectedItems = { c, b };
    settings->setCurrentMovingObject(e);
    EXPECT_EQ(settings->itemsInLimbo(), (Shots { c, b }));
    settings->finishMove(false);
    // The listing was b, d, a, c, e; without c and b it is d, a, e. The group returns in front of
    // e as b, c, following the earlier listing and not the order of selection.
    EXPECT_EQ(*settings->galleryData, (Shots { d, a, b, c, e }));

    test::ConsoleCapture console;
    settings->selectedItems = { a };
    settings->setCurrentMovingObject(d);
    // With a held aside the listing is d, b, c, e, so erasing the first row removes the dragged
    // shot, the place where finishMove() would put the group back.
    settings->galleryData.modify([&](Shots& list) { list.erase(list.begin()); });
    settings->finishMove(true);
    EXPECT_TRUE(console.contains("fail")) << "the dragged shot was gone";
    EXPECT_TRUE(settings->itemsInLimbo().empty());
}

TEST_F(GallerySettingsTest, MoveTimerFinishesThreeSecondsAfterTheLastExit)
{
    auto shots = addShots(3);
    auto settings = make();
    settings->selectedItems = { shots[0] };
    settings->setCurrentMovingObject(shots[2]);
    settings->fireTimer = true;
    loop.advance(2);
    settings->fireTimer = false;
    // Goes past the first deadline, which had one second left when the timer was disarmed.
    loop.advance(5);
    EXPECT_EQ(settings->currentMovingObject(), shots[2]) << "entering a cell disarmed the timer";
    settings->fireTimer = true;
    // Arming again starts a full three seconds: nothing at 2.9, finished by 3.1.
    loop.advance(2.9);
    EXPECT_EQ(settings->currentMovingObject(), shots[2]);
    loop.advance(0.2);
    EXPECT_EQ(settings->currentMovingObject(), nullptr);
    // Shot 0 was held aside and comes back directly in front of the dragged shot 2.
    EXPECT_EQ(*settings->galleryData, (Shots { shots[1], shots[0], shots[2] }));
    EXPECT_EQ(settings->timer(), nullptr);
    EXPECT_TRUE(*settings->fireTimer) << "keeps its last value";

    // The property is already true; assigning it once more arms a new timer.
    settings->fireTimer = true;
    std::weak_ptr<GallerySettings> gone = settings;
    settings.reset();
    EXPECT_TRUE(gone.expired()) << "a pending timer does not keep the gallery alive";
    // Runs past the deadline of a timer whose settings object no longer exists, which must have no
    // effect.
    loop.advance(4);
}

}
}
