#pragma once
// WindowActivity: what a host reports of its window, the same for the desktop and the headless host.

namespace host {

/// What happened to the window: the keyboard focus gained or lost, hidden (minimised, unmapped) or shown again.
enum class WindowActivity { focused, unfocused, hidden, shown };

}
