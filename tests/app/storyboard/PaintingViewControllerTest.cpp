// The storyboard screen: the canvas's size and place, the option panels, the camera-move stamp and saving.

#include "app/storyboard/PaintingViewController.h"
#include "app/storyboard/MultiLineText.h"
#include "app/storyboard/TextBoxEditor.h"

#include "app/controls/StandardButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/viewfinder/FrameLineMenuBottomSlider.h"

#include "platform/ui/NavigationController.h"

#include "tests/app/looks/LooksFixture.h"
#include "tests/app/ui/ShownTexts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Type = orv::DrawingToolBar::DrawingButtonType;

// Counts the calls, so a test can tell when the gallery is told and that it is told once.
struct Gallery : orv::UpdateGalleryProtocol {
    int updates = 0;
    void updateGallery() override { ++updates; }
};

// The profile is declared ahead of the screen, so the phone's size is in force before any screen
// is made. SetUp opens one at scale 1; a test that wants another scale calls open again, which
// replaces the window, the stack and the screen.
struct PaintingViewControllerTest : test::LooksFixture {
    pf::ScopedDeviceProfile phone { test::profileWithScreen(812, 375, 1) };
    std::shared_ptr<orv::PaintingViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;

    void SetUp() override
    {
        LooksFixture::SetUp();
        open(1);
    }
    /// A screen without a shot, pushed onto a navigation stack in a window of the phone's size.
    void open(double scale)
    {
        window = ui::Window::create({ 812, 375 }, scale);
        window->tick(now());
        // The empty root gives the painting screen something to pop back to; after saving, this
        // root alone is left on the stack.
        navigation = ui::NavigationController::create(ui::ViewController::create());
        window->addSubview(navigation->view());
        screen = orv::PaintingViewController::create(nullptr);
        navigation->pushViewController(screen, false);
        advance(0.1);
    }
    void TearDown() override { orv::resetDeviceFactsForTesting(); }
    /// Taps the nth view of the open panel's strip, after its slide-in.
    void choose(size_t index)
    {
        // The strip slides in, so its views are tapped only once they have come to rest.
        advance(0.5);
        auto panel = screen->openPanel();
        ASSERT_TRUE(panel);
        const auto& views = panel->greyHolder()->subviews();
        // The title is the first child, so choice 5 is child 6 and the strip needs at least seven
        // children. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_GT(views.size(), index + 1);
        tapView(*views[index + 1]); // past the title
        advance(1);
    }
};

}

TEST_F(PaintingViewControllerTest, TheCanvasKeepsThePicturesAspectBetweenTheBars)
{
    auto& canvas = *screen->canvas();
    // A height of 288 at 16:9 gives a width of 512, centred at (812 - 512) / 2 = 150. The canvas
    // ends at y = 37 + 288 = 325, which leaves 50 points below it.
    EXPECT_EQ(canvas.frame(), (gfx::Rect { 150, 37, 512, 288 })) << "a 16:9 picture on a 375-point screen";
    EXPECT_DOUBLE_EQ(screen->toolbar()->frame().maxY(), 375);
    EXPECT_DOUBLE_EQ(screen->saveButton()->frame().maxX(), 812 - 20);
    EXPECT_EQ(canvas.brush()->color, gfx::Color::white());
}

TEST_F(PaintingViewControllerTest, PanelsChangeTheBrushAndClose)
{
    struct Case {
        Type type;
        size_t index;
        const char* why;
    } cases[] = {
        { Type::opacity, 5, "the sixth opacity, 0.5" },
        { Type::lineThickness, 3, "the fourth width, 20" },
        { Type::color, 2, "the third colour spot" },
        { Type::brushType, 1, "the eraser" },
    };
    // The brush is checked only after all four choices, so this also shows that a later choice,
    // the eraser included, leaves the earlier opacity, width and colour alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        screen->showOptions(c.type);
        choose(c.index);
        EXPECT_FALSE(screen->openPanel()) << "a choice closes the panel";
    }
    auto& brush = *screen->canvas()->brush();
    EXPECT_NEAR(brush.alpha, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(brush.width, 20);
    EXPECT_EQ(brush.color, gfx::Color::fromHex(0xf6c011));
    EXPECT_EQ(screen->canvas()->drawingStyle(), orv::Canvas::DrawingStyle::eraser);
    EXPECT_EQ(screen->toolbar()->brushButton()->simpleButtonType(), orv::SimpleButtonType::eraser);

    screen->showOptions(Type::standin);
    EXPECT_FALSE(screen->openPanel()) << "the silhouette button opens no panel";
}

TEST_F(PaintingViewControllerTest, ACameraMoveIsStampedInThePensColourAndOpacity)
{
    screen->canvas()->brush()->alpha = 0.5;
    screen->addArrows(orv::StoryBoardView::StoryboardType::zoomOut);
    auto& canvas = *screen->canvas();
    ASSERT_TRUE(canvas.canUndo());
    EXPECT_TRUE(screen->toolbar()->undoButton()->isUserInteractionEnabled()) << "the tool bar follows the canvas";
    const gfx::Image& stamp = canvas.mainImageView()->image();
    // The exact pixels of the arrows do not matter, so the strongest alpha in the corner is taken.
    // It also shows that the opacity is applied once: two layers at 0.5 would add up to 0.75 where
    // they overlap.
    double strongest = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            strongest = std::max(strongest, stamp.pixelColor(x, y).alpha());
    EXPECT_NEAR(strongest, 0.5, 0.02) << "half-transparent arrows in the top-left corner";
    canvas.undo();
    EXPECT_TRUE(canvas.mainImageView()->image().isNull());
}

TEST_F(PaintingViewControllerTest, SavingFlattensThePictureAndTheDrawingThenCloses)
{
    auto gallery = std::make_shared<Gallery>();
    screen->setDelegate(gallery);
    // A stroke across the canvas, in window points.
    press({ 200, 181 });
    // Twelve moves of 20 points along y = 181, the canvas's middle line (37 + 144), from x = 200
    // to x = 440.
    for (int i = 1; i <= 12; ++i)
        move({ 200.0 + i * 20, 181 });
    lift({ 440, 181 });
    gfx::Image flat = screen->flattenedImage();
    EXPECT_EQ(flat.pixelWidth(), 1024) << "the picture's own size";
    EXPECT_EQ(flat.pixelHeight(), 576);
    // From window to picture: take off the canvas's origin, then multiply by 1024 / 512 = 2. The
    // window point (300, 181) becomes pixel (300, 288), halfway down the picture.
    gfx::Color drawn = flat.pixelColor(int((300 - 150) * 2), int((181 - 37) * 2));
    EXPECT_GT(drawn.red(), 0.9) << "the white stroke, scaled to the picture";
    // This corner is far from the stroke, so it shows the picture below, which is darker than the
    // white pen.
    gfx::Color picture = flat.pixelColor(10, 10);
    EXPECT_LT(picture.red(), 0.5);

    tapView(*screen->saveButton());
    // Closing takes several steps. After 0.2 s the gallery must not have been told yet, at 0.5 s
    // it has been told once, and a second later the screen is off the stack.
    advance(0.2);
    EXPECT_EQ(gallery->updates, 0);
    advance(0.3);
    EXPECT_EQ(gallery->updates, 1);
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the screen has popped itself";
}

TEST_F(PaintingViewControllerTest, TheTextToolStampsTheTypedBoxIntoTheDrawing)
{
    screen->addTypeTool();
    advance(0.1);
    std::shared_ptr<orv::MultiLineText> entry;
    // The entry view is not handed out by the screen, so it is looked for by type among the
    // holder's children; the cast gives null for all others.
    for (auto& view : screen->everythingHolder()->subviews())
        if (auto found = std::dynamic_pointer_cast<orv::MultiLineText>(view))
            entry = found;
    ASSERT_TRUE(entry);
    // The text goes to the window, not to the entry, so it arrives only if the entry has already
    // taken the keyboard focus.
    window->textInput("EXT. ROAD");
    tapView(*entry->saveButton());
    advance(0.5);
    std::shared_ptr<orv::TextBoxEditor> editor;
    for (auto& view : screen->everythingHolder()->subviews())
        if (auto found = std::dynamic_pointer_cast<orv::TextBoxEditor>(view))
            editor = found;
    ASSERT_TRUE(editor) << "the typed text opens the box editor";
    // With equal frames, a place in the editor is the same place on the drawing, so the box can be
    // stamped where it is seen.
    EXPECT_EQ(editor->canvas()->frame(), screen->canvas()->frame());
    EXPECT_EQ(editor->textBox()->label()->text(), "EXT. ROAD");
    // Typing and opening the editor must leave the history alone; only the done button may add a
    // step.
    EXPECT_FALSE(screen->canvas()->canUndo());
    tapView(*editor->doneButton());
    advance(0.5);
    EXPECT_TRUE(screen->canvas()->canUndo()) << "one stamp, one step of the history";
    // The box is not moved in this test, so its stamp is expected to cover the canvas's middle.
    gfx::Point middle = screen->canvas()->bounds().center();
    EXPECT_GT(screen->canvas()->mainImageView()->image().pixelColor(int(middle.x), int(middle.y)).alpha(), 0.3);
}

TEST_F(PaintingViewControllerTest, ScreenWithAnOptionPanelForAPerson)
{
    // This local profile ends before the fixture's own one, so the two are undone in the reverse
    // order of their making. The screen from SetUp was made at scale 1 and has to be opened anew.
    pf::ScopedDeviceProfile crisp(test::profileWithScreen(812, 375, 2));
    open(2);
    screen->canvas()->brush()->width = 16;
    press({ 250, 120 });
    // A wave of 30 moves with y between about 60 and 180 and x up to 550, all inside the canvas.
    for (int i = 1; i <= 30; ++i)
        move({ 250.0 + i * 10, 120 + 60 * std::sin(i / 5.0) });
    lift({ 550, 200 });
    screen->addArrows(orv::StoryBoardView::StoryboardType::panRight);
    screen->showOptions(Type::opacity);
    advance(0.6);
    writeScreenshot(window->render(), "storyboard-panel.png");
    // Stops the test here if no panel is open, since the lines below use the pointer.
    ASSERT_TRUE(screen->openPanel());
    EXPECT_TRUE(test::showsText(*screen->openPanel(), "OPACITY"));
    // The first panel is closed by hand, as nothing was chosen on it, before the next one is
    // opened.
    screen->openPanel()->removeMe();
    screen->showOptions(Type::brushType);
    advance(0.6);
    writeScreenshot(window->render(), "storyboard-styles.png");
    ASSERT_TRUE(screen->openPanel());
    EXPECT_TRUE(test::showsText(*screen->openPanel(), "DRAWING TYPE"));
}
