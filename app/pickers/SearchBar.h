#pragma once
// SearchBar: the field that searches the reference cameras by sensor name and format, with the count of hits.

#include "platform/decl/AnyView.h"

namespace orv {

/// Edits the picker's search term keystroke by keystroke (the state searches) and shows "<n> found" while the
/// term is not empty. A value; main thread only.
struct SearchBar {
    decl::AnyView body(decl::Context&) const;
};

}
