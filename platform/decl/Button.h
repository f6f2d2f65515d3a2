#pragma once
// Button: a view that runs an action when tapped, dimmed while pressed.

#include "platform/decl/AnyView.h"

#include <functional>
#include <optional>
#include <string>

namespace decl {

/// Its label takes the room; a lift inside the label after a touch-down in it runs the action, once. The label
/// dims while the finger is on it; a title label is drawn in the accent colour unless the environment gives a
/// foreground colour. Inside a disabled view it shows dimmed and ignores touches. Drawn by a ui control.
/// What a button does, for styles that show it: a destructive action or one that cancels.
enum class ButtonRole { destructive, cancel };

/// A view description; main thread only.
class Button : public AnyView {
public:
    Button(std::string title, std::function<void()> action);
    Button(AnyView label, std::function<void()> action);
    Button(AnyView label, std::optional<ButtonRole>, std::function<void()> action);
};

/// What a button style gets to draw a button: its label and whether the finger is on it.
struct ButtonStyleConfiguration {
    AnyView label;
    bool isPressed { false };
    std::optional<ButtonRole> role;
};

/// Draws every button inside in place of the plain look (which dims the label while pressed). The button updates
/// in the next turn of the run loop after the finger goes down or up, so the style sees the press change.
using ButtonStyle = std::function<AnyView(const ButtonStyleConfiguration&)>;

struct ButtonStyleKey {
    using Value = ButtonStyle;
    static Value defaultValue() { return {}; }
};

/// The colour of a button's title when the environment gives none.
gfx::Color accentColor();

}
