#pragma once
// The heights of the base screens' bars and pop-up panels, shared by every code-built screen.

namespace orv {

/// The title bars' height on every device.
inline constexpr double topBarHeight = 40;
/// The help overlays' height.
inline constexpr double helpMenuHeight = 50;
/// 50 on a tablet, 40 on a phone.
double bottomBarHeight();
/// The slider panels' strip height: 50 until the viewfinder's overlay host sets it when it is built.
double popUpSlidersHeight();
void setPopUpSlidersHeight(double);
/// Whether a debugger traces the program (its PDFs are then shown in place rather than offered).
bool isDebuggerAttached();

}
