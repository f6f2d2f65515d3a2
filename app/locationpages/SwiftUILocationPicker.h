#pragma once
// SwiftUILocationPicker: the full-screen picker that finds where a shot is taken and saves the place into it.

#include "platform/decl/Context.h"

#include <array>
#include <memory>
#include <string>

namespace map {
class TileCache;
}

namespace orv {

class PhotoMetadata;

/// A search field of one of three kinds (postal address with completions, three-word address with suggestions,
/// coordinate text), the three-word map with the chosen place's address, time zone, coordinates and words over it,
/// and a bar to switch the imagery, save the place ("Set Shoot Location") or go to the device's position. Nothing
/// reaches the shot before "Set Shoot Location". Needs the gallery's settings in its environment; its services come
/// from the environment's LocationServicesKey. Main thread only.
struct SwiftUILocationPicker {
    enum class SearchType { address = 0, w3w = 1, latLong = 2 };
    static constexpr std::array<SearchType, 3> allCases { SearchType::address, SearchType::w3w, SearchType::latLong };
    static std::string title(SearchType);
    /// The field's placeholder.
    static std::string searchText(SearchType);

    std::shared_ptr<PhotoMetadata> meta;
    /// The tiles the map draws from; the program's cache when none.
    std::shared_ptr<map::TileCache> tiles;

    /// The rest the address text needs before it is searched.
    static constexpr double addressDebounceSeconds = 1.0;

    decl::AnyView body(decl::Context&) const;
};

}
