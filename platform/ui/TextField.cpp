/*
 * Shows one line of text with its border, placeholder, selection and caret, and turns keys, typed
 * text and touches into calls on `m_editor`. Changes by input come back through the editor's two
 * callbacks: one asks the delegate beforehand, the other redraws and sends `editingChanged`
 * afterwards. `m_editing` is set and cleared as the field gains and loses first responder status,
 * and it gates typing, deleting and the drawing of the caret. Measuring and drawing share
 * `layoutText` and `lineRect`, so presses, highlight and caret agree with the text on screen.
 */
#include "platform/ui/TextField.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Touch.h"

#include "platform/core/Assert.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double clearButtonSize = 19;
constexpr double roundedInset = 7;
// Used for the caret and the composition when there is no tint; the selection highlight takes it
// whatever the tint.
constexpr gfx::Color caretColor = gfx::Color::rgba(0, 122 / 255.0, 1);

gfx::Image clearImage()
{
    gfx::Image image = gfx::ImageRenderer({ clearButtonSize, clearButtonSize }, 2).image([](gfx::GraphicsContext& c) {
        c.setFillColor(gfx::Color::black());
        c.fillPath(gfx::BezierPath::oval({ 1, 1, clearButtonSize - 2, clearButtonSize - 2 }));
        // The clear mode cuts the cross out of the disc, so what lies behind shows through. With a
        // side of 19 its arms run from 6.08 to 12.92.
        c.setBlendMode(gfx::BlendMode::clear);
        gfx::BezierPath cross;
        double a = clearButtonSize * 0.32, b = clearButtonSize * 0.68;
        cross.moveTo({ a, a });
        cross.lineTo({ b, b });
        cross.moveTo({ b, a });
        cross.lineTo({ a, b });
        cross.setLineWidth(1.8);
        cross.setLineCap(gfx::LineCap::round);
        c.setStrokeColor(gfx::Color::black());
        c.strokePath(cross);
    });
    // As a template only the shape counts; the colour comes from the button's tint.
    return image.asTemplate();
}

}

std::shared_ptr<TextField> TextField::create(gfx::Rect frame)
{
    // The button is added once the shared pointer exists, because its action needs
    // `weak_from_this`, which is empty during construction.
    auto field = std::shared_ptr<TextField>(new TextField(frame));
    field->makeClearButton();
    return field;
}

TextField::TextField(gfx::Rect frame)
    : Control(frame)
{
    // Capturing `this` is enough here, since the editor is a member and goes with the field.
    // Without a delegate each change is allowed.
    m_editor.shouldChange = [this](TextRange range, const std::string& text) {
        auto d = delegate.lock();
        return !d || d->textFieldShouldChange(*this, range, text);
    };
    m_editor.didChange = [this] { textDidChange(); };
}

void TextField::makeClearButton()
{
    m_clearButton = Button::create(ButtonType::custom, { 0, 0, clearButtonSize, clearButtonSize });
    m_clearButton->setImage(clearImage());
    m_clearButton->setTintColor(gfx::Color::gray());
    m_clearButton->setHidden(true);
    // A strong reference would make a cycle from field to button to action to field, and none of
    // them would be freed.
    std::weak_ptr<View> weak = weak_from_this();
    m_clearButton->addAction(touchUpInside, [weak](Control&, ControlEvent) {
        auto self = std::static_pointer_cast<TextField>(weak.lock());
        if (!self)
            return;
        auto delegate = self->delegate.lock();
        if (delegate && !delegate->textFieldShouldClear(*self))
            return;
        // Going through the editor rather than `setText` makes the clearing undoable and sends
        // `editingChanged`. The delegate thus has two chances to refuse: `textFieldShouldClear`,
        // then `textFieldShouldChange`.
        self->m_editor.replace({ 0, self->m_editor.text().size() }, "");
    });
    addSubview(m_clearButton);
}

// Runs after undo and redo too. The actions go last, so handlers find the button already up to
// date.
void TextField::textDidChange()
{
    updateClearButton();
    setNeedsDisplay();
    sendActions(editingChanged);
}

void TextField::setText(std::string text)
{
    ORV_ASSERT_MAIN_THREAD();
    m_editor.setText(std::move(text));
    // The editor's `setText` does not call `didChange`, so the button and the redraw are seen to
    // here.
    updateClearButton();
    setNeedsDisplay();
}

void TextField::setPlaceholder(std::string placeholder)
{
    m_placeholder = std::move(placeholder);
    setNeedsDisplay();
}

void TextField::setFont(gfx::Font font)
{
    m_font = std::move(font);
    setNeedsDisplay();
}

void TextField::setTextColor(gfx::Color color)
{
    m_textColor = color;
    setNeedsDisplay();
}

void TextField::setTextAlignment(gfx::TextAlignment alignment)
{
    m_alignment = alignment;
    setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style)
{
    m_borderStyle = style;
    setNeedsDisplay();
    // The button's distance from the edge depends on the border style.
    setNeedsLayout();
}

void TextField::setClearButtonMode(ClearButtonMode mode)
{
    m_clearButtonMode = mode;
    updateClearButton();
    setNeedsLayout();
}

void TextField::updateClearButton()
{
    if (!m_clearButton)
        return;
    bool shown = false;
    switch (m_clearButtonMode) {
    case ClearButtonMode::never:
        shown = false;
        break;
    case ClearButtonMode::whileEditing:
        shown = m_editing;
        break;
    case ClearButtonMode::unlessEditing:
        shown = !m_editing;
        break;
    case ClearButtonMode::always:
        shown = true;
        break;
    }
    // The mode only permits the button; empty text hides it in every mode. `textRect` reads this
    // hidden state, so the room for text changes with it.
    m_clearButton->setHidden(!shown || m_editor.text().empty());
    setNeedsLayout();
}

void TextField::setSelectedRange(TextRange range)
{
    m_editor.setSelection(range);
    setNeedsDisplay();
}

void TextField::selectAll()
{
    m_editor.selectAll();
    setNeedsDisplay();
}

void TextField::insertText(const std::string& text)
{
    // Committed text takes the composition's place, so the composition goes before the editor
    // changes and handlers run. An empty commit only drops it, since the editor ignores empty
    // text.
    m_markedText.clear();
    if (m_editing)
        m_editor.insert(text);
    setNeedsDisplay();
}

bool TextField::handleMarkedText(const std::string& text)
{
    if (!m_editing)
        return false;
    m_markedText = text;
    setNeedsDisplay();
    return true;
}

void TextField::deleteBackward()
{
    // No redraw is asked for here, because `textDidChange` does so when the text really changes.
    if (m_editing)
        m_editor.deleteBackward();
}

void TextField::deleteForward()
{
    if (m_editing)
        m_editor.deleteForward();
}

void TextField::pressReturn()
{
    if (!m_editing)
        return;
    // The delegate or an action may drop the last outside reference to the field; this one keeps
    // it alive until the method returns.
    auto keep = shared_from_this();
    auto d = delegate.lock();
    if (d && !d->textFieldShouldReturn(*this))
        return;
    sendActions(editingDidEndOnExit);
}

void TextField::moveCaret(int characters, bool extend)
{
    m_editor.moveCaret(characters, extend);
    // The editor reports changes of text only, so a move of the caret needs its own redraw.
    setNeedsDisplay();
}

void TextField::moveCaretToStart(bool extend)
{
    m_editor.moveToStart(extend);
    setNeedsDisplay();
}

void TextField::moveCaretToEnd(bool extend)
{
    m_editor.moveToEnd(extend);
    setNeedsDisplay();
}

void TextField::copy()
{
    // Copying works without editing, unlike cutting and pasting, which change the text.
    m_editor.copy();
}

void TextField::cut()
{
    if (m_editing)
        m_editor.cut();
}

void TextField::paste()
{
    if (m_editing)
        m_editor.paste();
}

bool TextField::handleKey(std::string_view name)
{
    if (!m_editing)
        return false;
    if (name == "Return" || name == "Keypad Enter")
        pressReturn();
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

void TextField::didBecomeFirstResponder()
{
    auto keep = shared_from_this();
    // `m_editing` is still false here, so `didResignFirstResponder` returns early and no end is
    // reported for an editing that never began.
    if (auto d = delegate.lock(); d && !d->textFieldShouldBeginEditing(*this)) {
        resignFirstResponder();
        return;
    }
    // Set before `updateClearButton`, which reads it for two of the modes, and before the delegate
    // and actions, which may ask `isEditing`.
    m_editing = true;
    m_editor.moveToEnd(false);
    updateClearButton();
    setNeedsDisplay();
    if (auto d = delegate.lock())
        d->textFieldDidBeginEditing(*this);
    sendActions(editingDidBegin);
}

void TextField::didResignFirstResponder()
{
    if (!m_editing)
        return;
    auto keep = shared_from_this();
    m_editing = false;
    m_editor.moveToEnd(false);
    updateClearButton();
    setNeedsDisplay();
    if (auto d = delegate.lock())
        d->textFieldDidEndEditing(*this);
    sendActions(editingDidEnd);
}

size_t TextField::offsetAt(gfx::Point at) const
{
    gfx::Rect line = lineRect();
    // The height is fixed at the middle of the line, so a press above or below the text is
    // resolved by its x alone.
    return layoutText().offsetAtPoint({ at.x - line.minX(), line.height() / 2 }, { line.width(), 0 });
}

void TextField::touchesBegan(const std::vector<Touch>& touches)
{
    Control::touchesBegan(touches);
    // A press on a field not yet editing leaves this false, and `touchesEnded` starts the editing
    // on release.
    m_pressedWhileEditing = m_editing && isEnabled() && !touches.empty();
    if (!m_pressedWhileEditing)
        return;
    const Touch& touch = touches.front();
    m_editor.pressAt(offsetAt(touch.location(this)), touch.tapCount);
    setNeedsDisplay();
}

void TextField::touchesMoved(const std::vector<Touch>& touches)
{
    Control::touchesMoved(touches);
    // A double press has selected a word, and a slight movement of the finger must not replace it
    // with a drag selection. Editing is checked again because it can end while the finger is down.
    if (!m_pressedWhileEditing || !m_editing || touches.empty() || touches.front().tapCount != 1)
        return;
    m_editor.extendTo(offsetAt(touches.front().location(this)));
    setNeedsDisplay();
}

void TextField::touchesEnded(const std::vector<Touch>& touches)
{
    bool inside = !touches.empty() && isInsideWithSlop(touches.front().location(this));
    Control::touchesEnded(touches);
    // A press made while editing has placed the caret or selected already.
    if (!inside || !isEnabled() || std::exchange(m_pressedWhileEditing, false))
        return;
    // The exchange above clears the flag only after a release inside an enabled field; otherwise
    // it stays until the next `touchesBegan` sets it anew.
    if (!m_editing)
        becomeFirstResponder();
}

// A bordered field 200 wide leaves 186 for text, or 163 with the button shown, which takes 19 and
// a gap of 4 on the right. The floor of zero keeps a narrow field from getting a negative width.
gfx::Rect TextField::textRect(gfx::Rect b) const
{
    double inset = m_borderStyle == TextBorderStyle::roundedRect ? roundedInset : 0;
    gfx::Rect rect = b.insetBy(inset, 0);
    if (m_clearButton && !m_clearButton->isHidden())
        rect.size.width = std::max(0.0, rect.width() - clearButtonSize - 4);
    return rect;
}

gfx::Rect TextField::editingRect(gfx::Rect b) const
{
    // Kept apart from `textRect` so that a subclass can give another area while editing;
    // `lineRect` picks between the two.
    return textRect(b);
}

gfx::Rect TextField::clearButtonRect(gfx::Rect b) const
{
    // The button sits 2 points nearer the edge than the text inset: in a bordered field of 200 by
    // 31 it starts at x 176, y 6, while the text ends at 170.
    double inset = m_borderStyle == TextBorderStyle::roundedRect ? roundedInset - 2 : 0;
    return { b.maxX() - inset - clearButtonSize, b.midY() - clearButtonSize / 2, clearButtonSize, clearButtonSize };
}

void TextField::layoutSubviews()
{
    if (m_clearButton)
        m_clearButton->setFrame(clearButtonRect(bounds()));
}

gfx::AttributedString TextField::layoutText() const
{
    gfx::ParagraphStyle style;
    style.alignment = m_alignment;
    // An ellipsis would take the place of characters the caret has to reach, so the line is
    // clipped while editing.
    style.lineBreakMode = m_editing ? gfx::LineBreakMode::byClipping : gfx::LineBreakMode::byTruncatingTail;
    if (m_markedText.empty())
        return gfx::AttributedString(m_editor.text(), { m_font, m_textColor, style, {} });
    // The composition stands in for the selection, in the tint colour, until it is committed.
    TextRange at = m_editor.selection();
    // With "hello", selection {1, 2} and composition "xy", the field shows "hxylo"; the editor's
    // text stays "hello" until `insertText`.
    const std::string& text = m_editor.text();
    gfx::AttributedString shown(text.substr(0, at.location), { m_font, m_textColor, style, {} });
    shown.append(m_markedText, { m_font, tintColor().value_or(caretColor), style, {} });
    shown.append(text.substr(at.end()), { m_font, m_textColor, style, {} });
    return shown;
}

gfx::Rect TextField::lineRect() const
{
    gfx::Rect rect = m_editing ? editingRect(bounds()) : textRect(bounds());
    double lineHeight = m_font.lineHeight();
    // One line, centred vertically: a line height of 20 in a field 31 high starts at 5.5.
    return { rect.minX(), rect.midY() - lineHeight / 2, rect.width(), lineHeight };
}

double TextField::offsetOfByte(size_t byte) const
{
    // `byte` counts in the text as shown, composition included, and the result is in the field's
    // own coordinates.
    gfx::Rect line = lineRect();
    return line.minX() + layoutText().caretRect(byte, { line.width(), 0 }).minX();
}

void TextField::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    gfx::Rect b = bounds();
    if (m_borderStyle == TextBorderStyle::roundedRect) {
        auto frame = gfx::BezierPath::roundedRect(b.insetBy(0.5, 0.5), 5);
        context.setFillColor(gfx::Color::white());
        context.fillPath(frame);
        frame.setLineWidth(0.5);
        context.setStrokeColor(gfx::Color::black().withAlpha(0.2));
        context.strokePath(frame);
    }
    gfx::Rect line = lineRect();
    TextRange selection = m_editor.selection();
    if (m_editing && selection.length > 0) {
        // Filled before the text, so the characters lie on top of the highlight. One rectangle is
        // enough for a single line.
        double from = offsetOfByte(selection.location), to = offsetOfByte(selection.end());
        context.setFillColor(caretColor.withAlpha(0.25));
        context.fillRect({ from, line.minY(), to - from, line.height() });
    }
    // A composition hides the placeholder even though the editor's text is still empty.
    if (m_editor.text().empty() && m_markedText.empty()) {
        if (!m_placeholder.empty()) {
            gfx::ParagraphStyle style;
            style.alignment = m_alignment;
            style.lineBreakMode = gfx::LineBreakMode::byTruncatingTail;
            gfx::AttributedString(m_placeholder, { m_font, gfx::Color::gray().withAlpha(0.7), style, {} })
                .draw(context, line);
        }
    } else {
        layoutText().draw(context, line);
    }
    if (m_editing && selection.length == 0) {
        // With nothing to measure, the alignment alone gives the place. Otherwise the caret
        // follows the composition: location 1 with 2 marked bytes is measured at byte 3.
        double x = m_editor.text().empty() && m_markedText.empty()
            ? (m_alignment == gfx::TextAlignment::center       ? line.midX()
                    : m_alignment == gfx::TextAlignment::right ? line.maxX() - 2
                                                               : line.minX())
            : offsetOfByte(selection.location + m_markedText.size());
        context.setFillColor(tintColor().value_or(caretColor));
        // The clamp keeps the caret in view when the text runs past the field: on a line from 7 to
        // 193 its left edge goes no further than 191.
        context.fillRect({ std::clamp(x, line.minX(), line.maxX() - 2), line.minY(), 2, line.height() });
    }
}

}
