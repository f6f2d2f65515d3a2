#pragma once
// The layout the project and folder name sheets share.

#include "platform/decl/AnyView.h"
#include "platform/decl/Binding.h"

#include <string>

namespace orv {

/// The title field of a name sheet: the field focused through `focused`, its clear button, padded 10, 300 to 600
/// points wide on a faint grey with rounded corners.
decl::AnyView nameSheetField(const std::string& placeholder, decl::Binding<std::string> text,
    decl::Binding<bool> focused);

/// The heading, the field and the button row spread down the sheet by four equal spacers, on the list grey over
/// the panel grey, reaching under the safe areas.
decl::AnyView nameSheetLayout(const std::string& heading, decl::AnyView field, decl::AnyView buttons);

}
