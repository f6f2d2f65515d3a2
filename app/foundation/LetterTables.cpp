#include "app/foundation/LetterTables.h"

namespace orv {

namespace {

bool isScalar(char32_t point)
{
    return point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
}

void appendUtf8(std::string& text, char32_t point)
{
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xC0 | (point >> 6));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        text += static_cast<char>(0xE0 | (point >> 12));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (point >> 18));
        text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    }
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
        if (isScalar(scalar))
            appendUtf8(text, scalar);
    }
    return text;
}

}
