#pragma once
// Label: a view that draws one or more lines of plain or attributed text.

#include "platform/ui/View.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"

#include <optional>
#include <string>

namespace ui {

/// Text drawn vertically centred in the bounds, in the label's font, colour and alignment, broken into at most
/// `numberOfLines` lines (0: unlimited) and truncated at the tail by default. Letter spacing (`kerning`) applies to
/// the current text, and is kept until the text is set again. With `adjustsFontSizeToFitWidth` a single line
/// shrinks down to `minimumScaleFactor` of the font size to fit the width. Labels take no touches by default.
/// Main thread only.
class Label : public View {
public:
    static std::shared_ptr<Label> create(gfx::Rect frame = {});

    const std::string& text() const { return m_text; }
    /// Setting the text drops attributed text and letter spacing.
    void setText(std::string);
    const std::optional<gfx::AttributedString>& attributedText() const { return m_attributedText; }
    void setAttributedText(std::optional<gfx::AttributedString>);
    const gfx::Font& font() const { return m_font; }
    void setFont(gfx::Font);
    gfx::Color textColor() const { return m_textColor; }
    void setTextColor(gfx::Color);
    gfx::TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(gfx::TextAlignment);
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int);
    gfx::LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(gfx::LineBreakMode);
    /// Letter spacing in points over the whole current text (plain or attributed).
    double kerning() const { return m_kerning.value_or(0); }
    void setKerning(double);
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool);
    double minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(double);

    /// The text with the label's font, colour, alignment and spacing applied where runs don't say otherwise.
    gfx::AttributedString effectiveText() const;
    /// The font size a shrinking label draws at for its current width.
    double fittedFontSize() const;

    /// One line: the text's width; several lines: wrapped within the given width.
    gfx::Size sizeThatFits(gfx::Size) const override;
    gfx::Size intrinsicContentSize() const override;

protected:
    explicit Label(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
    /// Draws the text in a rectangle; override to inset or move it.
    virtual void drawText(gfx::GraphicsContext&, gfx::Rect);

private:
    gfx::AttributedString textWithFontSize(double pointSize) const;
    void textDidChange();

    std::string m_text;
    std::optional<gfx::AttributedString> m_attributedText;
    gfx::Font m_font { gfx::Font::systemFont(17) };
    gfx::Color m_textColor { gfx::Color::black() };
    gfx::TextAlignment m_alignment { gfx::TextAlignment::natural };
    int m_numberOfLines { 1 };
    gfx::LineBreakMode m_lineBreakMode { gfx::LineBreakMode::byTruncatingTail };
    std::optional<double> m_kerning;
    bool m_adjustsFontSize { false };
    double m_minimumScaleFactor { 0 };
};

}
