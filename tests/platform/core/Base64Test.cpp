#include "platform/core/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Base64Test, TheStandardAndTheAddressSafeAlphabets)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string standard;
        std::string addressSafe;
    };
    const Case cases[] = {
        { {}, "", "" },
        // RFC 4648's own examples: each length of the last group.
        { { 'f' }, "Zg==", "Zg" },
        { { 'f', 'o' }, "Zm8=", "Zm8" },
        { { 'f', 'o', 'o' }, "Zm9v", "Zm9v" },
        { { 'f', 'o', 'o', 'b', 'a', 'r' }, "Zm9vYmFy", "Zm9vYmFy" },
        // The two letters the alphabets differ in.
        { { 0xFB, 0xFF, 0xBF }, "+/+/", "-_-_" },
        { { 0x00, 0x00 }, "AAA=", "AAA" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pf::base64Text(c.bytes), c.standard);
        EXPECT_EQ(pf::base64UrlText(c.bytes), c.addressSafe);
    }
}
