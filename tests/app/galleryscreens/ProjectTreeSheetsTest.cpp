/*
 * Works through the sheets that add or rename projects, custom folders and scenes, from opening
 * them over the folder panel to checking what was stored. A sheet is up while its flag in settings
 * is true, and projectToEdit or sceneToEdit decides whether it adds or renames. A refused save
 * leaves the flag true and the data as it was; an accepted one changes the data through handler
 * and lets the sheet close after a delay. The waits between steps therefore matter, and several
 * tests call reopen() to read the result back from storage.
 */
#include "app/galleryscreens/FolderScroller.h"
#include "app/galleryscreens/NewScene.h"

#include "app/gallerydata/GalleryHandler.h"
#include "app/shell/GlobalSettingsiCloud.h"

#include "platform/ui/PickerView.h"

#include "tests/app/galleryscreens/BrowserFixture.h"

#include <gtest/gtest.h>

namespace {

using orv::FolderScroller;
using orv::NewScene;

/// The panel over a gallery of two projects; the current one, "My Project", holds scene 1 and the custom folder
/// "Props".
class ProjectTreeSheetsTest : public test::BrowserFixture {
protected:
    void SetUp() override
    {
        // The base fixture supplies handler and the current project with scene 1. The projects and
        // folders are added before makeSettings(), and updateProjectsList() then brings the
        // settings' list up to date for the panel.
        BrowserFixture::SetUp();
        handler->fetchOrCreateProjectFolderWith("Beta");
        handler->currentProject()->returnNewScene(std::optional<std::string>("Props"));
        makeSettings();
        settings->updateProjectsList();
    }

    // Sets the folder kind that the panel lists and that the new folder sheet follows: 1 for
    // custom folders, 0 for numbered scenes. Tests call it before showing the panel.
    void useCustomFolders(bool custom) { settings->fvo = custom ? 1 : 0; }
    /// Opens the sheet of the folders header's plus and waits for it to be up.
    void openNewFolderSheet()
    {
        // The plus is the header's first button; without its label on small phones, tap it through its place.
        settings->sceneToEdit = nullptr;
        // The same flag opens the sheet for adding and for renaming. With a scene left in
        // sceneToEdit it would come up as "RENAME SCENE", which is why that is cleared before the
        // flag is raised.
        settings->newFolder = true;
        settle(1);
    }
    // Taps the given save button and lets a second pass. An accepted save closes its sheet half a
    // second later, so a shorter wait could find the flag still true and look like a refusal.
    void save(const char* button)
    {
        tapLabel(button);
        settle(1);
    }
    std::shared_ptr<orv::ProjectFolder> current() { return handler->currentProject(); }
};

}

TEST(NewSceneNumbers, AreWholeNumbersFromOneInBaseTen)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> number;
        const char* why;
    };
    const Case cases[] = {
        { "12", 12, "plain digits" },
        { "007", 7, "leading zeros" },
        { "+7", 7, "a plus sign" },
        { "", std::nullopt, "nothing typed" },
        { "1 2", std::nullopt, "a space inside" },
        { "1.5", std::nullopt, "a point" },
        { "12A", std::nullopt, "a letter" },
        { "+", std::nullopt, "a sign alone" },
        { "0", std::nullopt, "zero names no scene" },
        { "-3", std::nullopt, "a negative number would make a folder that is no scene" },
        { "99999999999999999999", std::nullopt, "beyond a 64-bit number" },
    };
    // The whole text has to be a number of at least 1 that fits 64 bits. "007" gives 7 because
    // base ten is fixed and leading zeros do not mean octal, while "12A" is refused outright
    // instead of being read as 12.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(NewScene::sceneNumber(c.text), c.number);
    }
    // The 27 choices are "-", which stands for no letter, and the letters up to "Z". With "-" in
    // front, "A" is one row further on, which the test that taps the wheel depends on.
    EXPECT_EQ(NewScene::characters().size(), 27u);
    EXPECT_EQ(NewScene::characters().front(), "-");
    EXPECT_EQ(NewScene::characters().back(), "Z");
}

TEST_F(ProjectTreeSheetsTest, AddingAProjectNamesItAsTypedAndRefusesAnEmptyTitle)
{
    show(FolderScroller {});
    tapLabel("PROJECTS");
    settle(1);
    ASSERT_TRUE(settings->newProject.get());
    ASSERT_NE(label("ADD NEW PROJECT"), nullptr);
    auto typed = fields();
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_TRUE(typed[0]->isFirstResponder()) << "the field takes the keyboard as the sheet appears";

    // Nothing has been typed yet. The sheet stays up after this refusal, so the field found above
    // can still be typed into for the second attempt.
    save("SAVE PROJECT");
    EXPECT_TRUE(settings->newProject.get()) << "an empty title does nothing";
    EXPECT_EQ(projectTitles(), (std::vector<std::string> { "Beta", "My Project" }));

    type(*typed[0], " Pilot ");
    screenshot("project-name-sheet.png");
    save("SAVE PROJECT");
    EXPECT_FALSE(settings->newProject.get()) << "the sheet closes half a second later";
    // The kept leading space also decides the place in the list: a space sorts before letters,
    // which puts " Pilot " ahead of "Beta".
    EXPECT_EQ(projectTitles(), (std::vector<std::string> { " Pilot ", "Beta", "My Project" })) << "kept untrimmed";
    EXPECT_EQ(current()->title(), "My Project") << "a new project does not become current";
    // The fixture's two projects and the new one. The test does not refresh the list itself, so
    // the save must have done it.
    EXPECT_EQ(settings->allProjects.get().size(), 3u);
}

TEST_F(ProjectTreeSheetsTest, AnExistingTitleIsReusedAndLetterCaseCounts)
{
    show(FolderScroller {});
    // "Beta" exists already and adds nothing, while "beta" and the title with quotes are new, so
    // two projects become four. If the third title were pasted into a query as text, its quotes
    // would turn it into a condition that matches other projects.
    for (const char* title : { "Beta", "beta", "Beta' OR '1'='1" }) {
        tapLabel("PROJECTS");
        settle(1);
        type(*fields().at(0), title);
        save("SAVE PROJECT");
    }
    EXPECT_EQ(projectTitles(), (std::vector<std::string> { "Beta", "Beta' OR '1'='1", "My Project", "beta" }))
        << "a title is looked up as a value, quotes and all";
}

TEST_F(ProjectTreeSheetsTest, RenamingAProjectKeepsItsFoldersAndIsStored)
{
    show(FolderScroller {});
    longPressLabel("Beta");
    tapLabel("RENAME");
    settle(1);
    ASSERT_NE(label("RENAME PROJECT"), nullptr);
    auto* field = fields().at(0);
    EXPECT_EQ(field->text(), "Beta") << "opens on the old title";
    // Typing replaces the old title instead of adding to it, so the field now holds just "My
    // Project", the title of the other project.
    type(*field, "My Project");
    save("SAVE PROJECT");
    EXPECT_EQ(settings->projectToEdit.get(), nullptr);
    reopen();
    EXPECT_EQ(projectTitles(), (std::vector<std::string> { "My Project", "My Project" }))
        << "a rename is not checked against other titles";
}

TEST_F(ProjectTreeSheetsTest, AddingACustomFolderRefusesATitleTheProjectHas)
{
    useCustomFolders(true);
    show(FolderScroller {});
    openNewFolderSheet();
    ASSERT_NE(label("ADD NEW FOLDER"), nullptr);
    ASSERT_NE(label("SAVE FOLDER"), nullptr);
    save("SAVE FOLDER");
    EXPECT_TRUE(settings->newFolder.get()) << "an empty title does nothing";
    auto* field = fields().at(0);
    type(*field, "Props");
    save("SAVE FOLDER");
    EXPECT_TRUE(settings->newFolder.get()) << "refused: the field shakes and the sheet stays";
    EXPECT_EQ(field->text(), "Props");
    EXPECT_EQ(current()->customFolders().size(), 1u);

    // Differs from "Props" by its first letter alone, and the comparison minds letter case, so
    // this one is accepted in the same sheet that refused the last.
    type(*field, "props");
    save("SAVE FOLDER");
    EXPECT_FALSE(settings->newFolder.get());
    EXPECT_EQ(folderTitles(current()->customFolders()), (std::vector<std::string> { "Props", "props" }));
    EXPECT_EQ(handler->currentFolder()->fullFolderTitle(), "Sc. 1") << "the current folder stays";
    // With the custom kind chosen, the settings' list holds custom folders and not scene 1. The
    // new folder is in it without a refresh by the test.
    EXPECT_EQ(folderTitles(settings->allScenes.get()), (std::vector<std::string> { "Props", "props" }));
}

TEST_F(ProjectTreeSheetsTest, RenamingAFolderFromItsSettingsSheet)
{
    useCustomFolders(true);
    show(FolderScroller {});
    longPressLabel("Props");
    settle(1);
    ASSERT_TRUE(settings->editScene.get());
    ASSERT_NE(label("SCENE SETTINGS"), nullptr);
    tapLabel("RENAME");
    settle(1);
    // RENAME swaps one sheet for another: the settings sheet's flag falls and the name sheet comes
    // up for the same folder. The wait before this line covers both movements.
    EXPECT_FALSE(settings->editScene.get());
    ASSERT_NE(label("RENAME SCENE"), nullptr);
    auto* field = fields().at(0);
    EXPECT_EQ(field->text(), "Props");
    type(*field, "Costume");
    save("SAVE FOLDER");
    EXPECT_EQ(settings->sceneToEdit.get(), nullptr);
    reopen();
    // Read through handler again after reopen(), so the title comes from storage and not from the
    // folder object that was renamed.
    EXPECT_EQ(folderTitles(handler->currentProject()->customFolders()), (std::vector<std::string> { "Costume" }));
}

TEST_F(ProjectTreeSheetsTest, NewScenesSinglyAndInSequence)
{
    show(FolderScroller {});
    openNewFolderSheet();
    ASSERT_NE(label("ADD NEW FOLDER"), nullptr);
    ASSERT_NE(label("ADD SEQUENCE"), nullptr) << "the scenes choice gives the new scenes sheet";
    auto* number = fields().at(0);
    // The fixture's current project already has scene 1, so this number without a letter is a
    // duplicate.
    type(*number, "1");
    save("SAVE FOLDER");
    EXPECT_TRUE(settings->newFolder.get()) << "scene 1 exists: the field shakes";

    type(*number, "12");
    screenshot("new-scenes-sheet.png");
    save("SAVE FOLDER");
    EXPECT_FALSE(settings->newFolder.get());

    openNewFolderSheet();
    tapLabel("ADD SEQUENCE");
    settle(0.5);
    ASSERT_NE(label("SAVE SCENES"), nullptr);
    auto typed = fields();
    ASSERT_EQ(typed.size(), 2u);
    type(*typed[0], "5");
    settle(0.2);
    EXPECT_TRUE(typed[0]->isFirstResponder()) << "fields sharing the focus flag keep the keyboard where it is";
    save("SAVE SCENES");
    EXPECT_TRUE(settings->newFolder.get()) << "no last number: the fields shake";
    // The range is typed backwards, from 5 to 3, and is still accepted. It makes scenes 3, 4 and
    // 5, listed in rising order.
    type(*typed[1], "3");
    screenshot("new-scenes-sequence.png");
    save("SAVE SCENES");
    EXPECT_FALSE(settings->newFolder.get());
    EXPECT_EQ(
        folderTitles(current()->scenes()), (std::vector<std::string> { "Sc. 1", "Sc. 3", "Sc. 4", "Sc. 5", "Sc. 12" }));
    EXPECT_EQ(folderTitles(settings->allScenes.get()), folderTitles(current()->scenes()))
        << "the panel lists them at once";

    reopen();
    // Scene 1 from the fixture, the single scene 12 and the three of the sequence.
    EXPECT_EQ(handler->currentProject()->scenes().size(), 5u);
}

TEST_F(ProjectTreeSheetsTest, AnEndlessSequenceIsRefused)
{
    show(FolderScroller {});
    openNewFolderSheet();
    tapLabel("ADD SEQUENCE");
    settle(0.5);
    auto typed = fields();
    ASSERT_EQ(typed.size(), 2u);
    type(*typed[0], "1");
    // This is the largest signed 64-bit value, so unlike the twenty nines tried above it does fit
    // the number type. Making a folder for every number up to it would not end in any useful time.
    type(*typed[1], "9223372036854775807");
    save("SAVE SCENES");
    EXPECT_TRUE(settings->newFolder.get());
    // The one scene is the fixture's own, so the refusal came before any folder was created and
    // not partway through.
    EXPECT_EQ(current()->scenes().size(), 1u) << "nothing was made";
}

TEST_F(ProjectTreeSheetsTest, CancellingARenameKeepsTheProjectAndReturnSavesIt)
{
    show(FolderScroller {});
    longPressLabel("Beta");
    tapLabel("RENAME");
    settle(1);
    auto* field = fields().at(0);
    type(*field, "Gamma");
    tapLabel("CANCEL");
    // No wait stands between the tap and these two checks, because they look at the moment after
    // the keyboard has gone and before the sheet's flag falls. Waiting a second here would make
    // the second one fail.
    EXPECT_FALSE(field->isFirstResponder()) << "the keyboard goes at once";
    EXPECT_TRUE(settings->newProject.get()) << "the sheet half a second later";
    settle(1);
    EXPECT_FALSE(settings->newProject.get());
    ASSERT_NE(settings->projectToEdit.get(), nullptr);
    // Cancelling leaves the project in projectToEdit. Holding on to it here lets the end of the
    // test check the same object after the pick has changed.
    auto project = settings->projectToEdit.get();
    EXPECT_EQ(project->title(), "Beta");

    // Return on the keyboard is the sheet's save, as "SAVE PROJECT" is.
    longPressLabel("Beta");
    tapLabel("RENAME");
    settle(1);
    field = fields().at(0);
    type(*field, "Gamma");
    std::string typed = field->text();
    field->pressReturn();
    settle(1);
    EXPECT_FALSE(settings->newProject.get()) << "Return saved and closed the sheet";
    EXPECT_EQ(project->title(), typed);
}

TEST_F(ProjectTreeSheetsTest, ALetteredSceneBesideItsNumberAndARenumbering)
{
    show(FolderScroller {});
    openNewFolderSheet();
    type(*fields().at(0), "1");
    // One row below the wheel's band is "A".
    auto wheels = std::vector<ui::View*>();
    // The wheel has no label to find it by, so the window's views are searched by type. Exactly
    // one is expected, since the tap below is aimed from its centre.
    walk(*host->window(), [&](ui::View& view) {
        if (dynamic_cast<ui::PickerView*>(&view))
            wheels.push_back(&view);
    });
    ASSERT_EQ(wheels.size(), 1u);
    gfx::Point middle = centre(*wheels[0]);
    // The selected row lies in the middle and starts at "-", so a tap one row height lower picks
    // "A". The wait after it lets the wheel come to rest before saving.
    host->tap({ middle.x, middle.y + ui::PickerView::rowHeight });
    settle(0.5);
    save("SAVE FOLDER");
    EXPECT_FALSE(settings->newFolder.get()) << "1A is not 1";
    EXPECT_EQ(folderTitles(current()->scenes()), (std::vector<std::string> { "Sc. 1", "Sc. 1A" }));

    // "1A" sorts after "1", which makes the new scene the last one.
    auto lettered = current()->scenes().back();
    // The fields are set by hand because openNewFolderSheet() would clear sceneToEdit and bring up
    // the adding sheet instead.
    settings->sceneToEdit = lettered;
    settings->newFolder = true;
    settle(1);
    ASSERT_NE(label("RENAME SCENE"), nullptr);
    EXPECT_EQ(label("ADD SEQUENCE"), nullptr) << "renumbering has no sequence";
    type(*fields().at(0), "7");
    save("SAVE FOLDER");
    // Just the number was typed and the wheel was left on "-". Scene 1A becomes 7A, so "-" does
    // not remove a letter when renumbering.
    EXPECT_EQ(lettered->fullFolderTitle(), "Sc. 7A") << "the letter \"-\" keeps the scene's own";
    EXPECT_EQ(settings->sceneToEdit.get(), lettered) << "the sheet leaves the scene to edit alone";
}
