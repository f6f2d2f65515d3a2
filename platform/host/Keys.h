#pragma once
// Keys: how a host hands a key press to its window, the same for the desktop and the headless host.

#include <functional>
#include <optional>
#include <string_view>

namespace ui {
class Window;
}

namespace host {

enum class VolumeButton { up, down };

/// The volume button a key stands for: Up, "+" and "Keypad +" for up; Down, "-" and "Keypad -" for down.
/// Takes SDL's key names.
std::optional<VolumeButton> volumeButtonForKeyName(std::string_view);

/// A key press as the window takes it: the chord ("Shift+Return", "Ctrl+Z", "Ctrl+Shift+Z") goes to the window's key
/// commands first; Tab and Shift+Tab then move the typing from field to field (`ui::moveKeyboardFocus`); while a text
/// field edits, only commands (Ctrl chords, F11, Escape) go further, to `onKey` (printable
/// keys are typing); otherwise the arrow and page keys move a list on screen (`ui::scrollByKey`), and where none
/// moves a volume key calls `onVolumeButton` and any other key `onKey`, with the chord.
void deliverKeyPress(ui::Window&, std::string_view name, bool shift, bool ctrl,
    const std::function<void(VolumeButton)>& onVolumeButton, const std::function<void(std::string_view)>& onKey);

}
