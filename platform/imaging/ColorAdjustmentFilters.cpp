// The standard colour adjustments: brightness, contrast, exposure and saturation, each a colour kernel over rows.

#include "platform/imaging/BrightnessFilter.h"
#include "platform/imaging/ContrastFilter.h"
#include "platform/imaging/ExposureFilter.h"
#include "platform/imaging/KernelFilter.h"
#include "platform/imaging/SaturationFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace img {

namespace {

// Straight colour; a function may return channels outside 0…1, as they are clamped when stored.
struct Rgb {
    float r, g, b;
};

// Runs the colour function over straight (not premultiplied) colour in 0…1 and stores the result premultiplied
// again, clamped; clear pixels stay clear.
template <class Function> Image adjusted(const Image& input, Function function)
{
    // The kernel keeps its own copy of the function, with the setting its caller read, so a later
    // setter call leaves this picture as it is.
    auto kernel = KernelFilter::create(
        [function](std::uint8_t* bgra, int count, int, int, int, int, const KernelParameters&) {
            for (int i = 0; i < count; ++i, bgra += 4) {
                int a = bgra[3];
                // Zero alpha would make the division below a division by zero.
                if (a == 0)
                    continue;
                float unit = a / 255.0f;
                // With alpha 128, a stored 64 is 0.5 straight; if the function makes it 0.75, put
                // stores 96.
                Rgb c { bgra[2] / 255.0f / unit, bgra[1] / 255.0f / unit, bgra[0] / 255.0f / unit };
                c = function(c);
                // Clamping before multiplying by unit keeps each stored channel no higher than its
                // alpha.
                auto put
                    = [unit](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * unit * 255)); };
                bgra[2] = put(c.r);
                bgra[1] = put(c.g);
                bgra[0] = put(c.b);
            }
        },
        [] { return KernelParameters {}; });
    return kernel->outputImage(input);
}

}

std::shared_ptr<BrightnessFilter> BrightnessFilter::create()
{
    return std::shared_ptr<BrightnessFilter>(new BrightnessFilter);
}

Image BrightnessFilter::outputImage(const Image& input) const
{
    // One read serves both the test and the kernel, even if another thread sets the value
    // meanwhile.
    float amount = m_brightness;
    if (amount == 0)
        return input;
    return adjusted(input, [amount](Rgb c) { return Rgb { c.r + amount, c.g + amount, c.b + amount }; });
}

std::shared_ptr<ContrastFilter> ContrastFilter::create()
{
    return std::shared_ptr<ContrastFilter>(new ContrastFilter);
}

Image ContrastFilter::outputImage(const Image& input) const
{
    float factor = m_contrast;
    if (factor == 1)
        return input;
    // Mid grey, 0.5, is the fixed point: a factor of 2 takes 0.75 to 1 and 0.25 to 0, while a
    // factor of 0 makes everything 0.5.
    auto spread = [factor](float v) { return (v - 0.5f) * factor + 0.5f; };
    return adjusted(input, [spread](Rgb c) { return Rgb { spread(c.r), spread(c.g), spread(c.b) }; });
}

std::shared_ptr<ExposureFilter> ExposureFilter::create()
{
    return std::shared_ptr<ExposureFilter>(new ExposureFilter);
}

Image ExposureFilter::outputImage(const Image& input) const
{
    float stops = m_exposure;
    if (stops == 0)
        return input;
    // Each stop doubles the light: 1 gives a gain of 2, −1 gives 0.5. It is worked out once, not
    // for each pixel.
    float gain = std::pow(2.0f, stops);
    return adjusted(input, [gain](Rgb c) { return Rgb { c.r * gain, c.g * gain, c.b * gain }; });
}

std::shared_ptr<SaturationFilter> SaturationFilter::create()
{
    return std::shared_ptr<SaturationFilter>(new SaturationFilter);
}

Image SaturationFilter::outputImage(const Image& input) const
{
    float factor = m_saturation;
    if (factor == 1)
        return input;
    return adjusted(input, [factor](Rgb c) {
        // The weights add up to 1, so grey pixels keep their value at any factor. A factor of 0
        // leaves only the grey; above 1, channels move further from it.
        float grey = 0.2125f * c.r + 0.7154f * c.g + 0.0721f * c.b;
        return Rgb { grey + (c.r - grey) * factor, grey + (c.g - grey) * factor, grey + (c.b - grey) * factor };
    });
}

}
