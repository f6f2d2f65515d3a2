#pragma once
// RoundedButton: the common text button of the declarative screens, outlined or filled in a rounded shape.

#include "app/viewkit/GalleryColors.h"

#include "platform/decl/Context.h"

#include <functional>
#include <optional>
#include <string>

namespace orv {

/// The title (12 points; white when filled, else the button colour) in a frame 30 high, padded 20 on each side, on
/// a rounded shape of radius 20 (fully rounded ends) filled or stroked 1 wide in the button colour. A tap runs
/// `closure` once. The colour is the view's own state, kept from its first showing; the title and `filled` are
/// read at every update. `splitLines` is kept and changes nothing. Main thread only.
struct RoundedButton {
    std::string text;
    bool splitLines { true };
    bool filled { false };
    gfx::Color buttonColor { galleryAppColor() };
    std::function<void()> closure;

    decl::AnyView body(decl::Context&) const;
};

/// As RoundedButton with a title frame of `fixedWidth` (the title's own width when none), 14-point titles, 2 points
/// above and below (34 high), corner radius 15, and the whole padded rectangle taking taps. Main thread only.
struct RoundedButtonFixedWidth {
    std::string text;
    gfx::Color buttonColor { galleryAppColor() };
    bool filled { false };
    std::optional<double> fixedWidth;
    std::function<void()> closure;

    decl::AnyView body(decl::Context&) const;
};

/// As RoundedButton with room for two lines of title, 2 points above and below (34 high), always in the gallery's
/// accent colour (`buttonColor` is kept and not drawn). Main thread only.
struct DoubleStackedRoundedButton {
    std::string text;
    std::function<void()> closure;
    bool filled { false };
    bool splitLines { true };
    gfx::Color buttonColor { galleryAppColor() };

    decl::AnyView body(decl::Context&) const;
};

/// An outlined button (14-point title, 34 high, radius 18.5) whose title and outline are the highlight blue while the
/// caller's flag is true, else the accent colour. A tap runs `closure` and changes no flag itself. Main thread only.
struct SelectableRoundedButton {
    std::string text;
    std::function<void()> closure;
    decl::Binding<bool> selected;

    decl::AnyView body(decl::Context&) const;
};

/// The view on a capsule in the gallery's accent colour, filled or stroked 1 wide (centred on the outline, so half
/// of the line lies outside); nothing else is added, and the view keeps its own size. Main thread only.
struct RoundedButtonModifier {
    bool filled { false };
    decl::AnyView body(const decl::AnyView& content) const;
};
decl::AnyView roundedButton(const decl::AnyView& view, bool filled = false);

}
