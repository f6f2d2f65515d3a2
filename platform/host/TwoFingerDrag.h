#pragma once
// TwoFingerDrag: how a host makes a drag with the mouse's right button a drag by two fingers side by side, the way
// to turn, tilt or pan what a touch screen turns with two fingers; the same for the desktop and the headless host.

#include "platform/graphics/Point.h"

#include <optional>

namespace ui {
class Window;
}

namespace host {

/// One right-button drag, from press to release, in window points. The two fingers go down where the button went
/// down only once the pointer has moved from there, so a right click without a drag touches nothing (it presses no
/// button and takes no picture); they then move together with the pointer and lift where it is released. Main
/// thread only, like the window.
class TwoFingerDrag {
public:
    /// The fingers no other mouse button or the wheel stands for, and how far apart they are.
    static constexpr int firstFinger = 3;
    static constexpr int secondFinger = 4;
    static constexpr double gap = 8;
    /// How far the pointer moves before the fingers go down, in points.
    static constexpr double slop = 2;

    void press(ui::Window&, gfx::Point);
    void move(ui::Window&, gfx::Point);
    void release(ui::Window&, gfx::Point);
    bool pressed() const { return m_pressedAt.has_value(); }

private:
    void place(ui::Window&, gfx::Point, bool down);

    std::optional<gfx::Point> m_pressedAt;
    bool m_touching { false };
};

}
