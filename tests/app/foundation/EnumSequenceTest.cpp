/*
 * Checks that enum cases are listed by counting raw values up from 0 until one has no case.
 */
#include "app/foundation/EnumSequence.h"

#include <gtest/gtest.h>

namespace {

enum class Gapped { zero = 0, one = 1, three = 3 };

std::optional<Gapped> gappedFromRawValue(int raw)
{
    switch (raw) {
    case 0:
        return Gapped::zero;
    case 1:
        return Gapped::one;
    case 3:
        return Gapped::three;
    default:
        return std::nullopt;
    }
}

}

// Raw value 2 has no case, so the listing ends there and three is left out.
TEST(EnumSequenceTest, ListsCasesUpToTheFirstGap)
{
    EXPECT_EQ(orv::enumSequenceItems<Gapped>(gappedFromRawValue), (std::vector<Gapped> { Gapped::zero, Gapped::one }));
    EXPECT_TRUE(orv::enumSequenceItems<Gapped>([](int) { return std::optional<Gapped>(); }).empty());
    EXPECT_EQ(orv::firstRawValue(), 0);
}
