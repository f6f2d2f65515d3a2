#pragma once
// CloudExtender: the values of one public range-extender record ("CD_RangeExtender").

#include "app/cameradata/PublicRecord.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace orv {

/// An extender record's fields, each empty when the record lacked it or held another kind. Keeps the record it was
/// read from. Equal by value (not `order`), hashed by `uuid`. One thread at a time.
class CloudExtender {
public:
    CloudExtender() = default;
    explicit CloudExtender(std::shared_ptr<PublicRecord>);

    std::optional<std::string> manufacturer, model;
    std::optional<double> magnification, squeeze;
    std::optional<std::string> uuid;
    std::optional<std::int64_t> order;
    std::shared_ptr<PublicRecord> record;

    /// One console line of the values, an empty one written as "nil".
    void printAllValues() const;
    void updateRecord(const CloudExtender&) const;
    void updateRecord(PublicRecord&) const;
    bool problem() const;
    std::size_t hashValue() const;
    bool operator==(const CloudExtender&) const;
};

}
