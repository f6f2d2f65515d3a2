#pragma once
// The layout the project and folder name sheets share.

#include "app/galleryviews/GallerySettings.h"
#include "platform/decl/AnyView.h"

#include "platform/decl/Binding.h"
#include "platform/decl/State.h"
#include "platform/graphics/Color.h"

#include <functional>
#include <memory>
#include <string>

namespace orv {

/// The colour of the sheets' headings and typed text, the platform's primary colour on their dark grounds.
inline gfx::Color sheetTextColor()
{
    return gfx::Color::white();
}
/// A sheet's heading: plain text in the primary colour.
decl::AnyView sheetHeading(const std::string&);

/// The close step of a sheet: drops the keyboard at once and lowers the sheet's flag after the closing delay.
std::function<void()> sheetCloser(
    std::weak_ptr<GallerySettings>, decl::State<bool> focused, decl::Announced<bool> GallerySettings::*flag);

/// The title field of a name sheet: the field focused through `focused`, its clear button, padded 10, 300 to 600
/// points wide on a faint grey with rounded corners.
decl::AnyView nameSheetField(
    const std::string& placeholder, decl::Binding<std::string> text, decl::Binding<bool> focused);

/// The heading, the field and the button row (each button at its own size) spread down the sheet by four equal spacers,
/// on the list grey over the panel grey, reaching under the safe areas.
decl::AnyView nameSheetLayout(const std::string& heading, decl::AnyView field, decl::AnyView buttons);

}
