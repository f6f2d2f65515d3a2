#pragma once
// moveKeyboardFocus and scrollByKey: Tab and Shift+Tab as a desktop user expects them, from one field that takes
// typing to the next, and the arrow and page keys in a list.

#include <string_view>

namespace ui {

class View;
class Window;

/// Whether the view is a field or text view that can be typed in now (enabled, or editable).
bool takesTyping(const View&);

/// Moves the typing to the next field (or, `backwards`, the previous one) in reading order, top to bottom and left to
/// right, among the fields and text views a click could reach now: shown, enabled, and not covered where their
/// middle is (a field under a dialog is passed over). Past the last it goes round to the first; with no field
/// editing it goes to the first (or last). Its text is selected, so typing replaces it. False when there is no field
/// to go to.
bool moveKeyboardFocus(Window&, bool backwards);

/// The Up and Down keys ("Up", "Down") move the list on screen by a line, 40 points, Page Up and Page Down
/// ("PageUp", "PageDown") by its height less a line, and Home and End to its top and its end, as the wheel moves it:
/// the largest scroll view a click could reach at its middle whose content is taller than it and that scrolls. False
/// when the key is none of them or no list can move that way (the list at its end, or none on screen).
bool scrollByKey(Window&, std::string_view key);

}
