// The synthetic camera's scene, drawn row by row from per-row and per-column tables.

#include "platform/media/SyntheticCamera.h"

#include "platform/graphics/PixelBuffer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace media {

namespace {

// The angle of view of the wide camera, which the scene is laid out for: it sees x from -1 to 1.
constexpr double wideFieldOfView = 69.4;

using Rgb = std::array<std::uint8_t, 3>;

constexpr std::array<Rgb, 7> bars { Rgb { 235, 235, 235 }, Rgb { 235, 235, 16 }, Rgb { 16, 235, 235 },
    Rgb { 16, 235, 16 }, Rgb { 235, 16, 235 }, Rgb { 235, 16, 16 }, Rgb { 16, 16, 235 } };


}

std::vector<DeviceFormat> SyntheticCamera::standardFormats(double fieldOfView)
{
    std::vector<Dimensions> stills { { 2016, 1512 }, { 4032, 3024 } };
    return {
        { { 1280, 960 }, fieldOfView, { { 1, 30 } }, stills, 16 },
        { { 1920, 1440 }, fieldOfView, { { 1, 60 } }, stills, 16 },
    };
}

std::shared_ptr<SyntheticCamera> SyntheticCamera::create(DeviceType type, DevicePosition position, double fieldOfView)
{
    const char* kind = type == DeviceType::builtInTelephotoCamera ? "Telephoto"
        : type == DeviceType::builtInUltraWideCamera              ? "Ultra Wide"
                                                                  : "Wide";
    const char* side = position == DevicePosition::front ? "Front" : "Back";
    auto id = fmt::format("synthetic:{}:{}", side, kind);
    auto name = fmt::format("{} {} Camera", side, kind);
    return std::shared_ptr<SyntheticCamera>(new SyntheticCamera(id, name, type, position, fieldOfView));
}

SyntheticCamera::SyntheticCamera(
    std::string uniqueID, std::string name, DeviceType type, DevicePosition position, double fieldOfView)
    : CaptureDevice(std::move(uniqueID), std::move(name), type, position, standardFormats(fieldOfView))
    , m_fieldOfView(fieldOfView)
{
}

double SyntheticCamera::sceneFocusPosition(double, double y) const
{
    if (!std::isfinite(y))
        return 0.5;
    if (y < 0.4)
        return 0.5 + (0.4 - y) / 0.4 * 0.5;
    if (y <= 0.55)
        return 0.5;
    return 0.5 - (std::min(y, 1.0) - 0.55) / 0.45 * 0.3;
}

std::shared_ptr<const gfx::PixelBuffer> SyntheticCamera::renderFrame(
    double seconds, int width, int height, const PictureState& state)
{
    auto buffer = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::bgra32);
    if (!buffer)
        return nullptr;
    constexpr double pi = 3.14159265358979323846;
    double reach = std::tan(m_fieldOfView * pi / 360) / std::tan(wideFieldOfView * pi / 360) / state.zoom;

    // Exposure and white balance act on linear light, through one table a channel.
    auto tone = toneTables(state);

    std::vector<double> worldX(width);
    std::vector<int> checkerX(width);
    for (int x = 0; x < width; ++x) {
        worldX[x] = ((x + 0.5) / width * 2 - 1) * reach;
        checkerX[x] = int(std::floor(worldX[x] / 0.2));
    }
    double discX = 0.55 * std::sin(seconds * 0.7), discY = 0.32, discRadius = 0.12;
    double tickX = std::fmod(seconds * 0.25, 1.0) * 1.6 - 0.8;

    for (int y = 0; y < height; ++y) {
        double wy = ((y + 0.5) / height * 2 - 1) * (double(height) / width) * reach;
        std::uint8_t* row = buffer->planeData(0) + std::ptrdiff_t(y) * buffer->bytesPerRow(0);
        int checkerY = int(std::floor(wy / 0.2));
        bool inBars = wy >= -0.35 && wy < -0.08;
        bool inRamp = wy >= -0.08 && wy < 0.0;
        bool sky = wy < 0.1;
        double skyT = std::clamp((wy + 1) / 1.1, 0.0, 1.0);
        Rgb skyColour { std::uint8_t(70 + 110 * skyT), std::uint8_t(120 + 90 * skyT), std::uint8_t(200 + 40 * skyT) };
        for (int x = 0; x < width; ++x) {
            double wx = worldX[x];
            Rgb colour;
            if ((inBars || inRamp) && wx >= -0.6 && wx < 0.6) {
                if (inBars)
                    colour = bars[std::min(6, int((wx + 0.6) / 1.2 * 7))];
                else {
                    auto level = std::uint8_t((wx + 0.6) / 1.2 * 255);
                    colour = { level, level, level };
                }
            } else if (sky) {
                colour = skyColour;
            } else {
                colour = ((checkerX[x] + checkerY) & 1) ? Rgb { 92, 128, 64 } : Rgb { 140, 160, 96 };
            }
            double dx = wx - discX, dy = wy - discY;
            if (dx * dx + dy * dy < discRadius * discRadius)
                colour = { 240, 140, 30 };
            if (wy > 0.8 && wy < 0.86 && wx > tickX && wx < tickX + 0.06)
                colour = { 255, 255, 255 };
            row[x * 4] = tone[2][colour[2]];
            row[x * 4 + 1] = tone[1][colour[1]];
            row[x * 4 + 2] = tone[0][colour[0]];
            row[x * 4 + 3] = 255;
        }
    }
    int radius = int(std::lround(state.defocus * width / 60));
    if (radius > 0)
        blur(*buffer, radius);
    return buffer;
}

}
