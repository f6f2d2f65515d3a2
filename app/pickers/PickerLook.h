#pragma once
// The small views and values the picker's screens draw alike.

#include "app/viewkit/GalleryColors.h"
#include "platform/decl/AnyView.h"
#include "platform/decl/Binding.h"
#include "platform/decl/ViewId.h"
#include "platform/graphics/Color.h"

#include <string>

namespace store {
class Object;
}

namespace orv {

/// The platform's red, for destructive actions and lenses too wide for the device.
inline constexpr gfx::Color systemRed = gfx::Color::fromHex(0xff3b30);

/// A record's identity among a list's rows: the object itself.
decl::ViewId objectId(const store::Object&);

/// A one-line field with its clear button on a grey box with rounded corners, typed text in white 12 points,
/// `width` points wide, with 10 points round the box. Its return key says Done and only ends the editing; the
/// keyboard focus follows `focus`. Main thread only.
decl::AnyView clearableField(
    const std::string& placeholder, decl::Binding<std::string> text, double width, decl::Binding<bool> focus);

/// A symbol drawn by an icon view, `size` points square. Main thread only.
decl::AnyView trashSymbol(double size = 22);

}
