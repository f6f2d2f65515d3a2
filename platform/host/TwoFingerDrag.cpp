/*
 * Turns one pointer's drag into touches by two fingers, gap / 2 to either side of it. A press only
 * records its point; the first move that reaches slop puts the fingers down, and release lifts
 * them.
 */
#include "platform/host/TwoFingerDrag.h"

#include "platform/ui/Window.h"

#include <cmath>

namespace host {

void TwoFingerDrag::place(ui::Window& window, gfx::Point at, bool down)
{
    gfx::Point first { at.x - gap / 2, at.y };
    gfx::Point second { at.x + gap / 2, at.y };
    if (down) {
        window.touchDown(firstFinger, first);
        window.touchDown(secondFinger, second);
    } else {
        window.touchMove(firstFinger, first);
        window.touchMove(secondFinger, second);
    }
}

void TwoFingerDrag::press(ui::Window& window, gfx::Point at)
{
    // A second press without a release lifts the fingers first, so none stays down.
    if (m_touching)
        release(window, at);
    m_pressedAt = at;
}

void TwoFingerDrag::move(ui::Window& window, gfx::Point at)
{
    if (!m_pressedAt)
        return;
    if (!m_touching) {
        if (std::hypot(at.x - m_pressedAt->x, at.y - m_pressedAt->y) < slop)
            return;
        // Landing at the press point lets the window see the distance already travelled.
        place(window, *m_pressedAt, true);
        m_touching = true;
    }
    place(window, at, false);
}

void TwoFingerDrag::release(ui::Window& window, gfx::Point at)
{
    if (m_touching) {
        place(window, at, false);
        window.touchUp(firstFinger, { at.x - gap / 2, at.y });
        window.touchUp(secondFinger, { at.x + gap / 2, at.y });
    }
    m_touching = false;
    m_pressedAt.reset();
}

}
