#pragma once
// LensManufacturer: the lens makers in sections by initial, with a strip of index titles that jumps to a section.

#include "platform/decl/AnyView.h"

#include <string>
#include <vector>

namespace orv {

/// One section of the list: its letter and the names that begin with it, in the order given.
struct LensMakerSection {
    std::string letter;
    std::vector<std::string> names;

    bool operator==(const LensMakerSection&) const = default;
};

/// Reads the picker's state from the environment. The names come with the first maker marked by a leading "#",
/// which puts it in a "#" section at the top; no "#" is ever shown or passed on. Scrolls by itself. A value; main
/// thread only.
struct LensManufacturer {
    /// The distinct initials of the names in ascending plain order.
    static std::vector<std::string> retrieveSectionTitles(const std::vector<std::string>& names);
    /// The sections "#" and "A" to "Z" that have names (a plain, case-sensitive initial); other names are in none.
    static std::vector<LensMakerSection> sections(const std::vector<std::string>& names);
    /// The name as shown and chosen: every "#" taken out.
    static std::string shownName(const std::string&);

    decl::AnyView body(decl::Context&) const;
};

}
