#pragma once
// moveKeyboardFocus: Tab and Shift+Tab as a desktop user expects them, from one field that takes typing to the next.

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

}
