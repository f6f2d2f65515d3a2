/*
 * Tests the figure chooser, from its category tables to its effect on the scene. A tapped
 * thumbnail passes a figure number and model type to the scene, and the chooser then fades out and
 * leaves its parent. One test connects the two by a delegate, another lets openOver do it. Time is
 * advanced after opening, switching category and tapping, so that the grid has its cells and the
 * fade can finish. The last test reads the captured console to see how a drag on the grid ended.
 */
#include "app/silhouettes/ChooseModelView.h"
#include "app/controls/StandardButton.h"
#include "app/silhouettes/SilhouettesSceneView.h"
#include "platform/ui/ImageView.h"

#include "tests/app/ui/ControlsFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

namespace {

using orv::ChooseModelView;
using orv::ModelType;
using orv::SilhouetteType;

struct ChooseModelViewTest : test::ControlsFixture {
    test::TempHome home;
    test::ConsoleCapture console;

    void SetUp() override
    {
        window = ui::Window::create({ 844, 390 }, 1);
        ControlsFixture::SetUp();
    }
};

TEST_F(ChooseModelViewTest, CategoriesListTheirFiguresOnce)
{
    std::vector<int> persons;
    for (auto type : orv::allSilhouetteTypes)
        if (!orv::isVehicle(type))
            persons.insert(persons.end(), orv::silhouetteItems(type).begin(), orv::silhouetteItems(type).end());
    // Sorting makes the order of the categories irrelevant, so equality with 1 to 31 fails on a
    // gap as well as on a number listed twice.
    std::sort(persons.begin(), persons.end());
    std::vector<int> all(31);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(persons, all) << "the person numbers cover 1 to 31, each once";
    EXPECT_EQ(orv::silhouetteItems(SilhouetteType::men).size(), 17u);
    EXPECT_EQ(orv::silhouetteTitle(SilhouetteType::children), "CHILDREN");
    EXPECT_EQ(orv::modelTypeOf(SilhouetteType::vehicles), ModelType::vehicle);
    EXPECT_FALSE(orv::silhouetteTypeFromRaw(5));
    EXPECT_EQ(ChooseModelView::thumbnailSize(712).width, 100);
    // The tight tolerance tells 133.3 from 133.333, so the height is 1.333 times the width and not
    // exactly four thirds of it.
    EXPECT_NEAR(ChooseModelView::thumbnailSize(712).height, 133.3, 1e-9);
}

TEST_F(ChooseModelViewTest, TappedThumbnailAddsThatFigureAndTheChooserGoes)
{
    auto root = ui::View::create({ 0, 0, 844, 390 });
    window->addSubview(root);
    auto scene = orv::SilhouettesSceneView::create({ 0, 0, 844, 390 }, 40, root);
    root->addSubview(scene);
    auto chooser = ChooseModelView::create(root->bounds());
    chooser->delegate.loadAndSaveModel = [&](int n, ModelType t) { scene->loadAndSaveModel(n, t); };
    root->addSubview(chooser);
    EXPECT_EQ(chooser->type(), SilhouetteType::men);
    advance(1);
    EXPECT_EQ(chooser->collectionView()->numberOfItems(0), 17);
    // File names carry the figure number padded to two digits, after m_ for a person and v_ for a
    // vehicle.
    EXPECT_EQ(orv::CollectionDataSource::thumbnailName(5, SilhouetteType::men), "art.scnassets/images/m_05.jpg");
    EXPECT_EQ(orv::CollectionDataSource::thumbnailName(1, SilhouetteType::vehicles), "art.scnassets/images/v_01.jpg");
    auto first = std::dynamic_pointer_cast<orv::CollectionViewCell>(chooser->collectionView()->cellForItem({ 0, 0 }));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->imageView()->image().isNull()) << "the figure drawn when no picture is shipped";
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    ASSERT_TRUE(window->render().writePng(std::string(ORV_BINARY_DIR) + "/screenshots/silhouette-chooser.png"));

    tapView(*chooser->categoryButtons()[4]);
    EXPECT_EQ(chooser->type(), SilhouetteType::vehicles);
    // The grid needs a moment after the switch before its cells can be looked up.
    advance(0.1);
    ASSERT_EQ(chooser->collectionView()->numberOfItems(0), 9);
    ASSERT_TRUE(
        window->render().writePng(std::string(ORV_BINARY_DIR) + "/screenshots/silhouette-chooser-vehicles.png"));
    // Items count from 0 and vehicles from 1, so item 2 must load vehicle 3.
    auto third = chooser->collectionView()->cellForItem({ 0, 2 });
    ASSERT_TRUE(third);
    tapView(*third);
    advance(0.5);
    ASSERT_EQ(scene->loadedModels().size(), 1u);
    EXPECT_EQ(scene->loadedModels()[0]->whichModel(), 3);
    EXPECT_EQ(scene->loadedModels()[0]->modelType(), ModelType::vehicle);
    EXPECT_FALSE(chooser->superview()) << "the chooser faded out and left";
}

TEST_F(ChooseModelViewTest, OpenedOverAHostItTellsThatScene)
{
    auto root = ui::View::create({ 0, 0, 844, 390 });
    window->addSubview(root);
    auto scene = orv::SilhouettesSceneView::create({ 0, 0, 844, 390 }, 40, root, true);
    root->addSubview(scene);
    // No delegate is set here; the figure can reach the scene just through what openOver connects.
    auto chooser = ChooseModelView::openOver(*root, scene);
    EXPECT_EQ(root->subviews().back(), chooser) << "topmost";
    EXPECT_EQ(chooser->frame(), root->bounds());
    advance(1);
    chooser->select(SilhouetteType::children);
    advance(0.1);
    auto cell = chooser->collectionView()->cellForItem({ 0, 0 });
    ASSERT_TRUE(cell);
    tapView(*cell);
    advance(0.5);
    ASSERT_EQ(scene->loadedModels().size(), 1u);
    // The first cell gives figure 3, so the number comes from the category's list and not from the
    // position in the grid.
    EXPECT_EQ(scene->loadedModels()[0]->whichModel(), 3) << "m_03 under CHILDREN";
    EXPECT_EQ(scene->loadedModels()[0]->modelType(), ModelType::person);
}

TEST_F(ChooseModelViewTest, ADragThatStopsBeforeItEndsSaysSoOnce)
{
    auto root = ui::View::create({ 0, 0, 844, 390 });
    window->addSubview(root);
    auto chooser = ChooseModelView::create(root->bounds());
    root->addSubview(chooser);
    advance(1);
    auto grid = chooser->collectionView();
    // Touches are given in window coordinates, hence the conversion from the grid's own.
    gfx::Point start = grid->convertPointTo(grid->bounds().center(), nullptr);
    // Ten moves, one per sixtieth of a second, with speed in points per move: 3 drags 30 points at
    // 180 a second, 4 drags 40 at 240. The limit of 3.5 merely separates these two calls, so that
    // the slower one is held still.
    auto drag = [&](double speed) {
        press(start);
        for (int step = 1; step <= 10; ++step) {
            advance(1.0 / 60);
            move({ start.x, start.y - speed * step });
        }
        if (speed < 3.5) {
            advance(0.5); // held still before lifting
            // Repeats the last position after the pause, so the finger has no speed left when it
            // lifts.
            move({ start.x, start.y - speed * 10 });
        }
        lift({ start.x, start.y - speed * 10 });
        // Leaves time for the grid to coast to a stop, so a line printed at that point would be
        // counted too.
        advance(2);
    };
    // Counts over everything captured so far, so after the second drag an unchanged 1 means that
    // it added nothing.
    auto said = [&] {
        auto lines = console.lines();
        return std::count(lines.begin(), lines.end(), "SCROLL scrollViewDidEndDragging");
    };
    drag(3);
    EXPECT_EQ(said(), 1) << "a drag held still before it ends";
    // Puts the grid back without animation, so that the second drag starts from the same place and
    // at rest.
    grid->setContentOffset({ 0, 0 }, false);
    drag(4);
    EXPECT_EQ(said(), 1) << "a flick that goes on moving says nothing, nor when it stops";
}

}
