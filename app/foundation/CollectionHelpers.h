#pragma once
// Bounds-checked element access for collections read from stored or outside data.

#include <cstddef>
#include <optional>

namespace orv {

/// The element at `index` when it is a valid index of the collection, else empty.
template <class Collection>
auto safeElement(const Collection& collection, std::ptrdiff_t index) -> std::optional<typename Collection::value_type>
{
    if (index < 0 || static_cast<std::size_t>(index) >= collection.size())
        return std::nullopt;
    return *(collection.begin() + index);
}

}
