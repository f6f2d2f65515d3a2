/*
 * Builds letter tables and turns ranges of code points into scalars or UTF-8 text. Range methods
 * go through the scalar list, and text is made by one joining function, so surrogates and values
 * past 0x10FFFF are dropped throughout.
 */
#include "app/foundation/LetterTables.h"

#include "platform/core/Utf8.h"

namespace orv {

namespace {

bool isScalar(char32_t point)
{
    return point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
}

}

const std::vector<std::string>& characters()
{
    static const std::vector<std::string> letters = [] {
        std::vector<std::string> made;
        for (char letter = 'a'; letter <= 'z'; ++letter)
            made.emplace_back(1, letter);
        return made;
    }();
    return letters;
}

std::vector<char32_t> UnicodeScalarRange::scalars() const
{
    std::vector<char32_t> made;
    // Both bounds are included; a lower bound above the upper gives an empty list. The second test
    // stops at the last code point however large the upper bound is. For 0xD7FF to 0xE000 just the
    // two ends remain.
    for (uint64_t point = lowerBound; point <= upperBound && point <= 0x10FFFF; ++point) {
        if (isScalar(static_cast<char32_t>(point)))
            made.push_back(static_cast<char32_t>(point));
    }
    return made;
}

std::vector<std::string> UnicodeScalarRange::characters() const
{
    std::vector<std::string> made;
    for (auto scalar : scalars())
        made.push_back(stringFromScalars({ scalar }));
    return made;
}

std::string UnicodeScalarRange::string() const
{
    return stringFromScalars(scalars());
}

std::string stringFromScalars(const std::vector<char32_t>& scalars)
{
    std::string text;
    for (auto scalar : scalars) {
        // Checked again because callers can pass any values; invalid ones are skipped without a
        // replacement character.
        if (isScalar(scalar))
            pf::appendUtf8(text, scalar);
    }
    return text;
}

}
