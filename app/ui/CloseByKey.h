#pragma once
// closeByKey: the Escape key as a desktop user expects it: it cancels the alert shown, or closes what the close cross
// of the screen on top closes (or its title bar's back arrow goes back from); and the Return key, which presses the
// alert's default button.

#include <memory>

namespace ui {
class Control;
class View;
}

namespace orv {

/// The close cross shown in `root` or below it, top-most first: a cross icon in a control that takes touches (the
/// pop-ups' declarative cross, a cross menu button, the panels' growing close button), visible all the way up. The
/// red crosses of the gallery's cells, which delete, are not closes. Null when there is none.
std::shared_ptr<ui::Control> visibleCloseCross(const std::shared_ptr<ui::View>& root);

/// Runs the close cross of the screen on top (the key window's top-most screen) as a tap on it would, or where it
/// shows none, the back arrow of its title bar, or else its home icon (the gallery's way back to the viewfinder);
/// false when it shows none of them. Main thread only.
bool closeTopScreenByKey();

/// Whether an alert is shown on top in the key window: the custom alert, a popup dialog or a message box.
bool alertShown();

/// Presses the delete icon of the screen on top (the gallery's bin, which asks before anything goes) as a tap on it
/// would: the Delete key where a delete is offered. False when the screen shows none, or several (a delete on each
/// row of a list), since the key cannot tell which is meant. Main thread only.
bool deleteByKey();

/// Cancels the alert on top in the key window as its cancelling button would: the custom alert over the whole
/// window (its flag lowered), a popup dialog on top (its cancel button, or closed where a tap beside it closes it),
/// or a message box laid over a screen (its last, dismissing button, the text-input ones' "CANCEL" included).
/// False when no alert is shown. Main thread only.
bool cancelAlertByKey();

/// Presses the default button of the alert on top in the key window as a tap on it would: the one standard button
/// of a popup dialog whose other buttons cancel (or its only button), or the only button of a message box. An alert
/// of several choices has no default and is left to the user's tap. False when no alert is shown or it has no
/// default. Main thread only.
bool acceptAlertByKey();

}
