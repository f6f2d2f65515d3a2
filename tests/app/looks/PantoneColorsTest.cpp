/*
 * Checks how a colour book gets its entries and how it matches colours to them. The constructor
 * reads the user's table, so a test plants the file first and builds the book afterwards; without
 * a usable table the built-in samples serve. Matching looks first at entries within 29 of the
 * colour on the channels. When there are none, pantones() falls back to the whole table, while
 * colorsFor() leaves the colour out.
 */
#include "app/looks/PantoneColors.h"

#include "app/shell/FileOperations.h"
#include "platform/core/Console.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace orv {
namespace {

gfx::Color rgb(int r, int g, int b)
{
    return gfx::Color::rgba(r / 255.0, g / 255.0, b / 255.0);
}

struct PantoneColorsTest : ::testing::Test {
    test::TempHome home;
    void writeTable(const std::string& text)
    {
        // An ofstream creates no directories, so without this the write would fail silently and
        // the book would load its samples.
        std::filesystem::create_directories(PantoneColors::userTablePath().parent_path());
        // The stream is a temporary: it closes at the end of this statement, so the text is in the
        // file before a book is built.
        std::ofstream(PantoneColors::userTablePath()) << text;
    }
};

TEST_F(PantoneColorsTest, WithoutAUserTableTheSampleEntriesServe)
{
    PantoneColors book;
    ASSERT_EQ(book.colors.size(), 13u);
    EXPECT_EQ(book.colors.front().name, "100");
    EXPECT_EQ(book.colors.back().hex, "#703FAF");
    struct Case {
        gfx::Color colour;
        const char* nearest;
        const char* why;
    } cases[] = {
        { rgb(244, 237, 124), "100", "an entry's own colour" },
        { rgb(250, 210, 30), "116", "in the window of one entry" },
        { rgb(0, 63, 84), "303", "of two equal entries the earlier" },
        { rgb(0, 122, 165), "307", "of two equal entries the earlier, three-digit before three-digit" },
        { rgb(0, 140, 130), "327", "of two equal entries the earlier, before its four-digit stem" },
        { rgb(0, 0, 255), "814 2x", "nothing within 29: the whole table" },
    };
    for (const auto& c : cases) {
        auto found = book.pantones({ c.colour });
        ASSERT_EQ(found.size(), 1u) << c.why;
        EXPECT_EQ(found.front().name, c.nearest) << c.why;
    }
    EXPECT_TRUE(book.pantones({}).empty());
    // Blue has no entry in its window and is dropped. The second colour is off entry "100" (244,
    // 237, 124) by only 1, 1 and 4, so that entry's colour is the one result.
    auto colours = book.colorsFor({ rgb(0, 0, 255), rgb(245, 236, 120) });
    ASSERT_EQ(colours.size(), 1u) << "a colour with nothing within 29 adds nothing";
    EXPECT_EQ(colours.front(), book.colors.front().color());
    EXPECT_FALSE(book.closestPantone({}, rgb(1, 2, 3)));
}

TEST_F(PantoneColorsTest, TheWindowTakesTwentyNineAndNotThirty)
{
    PantoneColors book;
    book.colors = { { "near", 100, 100, 100, "#646464" }, { "far", 0, 0, 0, "#000000" } };
    // 29 from "near" on red is inside its window, so only "near" is a candidate although "far" is closer in Lab.
    EXPECT_EQ(book.colorsFor({ rgb(71, 100, 100) }).size(), 1u);
    EXPECT_TRUE(book.colorsFor({ rgb(70, 100, 100) }).empty()) << "30 is outside";
    EXPECT_DOUBLE_EQ(book.colors.front().difference({ 100, 100, 100 }), 0);
    // The result is not on the scale of the window: black against white gives 65025 * 0.4502,
    // about 29274, so it must not be compared with 29.
    EXPECT_NEAR(book.colors.back().difference({ 255, 255, 255 }), 255.0 * 255 * 0.4502, 1e-6);
}

TEST_F(PantoneColorsTest, AUserTableReplacesTheSamplesAndBadLinesAreSkipped)
{
    std::vector<std::string> lines;
    pf::setConsoleSink([&](std::string_view line) { lines.emplace_back(line); });
    // The comment and the blank line are passed over without a report. The two reported lines are
    // "broken", whose 300 is above 255, and "short", which has too few numbers. Spaces after the
    // commas are dropped, those inside a name are kept.
    writeTable("# my colour book\n"
               "Warm Red, 249, 66, 58\n"
               "\n"
               "Sky 2x,0,150,220\n"
               "broken,300,0,0\n"
               "short,1,2\n");
    PantoneColors book;
    // The sink writes to the local vector by reference, so it has to be removed before the test
    // returns.
    pf::setConsoleSink({});
    ASSERT_EQ(book.colors.size(), 2u);
    EXPECT_EQ(book.colors[0].name, "Warm Red");
    // The hex text is made from the numbers: 249 is F9, 66 is 42 and 58 is 3A.
    EXPECT_EQ(book.colors[0].hex, "#F9423A");
    EXPECT_EQ(book.colors[1].name, "Sky 2x");
    EXPECT_EQ(lines.size(), 2u) << "each unreadable line is reported";
    EXPECT_EQ(book.pantones({ rgb(240, 70, 60) }).front().name, "Warm Red");
}

TEST_F(PantoneColorsTest, ATableTooLargeOrNotAFileIsRefusedWholeAndTheSamplesServe)
{
    std::string line = "Warm Red,249,66,58\n";
    std::string large;
    // Each line is valid, so only the size can cause the refusal. The text ends less than one line
    // past the bound.
    while (large.size() <= PantoneColors::largestTableBytes)
        large += line;
    struct Case {
        const char* what;
        std::function<void()> plant;
        const char* said;
    };
    for (const auto& [what, plant, said] : {
             Case { "a table past the bound", [&] { writeTable(large); }, "more than 1048576 bytes" },
             Case { "a FIFO, not waited on",
                 [] {
                     std::filesystem::create_directories(PantoneColors::userTablePath().parent_path());
                     // Opening a FIFO for reading normally waits for a writer, and there is none
                     // here, so a plain open would hang the test.
                     ASSERT_EQ(::mkfifo(PantoneColors::userTablePath().c_str(), 0644), 0);
                 },
                 "not a regular file" },
         }) {
        // Clears the previous case's file, since mkfifo fails on a path that exists. With nothing
        // there, remove just returns false.
        std::filesystem::remove(PantoneColors::userTablePath());
        plant();
        std::vector<std::string> lines;
        // The parameter hides the case's own text of the same name inside the lambda only; the
        // search below uses the case's text.
        pf::setConsoleSink([&](std::string_view said) { lines.emplace_back(said); });
        PantoneColors book;
        pf::setConsoleSink({});
        EXPECT_EQ(book.colors.size(), PantoneColors::sampleEntries().size()) << what;
        ASSERT_EQ(lines.size(), 1u) << what;
        EXPECT_NE(lines.front().find(said), std::string::npos) << what << ": " << lines.front();
    }
}

}
}
