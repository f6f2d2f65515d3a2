#include "platform/store/RowTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace {

// The table against a std::map through the same random inserts, overwrites and erases, so that entries share runs
// and erasing from the middle of a run must move the rest back (also around the table's end).
void churn(const std::vector<std::int64_t>& keys)
{
    store::RowTable<std::string> table;
    std::map<std::int64_t, std::string> expected;
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        auto key = keys[random() % keys.size()];
        switch (random() % 3) {
        case 0: {
            auto text = std::to_string(round);
            EXPECT_EQ(table.insert(key, text), expected.emplace(key, text).second);
            break;
        }
        case 1:
            table.entry(key) = "set";
            expected[key] = "set";
            break;
        case 2:
            table.erase(key);
            expected.erase(key);
            break;
        }
        ASSERT_EQ(table.size(), expected.size());
    }
    for (auto key : keys) {
        auto* found = table.find(key);
        auto wanted = expected.find(key);
        ASSERT_EQ(found != nullptr, wanted != expected.end()) << key;
        if (found) {
            EXPECT_EQ(*found, wanted->second) << key;
        }
    }
    std::map<std::int64_t, std::string> seen;
    table.forEach([&](std::int64_t key, const std::string& value) { seen.emplace(key, value); });
    EXPECT_EQ(seen, expected);
}

TEST(RowTableTest, KeepsEveryRowThroughInsertsAndErasesLikeAMap)
{
    std::vector<std::int64_t> keys;
    for (std::int64_t i = 1; i <= 300; ++i)
        keys.push_back(i);
    for (std::int64_t i = 1; i <= 100; ++i) {
        keys.push_back(i * 16);
        keys.push_back(i * 1024 + 15);
        keys.push_back(INT64_MAX - i);
    }
    churn(keys);
    // A few scattered keys keep the table small and nearly full, so runs collide and wrap around its end.
    std::mt19937_64 random(11);
    std::vector<std::int64_t> scattered;
    for (int i = 0; i < 20; ++i)
        scattered.push_back(static_cast<std::int64_t>(random() >> 1) | 1);
    churn(scattered);
}

TEST(RowTableTest, AnEmptyTableFindsAndErasesNothing)
{
    store::RowTable<int> table;
    EXPECT_EQ(table.find(1), nullptr);
    table.erase(1);
    EXPECT_TRUE(table.empty());
    table.reserve(1000);
    EXPECT_EQ(table.find(5), nullptr);
    bool made = false;
    table.entry(5, &made) = 3;
    EXPECT_TRUE(made);
    table.entry(5, &made) = 4;
    EXPECT_FALSE(made);
    EXPECT_EQ(*table.find(5), 4);
    EXPECT_FALSE(table.insert(5, 9)) << "an entry once made is kept";
    EXPECT_EQ(*table.find(5), 4);
}

}
