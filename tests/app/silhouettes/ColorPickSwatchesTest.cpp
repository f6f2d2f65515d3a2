/*
 * Checks the swatch shelf by itself and then inside the silhouettes scene. On its own, the shelf
 * is laid out at several widths and its custom palette is filled through the shared settings,
 * which swatchColors reads back. In the scene, colorPicked names a material index and a swatch
 * type and opens a shelf, and a tap on a swatch writes that colour into the selected figure's
 * material. A model has to be loaded first, since that gives the scene its selection. Springs,
 * slides and fades move only when the clock is advanced, so each check on a finished animation
 * follows an advance.
 */
#include "app/silhouettes/ColorPickSwatches.h"
#include "app/silhouettes/SilhouettesSceneView.h"

#include "app/foundation/ColorConversions.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/Palette.h"
#include "tests/app/ui/ControlsFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using orv::ColorPickSwatches;
using orv::SwatchType;

// GoogleTest builds a new fixture for each test, so each one gets its own temporary home and
// console capture.
struct ColorPickSwatchesTest : test::ControlsFixture {
    test::TempHome home;
    test::ConsoleCapture console;

    void SetUp() override
    {
        // Assigned before the base set-up runs, so that set-up finds this window already in place.
        window = ui::Window::create({ 844, 390 }, 1);
        ControlsFixture::SetUp();
    }
};

TEST_F(ColorPickSwatchesTest, SwatchesFillRowsAcrossTheShelf)
{
    // Swatches are 40 wide and the leftover width is shared among columns + 1 gaps. At 844, 16
    // columns leave 844 - 640 = 204, and 204 / 17 = 12. At 568, 11 columns leave 128 over 12 gaps,
    // about 10.67.
    struct Case {
        double width;
        SwatchType type;
        int columns;
        double gap;
        const char* why;
    } cases[] = {
        { 844, SwatchType::normal, 16, 12, "a wide phone" },
        { 568, SwatchType::hair, 11, 128.0 / 12, "a narrow one wraps the hair colours onto a second row" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto shelf = ColorPickSwatches::create({ 0, 0, c.width, 320 }, c.type);
        const auto& swatches = shelf->colorShelf()->subviews();
        auto colors = orv::swatchColors(c.type);
        // Stops here on a mismatch, because the lines below index into the swatches.
        ASSERT_EQ(swatches.size(), colors.size());
        EXPECT_NEAR(swatches[0]->frame().origin.x, c.gap, 1e-9);
        EXPECT_NEAR(swatches[1]->frame().origin.x, 40 + 2 * c.gap, 1e-9);
        // Only a palette with more colours than columns wraps. The swatch at index columns is then
        // the first of row two, back at x = gap and one swatch and one gap further down: 2 × 10.67
        // + 40 = 61.33 for the narrow shelf.
        if (int(colors.size()) > c.columns) {
            EXPECT_NEAR(swatches[c.columns]->frame().origin.x, c.gap, 1e-9);
            EXPECT_NEAR(swatches[c.columns]->frame().origin.y, c.gap + c.gap + 40, 1e-9);
        }
    }
}

TEST_F(ColorPickSwatchesTest, CustomPaletteStartsWithTheAddButtonAndKeepsPickedColours)
{
    auto shelf = ColorPickSwatches::create({ 0, 0, 844, 390 }, SwatchType::custom);
    ASSERT_EQ(shelf->colorShelf()->subviews().size(), 1u) << "an empty custom list shows only the add button";
    EXPECT_EQ(shelf->colorShelf()->subviews()[0]->frame().origin, (gfx::Point { 0, 12 }));
    shelf->chooseColor(); // no picker: nothing happens

    // Ten different reds fill the list to its limit, so the colour picked next has to push one
    // out.
    for (unsigned i = 0; i < 10; ++i)
        shell::GlobalSettingsiCloud::addCustomColorCode(orv::hexString(gfx::Color::rgba(i / 10.0, 0, 0)));
    // This picker answers at once, inside chooseColor, so the new list can be read on the
    // following lines without advancing the clock.
    shelf->pickCustomColor = [](std::function<void(gfx::Color)> done) { done(gfx::Color::rgba(0, 0, 1)); };
    shelf->chooseColor();
    auto colors = orv::swatchColors(SwatchType::custom);
    ASSERT_EQ(colors.size(), 10u) << "the oldest colour made way";
    EXPECT_EQ(orv::hexString(colors[0]), "#0000ff") << "the newest shows first";
    // Ten colours and the add button, which keeps the first position.
    EXPECT_EQ(shelf->colorShelf()->subviews().size(), 11u);
    // The same x as the second column of a 12-point grid, 40 + 2 × 12 = 64, although the add
    // button's own frame starts at 0.
    EXPECT_EQ(shelf->colorShelf()->subviews()[1]->frame().origin.x, 64);
}

TEST_F(ColorPickSwatchesTest, TappedSwatchRecoloursThePartAndClosesTheShelf)
{
    auto root = ui::View::create({ 0, 0, 844, 390 });
    window->addSubview(root);
    auto view = orv::SilhouettesSceneView::create({ 0, 0, 844, 390 }, 40, root);
    root->addSubview(view);
    view->loadAndSaveModel(20, orv::ModelType::person);
    view->colorPicked(2, SwatchType::normal);
    // Kept so that the first shelf can still be asked for its superview after the scene has moved
    // on to the second.
    auto first = view->colorPicker();
    view->colorPicked(2, SwatchType::skin);
    EXPECT_FALSE(first->superview()) << "a second shelf replaces the first at once";
    auto shelf = view->colorPicker();
    EXPECT_EQ(shelf->frame().size, (gfx::Size { 844, 390 })) << "over the whole screen";
    advance(1.2);
    // The first matrix entry is the box's drawn scale along x, read at the scene's present time; 1
    // means the spring has settled at full size.
    EXPECT_NEAR(
        view->currentlySelected()->boxNode()->presentationLocalTransform(view->scene()->time()).m[0][0], 1, 1e-4)
        << "the selection box sprang in on the window's clock";
    EXPECT_NEAR(shelf->colorShelfHolder()->frame().maxY(), shelf->bottomShelf()->frame().minY(), 1e-6)
        << "the strip slid up onto the bar";
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    ASSERT_TRUE(window->render().writePng(std::string(ORV_BINARY_DIR) + "/screenshots/silhouette-swatches.png"));

    // The skin palette has no add button in front, so subview 3 is skin colour 3. It lands in
    // material 2, the index given to colorPicked above.
    tapView(*shelf->colorShelf()->subviews()[3]);
    advance(0.5);
    EXPECT_EQ(view->currentlySelected()->materials()[2]->diffuse(), orv::skinColors()[3]);
    EXPECT_FALSE(shelf->superview()) << "the shelf faded out";
}

}
