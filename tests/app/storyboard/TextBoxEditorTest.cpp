// The text box editor: the new box, moving and resizing within the canvas, colours, retyping, DONE and close.

#include "app/storyboard/TextBoxEditor.h"
#include "app/storyboard/MultiLineText.h"

#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/StandardButton.h"

#include "tests/app/looks/LooksFixture.h"

#include <gtest/gtest.h>

namespace {

// Drives the text box editor with window touches and gathers the pictures it hands over in a list,
// so a test can tell whether DONE delivered and how often. The canvas lies 40 points below the top
// of the window, and the box, its border and its handle are placed in canvas coordinates. Touches
// are in window points, so a test converts a view's centre with onScreen before it presses or
// drags. Time has to be advanced after opening, closing and holding, because those steps don't
// finish within the call.
struct TextBoxEditorTest : test::LooksFixture {
    std::shared_ptr<orv::TextBoxEditor> editor;
    std::vector<gfx::Image> images;

    void SetUp() override
    {
        LooksFixture::SetUp();
        window = ui::Window::create({ 667, 375 }, 1);
        window->tick(now());
        editor = orv::TextBoxEditor::create({ 0, 0, 667, 375 }, "SCENE 4", { 0, 40, 667, 285 },
            [this](const gfx::Image& image) { images.push_back(image); });
        window->addSubview(editor);
        advance(0.5);
    }
    /// Drags in window points, a few moves at a time.
    void dragWindow(gfx::Point from, gfx::Point to)
    {
        press(from);
        // Eight equal steps, the last exactly on the target: a drag from 0 to 80 reports 10, 20
        // and so on up to 80. The lift then adds no further movement.
        for (int i = 1; i <= 8; ++i)
            move({ from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8 });
        lift(to);
        advance(1 / 60.0);
    }
    gfx::Point onScreen(const ui::View& view) const { return view.convertPointTo(view.bounds().center(), nullptr); }
};

}

TEST_F(TextBoxEditorTest, ANewBoxIsCentredWithItsBorderAndHandle)
{
    auto& box = *editor->textBox();
    // Centred in the 667 by 285 canvas: (667 - 200) / 2 = 233.5 and (285 - 100) / 2 = 92.5. The
    // handle sits on the bottom-right corner, at 433.5 and 192.5.
    EXPECT_EQ(box.frame(), (gfx::Rect { 233.5, 92.5, 200, 100 }));
    EXPECT_EQ(box.backgroundColor(), gfx::Color::black().withAlpha(0.4));
    EXPECT_EQ(editor->marchingAnts()->frame(), box.frame());
    EXPECT_EQ(editor->dragHandle()->center(), (gfx::Point { 433.5, 192.5 }));
    EXPECT_EQ(box.label()->frame(), (gfx::Rect { 5, 5, 190, 90 }));
    // The fitted size depends on the font's metrics, so only a range is checked.
    EXPECT_LE(box.label()->font().pointSize(), 100);
    EXPECT_GT(box.label()->font().pointSize(), 20) << "fitted to the box, not shrunk to nothing";
}

TEST_F(TextBoxEditorTest, MovingAndResizingStayInsideTheCanvas)
{
    auto& box = *editor->textBox();
    // The target is far outside on purpose, so the result comes from the limit alone. Moving keeps
    // 5 points to each edge, which puts the corner at 462, 180.
    dragWindow(onScreen(box), { 5000, 5000 });
    EXPECT_EQ(box.frame().origin, (gfx::Point { 667 - 200 - 5, 285 - 100 - 5 }));
    EXPECT_EQ(box.frame().size, (gfx::Size { 200, 100 })) << "moving keeps the size";
    dragWindow(onScreen(box), { -5000, -5000 });
    EXPECT_EQ(box.frame().origin, (gfx::Point { 5, 5 }));

    dragWindow(onScreen(*editor->dragHandle()), { -5000, -5000 });
    EXPECT_EQ(box.frame(), (gfx::Rect { 5, 5, 50, 20 })) << "at least 50 by 20, the corner kept";
    dragWindow(onScreen(*editor->dragHandle()), { 5000, 5000 });
    // Resizing stops 20 points from the right and bottom edges, unlike moving, which stops at 5.
    // With the corner at 5, 5 the box ends up 642 by 260.
    EXPECT_DOUBLE_EQ(box.frame().maxX(), 667 - 20);
    EXPECT_DOUBLE_EQ(box.frame().maxY(), 285 - 20);
    EXPECT_EQ(editor->marchingAnts()->frame(), box.frame());
}

TEST_F(TextBoxEditorTest, DoneHandsOverTheBoxAloneOnAClearGround)
{
    // The third background swatch is fully transparent: only the text is left.
    tapView(*editor->toolButtons()[5]);
    advance(1);
    EXPECT_EQ(editor->backColor()->alpha(), 0);
    // Switches from the clear swatch to the half-transparent one, because the pixel check below
    // needs a background it can see.
    tapView(*editor->toolButtons()[4]);
    advance(1);
    EXPECT_NEAR(editor->textBox()->backgroundColor()->alpha(), 0.5, 1e-9);
    tapView(*editor->doneButton());
    ASSERT_EQ(images.size(), 1u);
    const gfx::Image& image = images[0];
    // The picture has the size of the canvas, not of the box, so it can be laid over the drawing
    // without an offset.
    EXPECT_EQ(image.pixelWidth(), 667);
    EXPECT_EQ(image.pixelHeight(), 285);
    EXPECT_EQ(image.pixelColor(20, 20).alpha(), 0) << "everything but the box is transparent";
    // (240, 100) is about 7 points inside the box's corner at (233.5, 92.5), where neither text
    // nor border is expected. The tolerance allows for alpha being rounded to whole pixel values.
    EXPECT_NEAR(image.pixelColor(240, 100).alpha(), 0.5, 0.02) << "the half-transparent box, no border";
    EXPECT_TRUE(editor->marchingAnts()->isHidden());
    advance(0.5);
    EXPECT_FALSE(editor->superview());
}

TEST_F(TextBoxEditorTest, CloseAddsNothingAndAHoldRetypesTheText)
{
    // A press held for a second without moving counts as a long press, not as a drag of the box.
    press(onScreen(*editor->textBox()));
    advance(1);
    lift(onScreen(*editor->textBox()));
    advance(1 / 60.0);
    std::shared_ptr<orv::MultiLineText> entry;
    // The text entry is looked up by its type among the editor's subviews.
    for (auto& view : editor->subviews())
        if (auto found = std::dynamic_pointer_cast<orv::MultiLineText>(view))
            entry = found;
    ASSERT_TRUE(entry) << "a long press opens the text entry";
    EXPECT_EQ(entry->growingTextField()->textView()->text(), "SCENE 4");
    entry->growingTextField()->textView()->setText("");
    tapView(*entry->saveButton());
    // The entry needs time to leave the screen before the close button beneath it is tapped.
    advance(0.5);
    EXPECT_EQ(editor->textBox()->label()->text(), "SCENE 4") << "an empty entry leaves the text";

    tapView(*editor->closeButton());
    advance(0.5);
    EXPECT_TRUE(images.empty());
    EXPECT_FALSE(editor->superview());
}
