#pragma once
// The largest whole-point font size at which a text fits a rectangle on unlimited lines.

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Rect.h"

#include <optional>
#include <string>

namespace orv {

/// Tries sizes from min(width, height) down in steps of one point while they are 0 or more; the first whose
/// measured text fits the rectangle's size wins, else the starting size. The font attribute of
/// `additionalAttributes` is replaced by each candidate.
double bestFittingFontSize(const std::string& text, const gfx::Rect& in, const gfx::Font& fontDescriptor,
    const std::optional<gfx::TextAttributes>& additionalAttributes = std::nullopt);
gfx::Font bestFittingFont(const std::string& text, const gfx::Rect& in, const gfx::Font& fontDescriptor,
    const std::optional<gfx::TextAttributes>& additionalAttributes = std::nullopt);

}
