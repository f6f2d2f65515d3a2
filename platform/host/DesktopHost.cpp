#include "platform/host/DesktopHost.h"

#include "platform/host/DesktopKeysInternal.h"
#include "platform/host/Wheel.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Window.h"

#include "platform/graphics/Image.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

gfx::Size desktopWindowSize(gfx::Size points, gfx::Size usable, std::optional<double> zoom, double scale)
{
    double factor = 1;
    if (zoom && *zoom > 0)
        factor = *zoom;
    else if (points.width > 0 && points.height > 0 && usable.width > 0 && usable.height > 0)
        factor = std::min(usable.width / points.width, usable.height / points.height);
    // Beyond the screen's own scale a larger window would only cost more pixels to draw, a frame.
    if (!(zoom && *zoom > 0) && scale > 0)
        factor = std::min(factor, scale);
    return { std::max(1.0, std::floor(points.width * factor)), std::max(1.0, std::floor(points.height * factor)) };
}

gfx::Rect desktopWindowFrame(
    gfx::Size points, gfx::Rect usable, gfx::EdgeInsets decorations, std::optional<double> zoom, double scale)
{
    double sideways = std::max(0.0, decorations.left) + std::max(0.0, decorations.right);
    double upright = std::max(0.0, decorations.top) + std::max(0.0, decorations.bottom);
    gfx::Size room { std::max(0.0, usable.size.width - sideways), std::max(0.0, usable.size.height - upright) };
    auto size = desktopWindowSize(points, room, zoom, scale);
    // Centred with its decorations; a window larger than the work area (a zoom asked for) starts at its top left.
    double x = usable.origin.x + std::max(0.0, std::floor((usable.size.width - size.width - sideways) / 2))
        + std::max(0.0, decorations.left);
    double y = usable.origin.y + std::max(0.0, std::floor((usable.size.height - size.height - upright) / 2))
        + std::max(0.0, decorations.top);
    return { x, y, size.width, size.height };
}

std::optional<gfx::Rect> restoredWindowFrame(gfx::Rect saved, std::span<const gfx::Rect> workAreas)
{
    if (!(saved.width() >= 1 && saved.height() >= 1) || !std::isfinite(saved.minX()) || !std::isfinite(saved.minY()))
        return std::nullopt;
    for (const auto& area : workAreas) {
        if (area.isEmpty() || area.isNull())
            continue;
        bool topEdgeThere = saved.minY() >= area.minY() && saved.minY() < area.maxY() && saved.maxX() > area.minX()
            && saved.minX() < area.maxX();
        auto shown = saved.intersection(area);
        if (!topEdgeThere || shown.isNull() || shown.width() * shown.height() < saved.width() * saved.height() / 4)
            continue;
        gfx::Rect kept(
            std::floor(saved.minX()), std::floor(saved.minY()), std::floor(saved.width()), std::floor(saved.height()));
        if (kept.width() <= area.width() && kept.height() <= area.height())
            return kept; // Partly beyond the area (across two displays, say) as the user left it.
        // Made to fit, it moves back into the area as little as it must.
        double width = std::min(kept.width(), area.width()), height = std::min(kept.height(), area.height());
        return gfx::Rect(std::clamp(kept.minX(), area.minX(), area.maxX() - width),
            std::clamp(kept.minY(), area.minY(), area.maxY() - height), width, height);
    }
    return std::nullopt;
}

gfx::Size desktopMinimumWindowSize(gfx::Size points, gfx::Size firstWindow)
{
    if (!(points.width > 0 && points.height > 0))
        return { 1, 1 };
    double factor = 2.0 / 3.0;
    if (firstWindow.width > 0 && firstWindow.height > 0)
        factor = std::min({ factor, firstWindow.width / points.width, firstWindow.height / points.height });
    return { std::max(1.0, std::floor(points.width * factor)), std::max(1.0, std::floor(points.height * factor)) };
}

gfx::Rect desktopContentRect(gfx::Size points, gfx::Size window)
{
    if (points.width <= 0 || points.height <= 0 || window.width <= 0 || window.height <= 0)
        return { 0, 0, std::max(0.0, window.width), std::max(0.0, window.height) };
    double factor = std::min(window.width / points.width, window.height / points.height);
    gfx::Size shown { points.width * factor, points.height * factor };
    return { (window.width - shown.width) / 2, (window.height - shown.height) / 2, shown.width, shown.height };
}

struct DesktopHost::Impl {
    SDL_Window* window { nullptr };
    PresentPath path { PresentPath::windowSurface };
    // The texture path.
    SDL_Renderer* renderer { nullptr };
    SDL_Texture* texture { nullptr };
    int textureWidth { 0 };
    int textureHeight { 0 };
    // The surface path: the window's own surface, which SDL replaces when the window changes size, and where in it
    // the ui window draws when it draws there (null when it draws into an image of its own).
    SDL_Surface* surface { nullptr };
    const std::uint8_t* canvas { nullptr };
    // Where the ui window's image lies in the SDL window's pixels.
    int contentX { 0 };
    int contentY { 0 };
    bool fresh { true }; // Nothing sent yet, or the display lost it: the whole image goes up.
    bool exposed { false }; // The display asks for what it showed again.
    // The first placement, in the work area, until the window manager has said how large its decorations are.
    gfx::Rect work;
    gfx::Rect placed;
    // Whether the window opens where the user left it: once the decorations are known it is put back there, as the
    // window manager places a new window's frame, not its content, where it is asked to.
    bool restoring { false };
    // The frame last handed to `onFrameChanged`.
    gfx::Rect told { gfx::Rect::null() };
    bool fitPending { true };
    Uint64 openedAt { SDL_GetTicks64() };
    // Where the pointer is over the window (its own coordinates), none while it is elsewhere; the shape shown for
    // it, and the desktop's cursors for the shapes, made when first shown (null where the desktop has none).
    std::optional<SDL_Point> pointer;
    ui::PointerShape shape { ui::PointerShape::arrow };
    bool pointerStale { false };
    SDL_Cursor* cursors[3] { nullptr, nullptr, nullptr };
    // The keys held down as the window took the focus, pressed for another window.
    HeldKeys held;

    ~Impl()
    {
        for (SDL_Cursor* cursor : cursors)
            if (cursor)
                SDL_FreeCursor(cursor);
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// A display's free area (what the desktop's bars leave), else the whole display; none when SDL knows neither.
std::optional<gfx::Rect> workArea(int display)
{
    SDL_Rect area { 0, 0, 0, 0 };
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 && SDL_GetDisplayBounds(display, &area) != 0)
        return std::nullopt;
    return gfx::Rect(area.x, area.y, area.w, area.h);
}

// True when the renderer's GL is a software rasteriser (Mesa's llvmpipe or softpipe, say): its texture path then
// costs the processor more than the window surface does.
bool drawsInSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info {};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name)
        return true;
    std::string_view name = info.name;
    if (name == "software")
        return true;
    if (name.substr(0, 6) != "opengl")
        return false;
    // The renderer's context is current on this thread once it is made.
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned glRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(glRenderer) : nullptr;
    if (!text)
        return true;
    std::string lower(reinterpret_cast<const char*>(text));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* rasteriser : { "llvmpipe", "softpipe", "swrast", "software" })
        if (lower.find(rasteriser) != std::string::npos)
            return true;
    return false;
}

// Whether the machine has a GPU the kernel drives at all; without one no renderer is tried (making a GL context
// only to learn it draws in software costs the launch tens of milliseconds).
bool haveGpuDevice()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        auto name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0)
            return true;
    }
    return false;
}

// Copies the part of the window's image that lies at `clipped` in the surface, the image placed at content.
void copyIntoSurface(const gfx::Image& image, SDL_Surface* surface, SDL_Point content, SDL_Rect clipped)
{
    const std::uint8_t* from = image.pixelBytes() + size_t(clipped.y - content.y) * size_t(image.bytesPerRow())
        + size_t(clipped.x - content.x) * 4;
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    auto* to = static_cast<std::uint8_t*>(surface->pixels) + size_t(clipped.y) * size_t(surface->pitch)
        + size_t(clipped.x) * surface->format->BytesPerPixel;
    Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        for (int row = 0; row < clipped.h; ++row)
            std::memcpy(to + size_t(row) * size_t(surface->pitch), from + size_t(row) * size_t(image.bytesPerRow()),
                size_t(clipped.w) * 4);
    } else {
        SDL_ConvertPixels(
            clipped.w, clipped.h, SDL_PIXELFORMAT_ARGB8888, from, image.bytesPerRow(), format, to, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
}

// A texture where a GPU draws it, otherwise the window's surface; `ORVANE_PRESENT` names one on purpose.
PresentPath choosePresentPath(SDL_Window* window, SDL_Renderer*& renderer)
{
    const char* asked = std::getenv("ORVANE_PRESENT");
    std::string_view wanted = asked ? asked : "";
    if (wanted == "surface")
        return PresentPath::windowSurface;
    if (wanted != "texture" && !haveGpuDevice())
        return PresentPath::windowSurface;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer && wanted == "texture")
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer && (wanted == "texture" || !drawsInSoftware(renderer)))
        return PresentPath::texture;
    if (renderer)
        SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    return PresentPath::windowSurface;
}

}

pf::Result<std::unique_ptr<DesktopHost>> DesktopHost::open(Options options)
{
    // Without a desktop session SDL would fall back to taking over the console's screen; a program started from a
    // terminal with no display should not. Naming a driver (SDL_VIDEODRIVER) still chooses one on purpose.
    auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("SDL_VIDEODRIVER"))
        return pf::Error { pf::ErrorCode::unavailable, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set" };
    // The program decides what interrupt and terminate do; SDL would only turn them into a close of the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return pf::Error { pf::ErrorCode::unavailable, std::string("no display: ") + SDL_GetError() };
    // The first click on the window while another has the focus is a click, not only a change of focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    auto impl = std::make_unique<Impl>();
    // As large as the display's free area allows (what the desktop's bars leave), unless a zoom is asked for.
    gfx::Rect work = workArea(0).value_or(gfx::Rect {});
    auto frame = desktopWindowFrame(options.profile.screenSize, work, {}, options.zoom, options.profile.scale);
    auto smallest = desktopMinimumWindowSize(options.profile.screenSize, frame.size);
    // Where the user left it, when a display still has that place; the window manager's decorations were around it
    // then too, so nothing is fitted afterwards.
    std::optional<gfx::Rect> restored;
    if (options.lastFrame) {
        std::vector<gfx::Rect> areas;
        for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display)
            if (auto area = workArea(display))
                areas.push_back(*area);
        auto wanted = *options.lastFrame;
        if (options.zoom)
            wanted = { wanted.minX(), wanted.minY(), frame.width(), frame.height() };
        restored = restoredWindowFrame(wanted, areas);
        if (restored)
            frame = *restored;
    }
    impl->window = SDL_CreateWindow(options.title.c_str(), int(frame.minX()), int(frame.minY()), int(frame.width()),
        int(frame.height()), SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!impl->window)
        return pf::Error { pf::ErrorCode::unavailable, std::string("cannot open a window: ") + SDL_GetError() };
    // Smaller, it would show nothing a user could read or hit; a window left smaller before opens at this size.
    SDL_SetWindowMinimumSize(impl->window, int(smallest.width), int(smallest.height));
    impl->work = work;
    int openedWidth = 0, openedHeight = 0;
    SDL_GetWindowSize(impl->window, &openedWidth, &openedHeight);
    impl->placed = { frame.minX(), frame.minY(), double(openedWidth), double(openedHeight) };
    impl->fitPending = true;
    impl->restoring = restored.has_value();
    if (!options.icon.isNull()) {
        auto pixels = options.icon.rgbaBytes();
        int width = options.icon.pixelWidth(), height = options.icon.pixelHeight();
        if (SDL_Surface* icon
            = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(impl->window, icon);
            SDL_FreeSurface(icon);
        }
    }
    // The window's surface is the display's own image (shared memory with the X server), not a texture SDL would
    // otherwise draw it through.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    impl->path = choosePresentPath(impl->window, impl->renderer);
    if (impl->path == PresentPath::windowSurface) {
        impl->surface = SDL_GetWindowSurface(impl->window);
        if (!impl->surface)
            return pf::Error { pf::ErrorCode::unavailable,
                std::string("cannot draw in the window: ") + SDL_GetError() };
    }
    SDL_StartTextInput();
    watchDesktopKeys(impl->window);
    return std::unique_ptr<DesktopHost>(new DesktopHost(std::move(options), std::move(impl)));
}

DesktopHost::DesktopHost(Options options, std::unique_ptr<Impl> impl)
    : m_options(std::move(options))
    , m_impl(std::move(impl))
    , m_window(
          ui::Window::create(m_options.profile.screenSize, m_options.profile.scale, m_options.profile.safeAreaInsets))
{
    fitToWindow();
    m_window->tick(now());
    // Copy and paste go through the desktop's clipboard while the host is open.
    auto& pasteboard = ui::Pasteboard::general();
    pasteboard.reader = []() -> std::optional<std::string> {
        if (!SDL_HasClipboardText())
            return std::nullopt;
        char* text = SDL_GetClipboardText();
        std::string result = text ? text : "";
        SDL_free(text);
        return result;
    };
    pasteboard.writer = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
}

DesktopHost::~DesktopHost()
{
    // The ui window may outlive the host; the surface it drew into goes with the SDL window.
    detachCanvas();
    auto& pasteboard = ui::Pasteboard::general();
    pasteboard.reader = nullptr;
    pasteboard.writer = nullptr;
}

void DesktopHost::setRootView(const std::shared_ptr<ui::View>& view)
{
    m_window->setRootView(view);
}

PresentPath DesktopHost::presentPath() const
{
    return m_impl->path;
}

void DesktopHost::fitToWindow()
{
    int width = 0, height = 0;
    if (m_impl->renderer)
        SDL_GetRendererOutputSize(m_impl->renderer, &width, &height);
    else
        SDL_GetWindowSizeInPixels(m_impl->window, &width, &height);
    auto points = m_options.profile.screenSize;
    if (width <= 0 || height <= 0 || points.width <= 0 || points.height <= 0)
        return;
    auto shown = desktopContentRect(points, { double(width), double(height) });
    m_window->setScale(shown.size.width / points.width);
    m_impl->contentX = int(std::floor(shown.origin.x));
    m_impl->contentY = int(std::floor(shown.origin.y));
    m_impl->fresh = true;
}

gfx::Point DesktopHost::toPoints(int x, int y) const
{
    int width = 0, height = 0;
    SDL_GetWindowSize(m_impl->window, &width, &height);
    auto points = m_options.profile.screenSize;
    auto shown = desktopContentRect(points, { double(width), double(height) });
    if (shown.size.width <= 0 || shown.size.height <= 0)
        return {};
    return { (x - shown.origin.x) * points.width / shown.size.width,
        (y - shown.origin.y) * points.height / shown.size.height };
}

double DesktopHost::now() const
{
    if (m_options.now)
        return m_options.now();
    return double(SDL_GetTicks64()) / 1000.0;
}

void DesktopHost::fitDecorations()
{
    auto& d = *m_impl;
    // The window manager says how large its title bar and borders are once it has framed the window, a moment
    // after it is shown; one that says nothing within a few seconds has none, or will not say.
    int top = 0, left = 0, bottom = 0, right = 0;
    bool known
        = SDL_GetWindowBordersSize(d.window, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0;
    if (!known) {
        d.fitPending = SDL_GetTicks64() - d.openedAt < 3000;
        d.restoring = d.restoring && d.fitPending;
        return;
    }
    d.fitPending = false;
    if (std::exchange(d.restoring, false)) {
        // Its content where it was, which the frame's title bar and border had pushed aside.
        int x = 0, y = 0;
        SDL_GetWindowPosition(d.window, &x, &y);
        if (x != int(d.placed.minX()) || y != int(d.placed.minY()))
            SDL_SetWindowPosition(d.window, int(d.placed.minX()), int(d.placed.minY()));
        return;
    }
    auto fitted = desktopWindowFrame(m_options.profile.screenSize, d.work,
        { double(top), double(left), double(bottom), double(right) }, m_options.zoom, m_options.profile.scale);
    if (fitted == d.placed)
        return;
    SDL_SetWindowSize(d.window, int(fitted.width()), int(fitted.height()));
    SDL_SetWindowPosition(d.window, int(fitted.minX()), int(fitted.minY()));
}

void DesktopHost::frameChanged()
{
    auto& d = *m_impl;
    // Full screen, maximised or minimised is a state of the window, not a place to open at next time.
    if (SDL_GetWindowFlags(d.window)
        & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(d.window, &x, &y);
    SDL_GetWindowSize(d.window, &width, &height);
    gfx::Rect frame(x, y, width, height);
    if (frame.isEmpty())
        return;
    // A size the user gave it before the window manager said how large its decorations are is kept as it is.
    if (d.fitPending && frame.size != d.placed.size) {
        d.fitPending = false;
        d.restoring = false;
    }
    // Where the window manager put a window opening again is not a place the user chose: it is put back first.
    if (d.restoring)
        return;
    if (frame == d.told)
        return;
    d.told = frame;
    if (m_options.onFrameChanged)
        m_options.onFrameChanged(frame);
}

ui::PointerShape DesktopHost::pointerShape() const
{
    return m_impl->shape;
}

void DesktopHost::updatePointerShape()
{
    auto& d = *m_impl;
    // A drag keeps the shape it began with.
    if (m_mouseDown || m_rightDrag.pressed())
        return;
    auto shape
        = d.pointer ? ui::pointerShapeAt(*m_window, toPoints(d.pointer->x, d.pointer->y)) : ui::PointerShape::arrow;
    if (shape == d.shape)
        return;
    d.shape = shape;
    auto index = size_t(shape);
    if (!d.cursors[index]) {
        constexpr SDL_SystemCursor system[]
            = { SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_IBEAM, SDL_SYSTEM_CURSOR_HAND };
        d.cursors[index] = SDL_CreateSystemCursor(system[index]);
    }
    if (d.cursors[index])
        SDL_SetCursor(d.cursors[index]);
}

void DesktopHost::raise()
{
    if (SDL_GetWindowFlags(m_impl->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
        SDL_ShowWindow(m_impl->window);
        SDL_RestoreWindow(m_impl->window);
    }
    SDL_RaiseWindow(m_impl->window);
}

void DesktopHost::setTextInputActive(bool active)
{
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool DesktopHost::pump(int waitMilliseconds)
{
    SDL_Event event;
    bool have = waitMilliseconds > 0 ? SDL_WaitEventTimeout(&event, waitMilliseconds) : SDL_PollEvent(&event);
    while (have) {
        m_window->tick(now());
        if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL
            || event.type == SDL_KEYDOWN || event.type == SDL_WINDOWEVENT)
            m_impl->pointerStale = true;
        switch (event.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                m_mouseDown = true;
                m_window->touchDown(1, toPoints(event.button.x, event.button.y));
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                m_rightDrag.press(*m_window, toPoints(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            m_impl->pointer = SDL_Point { event.motion.x, event.motion.y };
            if (m_mouseDown)
                m_window->touchMove(1, toPoints(event.motion.x, event.motion.y));
            if (m_rightDrag.pressed())
                m_rightDrag.move(*m_window, toPoints(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                m_window->touchUp(1, toPoints(event.button.x, event.button.y));
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                m_rightDrag.release(*m_window, toPoints(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEWHEEL:
            // Where the pointer was when the wheel turned.
            deliverWheelTurn(*m_window, toPoints(event.wheel.mouseX, event.wheel.mouseY),
                { double(event.wheel.x), double(event.wheel.y) }, SDL_GetModState() & KMOD_CTRL);
            break;
        case SDL_SYSWMEVENT:
            if (auto key = desktopKeyOf(event))
                key->pressed ? m_impl->held.desktopPressed(key->code) : m_impl->held.desktopReleased(key->code);
            break;
        case SDL_KEYDOWN: {
            // A key held down as the window took the focus was pressed for another window.
            if (!m_impl->held.takesKeyDown(event.key.keysym.scancode))
                break;
            deliverKeyPress(*m_window, SDL_GetKeyName(event.key.keysym.sym), event.key.keysym.mod & KMOD_SHIFT,
                event.key.keysym.mod & KMOD_CTRL, m_options.onVolumeButton, m_options.onKey);
            break;
        }
        case SDL_KEYUP:
            m_impl->held.keyUp(event.key.keysym.scancode);
            break;
        case SDL_TEXTEDITING:
            m_window->markedTextInput(event.edit.text);
            break;
        case SDL_TEXTINPUT:
            if (!m_impl->held.takesText())
                break;
            if (!m_window->textInput(event.text.text) && m_options.onTextInput)
                m_options.onTextInput(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
                m_impl->exposed = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // SDL frees the old surface when it is next asked for one: the window stops drawing there now.
                detachCanvas();
                m_impl->surface = nullptr;
                fitToWindow();
                m_window->setNeedsFrame();
                frameChanged();
                break;
            case SDL_WINDOWEVENT_MOVED:
                frameChanged();
                break;
            case SDL_WINDOWEVENT_LEAVE:
                m_impl->pointer.reset();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: {
                // What SDL found down as the focus came it has just reported pressed; what the desktop holds down
                // it repeats here until the key is let go.
                std::vector<int> down;
                int count = 0;
                const Uint8* state = SDL_GetKeyboardState(&count);
                for (int scancode = 0; scancode < count; ++scancode)
                    if (state[scancode])
                        down.push_back(scancode);
                m_impl->held.focusTaken(std::move(down), desktopKeysDown(m_impl->window));
                if (m_options.onActivity)
                    m_options.onActivity(WindowActivity::focused);
                break;
            }
            case SDL_WINDOWEVENT_FOCUS_LOST:
                m_impl->held.focusLost();
                if (m_options.onActivity)
                    m_options.onActivity(WindowActivity::unfocused);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                if (m_options.onActivity)
                    m_options.onActivity(WindowActivity::hidden);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                if (m_options.onActivity)
                    m_options.onActivity(WindowActivity::shown);
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
        have = SDL_PollEvent(&event);
    }
    if (m_impl->fitPending)
        fitDecorations();
    double time = now();
    m_window->tick(time);
    if (m_options.onFrame)
        m_options.onFrame(time);
    if (m_window->needsFrame()) {
        present();
        m_impl->pointerStale = true;
    } else if (m_impl->exposed) {
        reshow();
    }
    // What lies under the pointer changes as it moves and as the screens change under it.
    if (std::exchange(m_impl->pointerStale, false))
        updatePointerShape();
    return !m_quit;
}

void DesktopHost::run()
{
    while (pump(m_window->needsFrame() ? 1 : 50)) { }
}

void DesktopHost::present()
{
    auto& d = *m_impl;
    SDL_Surface* surface = nullptr;
    bool refill = d.fresh; // The bars around the content are filled and the whole image sent.
    if (d.path == PresentPath::windowSurface) {
        surface = SDL_GetWindowSurface(d.window);
        if (!surface)
            return;
        if (surface != d.surface) {
            // A new surface (the window changed size) holds nothing yet.
            d.surface = surface;
            refill = true;
        }
        if (refill) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            attachCanvas();
        }
    }
    gfx::Image image = m_window->render();
    if (image.isNull())
        return;
    auto started = std::chrono::steady_clock::now();
    int w = image.pixelWidth(), h = image.pixelHeight();
    // Only the part the render repainted or moved is sent again, in the image's pixels.
    gfx::Rect repainted = m_window->lastRepaintedArea();
    if (gfx::Rect moved = m_window->lastMovedArea(); !moved.isNull())
        repainted = repainted.isNull() ? moved : repainted.unionWith(moved);
    double scale = image.scale();
    SDL_Rect area { 0, 0, w, h };
    if (!refill && repainted.isNull()) {
        area = { 0, 0, 0, 0 };
    } else if (!refill) {
        int x0 = std::clamp(int(std::floor(repainted.minX() * scale)), 0, w);
        int y0 = std::clamp(int(std::floor(repainted.minY() * scale)), 0, h);
        int x1 = std::clamp(int(std::ceil(repainted.maxX() * scale)), 0, w);
        int y1 = std::clamp(int(std::ceil(repainted.maxY() * scale)), 0, h);
        area = { x0, y0, x1 - x0, y1 - y0 };
    }
    bool sendAll = refill || d.exposed;
    d.fresh = false;
    d.exposed = false;
    SDL_Rect sent { 0, 0, 0, 0 };
    bool copied = true;
    if (surface) {
        // The image's rectangle where it lies in the surface, within the surface.
        SDL_Rect target { area.x + d.contentX, area.y + d.contentY, area.w, area.h };
        SDL_Rect bounds { 0, 0, surface->w, surface->h };
        SDL_Rect clipped;
        if (area.w > 0 && area.h > 0 && SDL_IntersectRect(&target, &bounds, &clipped)) {
            // Drawn straight into the surface when the window drew into the canvas over it; copied otherwise.
            copied = image.pixelBytes() != d.canvas;
            if (copied)
                copyIntoSurface(image, surface, { d.contentX, d.contentY }, clipped);
            sent = clipped;
        }
        if (sendAll)
            SDL_UpdateWindowSurface(d.window);
        else if (sent.w > 0 && sent.h > 0)
            SDL_UpdateWindowSurfaceRects(d.window, &sent, 1);
    } else {
        if (!d.texture || d.textureWidth != w || d.textureHeight != h) {
            if (d.texture)
                SDL_DestroyTexture(d.texture);
            d.texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            d.textureWidth = w;
            d.textureHeight = h;
            area = { 0, 0, w, h };
        }
        if (!d.texture)
            return;
        // The window's image is opaque, so its premultiplied pixels go to the texture as they lie (ARGB8888 is B,
        // G, R, A in memory here).
        if (area.w > 0 && area.h > 0) {
            SDL_UpdateTexture(d.texture, &area,
                image.pixelBytes() + size_t(area.y) * size_t(image.bytesPerRow()) + size_t(area.x) * 4,
                image.bytesPerRow());
            sent = { area.x + d.contentX, area.y + d.contentY, area.w, area.h };
        }
        // The image is drawn at its own size: the ui window renders at the output's pixels a point.
        SDL_Rect target { d.contentX, d.contentY, w, h };
        SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
        SDL_RenderClear(d.renderer);
        SDL_RenderCopy(d.renderer, d.texture, nullptr, &target);
        SDL_RenderPresent(d.renderer);
    }
    if (m_options.onPresented) {
        PresentReport report;
        if (sent.w > 0 && sent.h > 0)
            report.uploaded = gfx::Rect(sent.x, sent.y, sent.w, sent.h);
        report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        report.copied = copied;
        m_options.onPresented(report);
    }
}

void DesktopHost::attachCanvas()
{
    auto& d = *m_impl;
    detachCanvas();
    SDL_Surface* surface = d.surface;
    // The window's image is opaque premultiplied BGRA, which is X11's usual 32-bit layout (B, G, R, X in memory):
    // the window then draws straight into the surface where its whole image lies inside it.
    Uint32 format = surface ? surface->format->format : 0;
    if (!surface || SDL_MUSTLOCK(surface) || (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888))
        return;
    auto points = m_options.profile.screenSize;
    double scale = m_window->scale();
    int w = int(std::ceil(points.width * scale - 1e-9)), h = int(std::ceil(points.height * scale - 1e-9));
    if (d.contentX < 0 || d.contentY < 0 || d.contentX + w > surface->w || d.contentY + h > surface->h)
        return;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels) + size_t(d.contentY) * size_t(surface->pitch)
        + size_t(d.contentX) * 4;
    auto canvas = gfx::Image::overPixels(pixels, w, h, surface->pitch, scale);
    if (canvas.isNull())
        return;
    d.canvas = pixels;
    m_window->setCanvas(std::move(canvas));
}

void DesktopHost::detachCanvas()
{
    if (!m_impl->canvas)
        return;
    m_impl->canvas = nullptr;
    m_window->setCanvas({});
}

void DesktopHost::reshow()
{
    auto& d = *m_impl;
    d.exposed = false;
    if (d.path == PresentPath::windowSurface) {
        if (SDL_GetWindowSurface(d.window) == d.surface && d.surface)
            SDL_UpdateWindowSurface(d.window);
        else
            m_window->setNeedsFrame();
    } else if (d.texture) {
        SDL_Rect target { d.contentX, d.contentY, d.textureWidth, d.textureHeight };
        SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
        SDL_RenderClear(d.renderer);
        SDL_RenderCopy(d.renderer, d.texture, nullptr, &target);
        SDL_RenderPresent(d.renderer);
    }
}

}
