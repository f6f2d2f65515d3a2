#pragma once
// Colour conversions: the stored hex text of a colour, fading and darkening, mixing, and CIE components.

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

#include <string>
#include <string_view>

namespace orv {

struct RGBComponents {
    double red, green, blue, alpha;
};
struct HSBComponents {
    double hue, saturation, brightness, alpha;
};
struct XYZComponents {
    double x, y, z, alpha;
};
struct LabComponents {
    double l, a, b, alpha;
};
struct CMYKComponents {
    double c, m, y, k;
};

/// Reads "#rrggbb" (the "#" optional, either case, blanks around it); any text that is not six characters after
/// trimming and dropping one "#" gives red. Never fails.
gfx::Color colorFromHexString(std::string_view text, double alpha = 1.0);
/// Six hex digits of an integer, read as above; other values give red.
gfx::Color colorFromHex(unsigned value, double alpha = 1.0);
gfx::Color colorWithRGB(unsigned value, double alpha = 1.0);

/// "#" and two lower-case digits each of red, green and blue, components truncated to 0..255.
std::string hexString(const gfx::Color&);
std::string htmlRGBColor(const gfx::Color&);
std::string htmlRGBaColor(const gfx::Color&);
int r(const gfx::Color&);
int g(const gfx::Color&);
int b(const gfx::Color&);
RGBComponents rgbComponents(const gfx::Color&);
HSBComponents hsbComponents(const gfx::Color&);
double brightness(const gfx::Color&);
/// "R: 255\nG:0\nB:0" for pure red.
std::string rgbText(const gfx::Color&);

gfx::Color colorByChangingAlphaTo(const gfx::Color&, double alpha);
gfx::Color colorWithBrightnessFactor(const gfx::Color&, double factor);
gfx::Color darkerColor(const gfx::Color&, double amount);
gfx::Color lighterColor(const gfx::Color&, double amount);
/// The mix of the two colours' components, alpha included, the fraction clamped to 0..1.
gfx::Color interpolateRGBColorTo(const gfx::Color& start, const gfx::Color& end, double fraction);

RGBComponents rgba(const gfx::Color&);
XYZComponents xyz(const gfx::Color&);
LabComponents CIE_LAB(const gfx::Color&);
gfx::Color colorFromCIE_LAB(const LabComponents&);
CMYKComponents cmyk(const gfx::Color&);
gfx::Color colorFromCMYK(const CMYKComponents&);
gfx::Color colorFromKelvin(double kelvin);
bool isGreyColor(const gfx::Color&);
double luminance(const gfx::Color&);
gfx::Color contrastingColor(const gfx::Color&);

/// A square image, `side` points wide at `scale`, of a hue and saturation wheel in five rings of twelve segments.
gfx::Image colorWheelOfSize(double side, bool border, double scale = 2);

}
