#pragma once
// FetchRequest: which objects of one entity a fetch or count asks for, in which order, and how many.

#include "platform/store/Predicate.h"
#include "platform/store/SortDescriptor.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace store {

struct FetchRequest {
    std::string entityName;
    std::optional<Predicate> predicate;
    /// Applied in order; without any the order is the store's own (unspecified).
    std::vector<SortDescriptor> sortDescriptors;
    std::optional<std::size_t> limit;

    static FetchRequest of(std::string entityName) { return FetchRequest { std::move(entityName), {}, {}, {} }; }
    FetchRequest& where(Predicate value)
    {
        predicate = std::move(value);
        return *this;
    }
    FetchRequest& sortedBy(std::vector<SortDescriptor> value)
    {
        sortDescriptors = std::move(value);
        return *this;
    }
    FetchRequest& limitedTo(std::size_t value)
    {
        limit = value;
        return *this;
    }
};

}
