#pragma once
// CloudLastUpdate: the date of one public "LastUpdate" record.

#include "app/cameradata/PublicRecord.h"

#include <optional>

namespace orv {

/// A value. Any thread.
class CloudLastUpdate {
public:
    CloudLastUpdate() = default;
    explicit CloudLastUpdate(const PublicRecord&);

    std::optional<pf::Date> lastUpdate;
};

}
