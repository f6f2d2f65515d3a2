/*
 * Tests the silhouettes view through its public calls: adding, selecting, moving and colouring
 * figures, then saving and reading them back. Most tests make a view, add figures with
 * loadAndSaveModel, which also selects the new one, and then look at the figure's nodes or at the
 * written files. Files and settings are shared by the views of one test, so making a second view
 * is how stored data is read again. A figure is two nested nodes: the outer LoadedModel carries
 * position and tilt, and its person() shape carries the turn.
 */
#include "app/silhouettes/SilhouettesSceneView.h"

#include "app/alerts/AlertView.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UserDefaults.h"
#include "platform/scene/Renderer.h"
#include "tests/app/ui/FrameSteppedFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using orv::LoadedModel;
using orv::ModelStyle;
using orv::ModelType;
using orv::SilhouettesSceneView;

// Frame-stepped so that the bars' fade-outs finish within each test.
struct SilhouettesTest : test::FrameSteppedFixture {
    void TearDown() override { advance(1); }

    test::TempHome home;
    test::ConsoleCapture console;
    // Receives the bars and alerts. The silhouettes view is not added to it but has the same size.
    std::shared_ptr<ui::View> host = ui::View::create({ 0, 0, 400, 300 });

    // Each call reads the stored scene if there is one, so a second view in the same test starts
    // with the figures saved by the first.
    std::shared_ptr<SilhouettesSceneView> makeView(bool drawingMode = false)
    {
        return SilhouettesSceneView::create({ 0, 0, 400, 300 }, 40, host, drawingMode);
    }
};

TEST_F(SilhouettesTest, DefaultSceneHasItsCameraLightsAndHolder)
{
    auto view = makeView();
    auto root = view->scene()->rootNode();
    // No node is passed, so the camera has to be found from the scene alone.
    auto camera = scene::Renderer::pointOfView(*view->scene(), nullptr);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->position(), (scene::Vector3 { 0, 1.1f, 10 }));
    EXPECT_EQ(camera->camera()->fieldOfView, 20);
    EXPECT_EQ(view->lightNode()->position(), (scene::Vector3 { 10, 10, 5 }));
    EXPECT_EQ(view->fillLightNode()->light()->intensity, 0.4);
    EXPECT_EQ(view->modelHolder()->name(), "modelHolder");
    EXPECT_TRUE(view->loadedModels().empty());
    EXPECT_FALSE(view->currentlySelected());
    EXPECT_FALSE(view->editingMode());
    EXPECT_EQ(view->style(), ModelStyle::colored) << "no stored look reads as coloured";
}

TEST_F(SilhouettesTest, AddedPersonStandsAtTheOriginAndVehicleIsPushedBack)
{
    auto view = makeView();
    int hidden = 0;
    view->delegate().hideMainMenu = [&] { ++hidden; };
    view->loadAndSaveModel(7, ModelType::person);
    auto person = view->currentlySelected();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->name(), "7");
    EXPECT_EQ(person->position(), (scene::Vector3 {}));
    EXPECT_TRUE(view->editingMode());
    // Starting to edit calls the delegate once for this one load.
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(person->boxNode()) << "the new figure shows its box";
    EXPECT_TRUE(shell::GlobalSettingsiCloud::showSilhouette().get()) << "adding in live mode turns the figures on";
    EXPECT_TRUE(pf::fileExists(view->sceneURL())) << "the scene file follows every addition";

    view->loadAndSaveModel(3, ModelType::vehicle);
    auto vehicle = view->currentlySelected();
    // A vehicle starts behind the origin by its own longest side, so a longer one stands farther
    // from the camera at z = 10.
    EXPECT_NEAR(vehicle->position().z, -vehicle->longestLength(), 1e-5);
    EXPECT_FALSE(person->boxNode()) << "the earlier selection lost its box";
    EXPECT_EQ(view->loadedModels().size(), 2u);

    // The person's feet are on the ground: the lowest point of the figure is at y = 0 in the scene.
    scene::Vector3 min, max;
    ASSERT_TRUE(person->person()->boundingBox(min, max));
    // The box is in the shape's own space, so its low corner has to go through the world transform
    // first. That corner is the lowest point only while the figure is neither turned nor tilted,
    // as here just after loading.
    EXPECT_NEAR(person->person()->worldTransform().transformPoint(min).y, 0, 0.02);
}

TEST_F(SilhouettesTest, GesturesPlaceTheSelectedFigure)
{
    // The expected depths follow start + (pinch - 1) * 2 for a person and * 4 for a vehicle. A
    // person at 0 pinched to 1.5 comes to 1, and a vehicle at -3 pinched to 1.5 comes to -3 + 0.5
    // * 4 = -1.
    struct Case {
        ModelType type;
        scene::Vector3 start;
        double pinch;
        float z;
        const char* why;
    } pinches[] = {
        { ModelType::person, { 0, 0, 0 }, 1.5, 1.0f, "spreading brings a person toward the camera" },
        { ModelType::vehicle, { 0, 0, -3 }, 1.5, -1.0f, "a vehicle moves twice as far" },
        { ModelType::person, { 0, 0, 0 }, 0.5, -1.0f, "pinching pushes away" },
    };
    for (auto& c : pinches) {
        SCOPED_TRACE(c.why);
        // From the second case on, this view also reads back the figures stored by earlier cases.
        // Only the newly added one is selected and checked.
        auto view = makeView();
        view->loadAndSaveModel(1, c.type);
        auto model = view->currentlySelected();
        // Replaces the position given on loading, which for a vehicle depends on its length.
        model->setPosition(c.start);
        // The began call fixes the depth that later scales are measured from, so it has to come
        // before changed.
        view->depthChanged(ui::GestureState::began, 1);
        view->depthChanged(ui::GestureState::changed, c.pinch);
        EXPECT_NEAR(model->position().z, c.z, 1e-5);
    }

    // A drag carries the figure with the finger: its point on the screen moves as the finger does, at its depth,
    // whatever its distance and the lens (a long lens's narrow view used to send it far past the finger).
    struct Drag {
        float z;
        double fieldOfView;
        gfx::Point translation;
        const char* why;
    } drags[] = {
        { 0.5f, 20, { 100, 0 }, "near, across" },
        { 4, 20, { 100, 0 }, "toward the camera" },
        { 0, 20, { 0, 50 }, "dragging down lowers" },
        { -6, 20, { -80, 30 }, "far away, both ways" },
        { 0, 6, { 100, 0 }, "through a long lens" },
    };
    for (auto& d : drags) {
        SCOPED_TRACE(d.why);
        auto view = makeView();
        auto eye = scene::Renderer::pointOfView(*view->scnView()->scene(), view->scnView()->pointOfView());
        ASSERT_TRUE(eye && eye->camera());
        // The camera is changed as a copy and set back on the node. Each case sets its own field
        // of view, so none depends on the lens used before it.
        auto lens = *eye->camera();
        lens.fieldOfView = d.fieldOfView;
        eye->setCamera(lens);
        view->loadAndSaveModel(1, ModelType::person);
        auto model = view->currentlySelected();
        model->setPosition({ 0, 0, d.z });
        // The figure's position is in the space of its parent, so it goes through the parent's
        // world transform before it can be projected to the screen.
        auto worldOf = [&] { return model->parent()->worldTransform().transformPoint(model->position()); };
        // The projected point holds the screen position in x and y and the depth in z, so one
        // value serves all three checks below.
        auto before = view->scnView()->projectPoint(worldOf());
        view->moveChanged(ui::GestureState::began, {});
        view->moveChanged(ui::GestureState::changed, d.translation);
        auto after = view->scnView()->projectPoint(worldOf());
        EXPECT_NEAR(after.x - before.x, d.translation.x, 0.5);
        EXPECT_NEAR(after.y - before.y, d.translation.y, 0.5);
        EXPECT_NEAR(after.z, before.z, 1e-4) << "at the depth it stood at";
        // A translation is the total since the drag began, not a step since the last call. In the
        // first case 100 is followed by 200 and the figure must end 200 points from its start;
        // adding the calls up would put it at 300.
        view->moveChanged(ui::GestureState::changed, { d.translation.x * 2, d.translation.y * 2 });
        auto further = view->scnView()->projectPoint(worldOf());
        EXPECT_NEAR(further.x - before.x, d.translation.x * 2, 0.5) << "from where the drag began";
    }

    auto view = makeView();
    view->loadAndSaveModel(2, ModelType::person);
    auto model = view->currentlySelected();
    view->turnChanged(ui::GestureState::began, {});
    // At 2 points a degree, 90 across is 45 degrees about y on the shape, and 60 down is 30
    // degrees about x on the outer node.
    view->turnChanged(ui::GestureState::changed, { 90, 60 });
    EXPECT_NEAR(model->person()->eulerAngles().y, M_PI / 4, 1e-5) << "2 points a degree turn the shape";
    EXPECT_NEAR(model->eulerAngles().x, M_PI / 6, 1e-5) << "and tilt the figure";
    EXPECT_EQ(model->eulerAngles().y, 0) << "only the shape turns";
    // A new began takes the present angle as its start, so another 90 points adds 45 degrees to
    // the 45 already there and gives 90.
    view->turnChanged(ui::GestureState::began, {});
    view->turnChanged(ui::GestureState::changed, { 90, 0 });
    EXPECT_NEAR(model->person()->eulerAngles().y, M_PI / 2, 1e-5) << "a second drag goes on from the first";

    // The turn and the tilt sit on different nodes, so a reset has to clear the angles of both as
    // well as the position.
    view->resetPosition();
    EXPECT_EQ(model->position(), (scene::Vector3 {}));
    EXPECT_EQ(model->person()->eulerAngles(), (scene::Vector3 {}));
    EXPECT_EQ(model->eulerAngles(), (scene::Vector3 {}));
}

TEST_F(SilhouettesTest, GesturesWithoutSelectionChangeNothing)
{
    // With nothing selected each of these calls has no figure to act on and must return without
    // creating or selecting one.
    auto view = makeView();
    view->depthChanged(ui::GestureState::began, 2);
    view->moveChanged(ui::GestureState::began, { 5, 5 });
    view->turnChanged(ui::GestureState::began, { 5, 5 });
    view->resetPosition();
    view->editLast();
    EXPECT_FALSE(view->currentlySelected());
    EXPECT_FALSE(shell::GlobalSettingsiCloud::showSilhouette().get()) << "edit-last with no figures turns them off";
}

TEST_F(SilhouettesTest, LongPressSelectsTheFigureUnderTheFinger)
{
    auto view = makeView();
    view->loadAndSaveModel(5, ModelType::person);
    auto first = view->currentlySelected();
    // The figures stand 2.4 apart so that a press on one cannot also meet the other.
    first->setPosition({ -1.2f, 0, 0 });
    view->loadAndSaveModel(6, ModelType::person);
    auto second = view->currentlySelected();
    second->setPosition({ 1.2f, 0, 0 });
    // Saving ends editing, so the press below has to start it again by itself.
    view->saveScene();
    ASSERT_FALSE(view->editingMode());

    // The press point is worked out from a spot on the first figure, with the view's own size of
    // 400 by 300, so it follows the camera and no screen position is written in by hand.
    auto chest = scene::Renderer::projectPoint(*view->scene(), { 400, 300 }, { -1.2f, 1.3f, 0 });
    // The second figure was selected last, so getting the first one back shows that the press
    // chose it.
    view->pressed({ chest.x, chest.y });
    EXPECT_EQ(view->currentlySelected(), first);
    EXPECT_TRUE(view->editingMode());
    EXPECT_TRUE(first->boxNode());

    view->pressed({ 200, 5 }); // the sky above both
    EXPECT_EQ(view->currentlySelected(), first) << "a press on nothing keeps the selection";
}

TEST_F(SilhouettesTest, LooksColourTheFiguresFromThePalette)
{
    auto view = makeView();
    for (int n : { 1, 2, 3 })
        view->loadAndSaveModel(n, ModelType::person);
    view->setStyle(ModelStyle::monochrome);
    const auto& palette = orv::paleteColors();
    // Figure i takes palette entry i + 2, so the three figures show entries 2, 3 and 4.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto& model = view->loadedModels()[i];
        auto shown = model->person()->geometry()->materials();
        // The monochrome look puts one material on the whole shape in place of the figure's own
        // list.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->diffuse(), palette[i + 2]);
    }
    // The look is kept as a number in the user defaults, so the numeric value of monochrome is
    // part of the stored format.
    EXPECT_EQ(pf::UserDefaults::standard()->integer("ModelStyle"), 1);

    auto model = view->loadedModels()[0];
    // Past the palette's end figures go round its colours, never past it.
    model->change(ModelStyle::monochrome, 11);
    // Number 11 comes back to the colour that number 0 has.
    EXPECT_EQ(model->currentMonochromeColor(), palette[2]);

    view->setStyle(ModelStyle::colored);
    // The figure keeps its own materials while it is shown in one colour, so going back to the
    // coloured look only has to put that list on the shape again.
    EXPECT_EQ(model->person()->geometry()->materials(), model->materials());
    // colorChosen works on the selected figure. The third one was loaded last, so the first has to
    // be selected before its shirt can change.
    view->hilight(model);
    view->colorChosen(2, gfx::Color::rgba(0, 1, 0));
    EXPECT_EQ(model->materials()[2]->diffuse(), gfx::Color::rgba(0, 1, 0)) << "the shirt took the colour";
    // An index past the end of the materials is ignored, and the selected figure keeps its
    // colours.
    view->colorChosen(99, gfx::Color::rgba(0, 0, 1)); // no such material
    EXPECT_EQ(model->materials()[2]->diffuse(), gfx::Color::rgba(0, 1, 0));
}

TEST_F(SilhouettesTest, TheAppearanceAlertOffersTheTwoLooks)
{
    struct Case {
        std::size_t button;
        ModelStyle expected;
        const char* why;
    };
    // The order matters: a new view is coloured, so monochrome comes first to make a visible
    // change, coloured then has something to undo, and "Cancel" must leave the coloured look from
    // the case before it.
    const Case cases[] = {
        { 1, ModelStyle::monochrome, "\"Lit Monochrome\" makes every figure one colour" },
        { 0, ModelStyle::colored, "\"Lit Colored\" gives them their own colours" },
        { 2, ModelStyle::colored, "\"Cancel\" changes nothing" },
    };
    auto view = makeView();
    view->loadAndSaveModel(3, ModelType::person);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto alert = view->changeFigureType();
        ASSERT_EQ(alert->superview(), host) << "over the host view";
        EXPECT_EQ(alert->headerLabel()->text(), "Visual Appearence");
        ASSERT_EQ(alert->buttons().size(), 3u);
        EXPECT_EQ(alert->buttons()[0]->currentTitle(), "Lit Colored");
        EXPECT_EQ(alert->buttons()[1]->currentTitle(), "Lit Monochrome");
        EXPECT_EQ(alert->buttons()[2]->currentTitle(), "Cancel");
        // Calls the button's handler directly, so this checks what the button does and not where a
        // touch lands.
        alert->buttons()[c.button]->didTouchUpInside()();
        // The alert needs time to close before its superview can be checked; the style is read at
        // the same moment.
        advance(0.5);
        EXPECT_EQ(view->style(), c.expected);
        EXPECT_EQ(alert->superview(), nullptr) << "the alert closes";
    }
}

TEST_F(SilhouettesTest, MonochromeRecolouringTouchesOnlyTheSingleMaterial)
{
    // Made without a view, so nothing here depends on a stored scene or a selection.
    auto model = LoadedModel::create(4, ModelType::person);
    auto skin = model->materials()[0]->diffuse();
    model->change(ModelStyle::monochrome, 0);
    EXPECT_EQ(model->currentMonochromeColor(), orv::paleteColors()[2]);
    // In the monochrome look a colour change goes to the single material whatever the index, and
    // the figure's own list stays as it was.
    model->switchColor(0, gfx::Color::black());
    EXPECT_EQ(model->materials()[0]->diffuse(), skin) << "the coloured look keeps its materials";
    model->setStyle(ModelStyle::colored);
    // Going to coloured and back builds the single material anew, so the black set above is lost
    // and the figure's palette colour returns.
    model->setStyle(ModelStyle::monochrome);
    EXPECT_EQ(model->person()->geometry()->materials()[0]->diffuse(), orv::paleteColors()[2])
        << "a fresh monochrome material in the figure's colour";

    // A saved character shows in the coloured look whatever the style says.
    orv::SavedModel saved;
    // The second entry cannot be read as a colour, which must cost only that one material and not
    // the whole character.
    saved.colors = { "#102030", "not a colour" };
    model->loadUpSavedModel(saved);
    // Loading a saved character puts the coloured materials on the shape but leaves the style
    // value alone, so style() and what is shown differ from here on.
    EXPECT_EQ(model->style(), ModelStyle::monochrome);
    auto shown = model->person()->geometry()->materials();
    // The figure shows as many materials as it owns, however few colours were saved.
    ASSERT_EQ(shown.size(), model->materials().size());
    EXPECT_EQ(orv::hexString(shown[0]->diffuse()), "#102030");
    EXPECT_EQ(orv::hexString(shown[1]->diffuse()), "#ff0000") << "an unreadable colour is red";

    auto vehicle = LoadedModel::create(2, ModelType::vehicle);
    vehicle->setStyle(ModelStyle::colored);
    // Colours and names are offered for persons only. A vehicle gives empty lists even in the
    // coloured look, although its materials() need not be empty.
    EXPECT_TRUE(vehicle->currentColors().empty());
    EXPECT_TRUE(vehicle->hexColors().empty());
    EXPECT_TRUE(vehicle->names().empty());
}

TEST_F(SilhouettesTest, SelectionBoxSpringsInAroundTheFigure)
{
    // A scene of its own supplies the clock that the box's animation runs on, so the test can step
    // it exactly.
    auto s = scene::Scene::create();
    auto model = LoadedModel::create(12, ModelType::person);
    s->rootNode()->addChild(model);
    model->addBox();
    ASSERT_TRUE(model->boxNode());
    // The box is placed by its centre, so half its height brings its lower face to the figure's
    // ground level.
    EXPECT_NEAR(model->boxNode()->position().y, model->boxHeight() / 2, 1e-5);
    // Entry [1][1] is the vertical scale. It is read from the presentation transform because that
    // follows the running animation: 2 at the start and 1 once 1.1 seconds have passed.
    EXPECT_NEAR(model->boxNode()->presentationLocalTransform(s->time()).m[1][1], 2, 1e-4) << "starts at twice its size";
    s->advance(1.1);
    EXPECT_NEAR(model->boxNode()->presentationLocalTransform(s->time()).m[1][1], 1, 1e-4);
    model->removeBox();
    EXPECT_FALSE(model->boxNode());
    // Only the shape is left under the figure, so removing the box leaves no node behind.
    EXPECT_TRUE(model->children().size() == 1);

    // A number with no model still gives a LoadedModel, but one without a shape. Callers have to
    // test person() before using it, and the length is 0.
    auto missing = LoadedModel::create(99, ModelType::person);
    EXPECT_FALSE(missing->person());
    EXPECT_TRUE(missing->materials().empty());
    EXPECT_EQ(missing->longestLength(), 0);
    missing->setStyle(ModelStyle::monochrome);
    missing->addBox(); // nothing to box, nothing breaks
}

TEST_F(SilhouettesTest, SavedSceneReadsBackWithFiguresPlacementsAndColours)
{
    {
        auto view = makeView();
        view->loadAndSaveModel(8, ModelType::person);
        auto person = view->currentlySelected();
        // Position and colour are changed after the load has already written the scene, so it is
        // the saveScene below that has to store them.
        person->setPosition({ 0.5f, 0, -2 });
        person->switchColor(3, gfx::Color::rgba(0.5, 0, 1));
        view->loadAndSaveModel(4, ModelType::vehicle);
        view->saveScene();
        EXPECT_TRUE(pf::fileExists(SilhouettesSceneView::snapshotURL()));
    }
    // The first view is gone by now, so everything found here was read from the file.
    auto again = makeView();
    ASSERT_EQ(again->loadedModels().size(), 2u);
    // The selection is not stored: a scene read back starts with no figure selected, although the
    // vehicle was selected before the save.
    EXPECT_FALSE(again->currentlySelected());
    // Figures come back in the order in which they were added.
    auto person = again->loadedModels()[0];
    EXPECT_EQ(person->whichModel(), 8);
    EXPECT_EQ(person->modelType(), ModelType::person);
    EXPECT_EQ(person->position(), (scene::Vector3 { 0.5f, 0, -2 }));
    EXPECT_EQ(person->hexColors()[3], "#7f00ff") << "components are truncated, 0.5 is 7f";
    EXPECT_EQ(person->names()[0], "skin");
    auto vehicle = again->loadedModels()[1];
    EXPECT_EQ(vehicle->modelType(), ModelType::vehicle);
    EXPECT_FALSE(vehicle->materials().empty()) << "a vehicle's materials come from its model";
    EXPECT_FALSE(vehicle->childNode("box")) << "the selection box is not part of a stored figure";
}

TEST_F(SilhouettesTest, DamagedSceneFileGivesTheDefaultScene)
{
    auto view = makeView();
    // The text is valid JSON and names a format and version, so the trouble is met only inside the
    // figure, where the geometry is a bare number. No half-read figure may be left in the result.
    std::string junk = "{\"format\":\"orvane-scene\",\"version\":1,\"root\":{\"children\":[{\"class\":\"LoadedModel\","
                       "\"geometry\":5}]}}";
    ASSERT_TRUE(pf::writeFileAtomically(view->sceneURL(), junk));
    auto again = makeView();
    EXPECT_TRUE(again->loadedModels().empty());
    EXPECT_EQ(again->modelHolder()->name(), "modelHolder");
    EXPECT_TRUE(pf::fileExists(again->sceneURL())) << "the damaged file is left for the next save, not removed";
}

TEST_F(SilhouettesTest, DeletingTheLastFigureTurnsTheFiguresOff)
{
    auto view = makeView();
    view->loadAndSaveModel(1, ModelType::person);
    view->loadAndSaveModel(2, ModelType::person);
    // Deletes the selected figure, here the second, and ends editing. The other one is not
    // selected in its place, so the test has to hilight it before it can delete again.
    view->deleteModel();
    EXPECT_EQ(view->loadedModels().size(), 1u);
    EXPECT_FALSE(view->editingMode());
    // The scene stays on the SceneKit-like view while a figure remains; deleting the last one
    // below takes it away.
    EXPECT_TRUE(view->scnView()->scene());
    view->hilight(view->loadedModels()[0]);
    view->deleteModel();
    EXPECT_TRUE(view->loadedModels().empty());
    EXPECT_FALSE(shell::GlobalSettingsiCloud::showSilhouette().get());
    EXPECT_FALSE(view->scnView()->scene());
    // The deletion itself writes the file, so a new view finds no figures without any call to
    // saveScene.
    EXPECT_TRUE(makeView()->loadedModels().empty()) << "an empty scene was written";
}

TEST_F(SilhouettesTest, DrawingModeWritesNothingAndHandsBackTheSnapshot)
{
    auto view = makeView(true);
    gfx::Image returned;
    // The image is copied out of the callback so that it can be checked after saveScene has
    // returned.
    view->delegate().returnImaged = [&](const gfx::Image& image) { returned = image; };
    view->loadAndSaveModel(10, ModelType::person);
    // Adding a figure turns the silhouettes on in live mode only; in drawing mode the shared
    // setting stays off.
    EXPECT_FALSE(shell::GlobalSettingsiCloud::showSilhouette().get());
    // In drawing mode this same call passes the snapshot to the delegate, and neither the scene
    // file nor the snapshot file appears.
    view->saveScene();
    EXPECT_FALSE(pf::fileExists(view->sceneURL()));
    EXPECT_FALSE(pf::fileExists(SilhouettesSceneView::snapshotURL()));
    ASSERT_FALSE(returned.isNull());
    EXPECT_GT(returned.pixelColor(200, 160).alpha(), 0.9) << "the figure stands in the middle";
    // The corner is fully clear, so the image can be laid over a drawing without covering it.
    EXPECT_EQ(returned.pixelColor(5, 5).alpha(), 0);
}

TEST_F(SilhouettesTest, CharactersReadBackAndDamagedFilesAreKept)
{
    auto view = makeView();
    view->loadAndSaveModel(11, ModelType::person);
    view->saveCharacter("Lead");
    view->saveCharacter("Double");
    ASSERT_EQ(view->characters().models().size(), 2u);
    // models() gives access to the view's own list, so the new time stamp is what the save below
    // writes.
    view->characters().models()[1].timeStamp += 1; // two saves within one clock tick
    ASSERT_TRUE(view->characters().save());

    // Creating a SavedModels reads the file, so this list is separate from the one the view holds.
    orv::SavedModels read;
    ASSERT_EQ(read.models().size(), 2u);
    EXPECT_EQ(read.models()[0].title, "Lead");
    EXPECT_EQ(read.models()[0].whichModel, 11);
    EXPECT_EQ(read.models()[0].colors, view->currentlySelected()->hexColors());
    EXPECT_EQ(view->charactersFor(11).size(), 2u);
    EXPECT_TRUE(view->charactersFor(12).empty());
    // Removing also writes the file, as the new list on the next line already has one entry fewer.
    read.remove(read.models()[0]);
    EXPECT_EQ(orv::SavedModels().models().size(), 1u);

    // The last two are valid JSON with one bad entry. A missing field or a wrong type in a single
    // character gives an empty list, not a partly read one.
    struct Case {
        const char* text;
        const char* why;
    } damaged[] = {
        { "not json", "not JSON" },
        { "{\"models\":[{\"colors\":[],\"whichModel\":1,\"title\":\"x\"}]}", "a character without its time stamp" },
        { "{\"models\":[{\"colors\":[1],\"whichModel\":1,\"timeStamp\":2,\"title\":\"x\"}]}",
            "a colour that is no text" },
    };
    for (auto& c : damaged) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(pf::writeFileAtomically(orv::SavedModels::fileURL(), std::string(c.text)));
        orv::SavedModels list;
        EXPECT_TRUE(list.models().empty());
        // Reading must not write anything back, so the damaged text stays on disk for as long as
        // nothing is saved.
        EXPECT_EQ(pf::readTextFile(orv::SavedModels::fileURL()).value(), c.text) << "the file is left as it was";
    }
}

}
