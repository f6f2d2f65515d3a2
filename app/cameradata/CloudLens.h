#pragma once
// CloudLens: the values of one public lens record ("CD_LensObject").

#include "app/cameradata/PublicRecord.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace orv {

/// A lens record's fields, each empty when the record lacked it or held another kind. Keeps the record it was read
/// from. Equal by uuid, maker, series, lens-set flag, squeeze and zoom flag; hashed by `uuid`. One thread at a time.
class CloudLens {
public:
    CloudLens() = default;
    explicit CloudLens(std::shared_ptr<PublicRecord>);

    std::optional<std::string> uuid, manufacturer, lensSeries;
    std::optional<bool> zoom;
    std::optional<std::int64_t> lensOrder;
    std::optional<bool> lensSet;
    std::optional<double> lensMM, squeezeRatio, minImageCircle, maxImageCircle;
    std::optional<std::string> zoomRange;
    std::optional<std::int64_t> order;
    std::shared_ptr<PublicRecord> record;

    /// One console line of the values, an empty one written as "nil".
    void printAllValues() const;
    void updateRecord(const CloudLens&) const;
    void updateRecord(PublicRecord&) const;
    bool problem() const;
    std::size_t hashValue() const;
    bool operator==(const CloudLens&) const;
};

}
