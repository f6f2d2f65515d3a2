#pragma once
// IndexPath: an item's place in a sectioned list, section first.

#include <compare>

namespace ui {

struct IndexPath {
    int section { 0 };
    int item { 0 };

    auto operator<=>(const IndexPath&) const = default;
};

}
