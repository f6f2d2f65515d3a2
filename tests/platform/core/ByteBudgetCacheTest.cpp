/*
 * Fills a cache that has a budget of 100 bytes and checks what stays in it. Each case of the table
 * test starts a new cache, makes some puts, looks some keys up, makes one last put, then reads the
 * byte total and the surviving keys. Looking a key up changes which entry goes next, so the order
 * of puts and looks is part of each case.
 */
#include "platform/core/ByteBudgetCache.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Cache = pf::ByteBudgetCache<std::string, int>;

// Lists the keys still held, in the order asked for rather than by age. Each find() counts as a
// use, so calling this before the last put would change what that put drops.
std::vector<std::string> keptOf(Cache& cache, const std::vector<std::string>& keys)
{
    std::vector<std::string> kept;
    for (const auto& key : keys)
        if (cache.find(key))
            kept.push_back(key);
    return kept;
}

}

TEST(ByteBudgetCacheTest, KeepsWithinItsBudgetLettingTheLeastRecentlyUsedGoFirst)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::size_t>> put;
        std::vector<std::string> looked; // Between the puts and the last put.
        std::pair<std::string, std::size_t> last;
        std::vector<std::string> kept;
        std::size_t bytes;
    };
    // In the fourth case 90 + 80 makes 170 bytes: dropping a leaves 140, b 110 and c 80, so all
    // three go. In the last case the 30 bytes of a are replaced by 60, not added to: 60 + 30 is
    // 90, and b stays.
    const std::vector<Case> cases {
        { "all fit", { { "a", 30 }, { "b", 30 } }, {}, { "c", 40 }, { "a", "b", "c" }, 100 },
        { "the oldest goes", { { "a", 30 }, { "b", 30 }, { "c", 30 } }, {}, { "d", 30 }, { "b", "c", "d" }, 90 },
        { "a look keeps it", { { "a", 30 }, { "b", 30 }, { "c", 30 } }, { "a" }, { "d", 30 }, { "a", "c", "d" }, 90 },
        { "as many go as it takes", { { "a", 30 }, { "b", 30 }, { "c", 30 } }, {}, { "d", 80 }, { "d" }, 80 },
        { "a value above the budget is not kept", { { "a", 30 } }, {}, { "b", 101 }, { "a" }, 30 },
        { "kept again costs what it costs now", { { "a", 30 }, { "b", 30 } }, {}, { "a", 60 }, { "a", "b" }, 90 },
    };
    for (const auto& each : cases) {
        Cache cache(100);
        int value = 0;
        for (const auto& [key, bytes] : each.put)
            cache.put(key, ++value, bytes);
        for (const auto& key : each.looked)
            EXPECT_TRUE(cache.find(key)) << each.what;
        cache.put(each.last.first, ++value, each.last.second);
        EXPECT_EQ(cache.bytes(), each.bytes) << each.what;
        EXPECT_LE(cache.bytes(), cache.budget()) << each.what;
        EXPECT_EQ(keptOf(cache, { "a", "b", "c", "d" }), each.kept) << each.what;
    }
}

TEST(ByteBudgetCacheTest, AnErasedValueIsGoneAndFreesItsBytes)
{
    Cache cache(100);
    cache.put("a", 1, 60);
    cache.put("b", 2, 40);
    cache.erase("a");
    cache.erase("missing");
    EXPECT_EQ(cache.find("a"), nullptr);
    ASSERT_TRUE(cache.find("b"));
    EXPECT_EQ(*cache.find("b"), 2);
    EXPECT_EQ(cache.bytes(), 40u);
    EXPECT_EQ(cache.size(), 1u);
    // 40 + 60 fills the budget exactly, which is still within it.
    cache.put("c", 3, 60);
    EXPECT_TRUE(cache.find("b")) << "room was made by the erase";
}
