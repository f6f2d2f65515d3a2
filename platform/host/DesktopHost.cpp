#include "platform/host/DesktopHost.h"

#include "platform/ui/Pasteboard.h"
#include "platform/ui/Window.h"

#include "platform/graphics/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace host {

gfx::Size desktopWindowSize(gfx::Size points, gfx::Size usable, std::optional<double> zoom)
{
    double factor = 1;
    if (zoom && *zoom > 0)
        factor = *zoom;
    else if (points.width > 0 && points.height > 0 && usable.width > 0 && usable.height > 0)
        factor = std::min(usable.width / points.width, usable.height / points.height);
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
    SDL_Renderer* renderer { nullptr };
    SDL_Texture* texture { nullptr };
    int textureWidth { 0 };
    int textureHeight { 0 };
    bool textureFresh { true }; // Nothing uploaded yet: the whole image goes up.

    ~Impl()
    {
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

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
    auto impl = std::make_unique<Impl>();
    // As large as the display's free area allows (what the desktop's bars leave), unless a zoom is asked for.
    SDL_Rect usable { 0, 0, 0, 0 };
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        SDL_GetDisplayBounds(0, &usable);
    auto size = desktopWindowSize(options.profile.screenSize, { double(usable.w), double(usable.h) }, options.zoom);
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        int(size.width), int(size.height), SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!impl->window)
        return pf::Error { pf::ErrorCode::unavailable, std::string("cannot open a window: ") + SDL_GetError() };
    if (!options.icon.isNull()) {
        auto pixels = options.icon.rgbaBytes();
        int width = options.icon.pixelWidth(), height = options.icon.pixelHeight();
        if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
                pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(impl->window, icon);
            SDL_FreeSurface(icon);
        }
    }
    impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
    if (!impl->renderer)
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer)
        return pf::Error { pf::ErrorCode::unavailable, std::string("cannot draw in the window: ") + SDL_GetError() };
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_StartTextInput();
    return std::unique_ptr<DesktopHost>(new DesktopHost(std::move(options), std::move(impl)));
}

DesktopHost::DesktopHost(Options options, std::unique_ptr<Impl> impl)
    : m_options(std::move(options))
    , m_impl(std::move(impl))
    , m_window(
          ui::Window::create(m_options.profile.screenSize, m_options.profile.scale, m_options.profile.safeAreaInsets))
{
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
    auto& pasteboard = ui::Pasteboard::general();
    pasteboard.reader = nullptr;
    pasteboard.writer = nullptr;
}

void DesktopHost::setRootView(const std::shared_ptr<ui::View>& view)
{
    m_window->setRootView(view);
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
        switch (event.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                m_mouseDown = true;
                m_window->touchDown(1, toPoints(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_mouseDown)
                m_window->touchMove(1, toPoints(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                m_window->touchUp(1, toPoints(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEWHEEL: {
            // The wheel scrolls as a short drag by a second finger under the pointer.
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            gfx::Point at = toPoints(x, y);
            gfx::Point by { event.wheel.x * 20.0, event.wheel.y * 20.0 };
            m_window->touchDown(2, at);
            m_window->touchMove(2, at + by * 0.5);
            m_window->touchMove(2, at + by);
            m_window->touchUp(2, at + by);
            break;
        }
        case SDL_KEYDOWN: {
            deliverKeyPress(*m_window, SDL_GetKeyName(event.key.keysym.sym), event.key.keysym.mod & KMOD_SHIFT,
                event.key.keysym.mod & KMOD_CTRL, m_options.onVolumeButton, m_options.onKey);
            break;
        }
        case SDL_TEXTEDITING:
            m_window->markedTextInput(event.edit.text);
            break;
        case SDL_TEXTINPUT:
            if (!m_window->textInput(event.text.text) && m_options.onTextInput)
                m_options.onTextInput(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                m_window->setNeedsFrame();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (m_options.onActivity)
                    m_options.onActivity(WindowActivity::focused);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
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
    double time = now();
    m_window->tick(time);
    if (m_options.onFrame)
        m_options.onFrame(time);
    if (m_window->needsFrame())
        present();
    return !m_quit;
}

void DesktopHost::run()
{
    while (pump(m_window->needsFrame() ? 1 : 50)) { }
}

void DesktopHost::present()
{
    gfx::Image image = m_window->render();
    if (image.isNull())
        return;
    int w = image.pixelWidth(), h = image.pixelHeight();
    if (!m_impl->texture || m_impl->textureWidth != w || m_impl->textureHeight != h) {
        if (m_impl->texture)
            SDL_DestroyTexture(m_impl->texture);
        m_impl->texture
            = SDL_CreateTexture(m_impl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        m_impl->textureWidth = w;
        m_impl->textureHeight = h;
        m_impl->textureFresh = true;
    }
    if (!m_impl->texture)
        return;
    // The window's image is opaque, so its premultiplied pixels go to the texture as they lie (ARGB8888 is B, G, R,
    // A in memory here); only the part the last render repainted is sent again.
    gfx::Rect repainted = m_window->lastRepaintedArea();
    double scale = image.scale();
    SDL_Rect area { 0, 0, w, h };
    if (!m_impl->textureFresh && repainted.isNull()) {
        area = { 0, 0, 0, 0 };
    } else if (!m_impl->textureFresh) {
        int x0 = std::clamp(int(std::floor(repainted.minX() * scale)), 0, w);
        int y0 = std::clamp(int(std::floor(repainted.minY() * scale)), 0, h);
        int x1 = std::clamp(int(std::ceil(repainted.maxX() * scale)), 0, w);
        int y1 = std::clamp(int(std::ceil(repainted.maxY() * scale)), 0, h);
        area = { x0, y0, x1 - x0, y1 - y0 };
    }
    if (area.w > 0 && area.h > 0)
        SDL_UpdateTexture(m_impl->texture, &area, image.pixelBytes() + size_t(area.y) * size_t(image.bytesPerRow())
                + size_t(area.x) * 4, image.bytesPerRow());
    m_impl->textureFresh = false;
    // The content keeps its proportions in a resized window: scaled to fit, centred, black around it.
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(m_impl->renderer, &outputWidth, &outputHeight);
    auto shown = desktopContentRect(m_options.profile.screenSize, { double(outputWidth), double(outputHeight) });
    SDL_Rect target { int(std::lround(shown.origin.x)), int(std::lround(shown.origin.y)),
        int(std::lround(shown.size.width)), int(std::lround(shown.size.height)) };
    SDL_SetRenderDrawColor(m_impl->renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_impl->renderer);
    SDL_RenderCopy(m_impl->renderer, m_impl->texture, nullptr, &target);
    SDL_RenderPresent(m_impl->renderer);
}

}
