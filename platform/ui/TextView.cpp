/*
 * Joins m_editor, which holds the plain text and the selection, to a view that draws them and
 * passes it touches, keys and menu commands. An edit comes back through two closures: shouldChange
 * puts it to the delegate, and didChange drops the attributed text, asks for a redraw and tells
 * the delegate. Drawing and hit testing both lay out displayedText() at the width of textBox(), so
 * a touch lands on the character seen there. m_editing gates typing and the drawing of caret and
 * selection, and changes only in the two first responder callbacks.
 */
#include "platform/ui/TextView.h"

#include "platform/ui/Touch.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <utility>

namespace ui {

namespace {

constexpr gfx::Color caretColor = gfx::Color::rgba(0, 122 / 255.0, 1);

}

std::shared_ptr<TextView> TextView::create(gfx::Rect frame)
{
    return std::shared_ptr<TextView>(new TextView(frame));
}

TextView::TextView(gfx::Rect frame)
    : View(frame)
{
    setBackgroundColor(gfx::Color::white());
    m_editor.multiline = true;
    // The closures hold a plain `this`: the editor is a member of the view, and a shared pointer
    // here would be a cycle that keeps the view alive. With no delegate left, the change is
    // allowed.
    m_editor.shouldChange = [this](TextRange range, const std::string& text) {
        auto d = delegate.lock();
        return !d || d->textViewShouldChange(*this, range, text);
    };
    m_editor.didChange = [this] {
        // Typed text takes the view's own look; attributed runs before the edit are dropped.
        m_attributedText.reset();
        setNeedsDisplay();
        if (auto d = delegate.lock())
            d->textViewDidChange(*this);
    };
}

void TextView::setText(std::string text)
{
    ORV_ASSERT_MAIN_THREAD();
    m_attributedText.reset();
    m_editor.setText(std::move(text));
    setNeedsDisplay();
}

// No text empties the editor too, so text() and attributedText() agree. The plain string is read
// before the optional is moved from.
void TextView::setAttributedText(std::optional<gfx::AttributedString> text)
{
    m_editor.setText(text ? text->string() : std::string());
    m_attributedText = std::move(text);
    setNeedsDisplay();
}

void TextView::setFont(gfx::Font font)
{
    m_font = std::move(font);
    setNeedsDisplay();
}

void TextView::setTextColor(gfx::Color color)
{
    m_textColor = color;
    setNeedsDisplay();
}

void TextView::setTextAlignment(gfx::TextAlignment alignment)
{
    m_alignment = alignment;
    setNeedsDisplay();
}

void TextView::setTextContainerInset(gfx::EdgeInsets inset)
{
    m_inset = inset;
    setNeedsDisplay();
}

// The flag changes first, so canBecomeFirstResponder() already answers no while the view resigns.
void TextView::setEditable(bool editable)
{
    m_editable = editable;
    if (!editable && m_editing)
        resignFirstResponder();
}

void TextView::setSelectedRange(TextRange range)
{
    m_editor.setSelection(range);
    setNeedsDisplay();
}

// Needs no redraw call of its own, as didChange asks for one. Outside editing the text is ignored.
void TextView::insertText(const std::string& text)
{
    if (m_editing)
        m_editor.insert(text);
}

void TextView::deleteBackward()
{
    if (m_editing)
        m_editor.deleteBackward();
}

bool TextView::handleTextInput(const std::string& text)
{
    insertText(text);
    return m_editing;
}

// Returning false hands the key on to others; while not editing that goes for every key. Both
// Return keys are taken here, before the editor's own key handling sees them.
bool TextView::handleKeyInput(std::string_view name)
{
    if (!m_editing)
        return false;
    if (name == "Return" || name == "Keypad Enter")
        m_editor.insert("\n");
    else if (name == "Escape") {
        // Typing ends; the key goes on, to cancel the dialog the field is in.
        resignFirstResponder();
        setNeedsDisplay();
        return false;
    } else if (!m_editor.handleKey(name))
        return false;
    setNeedsDisplay();
    return true;
}

// Fills gaps run by run on a copy: a run with its own font but no colour keeps the font and takes
// m_textColor. The stored text stays as given, so a later setFont() still reaches the runs that
// name no font.
gfx::AttributedString TextView::displayedText() const
{
    gfx::ParagraphStyle style;
    style.alignment = m_alignment;
    style.lineBreakMode = gfx::LineBreakMode::byWordWrapping;
    if (!m_attributedText)
        return gfx::AttributedString(m_editor.text(), { m_font, m_textColor, style, {} });
    gfx::AttributedString result;
    for (auto& run : m_attributedText->runs()) {
        auto attributes = run.attributes;
        if (!attributes.font)
            attributes.font = m_font;
        if (!attributes.foregroundColor)
            attributes.foregroundColor = m_textColor;
        if (!attributes.paragraphStyle)
            attributes.paragraphStyle = style;
        result.append(m_attributedText->string().substr(run.start, run.length), attributes);
    }
    return result;
}

gfx::Rect TextView::textBox() const
{
    return bounds().inset(m_inset);
}

gfx::Size TextView::sizeThatFits(gfx::Size size) const
{
    // A width of zero or less means the present width. With left and right insets of 5, a width of
    // 200 wraps at 190; the floor of 1 keeps the wrapping width positive when the insets are wider
    // than the view. Empty text still gets one line's height, room for the caret.
    double width = size.width > 0 ? size.width : bounds().width();
    double inner = std::max(1.0, width - m_inset.left - m_inset.right);
    double height = m_editor.text().empty() ? m_font.lineHeight() : displayedText().boundingRect({ inner, 0 }).height();
    return { width, height + m_inset.top + m_inset.bottom };
}

void TextView::didBecomeFirstResponder()
{
    // Delegate calls may release the last outside reference to the view; this one keeps it alive
    // to the end of the method.
    auto keep = shared_from_this();
    if (auto d = delegate.lock(); d && !d->textViewShouldBeginEditing(*this)) {
        // m_editing is still false here, so didResignFirstResponder() returns early and the
        // delegate hears of no end to an editing that never began.
        resignFirstResponder();
        return;
    }
    m_editing = true;
    m_editor.moveToEnd(false);
    setNeedsDisplay();
    if (auto d = delegate.lock())
        d->textViewDidBeginEditing(*this);
}

void TextView::didResignFirstResponder()
{
    if (!m_editing)
        return;
    // The menu is shared by all views, so it is hidden only while it serves this one.
    if (EditMenu::shared()->target().get() == this)
        EditMenu::shared()->hideMenu();
    auto keep = shared_from_this();
    // Cleared before the delegate is told, so isEditing() is already false in
    // textViewDidEndEditing().
    m_editing = false;
    setNeedsDisplay();
    if (auto d = delegate.lock())
        d->textViewDidEndEditing(*this);
}

// Takes a point of the view and moves it into the text box: with the box at (5, 8), a touch at
// (25, 20) asks for the offset at (20, 12).
size_t TextView::offsetAt(gfx::Point at) const
{
    gfx::Rect box = textBox();
    return displayedText().offsetAtPoint({ at.x - box.minX(), at.y - box.minY() }, { box.width(), 0 });
}

void TextView::touchesBegan(const std::vector<Touch>& touches)
{
    if (touches.empty())
        return;
    const Touch& touch = touches.front();
    m_touchBegan = touch.timestamp;
    // Remembers the state at touch-down, so the tap that starts editing is not also taken as a
    // press that moves the caret.
    m_pressedWhileEditing = m_editing;
    if (!m_pressedWhileEditing)
        return;
    m_editor.pressAt(offsetAt(touch.location(this)), touch.tapCount);
    setNeedsDisplay();
}

void TextView::touchesMoved(const std::vector<Touch>& touches)
{
    // Only a single tap's drag extends the selection; after a double tap, a slight move would
    // otherwise replace the selected word.
    if (!m_pressedWhileEditing || !m_editing || touches.empty() || touches.front().tapCount != 1)
        return;
    m_editor.extendTo(offsetAt(touches.front().location(this)));
    setNeedsDisplay();
}

void TextView::touchesEnded(const std::vector<Touch>& touches)
{
    // Read and cleared before any early return, so the flag never outlives its touch.
    bool pressedWhileEditing = std::exchange(m_pressedWhileEditing, false);
    if (touches.empty() || !m_editable)
        return;
    gfx::Point at = touches.front().location(this);
    // Lifting the finger outside the view neither starts editing nor shows the menu.
    if (!pointInside(at))
        return;
    if (!m_editing) {
        becomeFirstResponder();
        return;
    }
    // The press placed the caret or selected as it began and moved.
    if (!pressedWhileEditing)
        return;
    // Measured from touch-down to lift: 10.0 to 10.6 counts as held, 10.0 to 10.3 does not.
    // Movement plays no part, so a drag that lasts half a second also ends with the menu.
    bool held = touches.front().timestamp - m_touchBegan >= 0.5;
    if (held || touches.front().tapCount >= 2)
        showEditMenu();
}

void TextView::copy()
{
    m_editor.copy();
}

void TextView::cut()
{
    if (m_editor.cut())
        setNeedsDisplay();
}

void TextView::paste()
{
    if (m_editor.paste())
        setNeedsDisplay();
}

void TextView::selectAll()
{
    m_editor.selectAll();
    setNeedsDisplay();
}

void TextView::showEditMenu()
{
    if (!m_editing)
        return;
    // shared_from_this() gives a pointer to a base; the cast to TextView is needed to reach the
    // EditMenuTarget side. The menu gets it weakly.
    auto self = std::static_pointer_cast<TextView>(shared_from_this());
    EditMenu::shared()->showMenu(*this, textBox(), std::weak_ptr<EditMenuTarget>(self));
}

// Copying needs only a selection, so it works without editing, while cut and paste change the text
// and need it. Select all is offered until the selection's length reaches the text's size, both in
// bytes: 3 of 5 selected offers it, 5 of 5 does not.
bool TextView::canPerformEditCommand(EditCommand command) const
{
    bool selected = m_editor.selection().length > 0;
    switch (command) {
    case EditCommand::cut:
        return m_editing && selected;
    case EditCommand::copy:
        return selected;
    case EditCommand::paste:
        return m_editing;
    case EditCommand::selectAll:
        return !m_editor.text().empty() && m_editor.selection().length < m_editor.text().size();
    }
    return false;
}

void TextView::performEditCommand(EditCommand command)
{
    switch (command) {
    case EditCommand::cut:
        cut();
        break;
    case EditCommand::copy:
        copy();
        break;
    case EditCommand::paste:
        paste();
        break;
    case EditCommand::selectAll:
        selectAll();
        break;
    }
}

void TextView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    gfx::Rect box = textBox();
    auto text = displayedText();
    TextRange selection = m_editor.selection();
    if (m_editing && selection.length > 0) {
        // One band per line the selection crosses, from the carets at its ends.
        gfx::Rect from = text.caretRect(selection.location, { box.width(), 0 });
        gfx::Rect to = text.caretRect(selection.end(), { box.width(), 0 });
        context.setFillColor(caretColor.withAlpha(0.25));
        for (double y = from.minY(); y < to.maxY() - 0.5; y += from.height()) {
            // The exact comparison works because y starts as this very value, so it holds on the
            // first pass.
            double left = y == from.minY() ? from.minX() : 0;
            double right = y + from.height() >= to.maxY() - 0.5 ? to.minX() : box.width();
            context.fillRect({ box.minX() + left, box.minY() + y, std::max(0.0, right - left), from.height() });
        }
    }
    if (!text.isEmpty())
        text.draw(context, gfx::Rect(box.minX(), box.minY(), box.width(), std::max(box.height(), 1.0)));
    // Drawn after the text, so the caret lies on top of it, while the selection bands lie beneath.
    // Caret and bands exclude each other by the selection's length.
    if (m_editing && selection.length == 0) {
        gfx::Rect caret = text.caretRect(selection.location, { box.width(), 0 });
        context.setFillColor(tintColor().value_or(caretColor));
        context.fillRect({ box.minX() + caret.minX(), box.minY() + caret.minY(), 2, caret.height() });
    }
}

}
