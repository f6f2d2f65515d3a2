/*
 * Drives the scene editor through its text fields, segments and bar buttons, and checks both the
 * live scene object and what the store gives back after reopening. Text edits reach the object at
 * each change, and the tests count on a later segment pick to save them. The last test shows a
 * segmented row alone, without a scene.
 */
#include "app/galleryscreens/SceneOptionsSwiftUI.h"
#include "app/galleryscreens/SegmentView.h"
#include "app/galleryscreens/TextInputSegment.h"

#include "app/gallerydata/GalleryHandler.h"

#include "platform/decl/Context.h"

#include "tests/app/galleryscreens/BrowserFixture.h"

#include <gtest/gtest.h>

namespace {

using orv::SceneFolder;
using orv::SceneOptionsSwiftUI;

class SceneEditorTest : public test::BrowserFixture {
protected:
    void open(const std::shared_ptr<SceneFolder>& scene)
    {
        // The settings must exist before they are pointed at the scene. The flag is raised here so
        // that the close button has something to lower.
        makeSettings();
        settings->sceneToEdit = scene;
        settings->showSceneSettings = true;
        show(SceneOptionsSwiftUI { .meta = scene });
    }
    /// The scene as the store holds it after the next launch.
    std::shared_ptr<SceneFolder> stored()
    {
        // Reopen first, then ask for the folder: the other way round, the check would see the
        // object already in memory instead of saved data.
        reopen();
        return handler->currentFolder();
    }
};

}

TEST_F(SceneEditorTest, WritesTitleLocationTimeOfDayAndInteriorOrExterior)
{
    auto scene = handler->currentFolder();
    scene->setSceneAlphaNumeric("A");
    scene->setSceneNumber(12);
    open(scene);
    ASSERT_NE(label("SCENE DESCRIPTION FOR  "), nullptr);
    ASSERT_NE(label("Sc. 12A"), nullptr);
    auto typed = fields();
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed[0]->placeholder(), "SCENE TITLE");
    type(*typed[0], "Chase Sequence 2");
    type(*typed[1], "Kitchen");
    EXPECT_EQ(scene->sceneDescription(), std::optional<std::string>("Chase Sequence 2")) << "written at each edit";
    EXPECT_EQ(scene->location(), std::optional<std::string>("Kitchen"));

    tapLabel("Night");
    EXPECT_EQ(scene->tod(), SceneFolder::TimeOfDay::night);
    tapLabel("Ext.");
    EXPECT_EQ(scene->intExt(), SceneFolder::InteriorExterior::exterior);
    settle(0.5);
    screenshot("scene-editor.png");

    tapLabel("Int.");
    auto back = stored();
    EXPECT_EQ(back->sceneDescription(), std::optional<std::string>("Chase Sequence 2"))
        << "the segment's save took the text edits with it";
    EXPECT_EQ(back->location(), std::optional<std::string>("Kitchen"));
    EXPECT_EQ(back->tod(), SceneFolder::TimeOfDay::night);
    EXPECT_EQ(back->intExt(), SceneFolder::InteriorExterior::interior);
    // Put together from the three parts: interior gives INT., the location is turned to capitals,
    // and night follows the dash.
    EXPECT_EQ(back->scriptLocation(), std::optional<std::string>("INT. KITCHEN - NIGHT"));
}

TEST_F(SceneEditorTest, AnEmptiedTextIsStoredAsNone)
{
    auto scene = handler->currentFolder();
    scene->setLocation("Roof");
    open(scene);
    auto typed = fields();
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed[1]->text(), "Roof");
    // The clear button stands just after the field.
    gfx::Rect field = typed[1]->convertRectTo(typed[1]->bounds(), nullptr);
    host->tap({ field.maxX() + 10, field.midY() });
    turn();
    EXPECT_EQ(scene->location(), std::nullopt);
    // This pick brings about the save. The cleared location must come back as no value, which is
    // not equal to an optional holding an empty string.
    tapLabel("Day");
    EXPECT_EQ(stored()->location(), std::nullopt);
}

TEST_F(SceneEditorTest, TheCloseButtonLowersTheFlagAndTheHelpCardComesAndGoes)
{
    open(handler->currentFolder());
    auto* bar = label("SCENE DESCRIPTION FOR  ");
    ASSERT_NE(bar, nullptr);
    double barMid = centre(*bar).y;
    double right = host->window()->bounds().maxX();
    // The bar's buttons are hit by position: help about 60 points and close about 20 points from
    // the right edge, both at the height of the bar's title.
    host->tap({ right - 60, barMid });
    turn();
    EXPECT_NE(label("SCENE LOCTION, TIME, INT / EXT"), nullptr) << "the help card";
    settle(0.5);
    screenshot("scene-editor-help.png");
    host->tap({ right / 2, 100 });
    settle(0.5);
    EXPECT_EQ(label("SCENE LOCTION, TIME, INT / EXT"), nullptr) << "a tap outside closes it";
    host->tap({ right - 20, barMid });
    settle(0.5);
    EXPECT_FALSE(settings->showSceneSettings.get());
}

TEST_F(SceneEditorTest, ASegmentedRowReportsEveryPickAndKeepsItsOwnIndex)
{
    std::vector<int> picks;
    makeSettings();
    // The row starts on index 1, "Int.", and the callback hands nothing back to it. Picks are
    // positions in the titles, so "Ext." reports 2 and "-" reports 0.
    show(orv::SegmentView {
        .todIndex = 1, .title = "SIDE", .titles = { "-", "Int.", "Ext." }, .completion = [&](int index) {
            picks.push_back(index);
        } });
    tapLabel("Ext.");
    tapLabel("Ext.");
    tapLabel("-");
    EXPECT_EQ(picks, (std::vector<int> { 2, 2, 0 })) << "the chosen segment again reports again";
}
