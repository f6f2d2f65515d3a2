/*
 * Keeps one text with fallback attributes and builds a fresh attributed string from them for each
 * measurement and drawing. textWithFontSize does the merging: drawing calls it at the size
 * fittedFontSize picks, whereas sizeThatFits uses the full font size, so shrinking does not alter
 * the size asked for. The setters for text, font, line limit and kerning go through textDidChange,
 * which asks for layout as well as a redraw; the others only ask for a redraw.
 */
#include "platform/ui/Label.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::shared_ptr<Label> Label::create(gfx::Rect frame)
{
    return std::shared_ptr<Label>(new Label(frame));
}

Label::Label(gfx::Rect frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
    setContentMode(ContentMode::scaleToFill);
}

void Label::textDidChange()
{
    setNeedsDisplay();
    setNeedsLayout();
}

void Label::setText(std::string text)
{
    ORV_ASSERT_MAIN_THREAD();
    // Equal text still counts as a change while attributes or kerning are in force, because plain
    // text drops both.
    if (m_text == text && !m_attributedText && !m_kerning)
        return;
    m_text = std::move(text);
    m_attributedText.reset();
    m_kerning.reset();
    textDidChange();
}

void Label::setAttributedText(std::optional<gfx::AttributedString> text)
{
    ORV_ASSERT_MAIN_THREAD();
    // The plain copy has to be taken before the next line moves the text away.
    m_text = text ? text->string() : std::string();
    m_attributedText = std::move(text);
    m_kerning.reset();
    textDidChange();
}

void Label::setFont(gfx::Font font)
{
    if (m_font == font)
        return;
    m_font = std::move(font);
    textDidChange();
}

void Label::setTextColor(gfx::Color color)
{
    if (m_textColor == color)
        return;
    m_textColor = color;
    setNeedsDisplay();
}

void Label::setTextAlignment(gfx::TextAlignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines)
{
    // Negative limits become 0, which means unlimited. The comparison uses the clamped value too,
    // so passing -1 to an unlimited label changes nothing.
    if (m_numberOfLines == std::max(0, lines))
        return;
    m_numberOfLines = std::max(0, lines);
    textDidChange();
}

void Label::setLineBreakMode(gfx::LineBreakMode mode)
{
    if (m_lineBreakMode == mode)
        return;
    m_lineBreakMode = mode;
    setNeedsDisplay();
}

void Label::setKerning(double kerning)
{
    // Overrides the kern of every run, but only until setText or setAttributedText clears it, so
    // it must be set after the text.
    m_kerning = kerning;
    textDidChange();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    if (m_adjustsFontSize == adjusts)
        return;
    m_adjustsFontSize = adjusts;
    setNeedsDisplay();
}

void Label::setMinimumScaleFactor(double factor)
{
    if (m_minimumScaleFactor == std::clamp(factor, 0.0, 1.0))
        return;
    m_minimumScaleFactor = std::clamp(factor, 0.0, 1.0);
    setNeedsDisplay();
}

gfx::AttributedString Label::textWithFontSize(double pointSize) const
{
    gfx::ParagraphStyle style;
    style.alignment = m_alignment;
    bool truncates = m_lineBreakMode == gfx::LineBreakMode::byTruncatingHead
        || m_lineBreakMode == gfx::LineBreakMode::byTruncatingMiddle
        || m_lineBreakMode == gfx::LineBreakMode::byTruncatingTail;
    style.lineBreakMode = m_lineBreakMode;
    // A single line has nowhere to wrap to, so the overflow is clipped.
    if (m_numberOfLines == 1 && m_lineBreakMode == gfx::LineBreakMode::byWordWrapping)
        style.lineBreakMode = gfx::LineBreakMode::byClipping;
    // Unlimited lines wrap by words; a limit of several truncates the last one.
    if (m_numberOfLines == 0 && truncates)
        style.lineBreakMode = gfx::LineBreakMode::byWordWrapping;
    // Runs with a font of their own shrink in the same ratio: with a label font of 20 and a
    // requested size of 10, a run at 30 becomes 15.
    double scale = pointSize / m_font.pointSize();
    gfx::AttributedString result;
    auto fill = [&](gfx::TextAttributes attributes) {
        attributes.font = attributes.font ? attributes.font->withSize(attributes.font->pointSize() * scale)
                                          : m_font.withSize(pointSize);
        if (!attributes.foregroundColor)
            attributes.foregroundColor = m_textColor;
        // A run's own paragraph style replaces the label's entirely, including the alignment and
        // the line break choices made above.
        if (!attributes.paragraphStyle)
            attributes.paragraphStyle = style;
        if (m_kerning)
            attributes.kern = *m_kerning;
        return attributes;
    };
    if (m_attributedText) {
        for (auto& run : m_attributedText->runs())
            result.append(m_attributedText->string().substr(run.start, run.length), fill(run.attributes));
    } else {
        result.append(m_text, fill({}));
    }
    return result;
}

gfx::AttributedString Label::effectiveText() const
{
    return textWithFontSize(fittedFontSize());
}

double Label::fittedFontSize() const
{
    double size = m_font.pointSize();
    // Before the label has a width there is nothing to fit to, and several lines are not shrunk at
    // all.
    if (!m_adjustsFontSize || m_numberOfLines != 1 || bounds().width() <= 0)
        return size;
    double width = textWithFontSize(size).size().width;
    if (width <= bounds().width())
        return size;
    // A factor of 0 counts as 0.05, and the size does not go below 1 point: 17 points would give
    // 0.85, so 1 is used.
    double smallest = std::max(1.0, size * (m_minimumScaleFactor > 0 ? m_minimumScaleFactor : 0.05));
    // Text width grows nearly in proportion to the size; step down until it fits.
    double candidate = std::max(smallest, std::floor(size * bounds().width() / width * 2) / 2);
    // The first guess is rounded down to a half point: text 300 wide at size 20, in bounds of 200,
    // starts at 13. The loop ends at the smallest size even if the text is still too wide, leaving
    // the rest to the line break mode.
    while (candidate > smallest && textWithFontSize(candidate).size().width > bounds().width())
        candidate = std::max(smallest, candidate - 0.5);
    return candidate;
}

gfx::Size Label::sizeThatFits(gfx::Size size) const
{
    auto text = textWithFontSize(m_font.pointSize());
    if (text.isEmpty())
        return { 0, 0 };
    // One line ignores the proposed width, so the answer can be wider than what was offered.
    // Rounding up keeps a fraction of a point from being cut off.
    if (m_numberOfLines == 1)
        return { std::ceil(text.size().width), std::ceil(text.size().height) };
    double width = size.width > 0 ? size.width : 0;
    // The half point is slack, so that rounding does not cost the last line: three lines of 20
    // points allow 60.5.
    double limit = m_numberOfLines > 1 ? m_font.lineHeight() * m_numberOfLines + 0.5 : 0;
    gfx::Rect box = text.boundingRect({ width, limit });
    return { std::ceil(box.width()), std::ceil(box.height()) };
}

gfx::Size Label::intrinsicContentSize() const
{
    // With several lines the height depends on the current width, so the result changes when the
    // bounds do.
    return sizeThatFits({ m_numberOfLines == 1 ? 0 : bounds().width(), 0 });
}

void Label::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    drawText(context, bounds());
}

void Label::drawText(gfx::GraphicsContext& context, gfx::Rect rect)
{
    auto text = effectiveText();
    if (text.isEmpty())
        return;
    // Taken from the fitted size, since the full font's line height would allow too much room for
    // shrunken text.
    double lineHeight = m_font.withSize(fittedFontSize()).lineHeight();
    // Two lines of 20 points in a rectangle 100 high give a limit of 40.5; text measuring 40 then
    // starts 30 below the top. The cap at the rectangle's height keeps long text from starting
    // above it.
    double limit = m_numberOfLines > 0 ? std::min(rect.height(), lineHeight * m_numberOfLines + 0.5) : rect.height();
    double height = std::min(limit, text.boundingRect({ rect.width(), limit }).height());
    // Vertically centred: the text block sits in the middle of the rectangle.
    gfx::Rect box(rect.minX(), rect.minY() + (rect.height() - height) / 2, rect.width(), std::max(height, 1.0));
    text.draw(context, box);
}

}
