/*
 * Reads and writes numbers as text, and searches, cuts and recases UTF-8 text by the characters a
 * reader sees. Floating-point reading goes through parseFinite(), whole numbers through
 * integerValue(), and the validity checks only ask whether a value came back. Character offsets
 * rest on characterBoundaries(), whose byte offsets number one more than the characters.
 * Characters adds a comparable form of each piece, so a match is reported in offsets of the
 * unfolded text. Apart from the fixed letter list, the only state kept between calls is one ICU
 * break iterator per thread.
 */
#include "app/foundation/StringHelpers.h"

#include "app/foundation/DecimalTextInternal.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <system_error>

namespace orv {

namespace {

// Parses straight into T instead of narrowing a double, so the range is that of the type asked
// for: "1e39" is a good double but too large for a float.
template <class T> std::optional<T> parseFinite(std::string_view text)
{
    // Decides whether the text counts as a number at all, before from_chars sees it. The
    // text.front() below relies on an empty text having been refused here.
    std::optional<detail::Decimal> decimal = detail::parseDecimal(text);
    if (!decimal)
        return std::nullopt;
    // from_chars takes a minus but no plus.
    std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    T value {};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars reports too large and too small with the same error and leaves the value
    // unwritten, so the decimal's leading power has to tell them apart. "1e999" gives nothing,
    // while "-1e-999" gives a zero that keeps its minus sign.
    if (error == std::errc::result_out_of_range) {
        // Out of range one way or the other: too large is refused, too small is zero.
        if (decimal->leadingPower().value_or(0) > 0)
            return std::nullopt;
        return text.front() == '-' ? -T(0) : T(0);
    }
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Malformed UTF-8 turns into replacement characters here, so a trip through unicode() and utf8()
// is lossless only for well-formed text. The size has to fit ICU's 32-bit length.
icu::UnicodeString unicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

// Byte offsets of the character boundaries of a UTF-8 text, 0 and the size included.
std::vector<std::size_t> characterBoundaries(std::string_view text)
{
    // The leading 0 is there even for an empty text, so the size minus one is a valid count in
    // every case.
    std::vector<std::size_t> boundaries { 0 };
    if (text.empty())
        return boundaries;
    // Kept because creating an iterator is costly, and held per thread because one iterator must
    // not be used by two threads at once. After a call it still refers to that call's text, so
    // setText() has to come before any next().
    thread_local std::unique_ptr<icu::BreakIterator> s_iterator;
    UErrorCode status = U_ZERO_ERROR;
    if (!s_iterator)
        s_iterator.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Opening the UTF-8 directly makes the iterator report byte offsets; through a UnicodeString
    // they would be UTF-16 offsets. An "e" with a combining acute (3 bytes) followed by "x" gives
    // 0, 3, 4.
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (s_iterator && U_SUCCESS(status))
        s_iterator->setText(utext, status);
    if (!s_iterator || U_FAILURE(status)) {
        utext_close(utext);
        // Without ICU's rules every byte counts; the texts stay intact either way.
        for (std::size_t i = 1; i <= text.size(); ++i)
            boundaries.push_back(i);
        return boundaries;
    }
    for (int32_t end = s_iterator->next(); end != icu::BreakIterator::DONE; end = s_iterator->next())
        boundaries.push_back(static_cast<std::size_t>(end));
    utext_close(utext);
    // Callers slice up to the last boundary, so it must be the text's size or the tail would be
    // lost.
    if (boundaries.back() != text.size())
        boundaries.push_back(text.size());
    return boundaries;
}

// Full case folding by language-neutral rules. It can change the length: "ß" becomes "ss".
std::string foldCase(std::string_view text)
{
    icu::UnicodeString folded = unicode(text);
    folded.foldCase(U_FOLD_CASE_DEFAULT);
    return utf8(folded);
}

// A text cut into its characters, each in the form that searches compare.
struct Characters {
    // A view only: the source must outlive this object and stay unchanged while slices are in use.
    std::string_view text;
    std::vector<std::size_t> boundaries;
    // One entry per character. Folding piece by piece keeps entry i matched to character i even
    // where folding lengthens it; folding the whole text at once would lose that link.
    std::vector<std::string> compared;

    Characters(std::string_view source, SearchOptions options)
        : text(source)
        , boundaries(characterBoundaries(source))
    {
        for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
            std::string_view piece = source.substr(boundaries[i], boundaries[i + 1] - boundaries[i]);
            compared.push_back(options == SearchOptions::ignoringCase ? foldCase(piece) : std::string(piece));
        }
    }

    std::size_t count() const { return compared.size(); }
    // Takes character offsets with from ≤ to ≤ count(); `to` may equal count() because boundaries
    // holds one entry more.
    std::string_view slice(std::size_t from, std::size_t to) const
    {
        return text.substr(boundaries[from], boundaries[to] - boundaries[from]);
    }

    // The first run of whole characters from `from` on whose compared form equals the needle.
    std::optional<CharacterRange> find(const std::string& needle, std::size_t from) const
    {
        // An empty needle counts as not found, which also ends the loops of the callers that
        // search repeatedly.
        if (needle.empty())
            return std::nullopt;
        for (std::size_t start = from; start < count(); ++start) {
            std::size_t matched = 0;
            for (std::size_t end = start; end < count(); ++end) {
                const std::string& piece = compared[end];
                // A piece must fit entirely into what is left of the needle, so a match never ends
                // inside a character. Ignoring case, "SS" finds the "ß" of "Straße" as the range 4
                // to 5, but "s" does not match that "ß".
                if (needle.compare(matched, piece.size(), piece) != 0 || matched + piece.size() > needle.size())
                    break;
                matched += piece.size();
                if (matched == needle.size())
                    return CharacterRange { start, end + 1 };
            }
        }
        return std::nullopt;
    }
};

// The needle must get the same folding as the pieces in Characters, or equal texts would compare
// unequal.
std::string needleFor(std::string_view needle, SearchOptions options)
{
    return options == SearchOptions::ignoringCase ? foldCase(needle) : std::string(needle);
}

// Finds the first case-insensitive occurrence, hands it over, removes it and looks again in what is left, so
// occurrences formed by a removal are found too.
template <class Visit> void eachOccurrenceRemoved(std::string_view text, std::string_view of, const Visit& visit)
{
    std::string needle = foldCase(of);
    std::string copy(text);
    while (true) {
        // Cut afresh in each round, since the characters on either side of a removal may join into
        // one.
        Characters characters(copy, SearchOptions::ignoringCase);
        auto found = characters.find(needle, 0);
        if (!found)
            return;
        // The visitor gets views into `copy`, valid only during the call; anything it keeps has to
        // be copied out.
        visit(characters, *found);
        // The remainder is built in a string of its own because both slices still point into
        // `copy`. Each match covers at least one character, so the text shrinks every round and
        // the loop ends.
        std::string rest(characters.slice(0, found->start));
        rest += characters.slice(found->end, characters.count());
        copy = std::move(rest);
    }
}

}

std::optional<double> doubleValue(std::string_view text)
{
    return parseFinite<double>(text);
}

std::optional<float> floatValue(std::string_view text)
{
    return parseFinite<float>(text);
}

std::optional<std::int64_t> integerValue(std::string_view text)
{
    // The plus is dropped for from_chars, but the minus stays with the digits so that the lowest
    // 64-bit value, which has no positive counterpart, can be read.
    std::string_view digits = !text.empty() && text.front() == '+' ? text.substr(1) : text;
    std::string_view unsignedDigits = !digits.empty() && digits.front() == '-' ? digits.substr(1) : digits;
    // The last condition refuses two signs: for "+-5" the plus and then the minus were removed, so
    // both sizes differ.
    if (unsignedDigits.empty() || unsignedDigits.find_first_not_of("0123456789") != std::string_view::npos
        || (digits.size() != text.size() && unsignedDigits.size() != digits.size()))
        return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

bool validDouble(std::string_view text)
{
    return doubleValue(text).has_value();
}

bool validFloat(std::string_view text)
{
    return floatValue(text).has_value();
}

bool validInt(std::string_view text)
{
    return integerValue(text).has_value();
}

std::vector<float> brokenToFloatArray(std::string_view text)
{
    std::vector<float> numbers;
    while (true) {
        auto separator = text.find(';');
        // Without a separator the count is npos and the piece is the whole rest. Dropped pieces
        // leave no gap: "1;x;2" gives two numbers, so positions in the result need not match those
        // in the text.
        if (auto number = floatValue(text.substr(0, separator)))
            numbers.push_back(*number);
        if (separator == std::string_view::npos)
            return numbers;
        text.remove_prefix(separator + 1);
    }
}

std::string stringFromFloatArray(const std::vector<float>& numbers, std::string_view separator)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            text += separator;
        // Only the default ";" gives a text that brokenToFloatArray() can split again.
        text += detail::plainNumberText(numbers[i]);
    }
    return text;
}

std::optional<std::string> combineStrings(
    const std::vector<std::optional<std::string>>& texts, std::string_view separator)
{
    std::optional<std::string> combined;
    for (const auto& text : texts) {
        // Skipping these before a separator is added avoids doubled or dangling ones: "a",
        // nothing, "" and "b" give "a, b".
        if (!text || text->empty())
            continue;
        if (!combined || combined->empty()) {
            combined = *text;
        } else {
            *combined += separator;
            *combined += *text;
        }
    }
    return combined;
}

std::string leftPadding(std::string_view text, std::size_t toLength, std::string_view pad)
{
    // Counted in characters, not bytes, so accented text lines up: "é" padded to 3 gets two pads
    // although it takes two bytes itself. A text already long enough is never cut.
    std::size_t count = characterCount(text);
    if (count >= toLength)
        return std::string(text);
    std::string padded;
    for (std::size_t i = count; i < toLength; ++i)
        padded += pad;
    padded += text;
    return padded;
}

std::string addDegreeSymbol(std::string_view text)
{
    std::string result(text);
    result += degreeSymbol;
    return result;
}

std::string capitalizingFirstLetter(std::string_view text)
{
    auto boundaries = characterBoundaries(text);
    // Fewer than two boundaries means an empty text, which has no boundaries[1] to cut at.
    if (boundaries.size() < 2)
        return std::string(text);
    // Only the first character is handed to ICU, since title casing would also lower the letters
    // after it: "abCD" becomes "AbCD", where the whole text would become "Abcd".
    icu::UnicodeString first = unicode(text.substr(0, boundaries[1]));
    first.toTitle(nullptr, icu::Locale::getRoot());
    std::string result = utf8(first);
    result += text.substr(boundaries[1]);
    return result;
}

std::string uppercased(std::string_view text)
{
    icu::UnicodeString capitals = unicode(text);
    // Naming the root locale keeps the device's language out of it; under Turkish rules "i" would
    // become a dotted capital.
    capitals.toUpper(icu::Locale::getRoot());
    return utf8(capitals);
}

void capitalizeFirstLetter(std::string& text)
{
    text = capitalizingFirstLetter(text);
}

std::string stripCharacter(std::string_view text, std::string_view character)
{
    // An empty pattern would be found at 0 for ever without shortening the text.
    if (character.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    // Works on bytes in a single pass and does not look again across a cut: removing "ab" from
    // "aabb" leaves "ab", unlike the repeated search of countInstances().
    for (std::size_t found = text.find(character); found != std::string_view::npos; found = text.find(character)) {
        result += text.substr(0, found);
        text.remove_prefix(found + character.size());
    }
    result += text;
    return result;
}

std::size_t characterCount(std::string_view text)
{
    return characterBoundaries(text).size() - 1;
}

std::string characterAt(std::string_view text, std::size_t offset)
{
    return substring(text, offset, offset + 1);
}

std::string substring(std::string_view text, std::size_t from, std::size_t to)
{
    auto boundaries = characterBoundaries(text);
    std::size_t count = boundaries.size() - 1;
    // `from` is limited first because std::clamp needs its lower bound not to exceed the upper
    // one. A `to` before `from` is raised to it and gives an empty text; "abc" from 2 to 10 gives
    // "c".
    from = std::min(from, count);
    to = std::clamp(to, from, count);
    return std::string(text.substr(boundaries[from], boundaries[to] - boundaries[from]));
}

Utf16Range nsRange(std::string_view text)
{
    // Characters outside the basic plane take two units each, so this length can differ from both
    // characterCount() and the byte size.
    return { 0, static_cast<std::size_t>(unicode(text).length()) };
}

std::size_t countInstances(std::string_view text, std::string_view of)
{
    std::size_t count = 0;
    eachOccurrenceRemoved(text, of, [&](const Characters&, CharacterRange) { ++count; });
    return count;
}

std::vector<std::string> findCharactersAround(
    std::string_view text, std::string_view string, std::size_t before, std::size_t after)
{
    std::vector<std::string> snippets;
    eachOccurrenceRemoved(text, string, [&](const Characters& characters, CharacterRange found) {
        // Taking the smaller of the two keeps the unsigned subtraction from wrapping near the
        // start. In "xxabyy", "ab" lies at 2 to 4, and one character each side gives "xaby".
        std::size_t from = found.start - std::min(found.start, before);
        std::size_t to = std::min(characters.count(), found.end + after);
        // Copied out, as the slice dies with this round. Later snippets come from the shortened
        // text, so they lack the occurrences already removed.
        snippets.emplace_back(characters.slice(from, to));
    });
    return snippets;
}

std::optional<std::size_t> indexOf(std::string_view text, std::string_view of, SearchOptions options)
{
    auto found = Characters(text, options).find(needleFor(of, options), 0);
    return found ? std::optional(found->start) : std::nullopt;
}

std::optional<std::size_t> endIndexOf(std::string_view text, std::string_view of, SearchOptions options)
{
    auto found = Characters(text, options).find(needleFor(of, options), 0);
    return found ? std::optional(found->end) : std::nullopt;
}

std::vector<std::size_t> indexesOf(std::string_view text, std::string_view of, SearchOptions options)
{
    std::vector<std::size_t> starts;
    for (auto range : rangesOf(text, of, options))
        starts.push_back(range.start);
    return starts;
}

std::vector<CharacterRange> rangesOf(std::string_view text, std::string_view of, SearchOptions options)
{
    Characters characters(text, options);
    std::string needle = needleFor(of, options);
    std::vector<CharacterRange> ranges;
    std::size_t start = 0;
    while (start < characters.count()) {
        auto found = characters.find(needle, start);
        if (!found)
            break;
        ranges.push_back(*found);
        // Going on from the end of the match keeps ranges apart and guarantees progress. The text
        // is never rejoined, so "ab" in "aabb" gives one range here while countInstances() reports
        // 2.
        start = found->end;
    }
    return ranges;
}

bool isValidEmail(std::string_view text)
{
    // A label is one character, up to 61 in the middle and one at the end, hence 63 at most. The
    // dotted part may be absent, so "a@b" passes.
    static constexpr const char* pattern
        = R"(^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?(?:\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)*$)";
    UErrorCode status = U_ZERO_ERROR;
    // Needs a name of its own: the matcher refers to this string rather than copying it, so it
    // must live as long as the matcher.
    icu::UnicodeString input = unicode(text);
    icu::RegexMatcher matcher(icu::UnicodeString::fromUTF8(pattern), input, UREGEX_CASE_INSENSITIVE, status);
    if (U_FAILURE(status))
        return false;
    // The whole text must match: "$" alone would also accept an address followed by a line break.
    bool matched = matcher.matches(status);
    // Matching itself can fail, for instance when ICU runs out of backtracking space; such a text
    // counts as not valid.
    return U_SUCCESS(status) && matched;
}

const std::vector<std::string>& alphabeta()
{
    // Built on the first call, which the language makes safe across threads, and kept until the
    // program ends, so callers may hold on to the reference.
    static const std::vector<std::string> letters = [] {
        std::vector<std::string> made;
        for (char letter : std::string_view("#ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
            made.emplace_back(1, letter);
        return made;
    }();
    return letters;
}

}
