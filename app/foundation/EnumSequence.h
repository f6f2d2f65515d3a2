#pragma once
// The cases of an enumeration with integer raw values, listed from raw value 0 up to the first gap.

#include <optional>
#include <vector>

namespace orv {

/// Every case whose raw value is 0, 1, 2 … up to the first raw value without a case; cases after a gap or below 0
/// are not listed. `fromRawValue` is the enumeration's failable conversion (int → optional case). Any thread.
template <class E, class FromRawValue> std::vector<E> enumSequenceItems(FromRawValue fromRawValue)
{
    std::vector<E> items;
    for (int raw = 0;; ++raw) {
        std::optional<E> item = fromRawValue(raw);
        if (!item)
            return items;
        items.push_back(*item);
    }
}

/// The raw value an enumeration's cases start from.
constexpr int firstRawValue()
{
    return 0;
}

}
