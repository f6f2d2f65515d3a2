// TextBoxEditor: the bars and their choices, the box with its border and handle, the gestures and DONE.

#include "app/storyboard/TextBoxEditor.h"

#include "app/storyboard/CheckeredBackGroundView.h"
#include "app/storyboard/MultiLineText.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/NumberRounding.h"
#include "app/viewkit/ArkUI.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "app/viewkit/ViewSnapshots.h"

#include "platform/ui/GestureRecognizer.h"

namespace orv {

namespace {

// Lays a text box over the canvas and lets the user move, resize, recolour and retype it before it
// is turned into an image. The box, its border and its handle are siblings in one working view, so
// their frames can be compared and copied directly, while the bars lie outside it and never reach
// the image. Dragging the box makes the border and handle follow; dragging the handle makes the
// box and border follow. Both drags share one stored starting point.
constexpr double topBarHeight = 40;

}

TextBoxEditor::TextBoxEditor(gfx::Rect frame)
    : View(frame)
{
}

std::shared_ptr<TextBoxEditor> TextBoxEditor::create(
    gfx::Rect frame, const std::string& text, gfx::Rect canvasFrame, std::function<void(const gfx::Image&)> completion)
{
    auto editor = std::shared_ptr<TextBoxEditor>(new TextBoxEditor(frame));
    editor->m_completion = std::move(completion);
    // build() calls shared_from_this(), which works only once a shared_ptr owns the editor, so
    // this cannot move into the constructor.
    editor->build(text, canvasFrame);
    return editor;
}

void TextBoxEditor::setBackColor(std::optional<gfx::Color> color)
{
    m_backColor = color;
    if (m_textBox)
        m_textBox->setBackgroundColor(color);
}

void TextBoxEditor::setTextColor(std::optional<gfx::Color> color)
{
    m_textColor = color;
    // Unlike the background, an absent text colour is only stored; the label keeps the colour it
    // had.
    if (m_textBox && color)
        m_textBox->label()->setTextColor(*color);
}

void TextBoxEditor::build(const std::string& text, gfx::Rect canvasFrame)
{
    double w = width(*this);
    double h = height(*this);
    // The buttons and recognizers below belong to views the editor owns; strong captures would
    // keep the editor alive for ever.
    std::weak_ptr<TextBoxEditor> weak = std::static_pointer_cast<TextBoxEditor>(shared_from_this());
    setAlpha(0);
    fadeIn(*this);
    // Stored directly because the box does not exist yet; it is applied once the box has been
    // made.
    m_backColor = colorByChangingAlphaTo(gfx::Color::black(), 0.4);

    m_canvas = ui::View::create(canvasFrame);
    addSubview(m_canvas);

    m_toolBar = ui::View::create({ 0, 0, w, 50 });
    addSubview(m_toolBar);
    m_toolBar->setBackgroundColor(darkGrey());
    setBottomY(*m_toolBar, h);

    // The top bar fills the space above the working area, so its height is the canvas's y and not
    // the 40 used for the close button.
    auto top = ui::View::create({ 0, 0, w, y(*m_canvas) });
    addSubview(top);
    top->setBackgroundColor(darkGrey());
    m_closeButton = AnimatingCloseButtonFromNothing::create({ 0, 0, topBarHeight, topBarHeight });
    m_closeButton->setBackgroundColor(gfx::Color::clear());
    top->addSubview(m_closeButton);
    setX(*m_closeButton, 10);
    verticallyCenterInSuperView(*m_closeButton);
    m_closeButton->setDidTouchUpInside([weak] {
        if (auto editor = weak.lock())
            fadeOutAndRemove(editor);
    });

    // The running x for the tool buttons: with a width of 30 and a gap of 10, the alignment
    // buttons start at 10, 50 and 90, leaving 130 for the first swatch.
    double next = 10;
    auto addAlignmentButton = [&](SimpleButtonType type, gfx::TextAlignment alignment) {
        auto button = SimpleMenuButton::create(30, type, [weak, alignment] {
            if (auto editor = weak.lock())
                editor->m_textBox->label()->setTextAlignment(alignment);
        });
        m_toolBar->addSubview(button);
        verticallyCenterInSuperView(*button);
        setX(*button, next);
        next = rightX(*button) + 10;
        m_toolButtons.push_back(button);
    };
    addAlignmentButton(SimpleButtonType::leftAligned, gfx::TextAlignment::left);
    addAlignmentButton(SimpleButtonType::centerAligned, gfx::TextAlignment::center);
    addAlignmentButton(SimpleButtonType::rightAligned, gfx::TextAlignment::right);

    double afterAlignment = next;
    int index = 0;
    // Gives alpha 1, 0.5 and 0. These values are exact in binary, so the loop does reach 0 and
    // makes the third, clear swatch.
    for (double alpha = 1; alpha >= 0; alpha -= 0.5, ++index) {
        auto swatch = CheckeredBackGroundView::create({ 0, 0, 30, 30 }, 5);
        makeCircle(*swatch);
        m_toolBar->addSubview(swatch);
        verticallyCenterInSuperView(*swatch);
        setX(*swatch, afterAlignment + index * (30 + 10));
        gfx::Color colour = colorByChangingAlphaTo(gfx::Color::black(), alpha);
        auto button = StandardButton::create({ 0, 0, 30, 30 }, "", colour);
        button->setDidTouchUpInside([weak, colour] {
            if (auto editor = weak.lock())
                editor->setBackColor(colour);
        });
        swatch->addSubview(button);
        next = rightX(*swatch) + 10;
        // The button is listed and not the checkered view around it, since the button is what
        // takes the tap.
        m_toolButtons.push_back(button);
    }
    for (gfx::Color colour : { gfx::Color::white(), appColor() }) {
        auto button = SimpleMenuButton::create(30, SimpleButtonType::letter, [weak, colour] {
            if (auto editor = weak.lock())
                editor->setTextColor(colour);
        });
        m_toolBar->addSubview(button);
        verticallyCenterInSuperView(*button);
        setX(*button, next);
        button->setColorToUse(colour);
        next = rightX(*button) + 10;
        m_toolButtons.push_back(button);
    }

    m_doneButton
        = StandardButton::create({ 0, 0, 80, 30 }, "DONE", appColor(), StandardButton::StandArdButtonType::outlined);
    m_toolBar->addSubview(m_doneButton);
    verticallyCenterInSuperView(*m_doneButton);
    setRightX(*m_doneButton, w - 20);
    m_doneButton->setDidTouchUpInside([weak] {
        if (auto editor = weak.lock())
            editor->done();
    });

    m_textBox = TextBox::create({ 0, 0, 200, 100 }, text);
    m_canvas->addSubview(m_textBox);
    // The box gets its final place before the border copies its frame and the handle is put on its
    // corner.
    centerInSuperView(*m_textBox);
    m_textBox->setBackgroundColor(m_backColor);

    m_dragHandle = DragHandle::create({ 0, 0, 40, 40 });
    m_canvas->addSubview(m_dragHandle);
    m_marchingAnts = MarchingAntsView::create(m_textBox->frame());
    m_canvas->addSubview(m_marchingAnts);
    updatePositions();

    m_textBox->addGestureRecognizer(
        gestureRecognizer<ui::LongPressGestureRecognizer>([weak](ui::LongPressGestureRecognizer& press) {
            // A long press goes on reporting states after it begins; acting on the first alone
            // opens a single text entry per press.
            if (press.state() != ui::GestureState::began)
                return;
            if (auto editor = weak.lock())
                editor->editText();
        }));
    m_textBox->addGestureRecognizer(gestureRecognizer<ui::PanGestureRecognizer>([weak](ui::PanGestureRecognizer& pan) {
        auto editor = weak.lock();
        if (!editor)
            return;
        // The translation counts from the start of the gesture, so it is added to the origin saved
        // here. Adding it to the current origin would count earlier movement again.
        if (pan.state() == ui::GestureState::began)
            editor->m_start = editor->m_textBox->frame().origin;
        editor->moveBox(editor->m_start, pan.translation(pan.view().get()));
    }));
    m_dragHandle->addGestureRecognizer(
        gestureRecognizer<ui::PanGestureRecognizer>([weak](ui::PanGestureRecognizer& pan) {
            auto editor = weak.lock();
            if (!editor)
                return;
            // For the handle the shared start holds its centre, where the box's drag stores an
            // origin.
            if (pan.state() == ui::GestureState::began)
                editor->m_start = editor->m_dragHandle->center();
            editor->moveHandle(editor->m_start, pan.translation(pan.view().get()));
        }));
}

void TextBoxEditor::moveBox(gfx::Point start, gfx::Point t)
{
    // Keeps the box at least 5 inside the working area. With an area 400 wide and a box 200 wide,
    // x lies between 5 and 195, so a start of 100 and a move of 150 give 195 and not 250.
    double x = maxMin(start.x + t.x, width(*m_canvas) - width(*m_textBox) - 5, 5.0);
    double y = maxMin(start.y + t.y, height(*m_canvas) - height(*m_textBox) - 5, 5.0);
    setOrigin(*m_textBox, { x, y });
    updatePositions();
}

void TextBoxEditor::moveHandle(gfx::Point start, gfx::Point t)
{
    // The upper limit keeps the whole handle within the area; the lower one keeps the box at least
    // 50 wide, and the next line does the same for a height of 20. With the box at x = 100, a
    // centre dragged to 130 is held at 150.
    double cx = maxMin(start.x + t.x, width(*m_canvas) - width(*m_dragHandle) / 2, x(*m_textBox) + 50);
    double cy = maxMin(start.y + t.y, height(*m_canvas) - height(*m_dragHandle) / 2, y(*m_textBox) + 20);
    m_dragHandle->setCenter({ cx, cy });
    resizeText();
}

void TextBoxEditor::resizeText()
{
    // The handle's x plus half its width is its centre, so a centre at 150 and a box at 100 give a
    // width of 50. The label is left to the box's own layout.
    setWidth(*m_textBox, x(*m_dragHandle) + width(*m_dragHandle) / 2 - x(*m_textBox));
    setHeight(*m_textBox, y(*m_dragHandle) + height(*m_dragHandle) / 2 - y(*m_textBox));
    m_marchingAnts->setFrame(m_textBox->frame());
}

void TextBoxEditor::updatePositions()
{
    m_marchingAnts->setFrame(m_textBox->frame());
    // The reverse of resizeText(): here the handle is placed from the box, so the box keeps its
    // size.
    m_dragHandle->setCenter({ rightX(*m_textBox), bottomY(*m_textBox) });
}

void TextBoxEditor::editText()
{
    std::weak_ptr<TextBoxEditor> weak = std::static_pointer_cast<TextBoxEditor>(shared_from_this());
    auto entry = MultiLineText::create(frame(), m_textBox->label()->text(), [weak](const std::string& text) {
        if (auto editor = weak.lock()) {
            editor->m_textBox->label()->setText(text);
            // New text may need another font size although the box has not changed, so the fit is
            // asked for here.
            editor->m_textBox->resizeForText();
        }
    });
    addSubview(entry);
}

void TextBoxEditor::done()
{
    // Both views lie inside the working area and would be drawn into the image if they were still
    // visible.
    m_marchingAnts->setHidden(true);
    m_dragHandle->setHidden(true);
    // Calling an empty std::function throws, so without a completion the editor just closes. The
    // image is made before the fade starts.
    if (m_completion)
        m_completion(imageFromRetinaView(*m_canvas));
    fadeOutAndRemove(std::static_pointer_cast<ui::View>(shared_from_this()));
}

}
