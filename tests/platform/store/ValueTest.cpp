/*
 * Checks what a store value reports about owning heap memory, with a table of fresh values and one
 * value that is assigned a second text.
 */
#include "platform/store/Value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A value said to hold no memory has its storage freed without its destructor, so a wrong "true" leaks.
TEST(ValueTest, OnlyValuesThatOwnNoHeapMemoryAreSaidToHoldNone)
{
    struct Case {
        const char* what;
        store::Value value;
        bool holdsNoMemory;
    };
    const Case cases[] = {
        { "null", store::Value(), true },
        { "a Boolean", store::Value(true), true },
        { "an integer", store::Value(42), true },
        { "a real", store::Value(2.5), true },
        { "a date", store::Value(pf::Date { 1700000000 }), true },
        { "the empty text", store::Value(""), true },
        { "a short text", store::Value("35mm"), true },
        { "a long text", store::Value(std::string(200, 'x')), false },
        { "no bytes", store::Value(store::Bytes {}), true },
        { "some bytes", store::Value(store::Bytes { 1, 2, 3 }), false },
    };
    for (const auto& one : cases)
        EXPECT_EQ(one.value.holdsNoMemory(), one.holdsNoMemory) << one.what;

    // The table holds only fresh values, so this covers reuse: the value held 200 characters and
    // now reads "short", but the larger buffer is still its own. The answer has to follow the
    // storage, not the current length.
    store::Value reused(std::string(200, 'x'));
    reused.assignText("short");
    EXPECT_FALSE(reused.holdsNoMemory()) << "a text that shrank keeps the memory it had";
}

}
