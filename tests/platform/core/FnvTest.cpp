/*
 * Checks the FNV-1a hash against published values, when continued from an earlier hash, and when
 * computed at compile time.
 */
#include "platform/core/Fnv.h"

#include <gtest/gtest.h>

#include <string>

TEST(FnvTest, TheHashOfKnownTextsAndItsContinuation)
{
    // The published 64-bit FNV-1a values.
    struct Case {
        // A std::string keeps its length, so the case of one zero byte is hashed as one byte; a C
        // string would end before it.
        std::string text;
        std::uint64_t hash;
    };
    const Case cases[] = {
        { "", 0xcbf29ce484222325ull },
        { "a", 0xaf63dc4c8601ec8cull },
        { "foobar", 0x85944171f73967e8ull },
        { std::string("\0", 1), 0xaf63bd4c8601b7dfull },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pf::fnv1a(c.text), c.hash);
    }
    EXPECT_EQ(pf::fnv1a("bar", pf::fnv1a("foo")), pf::fnv1a("foobar")) << "hashing on from bytes hashed before";
    static_assert(pf::fnv1a("a") == 0xaf63dc4c8601ec8cull, "the hash is there at compile time");
}
