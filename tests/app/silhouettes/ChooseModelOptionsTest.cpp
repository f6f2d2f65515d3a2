/*
 * Tests the panel that lists saved characters, first alone with recording delegates, then opened
 * from the chooser and from the scene. A row's tap or deletion goes out through the delegates, and
 * the scene then adds a figure or drops a character. The panel and the chooser leave their parent
 * view after an animation, so time has to be advanced before a test checks that they are gone.
 */
#include "app/silhouettes/ChooseModelOptions.h"
#include "app/silhouettes/ChooseModelView.h"
#include "app/silhouettes/SilhouettesSceneView.h"

#include "app/controls/StandardButton.h"
#include "app/foundation/DeviceFacts.h"
#include "tests/app/ui/ControlsFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using orv::ChooseModelOptions;
using orv::SavedModel;

struct ChooseModelOptionsTest : test::ControlsFixture {
    test::TempHome home;
    test::ConsoleCapture console;

    void SetUp() override
    {
        // Created before the base SetUp runs, so that it finds this window in place.
        window = ui::Window::create({ 600, 375 }, 1);
        ControlsFixture::SetUp();
    }
    // Lets a second pass so that animations still under way can end while the fixture exists.
    void TearDown() override { advance(1); }

    // Three characters of the same figure 4 and the same colour; the time stamps 1, 2 and 3 tell
    // them apart.
    static std::vector<SavedModel> three()
    {
        std::vector<SavedModel> out;
        for (int i = 0; i < 3; ++i)
            out.push_back(SavedModel { { "#102030" }, 4, double(i + 1), "Character " + std::to_string(i + 1) });
        return out;
    }
};

TEST_F(ChooseModelOptionsTest, DeletingRebuildsTheRowsAndTheLastOneClosesThePanel)
{
    auto panel = ChooseModelOptions::create({ 0, 0, 600, 375 }, three());
    window->addSubview(panel);
    std::vector<double> deleted;
    int loaded = 0;
    panel->delegate.deleteThis = [&](const SavedModel& m) { deleted.push_back(m.timeStamp); };
    panel->delegate.loadThis = [&](const SavedModel&) { ++loaded; };
    advance(0.5);
    // Three rows of 50 points make 150. The further 30 are the part that hangs below the window's
    // edge, so the slider ends at 375 + 30 = 405.
    double content = 150 + 30 + orv::bottomInset();
    EXPECT_NEAR(panel->slider()->frame().size.height, content, 1e-9);
    EXPECT_NEAR(panel->slider()->frame().maxY(), 375 + 30, 1e-9) << "its lowest 30 points below the edge";

    // Row 1 is the character with time stamp 2. The one with stamp 3 then becomes row 1 and moves
    // up from 100 to 50.
    panel->deleteRow(1);
    EXPECT_EQ(deleted, std::vector<double> { 2 });
    ASSERT_EQ(panel->rows().size(), 2u);
    EXPECT_EQ(panel->rows()[1]->frame().origin.y, 50);
    advance(0.5);
    EXPECT_NEAR(panel->slider()->frame().maxY(), 375 + 30, 1e-9);
    // Rows are numbered anew after a deletion, so index 0 twice removes both that are left.
    panel->deleteRow(0);
    panel->deleteRow(0);
    advance(0.5);
    EXPECT_FALSE(panel->superview()) << "no character left, the panel closed";
    EXPECT_EQ(loaded, 0);
}

TEST_F(ChooseModelOptionsTest, PickedCharacterComesInAsANewColouredFigure)
{
    auto root = ui::View::create({ 0, 0, 600, 375 });
    window->addSubview(root);
    auto scene = orv::SilhouettesSceneView::create(root->bounds(), 40, root);
    root->addSubview(scene);
    scene->characters().models() = three();
    // Saved before the chooser is created: it is handed just a frame, not the scene, and hides its
    // load button when there are no characters.
    scene->characters().save();

    auto chooser = orv::ChooseModelView::create(root->bounds());
    chooser->delegate.loadCharacter = [&](const SavedModel& m) { scene->loadCharacter(m); };
    root->addSubview(chooser);
    advance(1);
    ASSERT_FALSE(chooser->loadCharactersButton()->isHidden());
    tapView(*chooser->loadCharactersButton());
    advance(0.5);
    // The button gives back no panel, so it is looked for by type among the chooser's subviews.
    std::shared_ptr<ChooseModelOptions> list;
    for (auto& v : chooser->subviews())
        if (auto found = std::dynamic_pointer_cast<ChooseModelOptions>(v))
            list = found;
    ASSERT_TRUE(list);
    ASSERT_EQ(list->rows().size(), 3u);
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    ASSERT_TRUE(window->render().writePng(std::string(ORV_BINARY_DIR) + "/screenshots/silhouette-characters.png"));
    tapView(*list->rows()[2]);
    advance(0.5);
    ASSERT_EQ(scene->loadedModels().size(), 1u);
    EXPECT_EQ(scene->loadedModels()[0]->whichModel(), 4);
    EXPECT_EQ(scene->loadedModels()[0]->hexColors()[0], "#102030");
    EXPECT_FALSE(chooser->superview()) << "loading closes the chooser too";
}

TEST_F(ChooseModelOptionsTest, SceneListsOnlyTheSelectedFiguresCharacters)
{
    auto root = ui::View::create({ 0, 0, 600, 375 });
    window->addSubview(root);
    auto scene = orv::SilhouettesSceneView::create(root->bounds(), 40, root);
    scene->characters().models() = three();
    // Moves the second character to figure 9, so that two of the three belong to figure 4, the one
    // added next.
    scene->characters().models()[1].whichModel = 9;
    scene->loadAndSaveModel(4, orv::ModelType::person);
    scene->loadCharacterSnapShot();
    auto list = std::dynamic_pointer_cast<ChooseModelOptions>(root->subviews().back());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->models().size(), 2u);
    list->deleteRow(0);
    // The scene had three characters and the list two, so this count of 2 is one of figure 4 plus
    // the one of figure 9 that the list never showed.
    EXPECT_EQ(scene->characters().models().size(), 2u) << "deleting in the list deletes the character";
}

TEST_F(ChooseModelOptionsTest, ChooserHidesLoadCharacterWithoutCharacters)
{
    auto chooser = orv::ChooseModelView::create({ 0, 0, 600, 375 });
    EXPECT_TRUE(chooser->loadCharactersButton()->isHidden());
    EXPECT_EQ(chooser->loadCharactersButton()->frame().origin.y, 300);
}

}
