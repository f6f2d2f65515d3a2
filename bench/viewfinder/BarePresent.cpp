// The desktop benchmark's anchor: the least a desktop program does to show a camera picture. It opens a window of
// the size the program's took, and at the camera's rate copies a new picture of the size the program painted into
// the same place of the window's surface and presents that rectangle, as the program does, from pictures far larger
// than the caches together (as a camera's frames are). At the end it says the processor time it used a picture.
//
//   bare_present WIDTH HEIGHT X Y PICTURE_WIDTH PICTURE_HEIGHT RATE SECONDS
//
// Prints "pictures N cpu_ms M": the pictures shown and the milliseconds of processor time (user and system) they
// took, from the first picture on.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

double processorMilliseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}

int main(int argc, char** argv)
{
    if (argc != 9) {
        std::fprintf(stderr, "usage: bare_present WIDTH HEIGHT X Y PICTURE_WIDTH PICTURE_HEIGHT RATE SECONDS\n");
        return 2;
    }
    int value[8];
    for (int i = 0; i < 8; ++i)
        value[i] = std::atoi(argv[i + 1]);
    const int width = value[0], height = value[1];
    SDL_Rect rect { value[2], value[3], value[4], value[5] };
    const int rate = value[6], seconds = value[7];
    if (width <= 0 || height <= 0 || rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.w > width
        || rect.y + rect.h > height || rate <= 0 || seconds <= 0) {
        std::fprintf(stderr, "bare_present: the picture must lie within the window\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_present: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->w < rect.x + rect.w || surface->h < rect.y + rect.h) {
        std::fprintf(stderr, "bare_present: %s\n", surface ? "the window is smaller than asked" : SDL_GetError());
        return 1;
    }
    // Pictures enough to fill the caches several times over, each a gradient of its own.
    const std::size_t pictureBytes = std::size_t(rect.w) * rect.h * 4;
    const int count = int(std::clamp<std::size_t>((64u << 20) / pictureBytes + 1, 3, 16));
    std::vector<std::vector<std::uint32_t>> pictures(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        auto& picture = pictures[std::size_t(k)];
        picture.resize(std::size_t(rect.w) * rect.h);
        for (int y = 0; y < rect.h; ++y)
            for (int x = 0; x < rect.w; ++x)
                picture[std::size_t(y) * rect.w + x] = 0xff000000u | std::uint32_t(((x + k * 16) * 255 / rect.w) << 16)
                    | std::uint32_t((y * 255 / rect.h) << 8) | std::uint32_t(k * 16);
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x21, 0x21, 0x21));
    SDL_UpdateWindowSurface(window);

    using Clock = std::chrono::steady_clock;
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    const int total = rate * seconds;
    double started = 0;
    auto next = Clock::now();
    for (int shown = 0; shown <= total; ++shown) {
        if (shown == 1)
            started = processorMilliseconds();
        SDL_Event event;
        while (SDL_PollEvent(&event)) { }
        const auto& picture = pictures[std::size_t(shown % count)];
        SDL_LockSurface(surface);
        auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
        for (int y = 0; y < rect.h; ++y)
            std::memcpy(pixels + std::ptrdiff_t(rect.y + y) * surface->pitch + std::ptrdiff_t(rect.x) * 4,
                picture.data() + std::size_t(y) * rect.w, std::size_t(rect.w) * 4);
        SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurfaceRects(window, &rect, 1);
        next += step;
        std::this_thread::sleep_until(next);
    }
    std::printf("pictures %d cpu_ms %.3f\n", total, processorMilliseconds() - started);
    std::fflush(stdout);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
