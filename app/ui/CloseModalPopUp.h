#pragma once
// closeModalPopUp: the way the pop-up screens close themselves and return to the screen below.

namespace orv {

/// Dismisses, animated, the top-most screen reached from the key window's root; nothing when there is no window
/// or nothing is presented. Main thread only.
void closeModalPopUp();

}
