#include "platform/host/Keys.h"

#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <string>
#include <utility>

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

namespace {

// Lets go of a key; one pressed since the focus came was never held.
template <typename Code> void letGo(std::vector<Code>& codes, Code code)
{
    codes.erase(std::remove(codes.begin(), codes.end(), code), codes.end());
}

}

void HeldKeys::focusTaken(std::vector<int> scancodes, std::vector<unsigned> desktopCodes)
{
    m_scancodes = std::move(scancodes);
    m_desktopCodes = std::move(desktopCodes);
    m_passOver = m_passOverText = false;
}

void HeldKeys::focusLost()
{
    focusTaken({}, {});
}

void HeldKeys::desktopPressed(unsigned code)
{
    m_passOver = std::find(m_desktopCodes.begin(), m_desktopCodes.end(), code) != m_desktopCodes.end();
    m_passOverText = false;
}

void HeldKeys::desktopReleased(unsigned code)
{
    letGo(m_desktopCodes, code);
}

bool HeldKeys::takesKeyDown(int scancode)
{
    // The toolkit's own report of a key found down as the focus came, or the desktop's repeat of a held one.
    bool held = std::find(m_scancodes.begin(), m_scancodes.end(), scancode) != m_scancodes.end();
    m_passOverText = std::exchange(m_passOver, false) || held;
    return !m_passOverText;
}

void HeldKeys::keyUp(int scancode)
{
    letGo(m_scancodes, scancode);
    m_passOver = m_passOverText = false;
}

bool HeldKeys::takesText()
{
    return !std::exchange(m_passOverText, false);
}

}
