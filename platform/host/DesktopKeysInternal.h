#pragma once
// DesktopKeysInternal: what the desktop itself says of the keyboard, beside what SDL makes of it (X11 alone).

#include <SDL.h>

#include <optional>
#include <vector>

namespace host {

/// Has SDL hand on the desktop's own key presses and releases (`desktopKeyOf`), where the window is on X11.
void watchDesktopKeys(SDL_Window*);

/// The desktop's codes of the keys down now; none where the desktop is not X11.
std::vector<unsigned> desktopKeysDown(SDL_Window*);

/// The desktop's press (or repeat) or release of a key, which SDL hands on just ahead of the key event it makes.
struct DesktopKey {
    bool pressed { true };
    unsigned code { 0 };
};
std::optional<DesktopKey> desktopKeyOf(const SDL_Event&);

}
