/*
 * Covers the text helpers: strict number parsing, float lists, joining and padding, case changes,
 * searching and email checks. Most tests run a table through one function, with a trace naming the
 * failing row. Two themes run through them: parsers answer with an empty optional instead of a
 * default value, and positions and lengths count characters as a reader sees them, unless a check
 * says UTF-16. Non-ASCII text is written with escapes so the exact code points are visible.
 */
#include "app/foundation/StringHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(StringHelpersTest, TypedNumbersAreFiniteDecimalsOnly)
{
    // The optional keeps a rejected text apart from a real zero: "0.000" gives 0, while "." gives
    // nothing.
    struct Case {
        const char* text;
        std::optional<double> expected;
        const char* why;
    };
    // The two ends of the range are treated differently: a value too small becomes zero and is
    // accepted, a value too large is refused.
    const Case cases[] = {
        { "35", 35, "a whole number" },
        { "-2.5", -2.5, "a negative decimal" },
        { "+2.5", 2.5, "a leading plus" },
        { ".5", 0.5, "no whole part" },
        { "5.", 5, "no fraction" },
        { "1e3", 1000, "an exponent" },
        { "2.5E-2", 0.025, "a negative exponent, capital E" },
        { "1e-400", 0, "too small for the type reads as zero" },
        { "1e-310", 1e-310, "a subnormal value keeps its value" },
        { "0.000", 0, "zero with decimals" },
        { "", std::nullopt, "empty" },
        { "+", std::nullopt, "a sign alone" },
        { "-", std::nullopt, "a minus alone" },
        { ".", std::nullopt, "a point alone" },
        { "1e", std::nullopt, "an exponent without digits" },
        { "nan", std::nullopt, "not a number is not accepted" },
        { "NaN", std::nullopt, "in any case" },
        { "inf", std::nullopt, "infinity is not accepted" },
        { "-infinity", std::nullopt, "nor minus infinity" },
        { "1e400", std::nullopt, "overflow is rejected, not turned into infinity" },
        { "0x10", std::nullopt, "hexadecimal" },
        { " 5", std::nullopt, "a leading space" },
        { "5 ", std::nullopt, "a trailing space" },
        { "5,5", std::nullopt, "a comma" },
        { "+-5", std::nullopt, "two signs" },
        { "1.2.3", std::nullopt, "two points" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::doubleValue(c.text), c.expected);
        // The validity check must agree with the parser on every row, otherwise a text could be
        // accepted and then give no value.
        EXPECT_EQ(orv::validDouble(c.text), c.expected.has_value());
    }
    EXPECT_EQ(orv::floatValue("0.1"), 0.1f) << "read directly as a float, not through a double";
    // The largest float is about 3.4028e38, so 1e39 is refused although it would fit a double, and
    // 3.4e38 below is just inside.
    EXPECT_FALSE(orv::floatValue("1e39")) << "beyond the float range";
    EXPECT_FALSE(orv::floatValue("nan"));
    EXPECT_EQ(orv::floatValue("+35"), 35.0f);
    EXPECT_TRUE(orv::validFloat("3.4e38"));
    // Underflow keeps the sign. Negative zero compares equal to zero, so only the sign bit can
    // show it.
    EXPECT_TRUE(std::signbit(*orv::doubleValue("-1e-400")));
}

TEST(StringHelpersTest, IntegerValues)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> expected;
    };
    // The negative range reaches one further than the positive one: 9223372036854775808 is valid
    // with a minus and overflows without it. Parsing the digits first and negating afterwards
    // would lose the smallest value. The exponent and decimal forms accepted for doubles are
    // refused here.
    for (auto c : { Case { "42", 42 }, Case { "+42", 42 }, Case { "-42", -42 }, Case { "007", 7 },
             Case { "9223372036854775807", std::numeric_limits<std::int64_t>::max() },
             Case { "-9223372036854775808", std::numeric_limits<std::int64_t>::min() },
             Case { "9223372036854775808", std::nullopt }, Case { "", std::nullopt }, Case { "+", std::nullopt },
             Case { "+-1", std::nullopt }, Case { "-+1", std::nullopt }, Case { "1.0", std::nullopt },
             Case { " 1", std::nullopt }, Case { "1e3", std::nullopt } }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(orv::integerValue(c.text), c.expected);
        EXPECT_EQ(orv::validInt(c.text), c.expected.has_value());
    }
}

TEST(StringHelpersTest, FloatListsRoundTrip)
{
    EXPECT_EQ(orv::brokenToFloatArray("35;50;85"), (std::vector<float> { 35, 50, 85 }));
    // Parts that do not read as a finite float are skipped without a placeholder, so four parts
    // give two values here. Positions in the result need not match positions in the text.
    EXPECT_EQ(orv::brokenToFloatArray("35;;x;50"), (std::vector<float> { 35, 50 }));
    EXPECT_EQ(orv::brokenToFloatArray("35;nan;inf;50"), (std::vector<float> { 35, 50 }));
    EXPECT_TRUE(orv::brokenToFloatArray("").empty());

    std::vector<float> lenses { 35, 50, 85 };
    EXPECT_EQ(orv::stringFromFloatArray(lenses), "35.0;50.0;85.0");
    EXPECT_EQ(orv::brokenToFloatArray(orv::stringFromFloatArray(lenses)), lenses);
    // Each value is written with just enough digits to read back as the same float, and ".0" is
    // added only where the text would otherwise look like an integer: -2 becomes "-2.0", but 3e+20
    // stays as it is.
    std::vector<float> awkward { 0.1f, 24.5f, 1e-5f, 3e20f, -2 };
    EXPECT_EQ(orv::stringFromFloatArray(awkward, ", "), "0.1, 24.5, 1e-05, 3e+20, -2.0");
    // The round trip uses the default separator, the semicolon that the reader splits on.
    EXPECT_EQ(orv::brokenToFloatArray(orv::stringFromFloatArray(awkward)), awkward);
    EXPECT_EQ(orv::stringFromFloatArray({}), "");
}

TEST(StringHelpersTest, JoiningAndPadding)
{
    using Texts = std::vector<std::optional<std::string>>;
    // Missing and empty texts are left out before joining, so no separator is doubled and none
    // leads or trails.
    EXPECT_EQ(orv::combineStrings(Texts { "Beach", std::nullopt, "", "Dawn" }), "Beach, Dawn");
    // With nothing left to join the result is absent, not an empty string.
    EXPECT_EQ(orv::combineStrings(Texts { std::nullopt, "" }), std::nullopt);
    EXPECT_EQ(orv::combineStrings(Texts { "A" }, " / "), "A");
    EXPECT_EQ(orv::combineStrings(Texts { "", "Int", "Day" }, " - "), "Int - Day");

    EXPECT_EQ(orv::leftPadding("7", 2, "0"), "07");
    EXPECT_EQ(orv::leftPadding("123", 2, "0"), "123");
    EXPECT_EQ(orv::leftPadding("7", 3), "  7");
    // The pad is repeated once for each missing character, whatever its own length: "7" lacks two
    // of three, so "ab" is added twice and the text ends up five long.
    EXPECT_EQ(orv::leftPadding("7", 3, "ab"), "abab7") << "a longer pad makes the text longer";
    // The letter and its accent are two code points but one character, so exactly one zero is
    // missing. Counting code points would add none.
    EXPECT_EQ(orv::leftPadding("e\u0301", 2, "0"), "0e\u0301") << "a letter with a combining accent is one character";
}

TEST(StringHelpersTest, ShapingTexts)
{
    EXPECT_EQ(orv::addDegreeSymbol("45"), "45\u00BA");
    struct Case {
        const char* text;
        const char* expected;
    };
    // The first character takes its title case, which may differ from upper case or grow: U+00DF
    // becomes "Ss", and U+01C6 becomes U+01C5, not the full capital U+01C4. The rest is left as
    // typed, so capitals further on survive.
    for (auto c : { Case { "lens", "Lens" }, Case { "", "" }, Case { "\u00DFe", "Sse" }, Case { "\u01C6x", "\u01C5x" },
             Case { "\u00E9T\u00C9", "\u00C9T\u00C9" }, Case { "1st", "1st" }, Case { "iPhone", "IPhone" } }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(orv::capitalizingFirstLetter(c.text), c.expected);
    }
    std::string title = "scene";
    orv::capitalizeFirstLetter(title);
    EXPECT_EQ(title, "Scene");

    EXPECT_EQ(orv::stripCharacter("a-b-c", "-"), "abc");
    // The argument is removed as a whole, not as a set of characters, and an empty one removes
    // nothing.
    EXPECT_EQ(orv::stripCharacter("a--b", "--"), "ab");
    EXPECT_EQ(orv::stripCharacter("abc", ""), "abc");

    EXPECT_EQ(orv::characterCount("A\U0001F44D\U0001F3FDb"), 3u) << "an emoji with a skin tone is one character";
    EXPECT_EQ(orv::characterAt("A\U0001F44D\U0001F3FDb", 1), "\U0001F44D\U0001F3FD");
    EXPECT_EQ(orv::characterAt("ab", 5), "") << "past the end";
    // The last argument is an end position, not a length. An end past the text is cut back to it,
    // and an end before the start gives an empty text: two characters from 5 would have been "se".
    EXPECT_EQ(orv::substring("Sunrise", 3, 7), "rise");
    EXPECT_EQ(orv::substring("Sunrise", 3, 99), "rise");
    EXPECT_EQ(orv::substring("Sunrise", 5, 2), "");
    // The emoji takes a surrogate pair, so the length is 1 + 2 = 3, although the text has only two
    // characters.
    EXPECT_EQ(orv::nsRange("a\U0001F44D"), (orv::Utf16Range { 0, 3 })) << "UTF-16 code units";
}

TEST(StringHelpersTest, CaseInsensitiveCountsAndSnippets)
{
    struct Case {
        const char* text;
        const char* of;
        std::size_t expected;
        const char* why;
    };
    // Each occurrence is removed before the search goes on. In "aabb" the middle "ab" goes first
    // and leaves another "ab", which makes 2; a plain scan would find 1. Folding turns U+00DF into
    // "ss", so that search matches both spellings.
    const Case cases[] = {
        { "abAB", "AB", 2, "ignoring case" },
        { "aabb", "ab", 2, "an occurrence formed by removing another counts too" },
        { "", "ab", 0, "an empty text" },
        { "abc", "", 0, "an empty search" },
        { "STRASSE strasse", "stra\u00DFe", 2, "full case folding" },
        { "caf\u00C9 CAF\u00E9", "caf\u00E9", 2, "accented letters in both cases" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::countInstances(c.text, c.of), c.expected);
    }
    // Up to two characters before and three after each match are kept, in the text's own case: "e
    // " + "Lens" + " an".
    EXPECT_EQ(orv::findCharactersAround("The Lens and the lens cap", "lens", 2, 3),
        (std::vector<std::string> { "e Lens an", "e lens ca" }));
    // The surroundings stop at the ends of the text, so asking for five on each side is harmless.
    EXPECT_EQ(orv::findCharactersAround("xab", "ab", 5, 5), (std::vector<std::string> { "xab" }));
    EXPECT_EQ(orv::findCharactersAround("aXbX", "x", 1, 0), (std::vector<std::string> { "aX", "bX" }))
        << "later snippets come from the text without the earlier occurrences";
    EXPECT_TRUE(orv::findCharactersAround("abc", "", 1, 1).empty());
}

TEST(StringHelpersTest, FindingOccurrences)
{
    // The search goes on after the end of a match, so matches never overlap: position 1 also
    // starts an "aa" but is skipped.
    EXPECT_EQ(orv::indexesOf("aaaa", "aa"), (std::vector<std::size_t> { 0, 2 }));
    // Ranges are half-open: the hyphen at position 1 is { 1, 2 }.
    EXPECT_EQ(orv::rangesOf("a-b-c", "-"), (std::vector<orv::CharacterRange> { { 1, 2 }, { 3, 4 } }));
    EXPECT_EQ(orv::indexOf("Wide Lens", "Lens"), 5u);
    // The end is one past the last matched character: 5 + 4 = 9.
    EXPECT_EQ(orv::endIndexOf("Wide Lens", "Lens"), 9u);
    EXPECT_EQ(orv::indexOf("Wide Lens", "lens"), std::nullopt) << "exact by default";
    EXPECT_EQ(orv::indexOf("Wide Lens", "lens", orv::SearchOptions::ignoringCase), 5u);
    EXPECT_EQ(orv::indexOf("\U0001F3AC take", "take"), 2u) << "offsets count characters, not bytes";
    // Both accented letters, one composed from two code points and one a single code point, count
    // as whole characters, so a bare "e" matches neither, even though the first one begins with
    // that code point.
    EXPECT_EQ(orv::indexOf("e\u0301t\u00E9", "e"), std::nullopt) << "no match inside a character";
    EXPECT_TRUE(orv::indexesOf("abc", "").empty());
    EXPECT_TRUE(orv::rangesOf("", "a").empty());
}

TEST(StringHelpersTest, EmailAddresses)
{
    struct Case {
        const char* text;
        bool valid;
        const char* why;
    };
    // The whole text has to match. The rows with a line break guard against a pattern that accepts
    // a newline before its end or looks at the first line only, which would let an extra mail
    // header through.
    const Case cases[] = {
        { "director@example.com", true, "an ordinary address" },
        { "First.Last+film@Mail.Example.CO.UK", true, "mixed case, several labels" },
        { "dop@localhost", true, "a single-label domain" },
        { "a!#$%&'*+/=?^_`{|}~-@x-y.z", true, "the listed punctuation in the local part" },
        { "a@-example.com", false, "a label starting with a hyphen" },
        { "a@example-.com", false, "a label ending with a hyphen" },
        { "a@example..com", false, "two dots in a row" },
        { "a@example.com.", false, "a trailing dot" },
        { "a@b@example.com", false, "a second @" },
        { "a b@example.com", false, "a space" },
        { "a@example.com ", false, "a trailing space" },
        { "a@example.com\n", false, "a trailing line break" },
        { "a@example.com\nBcc: x@y.z", false, "a second line" },
        { "@example.com", false, "no local part" },
        { "a@", false, "no domain" },
        { "", false, "empty" },
        { "caf\u00E9@example.com", false, "letters outside ASCII" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::isValidEmail(c.text), c.valid);
    }
    // A domain label may have at most 63 characters. Dropping one of the 64 gives the longest that
    // is accepted.
    std::string longLabel(64, 'a');
    EXPECT_FALSE(orv::isValidEmail("a@" + longLabel + ".com")) << "a label of 64 characters";
    EXPECT_TRUE(orv::isValidEmail("a@" + longLabel.substr(1) + ".com"));
}

}
