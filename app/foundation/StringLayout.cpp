/*
 * Lays text out in a font to get its size, and builds on that to round measures up, to shrink a
 * font until a text fits a box and to derive a size for a rectangle. The measures go through
 * `measure`, where a constraint of 0 leaves that dimension unlimited. `hilightWords` measures
 * nothing: it marks bytes of the text and turns each run of equal marks into one attributed piece.
 */
#include "app/foundation/StringLayout.h"

#include <cmath>
#include <limits>

namespace orv {

namespace {

gfx::Size measure(const std::string& text, const gfx::Font& font, gfx::Size constraint)
{
    gfx::TextAttributes attributes;
    attributes.font = font;
    return gfx::AttributedString(text, attributes).boundingRect(constraint).size;
}

// Runs of white space give no empty words: "a  b\n" becomes "a" and "b".
std::vector<std::string> splitAtWhiteSpace(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            if (!word.empty())
                words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is emptied before the next word
            // starts.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

}

double height(const std::string& text, double withConstrainedWidth, const gfx::Font& font)
{
    return std::ceil(measure(text, font, { withConstrainedWidth, 0 }).height);
}

double width(const std::string& text, double, const gfx::Font& font)
{
    // A box of unlimited width never breaks a line, so its height plays no part.
    return std::ceil(measure(text, font, { 0, 0 }).width);
}

double fontSizeWithFont(
    const std::string& text, const gfx::Font& font, gfx::Size constrainedTo, double minimumScaleFactor)
{
    double size = font.pointSize();
    double minimum = size * minimumScaleFactor;
    gfx::Font current = font;
    // Looks the smaller font up before changing anything, so `size` and `current` still agree when
    // there is no such font or the size would reach 0.
    auto shrink = [&]() {
        auto smaller = gfx::Font::named(font.name(), size - 1);
        if (!smaller || size - 1 <= 0)
            return false;
        size -= 1;
        current = *smaller;
        return true;
    };

    double textHeight = measure(text, current, { constrainedTo.width, 0 }).height;
    while (textHeight > constrainedTo.height && textHeight != 0 && size > minimum) {
        if (!shrink())
            return size;
        textHeight = measure(text, current, { constrainedTo.width, 0 }).height;
    }
    // Height alone doesn't show a word broken in the middle, hence this second pass. It goes on
    // from the size the first one reached and never grows back.
    for (const auto& word : splitAtWhiteSpace(text)) {
        double wordWidth = measure(word, current, { 0, 0 }).width;
        while (wordWidth > constrainedTo.width && wordWidth != 0 && size > minimum) {
            if (!shrink())
                return size;
            wordWidth = measure(word, current, { 0, 0 }).width;
        }
    }
    return size;
}

std::optional<double> bestFitFontSize(const std::string& text, const gfx::Rect& in, const std::string& fontName)
{
    auto font = gfx::Font::named(fontName, 32);
    if (!font)
        return std::nullopt;
    double w = width(text, in.height(), *font);
    double h = height(text, in.width(), *font);
    // A text without extent would mean a division by zero below, so it gets the reference size.
    if (w <= 0 || h <= 0)
        return 32.0;
    // The tighter side decides: measures of 100 by 80 in a rectangle of 50 by 30 give ratios 0.5
    // and 0.375, so the size is 12.
    return std::floor(32 * std::min(in.width() / w, in.height() / h));
}

gfx::AttributedString hilightWords(const std::string& text, const std::vector<std::string>& words,
    const gfx::Font& font, const std::optional<gfx::Font>& hilightFont, const std::optional<gfx::Color>& hilightColor,
    const std::optional<gfx::Color>& color)
{
    gfx::TextAttributes plain;
    plain.font = font;
    plain.foregroundColor = color;
    gfx::TextAttributes highlighted;
    highlighted.font = hilightFont.value_or(font);
    highlighted.foregroundColor = hilightColor ? hilightColor : color;

    // One flag a byte; later words simply mark their bytes again, as a later attribute replaces an earlier one.
    std::vector<bool> marked(text.size(), false);
    for (const auto& word : words) {
        if (word.empty())
            continue;
        auto at = text.find(word);
        if (at == std::string::npos)
            continue;
        for (size_t i = at; i < at + word.size(); ++i)
            marked[i] = true;
    }

    gfx::AttributedString result;
    size_t start = 0;
    // Each round takes at least one byte, as a mark equals itself. "red car" with the word "car"
    // gives "red " plain, then "car" highlighted; words that touch or overlap merge into one run.
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && marked[end] == marked[start])
            ++end;
        result.append(text.substr(start, end - start), marked[start] ? highlighted : plain);
        start = end;
    }
    return result;
}

}
