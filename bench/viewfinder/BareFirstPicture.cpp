// The start-up benchmark's anchor: the least a desktop program does to show a camera-sized picture. It opens a
// window of the size the program's would take on the display (its content 1180 by 820 points at up to twice the
// pixels, as large as the screen allows), fills a picture of the preview's size with a gradient, presents it through
// the window's surface, as the program does, and says the program's own first-picture line. Then it waits for the
// end of the session (SIGTERM).

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t ended = 0;

}

int main()
{
    std::signal(SIGTERM, [](int) { ended = 1; });
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_first_picture: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Rect usable { 0, 0, 0, 0 };
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        SDL_GetDisplayBounds(0, &usable);
    const double points[2] = { 1180, 820 };
    const double factor = std::min({ 2.0, usable.w / points[0], usable.h / points[1] });
    const int width = int(std::floor(points[0] * factor)), height = int(std::floor(points[1] * factor));
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "bare_first_picture: %s\n", SDL_GetError());
        return 1;
    }
    // The preview's share of the window: about 78 % of its width and height.
    const int pictureWidth = width * 78 / 100, pictureHeight = height * 77 / 100;
    const int left = (width - pictureWidth) / 2, top = (height - pictureHeight) / 2;
    SDL_LockSurface(surface);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const bool inside = x >= left && x < left + pictureWidth && y >= top && y < top + pictureHeight;
            row[x] = inside
                ? 0xff000000u | std::uint32_t((x * 255 / width) << 16) | std::uint32_t((y * 255 / height) << 8)
                : 0xff212121u;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window);
    std::printf("The first camera picture is on the display.\n");
    std::fflush(stdout);
    while (!ended) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) { }
        ::usleep(20000);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
