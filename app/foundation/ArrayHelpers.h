#pragma once
// Everyday list bookkeeping: duplicates, removal by value, block insertion, batches, index look-ups and the
// nearest element that meets a test.

#include "app/foundation/NumberSequences.h"

#include "platform/core/Assert.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace orv {

// Pure functions on values (randomItem draws from the caller's generator): any thread. Elements need only ==.

/// Each distinct value once, at the position of its first occurrence.
template <class T> std::vector<T> removeDuplicates(const std::vector<T>& elements)
{
    std::vector<T> distinct;
    for (const auto& element : elements) {
        if (std::find(distinct.begin(), distinct.end(), element) == distinct.end())
            distinct.push_back(element);
    }
    return distinct;
}

/// Removes the first element equal to the value; nothing happens when there is none.
template <class T> void removeObject(std::vector<T>& elements, const T& value)
{
    if (auto found = std::find(elements.begin(), elements.end(), value); found != elements.end())
        elements.erase(found);
}

/// One occurrence removed per element of `values`, in their order.
template <class T> void removeObjectsInArray(std::vector<T>& elements, const std::vector<T>& values)
{
    for (const auto& value : values)
        removeObject(elements, value);
}

/// Inserts the values as one block starting at `index` (which may equal the count).
template <class T> void insertObjects(std::vector<T>& elements, const std::vector<T>& values, std::size_t index)
{
    ORV_ASSERT(index <= elements.size(), "insertion index beyond the list");
    elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(index), values.begin(), values.end());
}

/// Consecutive sublists of `size` elements; the last holds the remainder; an empty list gives none.
template <class T> std::vector<std::vector<T>> chunked(const std::vector<T>& elements, std::size_t size)
{
    ORV_ASSERT(size >= 1, "batches need at least one element");
    std::vector<std::vector<T>> batches;
    for (std::size_t start = 0; start < elements.size(); start += size) {
        std::size_t end = std::min(elements.size(), start + size);
        batches.emplace_back(
            elements.begin() + static_cast<std::ptrdiff_t>(start), elements.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return batches;
}

/// The first n elements, all of them when n exceeds the count.
template <class T> std::vector<T> first(const std::vector<T>& elements, std::size_t count)
{
    return std::vector<T>(
        elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(std::min(count, elements.size())));
}

/// The index of the first element for which the test holds.
template <class T, class Predicate> std::optional<std::size_t> find(const std::vector<T>& elements, Predicate predicate)
{
    auto found = std::find_if(elements.begin(), elements.end(), predicate);
    if (found == elements.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - elements.begin());
}

/// The element nearest to `start` for which the test holds; at equal distance the higher index wins.
template <class T, class Predicate>
std::optional<OffsetAndElement<T>> closestMatch(const std::vector<T>& elements, std::size_t start, Predicate predicate)
{
    ORV_ASSERT(start < elements.size(), "start index outside the list");
    auto at = [&](std::size_t index) {
        return OffsetAndElement<T> { static_cast<std::ptrdiff_t>(index), elements[index] };
    };
    if (predicate(elements[start]))
        return at(start);
    for (std::size_t distance = 1;; ++distance) {
        bool above = start + distance < elements.size();
        bool below = distance <= start;
        if (!above && !below)
            return std::nullopt;
        if (above && predicate(elements[start + distance]))
            return at(start + distance);
        if (below && predicate(elements[start - distance]))
            return at(start - distance);
    }
}

/// The elements at the given indices in the order of the index list, repeats kept, indices past the end skipped.
template <class T>
std::vector<T> copyItemsAtIndices(const std::vector<T>& elements, const std::vector<std::size_t>& indices)
{
    std::vector<T> copied;
    for (auto index : indices) {
        if (index < elements.size())
            copied.push_back(elements[index]);
    }
    return copied;
}

/// Collects as copyItemsAtIndices, then removes the first element equal to each collected one (not necessarily
/// the one at its index); returns the collected list.
template <class T>
std::vector<T> extractObjectsAtIndices(std::vector<T>& elements, const std::vector<std::size_t>& indices)
{
    std::vector<T> extracted = copyItemsAtIndices(elements, indices);
    for (const auto& element : extracted)
        removeObject(elements, element);
    return extracted;
}

/// An element drawn uniformly; the list must not be empty.
template <class T, class Generator> const T& randomItem(const std::vector<T>& elements, Generator& generator)
{
    ORV_ASSERT(!elements.empty(), "randomItem of an empty list");
    std::uniform_int_distribution<std::size_t> pick(0, elements.size() - 1);
    return elements[pick(generator)];
}

/// True when each element is exactly one more than the one before (no 16-bit overflow); zero or one elements are.
inline bool numbersAreConsecutive(const std::vector<int16_t>& numbers)
{
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        if (int32_t { numbers[i] } - int32_t { numbers[i - 1] } != 1)
            return false;
    }
    return true;
}

template <class T> struct AppendOutcome {
    bool appended { false };
    T memberAfterAppend {};

    bool operator==(const AppendOutcome&) const = default;
};

/// Appends the value when no equal element is there; else reports the equal element already present.
template <class T> AppendOutcome<T> appendIfNotContains(std::vector<T>& elements, const T& value)
{
    if (auto found = std::find(elements.begin(), elements.end(), value); found != elements.end())
        return { false, *found };
    elements.push_back(value);
    return { true, value };
}

}
