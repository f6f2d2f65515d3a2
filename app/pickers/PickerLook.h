#pragma once
// The colours and lengths the declarative pop-up screens share (the menu-bar height and band, the content
// background), and the small views the picker's screens draw alike.

#include "platform/decl/AnyView.h"
#include "platform/decl/Binding.h"
#include "platform/decl/ViewId.h"
#include "platform/graphics/Color.h"

#include <string>

namespace store {
class Object;
}

namespace orv {

/// The height of the pop-up screens' menu bar and of its band, in points.
inline constexpr double galleryTopMenuHeight = 40;
/// The menu-bar band: the darker grey background. Main thread only.
const gfx::Color& topBarColor();
/// The background below the bar and of cards and panels. Main thread only.
const gfx::Color& mainViewBack();
/// The platform's red, for destructive actions and lenses too wide for the device.
inline constexpr gfx::Color systemRed = gfx::Color::fromHex(0xff3b30);

/// A record's identity among a list's rows: the object itself.
decl::ViewId objectId(const store::Object&);

/// A one-line field with its clear button on a grey box with rounded corners, typed text in white 12 points,
/// `width` points wide, with 10 points round the box. Main thread only.
decl::AnyView clearableField(const std::string& placeholder, decl::Binding<std::string> text, double width);

/// A symbol drawn by an icon view, `size` points square. Main thread only.
decl::AnyView trashSymbol(double size = 22);

}
