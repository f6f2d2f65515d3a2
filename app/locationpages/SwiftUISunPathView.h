#pragma once
// SwiftUISunPathView: one day's sun path drawing in the declarative layout.

#include "app/location/DaysData.h"
#include "platform/decl/Context.h"

#include <optional>

namespace orv {

/// A screen sun path view sized by its placer; every update hands it the day when there is one, and an empty day
/// keeps the last drawing. Main thread only.
struct SwiftUISunPathView {
    std::optional<DaysData> daysData;

    decl::AnyView body(decl::Context&) const;
};

}
