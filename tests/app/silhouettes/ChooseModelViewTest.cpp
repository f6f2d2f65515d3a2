#include "app/silhouettes/ChooseModelView.h"
#include "app/silhouettes/SilhouettesSceneView.h"
#include "app/ui/StandardButton.h"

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
    std::sort(persons.begin(), persons.end());
    std::vector<int> all(31);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(persons, all) << "the person numbers cover 1 to 31, each once";
    EXPECT_EQ(orv::silhouetteItems(SilhouetteType::men).size(), 17u);
    EXPECT_EQ(orv::silhouetteTitle(SilhouetteType::children), "CHILDREN");
    EXPECT_EQ(orv::modelTypeOf(SilhouetteType::vehicles), ModelType::vehicle);
    EXPECT_FALSE(orv::silhouetteTypeFromRaw(5));
    EXPECT_EQ(ChooseModelView::thumbnailSize(712).width, 100);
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
    EXPECT_EQ(chooser->collectionView()->subviews().size(), 17u);
    advance(1);
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    ASSERT_TRUE(window->render().writePng(std::string(ORV_BINARY_DIR) + "/screenshots/silhouette-chooser.png"));

    tapView(*chooser->categoryButtons()[4]);
    EXPECT_EQ(chooser->type(), SilhouetteType::vehicles);
    ASSERT_EQ(chooser->collectionView()->subviews().size(), 9u);
    ASSERT_TRUE(
        window->render().writePng(std::string(ORV_BINARY_DIR) + "/screenshots/silhouette-chooser-vehicles.png"));
    tapView(*chooser->collectionView()->subviews()[2]);
    advance(0.5);
    ASSERT_EQ(scene->loadedModels().size(), 1u);
    EXPECT_EQ(scene->loadedModels()[0]->whichModel(), 3);
    EXPECT_EQ(scene->loadedModels()[0]->modelType(), ModelType::vehicle);
    EXPECT_FALSE(chooser->superview()) << "the chooser faded out and left";
}

}
