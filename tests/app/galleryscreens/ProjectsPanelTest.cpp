/*
 * Drives the projects panel with taps, holds and waits, then compares its labels with the data in
 * handler and the flags in settings. Most tests mount FolderScroller directly; those that need to
 * see the panel itself close go through showPanelInGallery() and look at the presented controller.
 * Tapping a folder or project changes the current one in handler, and settings carries that to the
 * views along with the flags that open sheets or start a move. Sheets and closings take time, so a
 * check made before the matching settle() may see the earlier state.
 */
#include "app/galleryscreens/FolderScroller.h"
#include "app/galleryscreens/ScenesScroller.h"

#include "app/alerts/AlertWindow.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/shell/GlobalSettingsiCloud.h"

#include "platform/decl/Context.h"
#include "platform/decl/Shapes.h"

#include "tests/app/galleryscreens/BrowserFixture.h"

#include <gtest/gtest.h>

namespace {

using orv::FolderScroller;
using orv::GalleryDataType;

/// A gallery of four projects; the current one holds scenes 1, 2 and 10 and the custom folder "Props".
class ProjectsPanelTest : public test::BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        // Together with the base fixture's "My Project" these make four titles with mixed
        // capitals, which the sorting test needs. "My Project" stays the current one.
        for (const char* title : { "Zulu", "alpha", "Beta" })
            handler->fetchOrCreateProjectFolderWith(title);
        auto project = handler->currentProject();
        // A sequence with the same first and last number makes a single scene. Scene 1 comes from
        // the base fixture, and the gap up to 10 shows that numbers and not positions are used.
        project->createSequence(2, 2);
        project->createSequence(10, 10);
        project->returnNewScene(std::optional<std::string>("Props"));
        makeSettings();
        settings->updateProjectsList();
    }

    // Finds a numbered scene of the current project, or null when there is none. It asks handler
    // afresh at each call, so it can be used after reopen() and follows a change of project.
    std::shared_ptr<orv::SceneFolder> scene(std::int64_t number)
    {
        for (const auto& folder : handler->currentProject()->scenes())
            if (folder->sceneNumber() == number)
                return folder;
        return nullptr;
    }
    // Gives the label's top edge in window coordinates, so labels from different parts of the
    // panel can be compared. A missing label gives -1, which sorts above everything visible; a
    // test should make sure that the first label of a comparison exists.
    double topOf(const std::string& text)
    {
        auto* found = label(text);
        return found ? found->convertRectTo(found->bounds(), nullptr).minY() : -1;
    }
};

}

TEST(ScenesGridColumns, FitEightyPointTilesWithEqualGaps)
{
    struct Case {
        double width;
        int count;
        double gap;
        const char* why;
    };
    const Case cases[] = {
        { 400, 4, 16, "four columns and five equal gaps" },
        { 90, 1, 5, "the narrowest width with a column" },
        { 535, 5, 22.5, "gaps need not be whole points" },
        { 89, 0, 0, "narrower than a column's room shows nothing" },
        { 0, 0, 0, "no room at all" },
    };
    // The gap is what the 80-point tiles leave, shared between one more gap than there are
    // columns. At 400 points four tiles take 320, and the other 80 divided by 5 gives 16. At 535
    // five tiles take 400, and 135 divided by 6 gives 22.5. A sixth tile would fit there, but its
    // gaps would be under 8 points.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto columns = orv::ScenesScroller::columnsFor(c.width);
        EXPECT_EQ(columns.count, c.count);
        EXPECT_DOUBLE_EQ(columns.gap, c.gap);
    }
}

TEST_F(ProjectsPanelTest, ListsProjectsByTitleAndTheCurrentProjectsScenes)
{
    show(FolderScroller {});
    // Must hold before the comparisons: without the label topOf() would return -1 and the first of
    // them would pass for the wrong reason.
    ASSERT_NE(label("Beta"), nullptr);
    EXPECT_LT(topOf("Beta"), topOf("My Project"));
    EXPECT_LT(topOf("My Project"), topOf("Zulu"));
    EXPECT_LT(topOf("Zulu"), topOf("alpha")) << "capitals sort before small letters";
    for (const char* title : { "Sc. 1", "Sc. 2", "Sc. 10" })
        EXPECT_NE(label(title), nullptr) << title;
    EXPECT_EQ(label("Props"), nullptr) << "the scenes choice lists numbered scenes only";
    EXPECT_NE(label("Scenes (3)"), nullptr);
    EXPECT_NE(label("Custom (1)"), nullptr);
    EXPECT_NE(label("SHOW ALL ASSETS IN PROJECTS / ARCHIVE"), nullptr);
    EXPECT_EQ(label("FOLDERS"), nullptr)
        << "the header drops its label on small phones, which the device facts say by default";
    screenshot("projects-panel.png");
}

TEST_F(ProjectsPanelTest, TappingAFolderMakesItCurrentAndClosesThePanel)
{
    // Raised by hand because the panel is mounted directly here. Otherwise the flag would be false
    // from the start and its check below would show nothing.
    settings->showFolders = true;
    show(FolderScroller {});
    tapLabel("Sc. 10");
    EXPECT_EQ(handler->currentFolder(), scene(10));
    EXPECT_EQ(settings->currentFolder.get(), scene(10));
    EXPECT_FALSE(settings->showFolders.get());
    EXPECT_EQ(settings->sceneTitle.get(), "Sc. 10");
}

TEST_F(ProjectsPanelTest, SelectedShotsWaitingToMoveGoIntoTheTappedFolder)
{
    auto shots = addShots(3);
    // A pending move is the selected shots together with addToFolder. In this state the panel
    // announces the count, hides the bar for other listings, and treats a tap on a folder as the
    // destination.
    settings->selectedItems = shots;
    settings->addToFolder = true;
    show(FolderScroller {});
    EXPECT_NE(label("MOVING 3 ASSETS"), nullptr);
    screenshot("projects-panel-moving.png");
    EXPECT_EQ(label("SHOW ALL ASSETS IN PROJECTS / ARCHIVE"), nullptr);

    tapLabel("Sc. 2");
    EXPECT_FALSE(settings->addToFolder.get());
    for (const auto& shot : shots)
        EXPECT_EQ(shot->folder(), scene(2));
    EXPECT_EQ(handler->currentFolder(), scene(2));

    reopen();
    // Folders are looked up again after reopen(). That scene 1 is empty as well shows that the
    // shots were moved and not copied.
    EXPECT_EQ(scene(2)->images().size(), 3u) << "the move was saved";
    EXPECT_TRUE(scene(1)->images().empty());
}

TEST_F(ProjectsPanelTest, TheKindChoiceListsCustomFoldersAndIsKept)
{
    show(FolderScroller {});
    tapLabel("Custom (1)");
    EXPECT_EQ(settings->fvo.get(), 1);
    // The choice is written to the stored option as well as to settings, which is how it outlasts
    // this panel.
    EXPECT_EQ(shell::GlobalSettingsiCloud::folderViewOption().get(), shell::FolderViewOption::customFolders);
    EXPECT_NE(label("Props"), nullptr);
    EXPECT_EQ(label("Sc. 2"), nullptr);
    EXPECT_EQ(handler->currentFolder(), scene(1)) << "the choice does not change the current folder";
    tapLabel("Scenes (3)");
    EXPECT_NE(label("Sc. 2"), nullptr);
}

TEST_F(ProjectsPanelTest, TheStripHidesAndShowsTheProjectsColumn)
{
    show(FolderScroller {});
    auto* tile = label("Sc. 1");
    ASSERT_NE(tile, nullptr);
    double before = centre(*tile).x;
    tapLabel("HIDE PROJECTS");
    settle(0.5);
    EXPECT_NE(label("SHOW PROJECTS"), nullptr);
    EXPECT_EQ(label("PROJECTS"), nullptr);
    EXPECT_EQ(label("Beta"), nullptr);
    // Looked up again because hiding the column may have rebuilt the tiles. The old pointer is not
    // used after the change.
    tile = label("Sc. 1");
    ASSERT_NE(tile, nullptr);
    EXPECT_LT(centre(*tile).x, before) << "the folders take the column's room";
    tapLabel("SHOW PROJECTS");
    EXPECT_NE(label("Beta"), nullptr);
}

TEST_F(ProjectsPanelTest, TappingAProjectOpensItOnItsNewestFolder)
{
    show(FolderScroller {});
    tapLabel("Beta");
    auto beta = handler->currentProject();
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->title(), "Beta");
    // "Beta" was created without folders, so opening it has to make one. Otherwise there would be
    // no current folder to show.
    ASSERT_NE(handler->currentFolder(), nullptr);
    EXPECT_EQ(handler->currentFolder()->fullFolderTitle(), "Sc. 1") << "a project without folders gets scene 1";
    EXPECT_NE(label("Scenes (1)"), nullptr);
}

TEST_F(ProjectsPanelTest, DeletingAProjectAsksAgainOnlyWhenItHoldsShots)
{
    show(FolderScroller {});
    longPressLabel("Zulu");
    ASSERT_NE(label("ZULU"), nullptr) << "the choice names the project in capitals";
    settle(0.5);
    screenshot("project-choices.png");
    tapLabel("DELETE");
    settle(0.5);
    EXPECT_EQ(projectTitles(), (std::vector<std::string> { "Beta", "My Project", "alpha" }))
        << "a project without shots goes at once";

    // Deleting "Zulu" left "My Project" current, so these shots go into its current folder and
    // give the 2 in the question below.
    addShots(2);
    longPressLabel("My Project");
    tapLabel("DELETE");
    settle(0.5);
    EXPECT_NE(label("There are 2 images held in folders in this project. If you delete it the images will be deleted "
                    "too."),
        nullptr);
    tapLabel("CANCEL");
    settle(0.5);
    EXPECT_EQ(projectTitles().size(), 3u) << "cancel deletes nothing";

    longPressLabel("My Project");
    tapLabel("DELETE");
    settle(0.5);
    tapLabel("DELETE ALL");
    settle(0.5);
    EXPECT_EQ(projectTitles(), (std::vector<std::string> { "Beta", "alpha" }));
    // The deleted project was the current one, so another has to take its place. Capitals sort
    // first, which puts "Beta" ahead of "alpha".
    ASSERT_NE(handler->currentProject(), nullptr);
    EXPECT_EQ(handler->currentProject()->title(), "Beta") << "the first remaining project by title becomes current";
    EXPECT_TRUE(handler->allUnArchivedImages().empty()) << "the project's shots went with it";
}

TEST_F(ProjectsPanelTest, TheLastProjectOffersNoDelete)
{
    for (const auto& project : handler->returnAllProjects())
        if (project != handler->currentProject())
            project->deleteThisItem();
    // The projects were deleted behind the panel's back, so settings has to read the list again
    // before the panel is shown.
    settings->updateProjectsList();
    show(FolderScroller {});
    longPressLabel("My Project");
    EXPECT_NE(label("RENAME"), nullptr);
    EXPECT_EQ(label("DELETE"), nullptr);
    tapLabel("CANCEL");
}

TEST_F(ProjectsPanelTest, TheListingChoiceCountsAndSetsTheListing)
{
    // The numbers are picked so that the three counts differ and a label such as "(2)" can belong
    // to one row only. Of three shots one is archived, which leaves 2 in this project; one more in
    // "Beta" makes 3 across projects, and the archive holds 1.
    auto shots = addShots(3);
    shots[0]->setArchived(true);
    shots[0]->setFolder(nullptr);
    auto other = handler->fetchAllProjectsWithName("Beta").front()->newOrMostRecentScene();
    addShots(1, other);
    showPanelInGallery();
    auto* bar = label("SHOW ALL ASSETS IN PROJECTS / ARCHIVE");
    ASSERT_NE(bar, nullptr);
    // Aims at the bar's height but close to the left edge, beside its icon and text. The flag must
    // still be false after this, or the later tap would prove nothing.
    host->tap({ 20, centre(*bar).y });
    turn();
    EXPECT_FALSE(settings->showAllProjects.get()) << "the strip beside the icon and text takes no taps";
    tapLabel("SHOW ALL ASSETS IN PROJECTS / ARCHIVE");
    settle(1);
    EXPECT_TRUE(settings->showAllProjects.get());
    EXPECT_NE(label("SHOW ALL ASSETS IN:"), nullptr);
    EXPECT_NE(label("(2)"), nullptr) << "this project: its two listed shots";
    EXPECT_NE(label("(3)"), nullptr) << "all projects: every unarchived shot";
    EXPECT_NE(label("(1)"), nullptr) << "the archive";
    screenshot("listing-choice.png");
    tapLabel("Archive");
    // Longer than the other waits, because two things have to close in turn: the choice and the
    // panel beneath it.
    settle(1.5);
    EXPECT_EQ(settings->galleryDataType.get(), GalleryDataType::archived);
    EXPECT_FALSE(settings->showAllProjects.get());
    EXPECT_FALSE(settings->showFolders.get());
    EXPECT_EQ(controller->presentedViewController(), nullptr) << "the choice and the panel are both gone";
}

TEST_F(ProjectsPanelTest, TheCloseCrossClosesThePanelAndLeavesAMovePending)
{
    addShots(1);
    settings->selectedItems = handler->currentFolder()->images();
    settings->addToFolder = true;
    showPanelInGallery();
    ASSERT_NE(controller->presentedViewController(), nullptr);
    ASSERT_NE(label("MOVING 1 ASSETS"), nullptr);
    double right = host->window()->bounds().maxX();
    // The cross is tapped by its place near the top right corner, 40 points in from the edge, not
    // by a label.
    host->tap({ right - 40, 20 });
    settle(1);
    EXPECT_FALSE(settings->showFolders.get());
    EXPECT_EQ(controller->presentedViewController(), nullptr);
    EXPECT_TRUE(settings->addToFolder.get()) << "the move waits for the next opening";
    EXPECT_EQ(handler->currentFolder()->images().size(), 1u);
}

TEST_F(ProjectsPanelTest, TheNewFolderSheetFollowsTheFolderKind)
{
    struct Case {
        std::int64_t fvo;
        const char* shown;
        const char* why;
    };
    const Case cases[] = {
        { 0, "ADD SEQUENCE", "numbered scenes: the new scenes sheet" },
        { 1, "SAVE FOLDER", "custom folders: the folder name sheet" },
        { 2, "ADD SEQUENCE", "every shot: the new scenes sheet too" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        settings->fvo = c.fvo;
        show(FolderScroller {});
        settings->newFolder = true;
        settle(1);
        EXPECT_NE(label(c.shown), nullptr);
        // Besides the expected text, the other sheet's text has to be missing. For numbered scenes
        // "RENAME SCENE" is checked instead, since with no scene picked the sheet must be the one
        // for adding.
        EXPECT_EQ(label(c.fvo == 1 ? "ADD SEQUENCE" : "RENAME SCENE"), nullptr);
        tapLabel("CANCEL");
        settle(1);
        // The flag has to be down again before the next case, which raises it to open its own
        // sheet.
        EXPECT_FALSE(settings->newFolder.get());
    }
}

TEST_F(ProjectsPanelTest, ThePlusAddsEvenAfterAProjectWasPickedForRenaming)
{
    show(FolderScroller {});
    longPressLabel("Zulu");
    tapLabel("CANCEL");
    settle(0.5);
    // Shows that the situation under test has really come about: a hold picks the project and
    // CANCEL does not undo it. The plus must clear the pick itself, or its sheet would open as a
    // rename of "Zulu".
    ASSERT_NE(settings->projectToEdit.get(), nullptr) << "cancel keeps the pick";
    tapLabel("PROJECTS");
    settle(1);
    EXPECT_EQ(settings->projectToEdit.get(), nullptr);
    EXPECT_NE(label("ADD NEW PROJECT"), nullptr);
}

TEST_F(ProjectsPanelTest, TheListingChoicesCloseButtonReturnsToThePanel)
{
    show(FolderScroller {});
    tapLabel("SHOW ALL ASSETS IN PROJECTS / ARCHIVE");
    settle(1);
    ASSERT_NE(label("SHOW ALL ASSETS IN:"), nullptr);
    host->tap({ host->window()->bounds().maxX() - 20, 20 });
    settle(1);
    EXPECT_FALSE(settings->showAllProjects.get()) << "the choice can be opened again";
    // Closing without choosing leaves the listing as it was, and "HIDE PROJECTS" below shows that
    // the panel is still there.
    EXPECT_EQ(settings->galleryDataType.get(), GalleryDataType::sort);
    EXPECT_EQ(label("SHOW ALL ASSETS IN:"), nullptr);
    EXPECT_NE(label("HIDE PROJECTS"), nullptr);
}

TEST_F(ProjectsPanelTest, AHoldShorterThanHalfASecondIsATap)
{
    showPanelInGallery();
    gfx::Point at = centre(*label("Sc. 2"));
    host->touchDown(at);
    // Short of the half second at which a hold opens the folder's settings. Letting go now has to
    // count as a plain tap, which selects scene 2 and closes the panel.
    settle(0.3);
    host->touchUp(at);
    settle(1);
    EXPECT_FALSE(settings->editScene.get());
    EXPECT_EQ(handler->currentFolder(), scene(2));
    EXPECT_FALSE(settings->showFolders.get());
    EXPECT_EQ(controller->presentedViewController(), nullptr) << "the panel closed";
}
