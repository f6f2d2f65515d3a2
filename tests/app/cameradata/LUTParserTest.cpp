/*
 * Checks the reading of colour tables in the cube text format, from single lines up to whole
 * files, and the colours looked up in them. Most cases build a small table whose entries count up,
 * parse it, and then ask for the colour at a corner, which reveals the entry that was put there.
 * parse takes text directly, while read takes a file and also refuses bytes that are not UTF-8.
 * Refusals are checked through the error result and, for text, through the exact console lines.
 */
#include "app/cameradata/LUTParser.h"

#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

/// A size-2 table whose entries count up: entry k is (k, k + 0.5, -k), so every entry tells where it landed.
std::string countingTable(const std::string& header = "LUT_3D_SIZE 2\n", int entries = 8)
{
    // The header is free text placed before the entries. With an empty header the function gives
    // bare entries, which tests append to lines of their own, and a count other than 8 makes a
    // table too short or too long.
    std::string text = header;
    for (int k = 0; k < entries; ++k)
        text += std::to_string(k) + " " + std::to_string(k) + ".5 -" + std::to_string(k) + "\n";
    return text;
}

/// The output for the input at table corner (r, g, b) of a size-2 table.
std::array<double, 3> corner(const orv::LUTParser& lookup, int r, int g, int b)
{
    // The lookup works in place on the three values. Over the default domain the inputs 0 and 1
    // fall exactly on table points, so the result is one entry and no mixture.
    double red = r, green = g, blue = b;
    lookup.apply(red, green, blue);
    return { red, green, blue };
}

}

TEST(LUTParserTest, EntriesFillTheTableRedFastest)
{
    auto lookup = orv::LUTParser::parse(countingTable("TITLE \"count\"\n# a comment\n\nLUT_3D_SIZE 2\n"));
    ASSERT_FALSE(lookup.isError()) << lookup.error().message;
    // Entry k lies at k = r + 2g + 4b. Red 1 alone gives entry 1, green 1 alone entry 2 and blue 1
    // alone entry 4.
    EXPECT_EQ(lookup.value().size(), 2);
    // The fifth entry (k = 4) lies at red 0, green 0, blue 1.
    auto fifth = corner(lookup.value(), 0, 0, 1);
    EXPECT_DOUBLE_EQ(fifth[0], 4);
    EXPECT_DOUBLE_EQ(fifth[1], 4.5);
    EXPECT_DOUBLE_EQ(fifth[2], -4) << "values outside 0…1 are kept as read";
    EXPECT_DOUBLE_EQ(corner(lookup.value(), 1, 0, 0)[0], 1);
    EXPECT_DOUBLE_EQ(corner(lookup.value(), 0, 1, 0)[0], 2);
}

TEST(LUTParserTest, ReadsThatStopSayWhyOnTheConsole)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
        const char* what;
    };
    // Input that ends without an accepted size gives "Did not parse". Once a size is accepted, a
    // short table is reported by its count instead, out of the size cubed: 2 gives 8 and 512 gives
    // 134217728.
    const Case cases[] = {
        { "", { "Did not parse LUT successfully" }, "an empty file" },
        { "TITLE \"x\"\n", { "Did not parse LUT successfully" }, "neither size nor data" },
        { "0 0 0\nLUT_3D_SIZE 2\n", { "Error: Got data before size in LUT", "Did not parse LUT successfully" },
            "an entry before the size" },
        { "lut_3d_size 2\n0 0 0\n", { "Error: Got data before size in LUT", "Did not parse LUT successfully" },
            "the keyword is case-sensitive" },
        { "LUT_3D_SIZE 513\n", { "Error: insane LUT size: 513", "Did not parse LUT successfully" }, "too large" },
        { "LUT_3D_SIZE 1\n", { "Error: insane LUT size: 1", "Did not parse LUT successfully" }, "too small" },
        { "LUT_3D_SIZE 0\n", { "Error: insane LUT size: 0", "Did not parse LUT successfully" }, "nothing" },
        { "LUT_3D_SIZE\n", { "Error: insane LUT size: 0", "Did not parse LUT successfully" }, "no number" },
        { "LUT_3D_SIZE 2\n", { "The table holds 0 of the 8 colours its size of 2 calls for." }, "no entries" },
        { "LUT_3D_SIZE\t2\n" + countingTable("", 7), { "The table holds 7 of the 8 colours its size of 2 calls for." },
            "one entry short" },
        { "LUT_3D_SIZE 2\n0.5 0.5 0.5\nLUT_1D_SIZE 4\n" + countingTable("", 7),
            { "Error: 1D LUTs not supported", "The table holds 1 of the 8 colours its size of 2 calls for." },
            "a 1D line after the size ends the table short" },
        { "LUT_3D_SIZE 512\n0.5 0.5 0.5\n", { "The table holds 1 of the 134217728 colours its size of 512 calls for." },
            "512 is a size, though this table is short" },
        { "LUT_1D_SIZE 16\nLUT_3D_SIZE 2\n", { "Error: 1D LUTs not supported", "Did not parse LUT successfully" },
            "a 1D table" },
    };
    // The complete list of lines is compared, so an extra message fails a case just as a missing
    // one does. The capture is made anew for each case to keep the lists apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ConsoleCapture console;
        auto lookup = orv::LUTParser::parse(c.text);
        EXPECT_TRUE(lookup.isError());
        EXPECT_EQ(console.lines(), c.lines);
    }
}

TEST(LUTParserTest, AnyWhiteSpaceSeparatesTheFields)
{
    // The same table written as other programs write it: each must read as the single-spaced one.
    auto respaced
        = [](std::string text, const std::string& separator, const std::string& lineStart, const std::string& lineEnd) {
              // The text must end with a line feed. Without one, find gives npos, npos + 1 wraps
              // to 0 and the loop would start over for ever.
              std::string out;
              std::size_t pos = 0;
              while (pos < text.size()) {
                  auto end = text.find('\n', pos);
                  auto line = text.substr(pos, end - pos);
                  pos = end + 1;
                  std::string fields;
                  // Every single space is replaced, also those in the comment and size lines, so
                  // the whole file takes on the other spacing and not just its entries.
                  for (char c : line)
                      fields += c == ' ' ? separator : std::string(1, c);
                  out += lineStart + fields + lineEnd + "\n";
              }
              return out;
          };
    struct Case {
        const char* separator;
        const char* lineStart;
        const char* lineEnd;
    };
    // Covers tabs, runs of mixed white space, indented lines, and carriage returns with and
    // without a space before them.
    const Case cases[] = { { " ", "", "" }, { "\t", "", "" }, { "  ", "", "" }, { " \t ", "", "" }, { " ", "   ", "" },
        { " ", "", "\r" }, { "\t", "\t", " \r" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "separator [" << c.separator << "] start [" << c.lineStart << "] end ["
                                        << c.lineEnd << "]");
        auto lookup
            = orv::LUTParser::parse(respaced("# counting\n" + countingTable(), c.separator, c.lineStart, c.lineEnd));
        ASSERT_FALSE(lookup.isError()) << lookup.error().message;
        EXPECT_EQ(lookup.value().size(), 2);
        for (int k = 0; k < 8; ++k) {
            // Takes k apart into its bits, red lowest: k = 6 is red 0, green 1, blue 1, since 0 +
            // 2 + 4 = 6.
            auto entry = corner(lookup.value(), k & 1, (k >> 1) & 1, k >> 2);
            EXPECT_DOUBLE_EQ(entry[0], k);
            EXPECT_DOUBLE_EQ(entry[1], k + 0.5);
            EXPECT_DOUBLE_EQ(entry[2], -k);
        }
    }
}

TEST(LUTParserTest, LinesOfTheWrongShapeAreSkippedWithoutTakingAnEntry)
{
    // Each malformed line is followed by the entries moving up: entry 0 still comes from "0 0.5 -0".
    std::string text = "LUT_3D_SIZE 2\n0 1\n0 1 2 3\n" + countingTable("", 8);
    auto lookup = orv::LUTParser::parse(text);
    ASSERT_FALSE(lookup.isError());
    // Green is checked because it tells the lines apart: both malformed lines have 1 there and
    // also start with 0, while the true entry 0 has 0.5.
    EXPECT_DOUBLE_EQ(corner(lookup.value(), 0, 0, 0)[1], 0.5);
    // The last corner still holds entry 7, so the skipped lines have not pushed any entry out of
    // the table.
    EXPECT_DOUBLE_EQ(corner(lookup.value(), 1, 1, 1)[0], 7);
}

TEST(LUTParserTest, SizesLineEndsAndNumbersReadLeniently)
{
    struct Case {
        std::string text;
        double firstRed;
        const char* what;
    };
    // The number is the red value at the corner 0, 0, 0. Where a row brings its own first entry,
    // seven counted ones follow to make up the eight.
    const Case cases[] = {
        { countingTable("LUT_3D_SIZE 2 points\n"), 0, "a word after the size" },
        { "LUT_3D_SIZE 2\r\n0.25 0 0\r\n\r\n" + countingTable("", 7), 0.25, "carriage returns before line feeds" },
        { "LUT_3D_SIZE 2\n2.5e-1 1E0 -0\n" + countingTable("", 7), 0.25, "exponents" },
        { "LUT_3D_SIZE 2\nx 0 0\n" + countingTable("", 8), 0, "a line of letters after the size is ignored" },
        { "  # an indented comment\nLUT_3D_SIZE 2\n" + countingTable("", 8), 0, "a comment after white space" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto lookup = orv::LUTParser::parse(c.text);
        ASSERT_FALSE(lookup.isError()) << lookup.error().message;
        EXPECT_DOUBLE_EQ(corner(lookup.value(), 0, 0, 0)[0], c.firstRed);
    }
    // Twelve entries for a table of eight: the last corner must keep entry 7 and not be
    // overwritten by a later one.
    auto extra = orv::LUTParser::parse(countingTable("LUT_3D_SIZE 2\n", 12));
    ASSERT_FALSE(extra.isError()) << "entries beyond the size are ignored";
    EXPECT_DOUBLE_EQ(corner(extra.value(), 1, 1, 1)[0], 7);
}

TEST(LUTParserTest, TheDomainSpreadsTheTableOverItsInputs)
{
    // The identity table of size 2 over inputs 0…2: an input of 1 lies half way and gives 0.5.
    std::string identity = "DOMAIN_MIN 0 0 0\nDOMAIN_MAX 2 2 2\nLUT_3D_SIZE 2\n";
    // Red runs in the innermost loop because the entries must be written red fastest. Each entry
    // equals its own corner, so the table leaves colours as they are apart from the domain.
    for (int b = 0; b < 2; ++b)
        for (int g = 0; g < 2; ++g)
            for (int r = 0; r < 2; ++r)
                identity += std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + "\n";
    auto lookup = orv::LUTParser::parse(identity);
    ASSERT_FALSE(lookup.isError());
    // The input is first scaled into the domain, (1 - 0) / (2 - 0) = 0.5, and then lies midway
    // between the entries 0 and 1.
    double red = 1, green = 1, blue = 1;
    lookup.value().apply(red, green, blue);
    EXPECT_DOUBLE_EQ(red, 0.5);
    // Cutting the text at the first "LUT" drops both domain lines and keeps the size and the
    // entries. Over 0 to 1 the identity table must return 0.25 as it came.
    auto plain = orv::LUTParser::parse("DOMAIN_MAX 1 1 1\nTITLE \"t\"\n" + identity.substr(identity.find("LUT")));
    ASSERT_FALSE(plain.isError());
    red = green = blue = 0.25;
    plain.value().apply(red, green, blue);
    EXPECT_DOUBLE_EQ(red, 0.25) << "the default domain and a title change nothing";
}

TEST(LUTParserTest, ADamagedFileIsRefusedWithoutHarm)
{
    // The process id in the folder name keeps test runs that go on at the same time from sharing
    // files.
    auto folder = std::filesystem::temp_directory_path() / ("orvane-cube-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto path = folder / "bad.cube";
    // The bytes FF and FE never occur in UTF-8, so the file must be refused as text, whatever its
    // entries say.
    std::ofstream(path, std::ios::binary) << "LUT_3D_SIZE 2\n\xff\xfe 0 0\n";
    test::ConsoleCapture console;
    EXPECT_TRUE(orv::LUTParser::read(path).isError()) << "not UTF-8 text";
    EXPECT_TRUE(orv::LUTParser::read(folder / "missing.cube").isError());
    // The two odd lines count as entries: with the six that follow they fill the eight places.
    // 1e999 is larger than a double can hold.
    std::ofstream(path, std::ios::binary) << "LUT_3D_SIZE 2\n-nan 0 0\n1e999 0 0\n" + countingTable("", 6);
    auto odd = orv::LUTParser::read(path);
    ASSERT_FALSE(odd.isError());
    // Baking has to turn each value into a pixel, which is the step where NaN or infinity without
    // a limit could do harm.
    auto image = odd.value().bakedLookupImage();
    EXPECT_EQ(image.pixelWidth(), 512) << "NaN and infinity bake into colours";
    std::filesystem::remove_all(folder);
}

TEST(LUTParserTest, AFileOfIllFormedTextIsRefusedAndWellFormedTextRead)
{
    auto folder = std::filesystem::temp_directory_path() / ("orvane-cube-text-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto path = folder / "text.cube";
    struct Case {
        const char* what;
        std::string title;
        bool reads;
    };
    // The cases sit on both sides of the UTF-8 limits: F4 8F BF BF is U+10FFFF and is read, while
    // F4 90 80 80 would be U+110000 and is refused. ED A0 80 would be the surrogate U+D800, and C0
    // AF spells a one-byte character in two bytes.
    const Case cases[] = {
        { "plain", "Night", true },
        { "two-, three- and four-byte characters", "Nuit \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAC", true },
        { "the last code point", "\xF4\x8F\xBF\xBF", true },
        { "a two-byte overlong form", "\xC0\xAF", false },
        { "a three-byte overlong form", "\xE0\x80\xAF", false },
        { "a four-byte overlong form", "\xF0\x80\x80\xAF", false },
        { "a surrogate", "\xED\xA0\x80", false },
        { "a code point past U+10FFFF", "\xF4\x90\x80\x80", false },
        { "a lead byte past U+10FFFF", "\xF5\x80\x80\x80", false },
        { "a sequence cut short", "\xE2\x82", false },
        { "a stray continuation byte", "\x80", false },
    };
    test::ConsoleCapture console;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file. The stream closes at the end of the statement, so
        // the read that follows sees the complete text.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << countingTable("TITLE \"" + c.title + "\"\nLUT_3D_SIZE 2\n");
        auto read = orv::LUTParser::read(path);
        ASSERT_EQ(read.isError(), !c.reads);
        // A refused file has no value to ask for a title, so the title is compared only where the
        // text was read.
        if (c.reads) {
            EXPECT_EQ(read.value().title(), c.title);
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(LUTParserTest, ATitleIsWellFormedTextCutAtACharacter)
{
    // One euro sign takes three bytes, so the limit of 200 bytes never falls on a boundary between
    // two of them.
    const std::string euro = "\xE2\x82\xAC";
    std::string euros;
    for (int i = 0; i < 100; ++i)
        euros += euro;
    struct Case {
        const char* what;
        std::string title;
        std::string kept;
    };
    // parse does not refuse ill-formed bytes as read does; it replaces them by U+FFFD, written EF
    // BF BD. The three bytes of a surrogate give three replacements and the two of an overlong
    // form two, but a valid beginning cut short, E2 82, gives just one. With an "a" in front, 66
    // euro signs end at byte 199 and the next would end at 202.
    const Case cases[] = {
        { "short", "Night Exterior", "Night Exterior" },
        { "exactly the longest", std::string(200, 'a'), std::string(200, 'a') },
        { "long ASCII", std::string(250, 'a'), std::string(200, 'a') },
        // 66 euro signs take 198 bytes; the 67th would end at byte 201.
        { "long, cut before a character that would not fit", euros, euros.substr(0, 198) },
        { "one byte of ASCII moves the cut", "a" + euros, "a" + euros.substr(0, 198) },
        { "ill-formed parts replaced", "Nuit \xE9t\xE9", "Nuit \xEF\xBF\xBDt\xEF\xBF\xBD" },
        { "a surrogate replaced", "A\xED\xA0\x80Z", "A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDZ" },
        { "an overlong form replaced", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "a sequence cut short at the end replaced", "Night\xE2\x82", "Night\xEF\xBF\xBD" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto table = orv::LUTParser::parse(countingTable("TITLE \"" + c.title + "\"\nLUT_3D_SIZE 2\n"));
        ASSERT_FALSE(table.isError());
        EXPECT_EQ(table.value().title(), c.kept);
        // size() counts bytes, so the limit holds for bytes and not for characters, after
        // replacement as well.
        EXPECT_LE(table.value().title().size(), orv::LUTParser::maximumTitle);
    }
}
