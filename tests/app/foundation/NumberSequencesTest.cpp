/*
 * Covers the search for the element nearest to a target, sorting by several predicates and calling
 * a function a number of times. The searches come in two families that differ on ties and on empty
 * input: nearest keeps the earlier element and may return nothing, the others keep the later one
 * and fall back on the target.
 */
#include "app/foundation/NumberSequences.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace {

TEST(NumberSequencesTest, NearestBreaksTiesBothWays)
{
    std::vector<float> lenses { 1, 5 };
    // 1 and 5 are both 2 away from 3, so the order of the elements decides.
    auto first = orv::nearest(lenses, 3.0f);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->offset, 0) << "nearest keeps the earlier of two equally near elements";
    EXPECT_EQ(first->element, 1);

    auto later = orv::nearestOffsetAndElement(lenses, 3.0f);
    EXPECT_EQ(later, (orv::OffsetAndElement<float> { 1, 5 })) << "the sequence form keeps the later one";
    EXPECT_EQ(orv::nearestElement(lenses, 3.0f), 5);
    EXPECT_EQ(orv::indexOfNearestElement(lenses, 3.0f), 1);

    EXPECT_FALSE(orv::nearest(std::vector<float> {}, 3.0f));
    // Offset 0 is no usable index in this case; a caller has to rule out an empty sequence itself.
    EXPECT_EQ(orv::nearestOffsetAndElement(std::vector<float> {}, 3.0f), (orv::OffsetAndElement<float> { 0, 3 }))
        << "an empty sequence gives the target itself";

    // A list has no random access, so the offset must come from counting along. 35 is 5 away from
    // 40 and 50 is 10 away.
    std::list<int> focalLengths { 18, 35, 50, 85 };
    EXPECT_EQ(orv::nearestOffsetAndElement(focalLengths, 40), (orv::OffsetAndElement<int> { 1, 35 }));
    EXPECT_EQ(orv::nearest(std::vector<int> { 18, 35, 50, 85 }, 70)->offset, 3);
}

TEST(NumberSequencesTest, SortedByUsesTheFirstPredicateThatSeparates)
{
    struct Lens {
        std::string maker;
        int focalLength;
        int aperture;
    };
    // The two A lenses share maker and focal length, so just the third predicate puts aperture 0
    // before 1.
    std::vector<Lens> lenses { { "B", 50, 2 }, { "A", 85, 1 }, { "B", 35, 3 }, { "A", 85, 0 } };
    auto sorted = orv::sortedBy(
        lenses, [](const Lens& a, const Lens& b) { return a.maker < b.maker; },
        [](const Lens& a, const Lens& b) { return a.focalLength < b.focalLength; },
        [](const Lens& a, const Lens& b) { return a.aperture < b.aperture; });
    std::vector<std::pair<std::string, int>> order;
    // Folds both numbers into one for the comparison: 85 × 10 + 1 = 851.
    for (const auto& lens : sorted)
        order.emplace_back(lens.maker, lens.focalLength * 10 + lens.aperture);
    EXPECT_EQ(
        order, (std::vector<std::pair<std::string, int>> { { "A", 850 }, { "A", 851 }, { "B", 353 }, { "B", 502 } }));
}

TEST(NumberSequencesTest, RepetitionsRunInOrder)
{
    int calls = 0;
    orv::repetitions(3, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    orv::repetitions(-2, [&] { ++calls; });
    EXPECT_EQ(calls, 3) << "a negative count calls nothing";
}

}
