#pragma once
// SimpleIconButton: a button drawn as one vector icon, with or without a caption, and the scrolling title strip.

#include "app/viewkit/SimpleButtonType.h"

#include "app/viewkit/Palette.h"

#include "platform/decl/Context.h"

#include <functional>
#include <string>

namespace orv {

/// The icon in a square of `iconsSize`, taking taps on the circle inscribed in it only, centred in a square of
/// `buttonSize` (room for layout only). A tap runs `action` inside the default animation. Every field is the view's
/// own state, kept from its first showing at its place. Main thread only.
struct SimpleIconButton {
    SimpleButtonType type;
    gfx::Color buttonColor { appColor() };
    double iconsSize { 30 };
    double buttonSize { 40 };
    std::function<void()> action;

    decl::AnyView body(decl::Context&) const;
};

/// As SimpleIconButton with a 12-point caption in the icon's colour 5 points under the icon; the square keeps its
/// size and the content, not clipped, stays centred on it. Main thread only.
struct SimpleIconButtonWithTitle {
    SimpleButtonType type;
    gfx::Color buttonColor { appColor() };
    double iconsSize { 30 };
    double buttonSize { 40 };
    std::string title;
    std::function<void()> action;

    decl::AnyView body(decl::Context&) const;
};

/// A strip in a faint capsule outline: the gray caption `title` on the left and, taking the rest of the room the
/// caller gives, the bound text on one line in the accent colour, scrolling sideways without pause when it does
/// not fit. The whole padded strip takes the caller's gestures; it has no action of its own. Main thread only.
struct ScrollingButton {
    std::string title;
    decl::Binding<std::string> content;

    decl::AnyView body(decl::Context&) const;
};

}
