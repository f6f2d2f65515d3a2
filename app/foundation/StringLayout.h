#pragma once
// Text measures that need a layout: heights and widths in a font, shrinking a font to fit a box, highlighted words.

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace orv {

/// The height of the text laid out in the font at `width` on unlimited lines, rounded up to a whole point.
double height(const std::string& text, double withConstrainedWidth, const gfx::Font&);
/// The width of the text on one line per paragraph in the font, rounded up to a whole point.
double width(const std::string& text, double withConstraintedHeight, const gfx::Font&);

/// The largest size, in whole-point steps down from the font's own, at which the text fits the box: first as a
/// whole at the box width, then each word on one line. Never below the font's size × `minimumScaleFactor`.
double fontSizeWithFont(const std::string& text, const gfx::Font&, gfx::Size constrainedTo, double minimumScaleFactor);

/// A size for the text in the rectangle, from its measures at 32 points; none for a font name we do not have.
std::optional<double> bestFitFontSize(const std::string& text, const gfx::Rect& in, const std::string& fontName);

/// The text in `font` (and `color`), with the first occurrence of each word in `hilightFont` and `hilightColor`
/// (each falling back to the plain one).
gfx::AttributedString hilightWords(const std::string& text, const std::vector<std::string>& words,
    const gfx::Font& font, const std::optional<gfx::Font>& hilightFont, const std::optional<gfx::Color>& hilightColor,
    const std::optional<gfx::Color>& color);

}
