#include "platform/host/Keys.h"

#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Window.h"

#include <string>

namespace host {

std::optional<VolumeButton> volumeButtonForKeyName(std::string_view name)
{
    if (name == "Up" || name == "+" || name == "Keypad +" || name == "=")
        return VolumeButton::up;
    if (name == "Down" || name == "-" || name == "Keypad -")
        return VolumeButton::down;
    return std::nullopt;
}

void deliverKeyPress(ui::Window& window, std::string_view name, bool shift, bool ctrl,
    const std::function<void(VolumeButton)>& onVolumeButton, const std::function<void(std::string_view)>& onKey)
{
    std::string chord(name);
    if (shift)
        chord = "Shift+" + chord;
    if (ctrl)
        chord = "Ctrl+" + chord;
    if (window.keyInput(chord))
        return;
    // Tab and Shift+Tab go from field to field.
    if (name == "Tab" && !ctrl && ui::moveKeyboardFocus(window, shift))
        return;
    // While a text field edits, printable keys are typing, not buttons; commands (Ctrl chords, F11, Escape) still
    // reach the program.
    bool command = ctrl || name == "Escape" || name == "F11";
    if (window.isTextInputActive() && !command)
        return;
    // The arrows and page keys move a list on screen; where none moves, Up and Down are the volume buttons.
    if (!ctrl && !shift && ui::scrollByKey(window, name))
        return;
    if (auto button = volumeButtonForKeyName(name); button && !ctrl && onVolumeButton)
        onVolumeButton(*button);
    else if (onKey)
        onKey(chord);
}

}
