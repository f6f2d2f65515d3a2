#pragma once
// AlertButtonStyle: the look of every action of the custom alert, and the environment values it reads.

#include "platform/decl/Button.h"

#include <optional>

namespace orv {

/// Light or dark appearance, as a view's environment gives it.
enum class ColorScheme { light, dark };
struct ColorSchemeKey {
    using Value = ColorScheme;
    static Value defaultValue() { return ColorScheme::dark; }
};

/// The most height an alert button takes; none: its own height. Rows of actions set infinity so their buttons grow
/// to a common height.
struct AlertButtonHeightKey {
    using Value = std::optional<double>;
    static Value defaultValue() { return std::nullopt; }
};

/// The label centred across the whole width offered, on one line that may shrink to 66 % and is cut in the middle,
/// padded 12 on every side, up to the environment's alert button height. A destructive action is red in the body
/// font, a cancel one in the accent colour in the headline font, any other in the accent colour in the body font.
/// While pressed a faint highlight (black 8.5 % in light appearance, white 13.5 % in dark) fills the whole button;
/// at rest an almost clear colour does, so the whole area takes taps. Main thread only.
struct AlertButtonStyle {
    ColorScheme colorScheme { ColorScheme::dark };
    std::optional<double> maxHeight;

    decl::AnyView makeBody(const decl::ButtonStyleConfiguration&) const;
    decl::AnyView label(const decl::ButtonStyleConfiguration&) const;
    decl::AnyView background(const decl::ButtonStyleConfiguration&) const;
};

/// The views inside drawing their buttons in the alert style, read from their environment at each update.
decl::AnyView alertButtonStyle(const decl::AnyView&);

/// The platform's text styles the alert uses.
gfx::Font bodyFont();
gfx::Font headlineFont();
gfx::Font footnoteFont();

}
