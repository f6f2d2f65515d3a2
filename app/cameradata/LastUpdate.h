#pragma once
// LastUpdate: when the reference data was last refreshed.

#include "platform/store/Object.h"

#include <optional>

namespace orv {

/// The one record of the reference data's revision date. Main thread only.
class LastUpdate : public store::Object {
public:
    using Object::Object;

    std::optional<pf::Date> lastUpdate() const { return date("lastUpdate"); }
};

}
