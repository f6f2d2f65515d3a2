#pragma once
// Nearest-value look-ups in lists of numbers, a sort on several keys and a repeat count.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <type_traits>
#include <vector>

namespace orv {

// Pure functions on values: any thread.

template <class T>
concept SignedNumber = std::is_arithmetic_v<T> && std::is_signed_v<T>;

template <class T> struct OffsetAndElement {
    std::ptrdiff_t offset { 0 };
    T element {};

    bool operator==(const OffsetAndElement&) const = default;
};

namespace detail {

template <SignedNumber T> T distance(T element, T target)
{
    T difference = element - target;
    return difference < T {} ? -difference : difference;
}

}

/// The first element of smallest distance to the target (on a tie the earlier one wins); nothing for an empty list.
/// The lens bag uses it to find the focal length nearest a zoom setting.
template <SignedNumber T> std::optional<OffsetAndElement<T>> nearest(const std::vector<T>& elements, T target)
{
    std::optional<OffsetAndElement<T>> best;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!best || detail::distance(elements[i], target) < detail::distance(best->element, target))
            best = OffsetAndElement<T> { static_cast<std::ptrdiff_t>(i), elements[i] };
    }
    return best;
}

/// Like nearest(), but on a tie the later element wins, and an empty sequence gives offset 0 and the target itself.
template <std::ranges::input_range Range, SignedNumber T = std::ranges::range_value_t<Range>>
OffsetAndElement<T> nearestOffsetAndElement(const Range& elements, T target)
{
    OffsetAndElement<T> best { 0, target };
    bool found = false;
    std::ptrdiff_t offset = 0;
    for (const auto& element : elements) {
        if (!found || detail::distance<T>(element, target) <= detail::distance(best.element, target)) {
            best = { offset, element };
            found = true;
        }
        ++offset;
    }
    return best;
}

template <std::ranges::input_range Range, SignedNumber T = std::ranges::range_value_t<Range>>
T nearestElement(const Range& elements, T target)
{
    return nearestOffsetAndElement(elements, target).element;
}

template <std::ranges::input_range Range, SignedNumber T = std::ranges::range_value_t<Range>>
std::ptrdiff_t indexOfNearestElement(const Range& elements, T target)
{
    return nearestOffsetAndElement(elements, target).offset;
}

/// A sorted copy, ordered by the first predicate that separates two elements (in the order given); elements that no
/// predicate separates keep no particular order.
template <class T, class... Predicates> std::vector<T> sortedBy(std::vector<T> elements, Predicates... predicates)
{
    static_assert(sizeof...(Predicates) >= 2, "give at least two predicates");
    std::sort(elements.begin(), elements.end(), [&](const T& a, const T& b) {
        std::optional<bool> decision;
        auto decide = [&](const auto& predicate) {
            if (decision)
                return;
            if (predicate(a, b))
                decision = true;
            else if (predicate(b, a))
                decision = false;
        };
        (decide(predicates), ...);
        return decision.value_or(false);
    });
    return elements;
}

/// Calls the closure `count` times in a row; a count of 0 or less calls it not at all.
inline void repetitions(std::int64_t count, const std::function<void()>& closure)
{
    for (std::int64_t i = 0; i < count; ++i)
        closure();
}

}
