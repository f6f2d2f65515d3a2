#pragma once
// Text helpers: numbers read from typed text, joining and padding, searching, capitalising and e-mail checks.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// Texts are UTF-8. Counts and offsets are in user-perceived characters (grapheme clusters) unless a name says UTF-16.
// Pure functions: any thread.

/// A finite decimal number making up the whole text: an optional "+" or "-", digits with an optional point and an
/// optional exponent. "nan", "inf", hexadecimal forms, spaces and values beyond the type's range give nothing; values
/// too small for the type read as zero.
std::optional<double> doubleValue(std::string_view text);
std::optional<float> floatValue(std::string_view text);
/// An optional "+" or "-" and decimal digits only; values outside the 64-bit range give nothing.
std::optional<std::int64_t> integerValue(std::string_view text);
bool validDouble(std::string_view text);
bool validFloat(std::string_view text);
bool validInt(std::string_view text);

/// The text split at every ";", each piece read by floatValue(); pieces that do not read are dropped.
std::vector<float> brokenToFloatArray(std::string_view text);
/// Each number in its shortest form that reads back the same, whole numbers as "35.0", joined by the separator.
std::string stringFromFloatArray(const std::vector<float>& numbers, std::string_view separator = ";");

/// The present, non-empty texts joined by the separator; nothing when there are none.
std::optional<std::string> combineStrings(
    const std::vector<std::optional<std::string>>& texts, std::string_view separator = ", ");
/// The pad repeated (toLength - count) times in front of a shorter text; a longer pad makes the result longer.
std::string leftPadding(std::string_view text, std::size_t toLength, std::string_view pad = " ");

/// The masculine ordinal indicator "º" (U+00BA), which some screens use as their degree mark.
inline constexpr std::string_view degreeSymbol = "\u00BA";
std::string addDegreeSymbol(std::string_view text);

/// The text in capitals by the root locale's rules ("straße" becomes "STRASSE", "é" "É").
std::string uppercased(std::string_view text);
/// The first character in title case ("ß" becomes "Ss") and the rest unchanged.
std::string capitalizingFirstLetter(std::string_view text);
void capitalizeFirstLetter(std::string& text);
/// The text with every occurrence of `character` (any text, compared literally) removed.
std::string stripCharacter(std::string_view text, std::string_view character);

std::size_t characterCount(std::string_view text);
/// The character at an offset; empty past the end.
std::string characterAt(std::string_view text, std::size_t offset);
/// The characters from `from` up to, not including, `to`; offsets past the end are taken as the end.
std::string substring(std::string_view text, std::size_t from, std::size_t to);

/// A range in UTF-16 code units, as text layout and pattern matching count.
struct Utf16Range {
    std::size_t location { 0 };
    std::size_t length { 0 };

    bool operator==(const Utf16Range&) const = default;
};

/// The whole text in UTF-16 code units.
Utf16Range nsRange(std::string_view text);

/// Case-insensitive occurrences, each removed before looking for the next, so "aabb" holds "ab" twice. An empty
/// `of` gives 0.
std::size_t countInstances(std::string_view text, std::string_view of);
/// For each case-insensitive occurrence of `string`, the snippet from `before` characters ahead of it to `after`
/// characters past it; each occurrence is removed before the next search.
std::vector<std::string> findCharactersAround(
    std::string_view text, std::string_view string, std::size_t before, std::size_t after);

enum class SearchOptions {
    exact,
    ignoringCase,
};

/// A range of character offsets, end excluded.
struct CharacterRange {
    std::size_t start { 0 };
    std::size_t end { 0 };

    bool operator==(const CharacterRange&) const = default;
};

/// The start and the end of the first occurrence, nothing when there is none or `of` is empty.
std::optional<std::size_t> indexOf(std::string_view text, std::string_view of, SearchOptions = SearchOptions::exact);
std::optional<std::size_t> endIndexOf(std::string_view text, std::string_view of, SearchOptions = SearchOptions::exact);
/// All occurrences in order; they do not overlap ("aa" in "aaaa" is found at 0 and 2).
std::vector<std::size_t> indexesOf(std::string_view text, std::string_view of, SearchOptions = SearchOptions::exact);
std::vector<CharacterRange> rangesOf(std::string_view text, std::string_view of, SearchOptions = SearchOptions::exact);

/// True when the whole text is one address: a local part, one "@", and dot-separated domain labels of 1 to 63
/// letters, digits or hyphens that neither start nor end with a hyphen.
bool isValidEmail(std::string_view text);

/// The section letters of an alphabetical list, in order: "#" and then "A" to "Z".
const std::vector<std::string>& alphabeta();

}
