#pragma once
// The location picker's list rows: one postal-address completion, one three-word suggestion.

#include "app/locationpages/LocationServices.h"
#include "platform/decl/Context.h"

namespace orv {

/// The completion's title in 12 points over its subtitle in 10, both white, 2 points below. Main thread only.
struct AddressRow {
    AddressResult address;

    decl::AnyView body(decl::Context&) const;
};

/// A red "///" and the words; under them the nearest place, ", " and the country code, and at the trailing edge the
/// distance to the focus in whole kilometres when there is one. Main thread only.
struct SuggestionView {
    W3WSuggestion suggestion;

    /// The second line's leading text.
    static std::string placeText(const W3WSuggestion&);
    /// "13km"; none without a distance.
    static std::optional<std::string> distanceText(const W3WSuggestion&);

    decl::AnyView body(decl::Context&) const;
};

}
