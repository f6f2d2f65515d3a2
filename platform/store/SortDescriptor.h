#pragma once
// SortDescriptor: one key of a fetch's order.

#include <string>

namespace store {

struct SortDescriptor {
    std::string key;
    bool ascending { true };
    /// Texts compare with their letter case folded (Unicode case folding).
    bool caseInsensitive { false };

    static SortDescriptor by(std::string key) { return { std::move(key), true, false }; }
    static SortDescriptor descendingBy(std::string key) { return { std::move(key), false, false }; }
    static SortDescriptor caseInsensitiveBy(std::string key) { return { std::move(key), true, true }; }

    bool operator==(const SortDescriptor&) const = default;
};

}
