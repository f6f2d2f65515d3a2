#pragma once
// CloudCamera: the values of one public camera record ("CD_Camera").

#include "app/cameradata/PublicRecord.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace orv {

/// A camera record's fields, each empty when the record lacked it or held another kind. Keeps the record it was
/// read from. Equal by value (not `order`), hashed by `uuid`. One thread at a time.
class CloudCamera {
public:
    CloudCamera() = default;
    explicit CloudCamera(std::shared_ptr<PublicRecord>);

    std::optional<std::string> uuid, cameraManufacturer, formatName, aspectRatio, sensorName;
    std::optional<bool> defaultCamera;
    std::optional<std::int64_t> sensorOrder;
    std::optional<double> horizontalSize, verticalSize;
    std::optional<bool> showInImax, showInTessel, showInPro, showInTesselXL;
    std::shared_ptr<PublicRecord> record;
    std::optional<std::int64_t> order;

    /// Writes the other mapper's values into this mapper's record; nothing without a record.
    void updateRecord(const CloudCamera&) const;
    void updateRecord(PublicRecord&) const;
    /// A value a complete camera needs is missing, empty or zero.
    bool problem() const;
    std::size_t hashValue() const;
    bool operator==(const CloudCamera&) const;
};

}
