/*
 * Exercises the colour row alone and then the bars and hints that the silhouettes view shows
 * around a figure being edited. The view is given a host on creation and puts its bars and hints
 * there, so the tests count and measure the host's subviews. Loading a figure selects it and
 * starts editing, which brings up both bars; saving ends editing and drops them. Bars and old
 * swatches go by fading, so time has to be stepped forward before a test may check that they are
 * gone.
 */
#include "app/silhouettes/ModelAppearanceMenu.h"
#include "app/silhouettes/SilhouetteMenu.h"
#include "app/silhouettes/SilhouettesSceneView.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "tests/app/ui/ControlsFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using orv::ModelAppearanceMenu;
using orv::SwatchType;

struct SilhouetteMenusTest : test::ControlsFixture {
    test::TempHome home;
    test::ConsoleCapture console;
    std::shared_ptr<ui::View> host;

    void SetUp() override
    {
        // Assigned before the base SetUp runs, so the base already finds a window of this
        // landscape size.
        window = ui::Window::create({ 844, 390 }, 1);
        ControlsFixture::SetUp();
        host = ui::View::create({ 0, 0, 844, 390 });
        host->setBackgroundColor(gfx::Color::fromHex(0x40607a));
        window->addSubview(host);
    }

    // All materials share one green, so only the name can decide which button a material gets.
    static std::shared_ptr<scene::Material> named(const char* name)
    {
        auto m = scene::Material::create(gfx::Color::pureGreen());
        m->setName(name);
        return m;
    }
};

TEST_F(SilhouetteMenusTest, ColourRowStandsForEachMaterialInOrder)
{
    auto bar = ModelAppearanceMenu::create({ 0, 0, 844, 40 });
    window->addSubview(bar);
    std::vector<std::pair<std::size_t, SwatchType>> picked;
    bar->delegate.colorPicked = [&](std::size_t i, SwatchType t) { picked.emplace_back(i, t); };

    // An empty list is a valid state, and it comes first so that the next call has to replace a
    // row rather than fill a new one.
    bar->setColors({});
    EXPECT_TRUE(bar->colorButtons().empty());
    EXPECT_TRUE(bar->hairButton()->isHidden()) << "no hair material, no HAIR";

    // "skin" and "hair" take the two fixed buttons. "shirt" and the capitalised "Skin" match
    // neither name, so each gets a plain swatch.
    bar->setColors({ named("skin"), named("hair"), named("shirt"), named("Skin") });
    ASSERT_EQ(bar->colorButtons().size(), 4u);
    EXPECT_EQ(bar->colorButtons()[0], bar->skinButton());
    EXPECT_EQ(bar->colorButtons()[1], bar->hairButton());
    EXPECT_NE(bar->colorButtons()[3], bar->skinButton()) << "names match exactly";
    EXPECT_EQ(bar->skinButton()->frame().size, (gfx::Size { 60, 30 }));
    EXPECT_EQ(bar->colorButtons()[2]->frame().size, (gfx::Size { 30, 30 }));
    advance(0.5);
    // The reported index is the place in the list given to setColors, not the place among the
    // swatches: "Skin" is the second swatch but reports 3.
    tapView(*bar->colorButtons()[3]);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], (std::pair<std::size_t, SwatchType> { 3, SwatchType::normal }));
    tapView(*bar->colorButtons()[1]);
    EXPECT_EQ(picked.back(), (std::pair<std::size_t, SwatchType> { 1, SwatchType::hair }));
    advance(0.5);
    // Swatches are told from other buttons by their width of 30. The skin button is 60 wide and is
    // not counted, which leaves "shirt" and "Skin".
    std::size_t swatches = 0;
    for (auto& v : bar->subviews())
        swatches += dynamic_cast<orv::SimpleMenuButton*>(v.get()) && v->frame().size.width == 30;
    EXPECT_EQ(swatches, 2u) << "one set of swatches once the old ones faded";
}

TEST_F(SilhouetteMenusTest, EditingBringsBothBarsInOnceAndSavingSendsThemAway)
{
    auto view = orv::SilhouettesSceneView::create(host->bounds(), 40, host);
    host->addSubview(view);
    int hidden = 0;
    view->delegate().hideMainMenu = [&] { ++hidden; };
    // Loading already selects the figure and starts editing, so the hilight below starts it a
    // second time for the same figure. That is why the main menu is hidden twice while the bars
    // must not double.
    view->loadAndSaveModel(21, orv::ModelType::person);
    view->hilight(view->currentlySelected());
    EXPECT_EQ(hidden, 2);
    advance(1.2);
    // These copies keep both bars reachable after the save, when the view no longer returns its
    // menu.
    auto menu = view->menu();
    auto top = view->topMenu();
    ASSERT_TRUE(menu && top);
    int bars = 0;
    for (auto& v : host->subviews())
        bars += v == menu || v == top;
    EXPECT_EQ(bars, 2) << "editing twice still makes one bar of each";
    EXPECT_NEAR(menu->frame().maxY(), 390, 1e-6);
    EXPECT_EQ(top->frame(), (gfx::Rect { 0, 0, 844, 40 }));
    EXPECT_EQ(top->colorButtons().size(), view->currentlySelected()->materials().size());
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    ASSERT_TRUE(window->render().writePng(std::string(ORV_BINARY_DIR) + "/screenshots/silhouette-editing.png"));

    // Editing ends within the tap itself, but the bars are looked for in the host only after half
    // a second, once they have faded.
    tapView(*menu->save());
    EXPECT_FALSE(view->editingMode());
    EXPECT_FALSE(view->menu());
    advance(0.5);
    EXPECT_FALSE(menu->superview());
    EXPECT_FALSE(top->superview());
}

TEST_F(SilhouetteMenusTest, DrawingModeHidesAddAndAVehicleHidesTheTopBar)
{
    auto view = orv::SilhouettesSceneView::create(host->bounds(), 40, host, true);
    // Set before the load, because loading a figure is what brings up the menu.
    view->setShowAddButton(false);
    host->addSubview(view);
    view->loadAndSaveModel(6, orv::ModelType::vehicle);
    advance(1);
    ASSERT_TRUE(view->menu());
    EXPECT_TRUE(view->menu()->add()->isHidden());
    EXPECT_FALSE(view->menu()->save()->isHidden());
    // For a vehicle topMenu() still returns a bar, only a hidden one, so callers find an object
    // here and not null.
    EXPECT_TRUE(view->topMenu()->isHidden());
}

}

namespace {

TEST_F(SilhouetteMenusTest, HintsShowOnceBetweenThemAndNeedAScreen)
{
    auto view = orv::SilhouettesSceneView::create(host->bounds(), 40, host);
    host->addSubview(view);
    // Counted after the view was added, so a later difference can only come from a hint.
    auto before = host->subviews().size();
    view->showHelp(); // no screen holds the view: nothing to show it on
    view->saveSnapShot();
    EXPECT_EQ(host->subviews().size(), before);
    view->addEditModelHelp();
    EXPECT_EQ(host->subviews().size(), before + 1) << "the press-and-hold hint";
    view->addEditModelHelp();
    view->addExplanation();
    EXPECT_EQ(host->subviews().size(), before + 1) << "once either has shown, neither shows again";
}

}
