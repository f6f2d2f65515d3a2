// The program's own filters: false colour, white balance, channel gains, gamma, offset and pin cushion.

#include "app/capture/ArriFalseColor.h"
#include "app/capture/GammaFilter.h"
#include "app/capture/OffsetFilter.h"
#include "app/capture/PinCushionFilter.h"
#include "app/capture/RGBFilter.h"
#include "app/capture/WhiteBalanceFilter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orv {

namespace {

// Turns the settings of each filter into pixel work through plain kernel functions. Colour kernels
// rewrite a run of BGRA pixels in place through forEachColour, while the two geometry kernels only
// move one coordinate pair. Each filter hands KernelFilter its kernel, in the colour or the
// coordinate slot, with a callback to parameters(). The kernel looks the settings up by the same
// strings that parameters() writes, so a name changed on one side alone silently yields the
// kernel's fallback.
struct Rgb {
    float r, g, b;
};

// Applies a colour function to premultiplied pixels, working on straight colour in 0…1.
template <class Function> void forEachColour(std::uint8_t* bgra, int count, Function&& function)
{
    for (int i = 0; i < count; ++i, bgra += 4) {
        int a = bgra[3];
        // A clear pixel has no straight colour to recover, and the division by unit below would
        // divide by zero; its bytes stay as they are.
        if (a == 0)
            continue;
        float unit = a / 255.0f;
        // Dividing by alpha undoes the premultiplication: a blue byte of 64 under alpha 128
        // becomes 0.5, and put turns 0.5 back into 64.
        Rgb c { bgra[2] / 255.0f / unit, bgra[1] / 255.0f / unit, bgra[0] / 255.0f / unit };
        c = function(c);
        // Clamping before the multiplication keeps every stored channel at or below alpha, as
        // premultiplied pixels require, so functions may return values outside 0…1.
        auto put = [unit](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * unit * 255)); };
        bgra[2] = put(c.r);
        bgra[1] = put(c.g);
        bgra[0] = put(c.b);
    }
}

float value(const img::KernelParameters& parameters, const char* name, float fallback)
{
    auto found = parameters.find(name);
    return found == parameters.end() ? fallback : found->second;
}

float luma(Rgb c)
{
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

void falseColourKernel(std::uint8_t* bgra, int count, int, int, int, int, const img::KernelParameters&)
{
    // Exposure bands by signal level: crushed blacks purple, near black blue, middle grey green, a stop over grey
    // pink, near clipping yellow, clipped red; everything else in grey.
    forEachColour(bgra, count, [](Rgb c) -> Rgb {
        // One luma value decides for the whole pixel: 0.40 turns green, while 0.45 lies between
        // two bands and falls through to grey.
        float y = luma(c);
        if (y < 0.025f)
            return { 0.5f, 0.0f, 0.6f };
        if (y < 0.04f)
            return { 0.0f, 0.3f, 1.0f };
        if (y >= 0.38f && y < 0.42f)
            return { 0.2f, 0.8f, 0.2f };
        if (y >= 0.52f && y < 0.56f)
            return { 1.0f, 0.5f, 0.7f };
        if (y >= 0.97f && y < 0.99f)
            return { 1.0f, 1.0f, 0.0f };
        if (y >= 0.99f)
            return { 1.0f, 0.0f, 0.0f };
        return { y, y, y };
    });
}

void whiteBalanceKernel(std::uint8_t* bgra, int count, int, int, int, int, const img::KernelParameters& parameters)
{
    float temperature = value(parameters, "temperature", 0), tint = value(parameters, "tint", 0);
    if (temperature == 0 && tint == 0)
        return; // 5000 K without tint leaves the picture exactly as it is.
    forEachColour(bgra, count, [=](Rgb c) -> Rgb {
        // Tint moves the colour along the green–magenta axis of YIQ.
        float yy = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        float i = 0.596f * c.r - 0.274f * c.g - 0.322f * c.b;
        float q = 0.211f * c.r - 0.523f * c.g + 0.312f * c.b;
        // A tint of 1 adds about 0.052 to q; the clamp holds q within the range that YIQ allows
        // for colours in 0…1.
        q = std::clamp(q + tint * 0.5226f * 0.1f, -0.5226f, 0.5226f);
        Rgb tinted { yy + 0.956f * i + 0.621f * q, yy - 0.272f * i - 0.647f * q, yy - 1.106f * i + 1.703f * q };
        // Temperature mixes towards a warm overlay (positive) or away from it (negative).
        const Rgb warm { 0.93f, 0.54f, 0.0f };
        auto overlay
            = [](float base, float blend) { return base < 0.5f ? 2 * base * blend : 1 - 2 * (1 - base) * (1 - blend); };
        // The overlay doubles and multiplies dark values and screens bright ones. Since warm has
        // no blue, blue below 0.5 drops to 0 and blue of 0.75 becomes 0.5, while red of 0.5 rises
        // to 0.93.
        Rgb processed { overlay(tinted.r, warm.r), overlay(tinted.g, warm.g), overlay(tinted.b, warm.b) };
        // The temperature is the mixing weight: 0 keeps the tinted colour, 1 gives the full
        // overlay, and a negative weight extrapolates to the other side. Results beyond 0…1 are
        // left for forEachColour to clamp.
        return { tinted.r + (processed.r - tinted.r) * temperature, tinted.g + (processed.g - tinted.g) * temperature,
            tinted.b + (processed.b - tinted.b) * temperature };
    });
}

void rgbKernel(std::uint8_t* bgra, int count, int, int, int, int, const img::KernelParameters& parameters)
{
    float r = value(parameters, "redAdjustment", 1), g = value(parameters, "greenAdjustment", 1),
          b = value(parameters, "blueAdjustment", 1);
    forEachColour(bgra, count, [=](Rgb c) -> Rgb { return { c.r * r, c.g * g, c.b * b }; });
}

void gammaKernel(std::uint8_t* bgra, int count, int, int, int, int, const img::KernelParameters& parameters)
{
    float gamma = value(parameters, "gamma", 1);
    // The power is worked out once for each of the 256 levels rather than per channel of each
    // pixel. With gamma 2, level 128 maps to 64, so values above 1 darken and values below 1
    // brighten.
    std::array<std::uint8_t, 256> table;
    for (int v = 0; v < 256; ++v)
        table[v] = std::uint8_t(std::lround(std::clamp(std::pow(v / 255.0f, gamma), 0.0f, 1.0f) * 255));
    forEachColour(bgra, count, [&](Rgb c) -> Rgb {
        // The clamp keeps the index within 0…255, the bounds of the table.
        auto at = [&](float x) { return table[std::size_t(std::lround(std::clamp(x, 0.0f, 1.0f) * 255))] / 255.0f; };
        return { at(c.r), at(c.g), at(c.b) };
    });
}

void offsetKernel(double& x, double& y, const img::KernelParameters& parameters)
{
    // The offset is subtracted, so an xOffset of 0.1 turns x of 0.5 into 0.4.
    x -= value(parameters, "xOffset", 0);
    y -= value(parameters, "yOffset", 0);
}

void pinCushionKernel(double& x, double& y, const img::KernelParameters& parameters)
{
    double dx = x - 0.5, dy = y - 0.5;
    // The distance is taken from the original x and y before either is overwritten. The centre
    // stays put and the shift grows outwards: at the corner (1, 1) r2 is 0.5, so an alphaX of 0.2
    // moves x to 1.05.
    double r2 = dx * dx + dy * dy;
    x = 0.5 + dx * (1 + value(parameters, "alphaX", 0) * r2);
    y = 0.5 + dy * (1 + value(parameters, "alphaY", 0) * r2);
}

}

ArriFalseColor::ArriFalseColor()
    : KernelFilter(falseColourKernel, {}, [this] { return parameters(); })
{
}

std::shared_ptr<ArriFalseColor> ArriFalseColor::create()
{
    return std::shared_ptr<ArriFalseColor>(new ArriFalseColor);
}

img::KernelParameters ArriFalseColor::parameters() const
{
    return {};
}

// The callback holds a bare this, so it is valid only during the filter's lifetime, and it must
// not run before the constructor has initialised the members it reads.
WhiteBalanceFilter::WhiteBalanceFilter()
    : KernelFilter(whiteBalanceKernel, {}, [this] { return parameters(); })
{
}

std::shared_ptr<WhiteBalanceFilter> WhiteBalanceFilter::create()
{
    return std::shared_ptr<WhiteBalanceFilter>(new WhiteBalanceFilter);
}

img::KernelParameters WhiteBalanceFilter::parameters() const
{
    float t = m_temperature;
    // Both slopes meet at zero for 5000, but the cooler side is steeper: 4000 gives -0.4, while
    // 7000 gives only 0.12.
    float shift = t < 5000 ? (t - 5000) * 0.0004f : (t - 5000) * 0.00006f;
    return { { "temperature", shift }, { "tint", m_tint / 100.0f } };
}

RGBFilter::RGBFilter()
    : KernelFilter(rgbKernel, {}, [this] { return parameters(); })
{
}

std::shared_ptr<RGBFilter> RGBFilter::create()
{
    return std::shared_ptr<RGBFilter>(new RGBFilter);
}

img::KernelParameters RGBFilter::parameters() const
{
    return { { "redAdjustment", m_redAdjustment }, { "greenAdjustment", m_greenAdjustment },
        { "blueAdjustment", m_blueAdjustment } };
}

GammaFilter::GammaFilter()
    : KernelFilter(gammaKernel, {}, [this] { return parameters(); })
{
}

std::shared_ptr<GammaFilter> GammaFilter::create()
{
    return std::shared_ptr<GammaFilter>(new GammaFilter);
}

img::KernelParameters GammaFilter::parameters() const
{
    return { { "gamma", m_gamma } };
}

OffsetFilter::OffsetFilter()
    : KernelFilter({}, offsetKernel, [this] { return parameters(); })
{
}

std::shared_ptr<OffsetFilter> OffsetFilter::create()
{
    return std::shared_ptr<OffsetFilter>(new OffsetFilter);
}

img::KernelParameters OffsetFilter::parameters() const
{
    return { { "xOffset", m_xOffset }, { "yOffset", m_yOffset } };
}

PinCushionFilter::PinCushionFilter()
    : KernelFilter({}, pinCushionKernel, [this] { return parameters(); })
{
}

std::shared_ptr<PinCushionFilter> PinCushionFilter::create()
{
    return std::shared_ptr<PinCushionFilter>(new PinCushionFilter);
}

img::KernelParameters PinCushionFilter::parameters() const
{
    return { { "alphaX", m_alphaX }, { "alphaY", m_alphaY } };
}

}
