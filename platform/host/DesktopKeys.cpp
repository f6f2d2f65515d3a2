/*
 * Reads X11 key codes by two routes: a snapshot of the keyboard and the raw events SDL passes on.
 * SDL leaves those events off by default, so `desktopKeyOf` finds none until `watchDesktopKeys`
 * has run; the snapshot needs no such call. Both give X keycodes, so their results can be
 * compared.
 */
#include "platform/host/DesktopKeysInternal.h"

#include <SDL_syswm.h>

namespace host {

namespace {

bool onX11(SDL_Window* window, SDL_SysWMinfo& info)
{
    // SDL reads this version to know the struct's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}

void watchDesktopKeys(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (onX11(window, info))
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

std::vector<unsigned> desktopKeysDown(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!onX11(window, info))
        return {};
    // Xlib is loaded with SDL's X11 driver; the program does not link it for this one call.
    using QueryKeymap = int (*)(Display*, char[32]);
    static void* xlib = SDL_LoadObject("libX11.so.6");
    static auto query = xlib ? reinterpret_cast<QueryKeymap>(SDL_LoadFunction(xlib, "XQueryKeymap")) : nullptr;
    char keys[32] {};
    if (!query || !query(info.info.x11.display, keys))
        return {};
    std::vector<unsigned> down;
    // One bit a key: code 38 is bit 6 of byte 4.
    for (unsigned code = 0; code < 256; ++code)
        if (keys[code / 8] & (1 << (code % 8)))
            down.push_back(code);
    return down;
}

std::optional<DesktopKey> desktopKeyOf(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != KeyPress && x.type != KeyRelease)
        return std::nullopt;
    return DesktopKey { x.type == KeyPress, x.xkey.keycode };
}

}
