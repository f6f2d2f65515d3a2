#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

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
        EXPECT_NE(std::string("89AB").find(uuid[19]), std::string::npos) << uuid;
        EXPECT_TRUE(seen.insert(uuid).second) << "drawn twice: " << uuid;
    }
}
