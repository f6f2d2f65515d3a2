#pragma once
// The colours and lengths the declarative pop-up screens share: the menu-bar height and band, the content
// background, and a plain alert laid over a screen.

#include "platform/decl/AnyView.h"
#include "platform/decl/Binding.h"
#include "platform/decl/ViewId.h"
#include "platform/graphics/Color.h"

#include <functional>
#include <string>
#include <vector>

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

/// One action of an alert: its title in the look it is drawn with, and what it does.
struct PickerAlertAction {
    decl::AnyView label;
    std::function<void()> action;
};

/// While the flag is true: the view dimmed and taking no touches, with a card of the content and the actions in a
/// row below it, centred over the view. A tap on an action sets the flag false, then runs the action. Main thread
/// only.
decl::AnyView pickerAlert(const decl::AnyView& view, decl::Binding<bool> isPresented, decl::AnyView content,
    std::vector<PickerAlertAction> actions);

/// A record's identity among a list's rows: the object itself.
decl::ViewId objectId(const store::Object&);

/// A one-line field with its clear button on a grey box with rounded corners, typed text in white 12 points,
/// `width` points wide, with 10 points round the box. Main thread only.
decl::AnyView clearableField(const std::string& placeholder, decl::Binding<std::string> text, double width);

/// A symbol drawn by an icon view, `size` points square. Main thread only.
decl::AnyView trashSymbol(double size = 22);

}
