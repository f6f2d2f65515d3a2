/*
 * Checks random draws from two sources: the system, where UUIDs must be well formed and distinct,
 * and a seeded sequence, where the same calls must give the same results for as long as its scope
 * lasts.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <tuple>
#include <vector>

TEST(RandomTest, UUIDsAreVersionFourAndNeverRepeat)
{
    std::set<std::string> seen;
    for (int i = 0; i < 20000; ++i) {
        auto uuid = pf::newUUIDString();
        ASSERT_EQ(uuid.size(), 36u);
        for (std::size_t at : { 8u, 13u, 18u, 23u })
            ASSERT_EQ(uuid[at], '-') << uuid;
        for (char c : uuid)
            ASSERT_TRUE(c == '-' || std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << uuid;
        EXPECT_EQ(uuid[14], '4') << uuid;
        // The top two bits of this digit are fixed at 10, which leaves 1000 to 1011, so 8, 9, A or
        // B.
        EXPECT_NE(std::string("89AB").find(uuid[19]), std::string::npos) << uuid;
        EXPECT_TRUE(seen.insert(uuid).second) << "drawn twice: " << uuid;
    }
}

TEST(RandomTest, ASequenceDrawnFromASeedRepeatsForThatSeedAloneAndEndsWithItsScope)
{
    auto draw = [](std::uint64_t seed) {
        // Ends when the lambda returns, so each call to draw starts its sequence afresh.
        pf::ScopedRandomSequence sequence(seed);
        std::vector<std::uint8_t> odd(5); // Not a whole number of the sequence's words.
        pf::randomBytes(odd);
        return std::make_tuple(pf::newUUIDString(), pf::randomUInt64(), odd);
    };
    auto first = draw(7);
    EXPECT_EQ(draw(7), first);
    EXPECT_NE(draw(8), first);
    EXPECT_EQ(std::get<0>(first)[14], '4');
    // Once the scope ends, draws come from the system again: two in a row differ.
    EXPECT_NE(pf::randomUInt64(), pf::randomUInt64());
}
