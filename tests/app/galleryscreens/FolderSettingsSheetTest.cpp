/*
 * Drives the folder settings sheet by tapping its labels, then checks both the gallery's state
 * flags and the projects and scenes in the data. SetUp builds the two projects before the settings
 * object; the tests open the sheet on a folder, directly or from the panel, tap, and let time pass
 * with settle() before they look. Some then call reopen() and read through the handler again
 * instead of the pointers they held.
 */
#include "app/galleryscreens/FolderScroller.h"
#include "app/galleryscreens/SceneDelete.h"
#include "app/galleryscreens/SceneOptionsSwiftUI.h"
#include "platform/decl/Context.h"
#include "platform/decl/Shapes.h"

#include "app/gallerydata/GalleryHandler.h"

#include "tests/app/galleryscreens/BrowserFixture.h"

#include <gtest/gtest.h>

namespace {

using orv::SceneDelete;

/// The folder settings sheet over a gallery of two projects: the current one ("My Project") holds scenes 1, 2 and 10
/// and the custom folder "Props"; "Beta" holds scene 1.
class FolderSettingsSheetTest : public test::BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        beta = handler->fetchOrCreateProjectFolderWith("Beta");
        beta->newOrMostRecentScene();
        mine = handler->currentProject();
        // The numbers jump from 2 to 10 so that order by number differs from order by text, where
        // "Sc. 10" would come before "Sc. 2".
        mine->createSequence(2, 2);
        mine->createSequence(10, 10);
        mine->returnNewScene(std::optional<std::string>("Props"));
        makeSettings();
        settings->updateProjectsList();
    }
    // Searches `mine` only, so "Sc. 1" is never Beta's scene of that title. Null means the project
    // doesn't list such a folder, which the delete test relies on.
    std::shared_ptr<orv::SceneFolder> folder(const std::string& title)
    {
        for (const auto& folder : mine->sceneFolders())
            if (folder->fullFolderTitle() == title)
                return folder;
        return nullptr;
    }
    void open(const std::shared_ptr<orv::SceneFolder>& target)
    {
        // Both the target and the flag are set before the sheet is shown, so its first build
        // already finds them. A null target is allowed.
        settings->sceneToEdit = target;
        settings->editScene = true;
        show(SceneDelete {});
        settle(0.5);
    }

    std::shared_ptr<orv::ProjectFolder> beta;
    std::shared_ptr<orv::ProjectFolder> mine;
};

}

TEST_F(FolderSettingsSheetTest, AFolderWithoutListedShotsIsDeletedAtOnce)
{
    auto props = folder("Props");
    auto archived = addShots(1, props);
    // The folder holds one shot, but an archived one, so no question comes between the tap and the
    // deletion.
    archived[0]->setArchived(true);
    open(props);
    ASSERT_NE(label("Props"), nullptr) << "the heading";
    tapLabel("DELETE");
    settle(0.5);
    EXPECT_FALSE(settings->editScene.get());
    EXPECT_EQ(settings->sceneToEdit.get(), nullptr);
    EXPECT_EQ(folderTitles(mine->alphabeticalOrder()), (std::vector<std::string> { "Sc. 1", "Sc. 2", "Sc. 10" }));
    EXPECT_EQ(handler->currentFolder()->fullFolderTitle(), "Sc. 1") << "another folder was current";
}

TEST_F(FolderSettingsSheetTest, DeletingTheCurrentFolderWithShotsAsksFirstAndMovesToTheNextScene)
{
    auto one = folder("Sc. 1");
    addShots(2, one);
    open(one);
    tapLabel("DELETE");
    settle(0.5);
    ASSERT_NE(label("There are images in this folder. Deleting it will also delete them."), nullptr);
    tapLabel("GOD NO!");
    settle(0.5);
    ASSERT_NE(label("SCENE SETTINGS"), nullptr) << "back on the main choices, nothing deleted";
    EXPECT_NE(folder("Sc. 1"), nullptr);

    tapLabel("DELETE");
    settle(0.5);
    tapLabel("I AM SURE");
    settle(0.5);
    EXPECT_EQ(folder("Sc. 1"), nullptr);
    EXPECT_EQ(handler->currentFolder()->fullFolderTitle(), "Sc. 2") << "the first other numbered scene";
    EXPECT_TRUE(handler->allUnArchivedImages().empty()) << "the folder's shots went with it";
    reopen();
    EXPECT_EQ(handler->currentFolder()->fullFolderTitle(), "Sc. 2");
}

TEST_F(FolderSettingsSheetTest, ACurrentProjectsLastSceneHandsOverToTheNextProject)
{
    // Deleted through the data and not the sheet, so the project list is refreshed by hand below.
    // Scene 1 and "Props" remain, and a custom folder doesn't count as the next scene.
    for (const char* title : { "Sc. 2", "Sc. 10" })
        folder(title)->deleteThisItem();
    settings->updateProjectsList();
    open(folder("Sc. 1"));
    tapLabel("DELETE");
    settle(0.5);
    ASSERT_NE(handler->currentProject(), nullptr);
    EXPECT_EQ(handler->currentProject()->title(), "Beta") << "no other numbered scene here, so the next project";
    EXPECT_EQ(folderTitles(mine->alphabeticalOrder()), (std::vector<std::string> { "Props" }));
}

TEST_F(FolderSettingsSheetTest, MovingAFolderKeepsItsShotsAndCanBeCancelled)
{
    auto two = folder("Sc. 2");
    auto shots = addShots(2, two);
    open(two);
    tapLabel("MOVE");
    settle(0.5);
    ASSERT_NE(label("Beta"), nullptr);
    tapLabel("CANCEL");
    settle(0.5);
    EXPECT_EQ(two->project(), mine);

    tapLabel("MOVE");
    settle(0.5);
    tapLabel("Beta");
    settle(0.5);
    EXPECT_FALSE(settings->editScene.get());
    EXPECT_EQ(settings->sceneToEdit.get(), nullptr);
    reopen();
    // Fetched anew by name, since `beta` and `two` were obtained before reopen().
    auto moved = handler->fetchAllProjectsWithName("Beta").front();
    EXPECT_EQ(folderTitles(moved->scenes()), (std::vector<std::string> { "Sc. 1", "Sc. 2" }));
    for (const auto& folder : moved->scenes()) {
        // The title check above proves that scene 2 is in the list, so this loop can't pass by
        // finding nothing.
        if (folder->sceneNumber() == 2) {
            EXPECT_EQ(folder->images().size(), 2u);
        }
    }
}

TEST_F(FolderSettingsSheetTest, AProjectsOnlyFolderCanBeNeitherDeletedNorMoved)
{
    open(beta->sceneFolders().front());
    EXPECT_NE(label("Sorry, this is the only scene in the project. You cannot move or delete it."), nullptr);
    tapLabel("DELETE");
    settle(0.5);
    EXPECT_EQ(beta->sceneFolders().size(), 1u);
    EXPECT_TRUE(settings->editScene.get()) << "the dimmed buttons take no taps";
    screenshot("folder-settings-sheet.png");
    tapLabel("CANCEL");
    settle(0.5);
    EXPECT_FALSE(settings->editScene.get());
}

TEST_F(FolderSettingsSheetTest, SceneSettingsHandsTheFolderToTheEditor)
{
    auto two = folder("Sc. 2");
    open(two);
    tapLabel("SCENE SETTINGS");
    // The sheet closes at once but the editor waits: its flag is still false here and true after
    // the 1.1 seconds that follow. sceneToEdit has to outlive the sheet, unlike after a delete or
    // a move, which clear it.
    EXPECT_FALSE(settings->editScene.get());
    EXPECT_FALSE(settings->showSceneSettings.get());
    settle(1.1);
    EXPECT_TRUE(settings->showSceneSettings.get());
    EXPECT_EQ(settings->sceneToEdit.get(), two);
}

TEST_F(FolderSettingsSheetTest, WithoutAFolderTheSheetOnlyCloses)
{
    open(nullptr);
    EXPECT_NE(label("FOLDER"), nullptr);
    tapLabel("DELETE");
    settle(0.5);
    // Scenes 1, 2 and 10 and "Props": nothing was deleted.
    EXPECT_EQ(mine->sceneFolders().size(), 4u);
}

TEST_F(FolderSettingsSheetTest, FromThePanelAFolderOpensItsSettingsAndThenTheSceneEditor)
{
    showPanelInGallery();
    longPressLabel("Sc. 2");
    settle(1);
    // Scene 2 is held while scene 1 is current, so a lift taken as a tap would show here as a
    // changed folder.
    EXPECT_EQ(handler->currentFolder(), folder("Sc. 1")) << "the lift of a long press is no tap";
    EXPECT_TRUE(settings->showFolders.get());
    tapLabel("SCENE SETTINGS");
    settle(2);
    EXPECT_TRUE(settings->showSceneSettings.get());
    EXPECT_NE(label("SCENE TITLE"), nullptr) << "the editor is up";
    EXPECT_NE(label("Sc. 2"), nullptr) << "for the folder held";
}
