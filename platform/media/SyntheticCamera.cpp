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

using Scene = SyntheticCamera::Scene;
using Rgb = Scene::Rgb;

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
    // Video frames come from the pool: every pixel is drawn below, so a reused buffer needs no clearing.
    auto video = activeFormat().videoDimensions;
    auto buffer = video.width == width && video.height == height
        ? m_frames.take(width, height)
        : gfx::PixelBuffer::create(width, height, gfx::PixelFormat::bgra32);
    if (!buffer)
        return nullptr;
    constexpr double pi = 3.14159265358979323846;
    double reach = std::tan(m_fieldOfView * pi / 360) / std::tan(Scene::fieldOfView * pi / 360) / state.zoom;

    // Exposure and white balance act on linear light, through one table a channel; the scene's few colours are
    // exposed once each, as whole pixels.
    auto tone = toneTables(state);
    auto pixel = [&](Rgb c) {
        return std::uint32_t(tone[2][c[2]]) | std::uint32_t(tone[1][c[1]]) << 8 | std::uint32_t(tone[0][c[0]]) << 16
            | 0xff000000u;
    };
    const std::uint32_t checkers[2] = { pixel({ 140, 160, 96 }), pixel({ 92, 128, 64 }) };
    const std::uint32_t discPixel = pixel({ 240, 140, 30 }), tickPixel = pixel({ 255, 255, 255 });

    // Per column: where it looks, its checker, and in the middle band the bar and the ramp level it shows.
    std::vector<double> worldX(width);
    std::vector<std::uint8_t> checkerParity(width), middle(width);
    std::vector<std::uint32_t> barPixel(width), rampPixel(width), checkerRows[2];
    for (int x = 0; x < width; ++x) {
        double wx = ((x + 0.5) / width * 2 - 1) * reach;
        worldX[x] = wx;
        checkerParity[x] = std::uint8_t(int(std::floor(wx / Scene::checkerSize)) & 1);
        middle[x] = wx >= Scene::barsLeft && wx < Scene::barsRight;
        if (middle[x]) {
            double across = (wx - Scene::barsLeft) / (Scene::barsRight - Scene::barsLeft);
            barPixel[x]
                = pixel(Scene::bars[std::min(Scene::bars.size() - 1, std::size_t(across * Scene::bars.size()))]);
            auto level = std::uint8_t(across * 255);
            rampPixel[x] = pixel({ level, level, level });
        }
    }
    double discX = 0.55 * std::sin(seconds * 0.7), discY = 0.32, discRadius = 0.12;
    double tickX = std::fmod(seconds * 0.25, 1.0) * 1.6 - 0.8;
    // Only columns within the disc's radius of its centre can fall inside it.
    int discFrom = width, discTo = 0;
    for (int x = 0; x < width; ++x) {
        double dx = worldX[x] - discX;
        if (dx * dx < discRadius * discRadius) {
            discFrom = std::min(discFrom, x);
            discTo = x + 1;
        }
    }

    // A row plain of disc and tick repeats the one before when it is of the same kind.
    struct Kind {
        bool middleBand, bars, sky;
        std::uint32_t skyPixel;
        int checkerY;
        bool operator==(const Kind&) const = default;
    };
    Kind previous {};
    const std::uint8_t* previousRow = nullptr;
    const int stride = buffer->bytesPerRow(0);
    for (int y = 0; y < height; ++y) {
        double wy = ((y + 0.5) / height * 2 - 1) * (double(height) / width) * reach;
        auto* row = reinterpret_cast<std::uint32_t*>(buffer->planeData(0) + std::ptrdiff_t(y) * stride);
        bool inBars = wy >= Scene::barsTop && wy < Scene::rampTop;
        bool inRamp = wy >= Scene::rampTop && wy < Scene::rampBottom;
        bool sky = wy < Scene::horizon;
        double skyT = std::clamp((wy + 1) / 1.1, 0.0, 1.0);
        Rgb skyColour { std::uint8_t(70 + 110 * skyT), std::uint8_t(120 + 90 * skyT), std::uint8_t(200 + 40 * skyT) };
        Kind kind { inBars || inRamp, inBars, sky, sky ? pixel(skyColour) : 0,
            sky ? 0 : int(std::floor(wy / Scene::checkerSize)) & 1 };
        double dy = wy - discY;
        bool discRow = dy * dy < discRadius * discRadius && discFrom < discTo;
        bool tickRow = wy > 0.8 && wy < 0.86;
        if (previousRow && kind == previous) {
            std::memcpy(row, previousRow, std::size_t(width) * 4);
        } else if (!kind.middleBand && sky) {
            std::fill(row, row + width, kind.skyPixel);
        } else if (!kind.middleBand) {
            auto& checkerRow = checkerRows[kind.checkerY];
            if (checkerRow.empty()) {
                checkerRow.resize(width);
                for (int x = 0; x < width; ++x)
                    checkerRow[x] = checkers[checkerParity[x] ^ kind.checkerY];
            }
            std::memcpy(row, checkerRow.data(), std::size_t(width) * 4);
        } else {
            for (int x = 0; x < width; ++x)
                row[x] = middle[x] ? (inBars ? barPixel[x] : rampPixel[x])
                    : sky          ? kind.skyPixel
                                   : checkers[checkerParity[x] ^ kind.checkerY];
        }
        previous = kind;
        previousRow = reinterpret_cast<const std::uint8_t*>(row);
        if (discRow) {
            for (int x = discFrom; x < discTo; ++x) {
                double dx = worldX[x] - discX;
                if (dx * dx + dy * dy < discRadius * discRadius)
                    row[x] = discPixel;
            }
        }
        if (tickRow) {
            for (int x = 0; x < width; ++x)
                if (worldX[x] > tickX && worldX[x] < tickX + 0.06)
                    row[x] = tickPixel;
        }
        if (discRow || tickRow)
            previousRow = nullptr;
    }
    int radius = int(std::lround(state.defocus * width / 60));
    if (radius > 0)
        blur(*buffer, radius);
    return buffer;
}

}
