#pragma once
// Text styling of labels and text views: highlighted words, letter and line spacing kept in the attributed text,
// and fitting a label's font to its bounds.

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {
class Label;
class TextView;
}

namespace orv {

/// Gives the first occurrence of each word (a literal, case-sensitive match) the colour or font, keeping the
/// text's other attributes; the text becomes attributed even when no word is found.
void hilightWords(ui::Label&, const std::vector<std::string>& words, const gfx::Color&);
void hilightWords(ui::Label&, const std::vector<std::string>& words, const gfx::Font&);
void hilightWords(ui::TextView&, const std::vector<std::string>& words, const gfx::Color&);
void hilightWords(ui::TextView&, const std::vector<std::string>& words, const gfx::Font&);

/// The kern at the first character of the attributed text; 0 without one.
float kerning(const ui::Label&);
/// Sets the kern over the whole text, made attributed, replacing any kern there.
void setKerning(ui::Label&, float);
/// Always 0: the spacing lives only in the attributed text.
double lineHeight(const ui::Label&);
/// A default paragraph style with this extra space between lines, over the whole text, made attributed.
void setLineHeight(ui::Label&, double);
/// The largest font that fits the text in the bounds, with the label's alignment and line breaking.
void fitTextToBounds(ui::Label&);

/// The string with `change` applied to the attributes of the bytes from `start` for `length`.
gfx::AttributedString withAttributes(
    const gfx::AttributedString&, size_t start, size_t length, const std::function<void(gfx::TextAttributes&)>& change);

}
