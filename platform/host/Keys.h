#pragma once
// Keys: how a host hands a key press to its window, the same for the desktop and the headless host.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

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

/// The keys held down as a window took the keyboard focus (Ctrl and Q held through the Alt+Tab that brought it up):
/// the desktop reports them pressed as the focus comes, and repeats them there while they stay down, but they were
/// pressed for another window. The window passes over their presses, repeats and typing until each is let go.
/// Keys are known by two codes: the toolkit's scan codes, in its key events, and the desktop's own key codes, in the
/// desktop's press that comes just ahead of the toolkit's key event and the text the press types (none where the
/// desktop says nothing of its presses).
class HeldKeys {
public:
    /// The focus came with these keys down: as the toolkit holds them (what it reported pressed as the focus came)
    /// and as the desktop does.
    void focusTaken(std::vector<int> scancodes, std::vector<unsigned> desktopCodes);
    void focusLost();
    /// The desktop's press (or repeat) of a key, ahead of the key event it makes.
    void desktopPressed(unsigned code);
    void desktopReleased(unsigned code);
    /// A key event: false when the window passes it over, a press of a key held since the focus came.
    bool takesKeyDown(int scancode);
    void keyUp(int scancode);
    /// Typed text: false for the text of a press passed over.
    bool takesText();

private:
    std::vector<int> m_scancodes;
    std::vector<unsigned> m_desktopCodes;
    bool m_passOver { false }; // The desktop's last press was of a held key: its key event and text go unseen.
    bool m_passOverText { false };
};

}
