/*
 * Exercises small helpers for lists, letter tables and stored defaults. Many list helpers change
 * their argument in place, so the tests check the list afterwards as well as the returned value.
 * Removal works by equality and not by position, which matters as soon as a list holds duplicates.
 */
#include "app/foundation/ArrayHelpers.h"

#include "app/foundation/DefaultsHelpers.h"
#include "app/foundation/LetterTables.h"

#include "platform/core/UserDefaults.h"

#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <random>

using Ints = std::vector<int>;

TEST(ArrayHelpersTest, RemovesDuplicatesAndObjectsByValue)
{
    // The first occurrence keeps its place: the later 3 and 1 are dropped and the order 3, 1, 2
    // remains.
    EXPECT_EQ(orv::removeDuplicates(Ints { 3, 1, 3, 2, 1 }), (Ints { 3, 1, 2 }));

    Ints list { 2, 5, 2, 2 };
    // Each entry to remove takes out one equal element from the front. The first 2 leaves 5, 2, 2
    // and the second leaves 5, 2, so one 2 survives. Removing the absent 9 changes nothing.
    orv::removeObjectsInArray(list, Ints { 2, 2 });
    EXPECT_EQ(list, (Ints { 5, 2 }));
    orv::removeObject(list, 9);
    EXPECT_EQ(list, (Ints { 5, 2 }));

    Ints extracted { 5, 7, 5 };
    EXPECT_EQ(orv::extractObjectsAtIndices(extracted, { 2 }), (Ints { 5 }));
    EXPECT_EQ(extracted, (Ints { 7, 5 })) << "the first equal element goes, not the one at the index";
}

TEST(ArrayHelpersTest, AppendsOnlyWhatIsMissing)
{
    Ints focalLengths { 18, 25 };
    // The flag tells whether the list grew; the value comes back in both cases.
    EXPECT_EQ(orv::appendIfNotContains(focalLengths, 25), (orv::AppendOutcome<int> { false, 25 }));
    EXPECT_EQ(focalLengths.size(), 2u);
    EXPECT_EQ(orv::appendIfNotContains(focalLengths, 35), (orv::AppendOutcome<int> { true, 35 }));
    EXPECT_EQ(focalLengths, (Ints { 18, 25, 35 }));
}

TEST(ArrayHelpersTest, CutsAndTakesParts)
{
    // Seven items in threes give batches of 3, 3 and 1. An empty list gives no batches, not one
    // empty batch.
    auto batches = orv::chunked(Ints { 1, 2, 3, 4, 5, 6, 7 }, 3);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[2], (Ints { 7 }));
    EXPECT_TRUE(orv::chunked(Ints {}, 3).empty());
    EXPECT_EQ(orv::first(Ints { 1, 2, 3 }, 5), (Ints { 1, 2, 3 }));
    // Results follow the order of the indices, repeats included, and index 7 is skipped because it
    // lies past the end.
    EXPECT_EQ(orv::copyItemsAtIndices(std::vector<char> { 'a', 'b', 'c' }, { 2, 0, 2, 7 }),
        (std::vector<char> { 'c', 'a', 'c' }));

    Ints block { 1, 4 };
    orv::insertObjects(block, Ints { 2, 3 }, 1);
    // Index 4 equals the size of the list at this point, so the insertion appends.
    orv::insertObjects(block, Ints { 5 }, 4);
    EXPECT_EQ(block, (Ints { 1, 2, 3, 4, 5 }));
    // The result is the position of the match, not its value: 3 is the first element above 2 and
    // stands at index 2.
    EXPECT_EQ(orv::find(block, [](int v) { return v > 2; }), 2u);
    EXPECT_EQ(orv::find(block, [](int v) { return v > 9; }), std::nullopt);
}

TEST(ArrayHelpersTest, ClosestMatchPrefersTheHigherIndexAtEqualDistance)
{
    struct Case {
        Ints matches;
        std::optional<std::ptrdiff_t> index;
        const char* why;
    };
    const Case cases[] = {
        { { 1, 3 }, 3, "tie goes up" },
        { { 0 }, 0, "only the far low end" },
        { {}, std::nullopt, "nothing matches" },
        { { 2, 3 }, 2, "the start itself" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Elements are ten more than their index, so a mix-up between offset and element would
        // show. The predicate subtracts ten to compare with the indices in the table.
        Ints list { 10, 11, 12, 13, 14 };
        auto found = orv::closestMatch(
            list, 2, [&](int v) { return std::find(c.matches.begin(), c.matches.end(), v - 10) != c.matches.end(); });
        ASSERT_EQ(found.has_value(), c.index.has_value());
        if (found) {
            EXPECT_EQ(found->offset, *c.index);
            EXPECT_EQ(found->element, 10 + *c.index);
        }
    }
}

TEST(ArrayHelpersTest, ConsecutiveNumbers)
{
    using Shorts = std::vector<int16_t>;
    EXPECT_TRUE(orv::numbersAreConsecutive(Shorts { 4, 5, 6 }));
    // Lists with fewer than two numbers have no pair that could break the sequence.
    EXPECT_TRUE(orv::numbersAreConsecutive(Shorts {}));
    EXPECT_TRUE(orv::numbersAreConsecutive(Shorts { 9 }));
    EXPECT_FALSE(orv::numbersAreConsecutive(Shorts { 4, 6 }));
    EXPECT_FALSE(orv::numbersAreConsecutive(Shorts { 5, 4 }));
    // These differ by 65535, which becomes -1 when cut to 16 bits. The pair must not pass as
    // neighbours through such a wrap.
    EXPECT_FALSE(orv::numbersAreConsecutive(Shorts { -32768, 32767 }));
}

TEST(ArrayHelpersTest, RandomItemStaysInTheList)
{
    // The fixed seed makes a failure repeatable. Membership is checked, not how evenly items are
    // drawn.
    std::mt19937 generator(7);
    Ints list { 4, 8, 15 };
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(std::find(list.begin(), list.end(), orv::randomItem(list, generator)), list.end());
}

TEST(LetterTablesTest, LettersAndPrintableAscii)
{
    ASSERT_EQ(orv::characters().size(), 26u);
    EXPECT_EQ(orv::characters().front(), "a");
    EXPECT_EQ(orv::characters().back(), "z");
    auto printable = orv::UnicodeScalarRange::asciiPrintable().characters();
    // Both ends are included: space is 32 and the tilde 126, which makes 126 - 32 + 1 = 95.
    ASSERT_EQ(printable.size(), 95u);
    EXPECT_EQ(printable.front(), " ");
    EXPECT_EQ(printable.back(), "~");
    EXPECT_EQ((orv::UnicodeScalarRange { U'A', U'Z' }).string(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ((orv::UnicodeScalarRange { 0xD7FF, 0xE000 }).scalars().size(), 2u) << "surrogates are skipped";
    EXPECT_EQ(orv::stringFromScalars({ U'é', U'€' }), "é€");
}

TEST(DefaultsHelpersTest, ContainsAnyStoredValue)
{
    test::TempHome home;
    auto defaults = pf::UserDefaults::standard();
    EXPECT_FALSE(orv::userDefaultsContains("distance"));
    // Zero and false are stored values like any other, so presence can't be judged by reading the
    // value back and testing it for truth.
    defaults->set("distance", 0);
    defaults->set("objectWidth", false);
    EXPECT_TRUE(orv::userDefaultsContains("distance"));
    EXPECT_TRUE(orv::userDefaultsContains("objectWidth"));
    defaults->remove("distance");
    EXPECT_FALSE(orv::userDefaultsContains("distance"));
}
