#include "platform/ui/TextField.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Pasteboard.h"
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
constexpr gfx::Color caretColor = gfx::Color::rgba(0, 122 / 255.0, 1);

bool isContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

size_t floorBoundary(const std::string& text, size_t at)
{
    at = std::min(at, text.size());
    while (at > 0 && at < text.size() && isContinuation(static_cast<unsigned char>(text[at])))
        --at;
    return at;
}

size_t nextBoundary(const std::string& text, size_t at)
{
    if (at >= text.size())
        return text.size();
    ++at;
    while (at < text.size() && isContinuation(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

size_t previousBoundary(const std::string& text, size_t at)
{
    if (at == 0)
        return 0;
    --at;
    while (at > 0 && isContinuation(static_cast<unsigned char>(text[at])))
        --at;
    return at;
}

gfx::Image clearImage()
{
    gfx::Image image = gfx::ImageRenderer({ clearButtonSize, clearButtonSize }, 2).image([](gfx::GraphicsContext& c) {
        c.setFillColor(gfx::Color::black());
        c.fillPath(gfx::BezierPath::oval({ 1, 1, clearButtonSize - 2, clearButtonSize - 2 }));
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
    return image.asTemplate();
}

}

std::shared_ptr<TextField> TextField::create(gfx::Rect frame)
{
    auto field = std::shared_ptr<TextField>(new TextField(frame));
    field->makeClearButton();
    return field;
}

TextField::TextField(gfx::Rect frame)
    : Control(frame)
{
}

void TextField::makeClearButton()
{
    m_clearButton = Button::create(ButtonType::custom, { 0, 0, clearButtonSize, clearButtonSize });
    m_clearButton->setImage(clearImage());
    m_clearButton->setTintColor(gfx::Color::gray());
    m_clearButton->setHidden(true);
    std::weak_ptr<View> weak = weak_from_this();
    m_clearButton->addAction(touchUpInside, [weak](Control&, ControlEvent) {
        auto self = std::static_pointer_cast<TextField>(weak.lock());
        if (!self)
            return;
        auto delegate = self->delegate.lock();
        if (delegate && !delegate->textFieldShouldClear(*self))
            return;
        self->replace({ 0, self->m_text.size() }, "");
    });
    addSubview(m_clearButton);
}

void TextField::setText(std::string text)
{
    ORV_ASSERT_MAIN_THREAD();
    m_text = std::move(text);
    m_selection = { m_text.size(), 0 };
    m_anchor = m_text.size();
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
    case ClearButtonMode::never: shown = false; break;
    case ClearButtonMode::whileEditing: shown = m_editing; break;
    case ClearButtonMode::unlessEditing: shown = !m_editing; break;
    case ClearButtonMode::always: shown = true; break;
    }
    m_clearButton->setHidden(!shown || m_text.empty());
    setNeedsLayout();
}

void TextField::setSelectedRange(TextRange range)
{
    size_t start = floorBoundary(m_text, range.location);
    size_t end = floorBoundary(m_text, std::max(start, std::min(range.end(), m_text.size())));
    m_selection = { start, end - start };
    m_anchor = start;
    setNeedsDisplay();
}

void TextField::selectAll()
{
    m_selection = { 0, m_text.size() };
    m_anchor = 0;
    setNeedsDisplay();
}

bool TextField::replace(TextRange range, const std::string& replacement)
{
    if (auto d = delegate.lock(); d && !d->textFieldShouldChange(*this, range, replacement))
        return false;
    m_text.replace(range.location, range.length, replacement);
    size_t caret = range.location + replacement.size();
    m_selection = { caret, 0 };
    m_anchor = caret;
    updateClearButton();
    setNeedsDisplay();
    sendActions(editingChanged);
    return true;
}

void TextField::insertText(const std::string& text)
{
    if (!m_editing || text.empty())
        return;
    replace(m_selection, text);
}

void TextField::deleteBackward()
{
    if (!m_editing)
        return;
    if (m_selection.length > 0) {
        replace(m_selection, "");
        return;
    }
    size_t start = previousBoundary(m_text, m_selection.location);
    if (start < m_selection.location)
        replace({ start, m_selection.location - start }, "");
}

void TextField::deleteForward()
{
    if (!m_editing)
        return;
    if (m_selection.length > 0) {
        replace(m_selection, "");
        return;
    }
    size_t end = nextBoundary(m_text, m_selection.location);
    if (end > m_selection.location)
        replace({ m_selection.location, end - m_selection.location }, "");
}

void TextField::pressReturn()
{
    if (!m_editing)
        return;
    auto keep = shared_from_this();
    auto d = delegate.lock();
    if (d && !d->textFieldShouldReturn(*this))
        return;
    sendActions(editingDidEndOnExit);
}

void TextField::moveCaret(int characters, bool extend)
{
    size_t caret = m_selection.location == m_anchor ? m_selection.end() : m_selection.location;
    if (!extend && m_selection.length > 0)
        caret = characters < 0 ? m_selection.location : m_selection.end();
    else
        for (int i = 0; i < std::abs(characters); ++i)
            caret = characters < 0 ? previousBoundary(m_text, caret) : nextBoundary(m_text, caret);
    if (extend) {
        m_selection = { std::min(m_anchor, caret), std::max(m_anchor, caret) - std::min(m_anchor, caret) };
    } else {
        m_selection = { caret, 0 };
        m_anchor = caret;
    }
    setNeedsDisplay();
}

void TextField::moveCaretToStart(bool extend)
{
    moveCaret(-int(m_text.size()), extend);
}

void TextField::moveCaretToEnd(bool extend)
{
    moveCaret(int(m_text.size()), extend);
}

void TextField::copy()
{
    if (m_selection.length > 0)
        Pasteboard::general().setString(m_text.substr(m_selection.location, m_selection.length));
}

void TextField::cut()
{
    if (!m_editing || m_selection.length == 0)
        return;
    std::string piece = m_text.substr(m_selection.location, m_selection.length);
    if (replace(m_selection, ""))
        Pasteboard::general().setString(piece);
}

void TextField::paste()
{
    if (!m_editing)
        return;
    auto text = Pasteboard::general().string();
    if (!text || text->empty())
        return;
    // One line: line breaks become spaces.
    std::string line = *text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    replace(m_selection, line);
}

bool TextField::handleKey(std::string_view name)
{
    if (!m_editing)
        return false;
    bool shift = name.starts_with("Shift+");
    if (shift)
        name.remove_prefix(6);
    if (name == "Left")
        moveCaret(-1, shift);
    else if (name == "Right")
        moveCaret(1, shift);
    else if (name == "Home")
        moveCaretToStart(shift);
    else if (name == "End")
        moveCaretToEnd(shift);
    else if (name == "Backspace")
        deleteBackward();
    else if (name == "Delete")
        deleteForward();
    else if (name == "Return" || name == "Keypad Enter")
        pressReturn();
    else if (name == "Escape")
        resignFirstResponder();
    else if (name == "Ctrl+A")
        selectAll();
    else if (name == "Ctrl+C")
        copy();
    else if (name == "Ctrl+X")
        cut();
    else if (name == "Ctrl+V")
        paste();
    else
        return false;
    return true;
}

void TextField::didBecomeFirstResponder()
{
    auto keep = shared_from_this();
    if (auto d = delegate.lock(); d && !d->textFieldShouldBeginEditing(*this)) {
        resignFirstResponder();
        return;
    }
    m_editing = true;
    m_selection = { m_text.size(), 0 };
    m_anchor = m_text.size();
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
    m_selection = { m_text.size(), 0 };
    updateClearButton();
    setNeedsDisplay();
    if (auto d = delegate.lock())
        d->textFieldDidEndEditing(*this);
    sendActions(editingDidEnd);
}

void TextField::touchesEnded(const std::vector<Touch>& touches)
{
    bool inside = !touches.empty() && isInsideWithSlop(touches.front().location(this));
    Control::touchesEnded(touches);
    if (!inside || !isEnabled())
        return;
    if (!m_editing) {
        becomeFirstResponder();
        return;
    }
    size_t at = byteNearestOffset(touches.front().location(this).x);
    m_selection = { at, 0 };
    m_anchor = at;
    setNeedsDisplay();
}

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
    return textRect(b);
}

gfx::Rect TextField::clearButtonRect(gfx::Rect b) const
{
    double inset = m_borderStyle == TextBorderStyle::roundedRect ? roundedInset - 2 : 0;
    return { b.maxX() - inset - clearButtonSize, b.midY() - clearButtonSize / 2, clearButtonSize, clearButtonSize };
}

void TextField::layoutSubviews()
{
    if (m_clearButton)
        m_clearButton->setFrame(clearButtonRect(bounds()));
}

double TextField::offsetOfByte(size_t byte) const
{
    gfx::Rect rect = m_editing ? editingRect(bounds()) : textRect(bounds());
    gfx::TextAttributes attributes;
    attributes.font = m_font;
    double full = gfx::AttributedString(m_text, attributes).size().width;
    double prefix = gfx::AttributedString(m_text.substr(0, byte), attributes).size().width;
    double start = rect.minX();
    if (m_alignment == gfx::TextAlignment::center)
        start = rect.midX() - full / 2;
    else if (m_alignment == gfx::TextAlignment::right)
        start = rect.maxX() - full;
    return start + prefix;
}

size_t TextField::byteNearestOffset(double x) const
{
    size_t best = 0;
    double bestDistance = std::fabs(offsetOfByte(0) - x);
    for (size_t at = nextBoundary(m_text, 0); at <= m_text.size(); at = nextBoundary(m_text, at)) {
        double d = std::fabs(offsetOfByte(at) - x);
        if (d < bestDistance) {
            best = at;
            bestDistance = d;
        }
        if (at == m_text.size())
            break;
    }
    return best;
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
    gfx::Rect rect = m_editing ? editingRect(b) : textRect(b);
    double lineHeight = m_font.lineHeight();
    gfx::Rect line(rect.minX(), rect.midY() - lineHeight / 2, rect.width(), lineHeight);
    gfx::ParagraphStyle style;
    style.alignment = m_alignment;
    style.lineBreakMode = m_editing ? gfx::LineBreakMode::byClipping : gfx::LineBreakMode::byTruncatingTail;

    if (m_editing && m_selection.length > 0) {
        double from = offsetOfByte(m_selection.location), to = offsetOfByte(m_selection.end());
        context.setFillColor(caretColor.withAlpha(0.25));
        context.fillRect({ from, line.minY(), to - from, line.height() });
    }
    if (m_text.empty()) {
        if (!m_placeholder.empty())
            gfx::AttributedString(m_placeholder, { m_font, gfx::Color::gray().withAlpha(0.7), style, {} }).draw(context, line);
    } else {
        gfx::AttributedString(m_text, { m_font, m_textColor, style, {} }).draw(context, line);
    }
    if (m_editing && m_selection.length == 0) {
        double x = m_text.empty() ? (m_alignment == gfx::TextAlignment::center ? rect.midX()
                                        : m_alignment == gfx::TextAlignment::right ? rect.maxX() - 2 : rect.minX())
                                  : offsetOfByte(m_selection.location);
        context.setFillColor(tintColor().value_or(caretColor));
        context.fillRect({ std::clamp(x, rect.minX(), rect.maxX() - 2), line.minY(), 2, line.height() });
    }
}

}
