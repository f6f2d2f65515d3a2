/*
 * Converts colours between the platform's type and hex texts, RGB, HSB, XYZ, Lab, CMYK and colour
 * temperature, and derives related colours from them. The functions keep no state; they build on a
 * few shared readers, rgbComponents and hsbComponents, which give all zeros when the platform
 * cannot convert a colour. Lab is reached through XYZ, and XYZ through linearised RGB, so the
 * constants of those steps belong together and with the inverse in colorFromCIE_LAB. The last
 * function draws a colour wheel from the same HSB model.
 */
#include "app/foundation/ColorConversions.h"

#include "platform/core/Hex.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace orv {

namespace {

// The leading hex digits of an upper-case text, with an optional "0X" before them; 0 when there are none.
std::uint64_t scanHex(std::string_view text)
{
    if (text.size() >= 2 && text[0] == '0' && text[1] == 'X')
        text.remove_prefix(2);
    std::uint64_t value = 0;
    for (char c : text) {
        int digit = pf::hexDigitValue(c);
        // Stops at the first character that is not a hex digit and keeps what came before:
        // "12G456" yields 0x12.
        if (digit < 0)
            break;
        value = value * 16 + std::uint64_t(digit);
    }
    return value;
}

int component255(double component)
{
    double scaled = component * 255;
    if (!std::isfinite(scaled))
        return 0;
    // Truncates, so 0.5 gives 127 and not 128. The clamp is to the range of int, outside which the
    // conversion is undefined; it does not confine the result to 0 to 255.
    return int(std::clamp(std::trunc(scaled), -2147483648.0, 2147483647.0));
}

}

// Accepts six characters after blanks and one leading "#" are removed, in either case. A text of
// another length, the empty one and three-digit short forms included, gives opaque or translucent
// red, depending on `alpha`.
gfx::Color colorFromHexString(std::string_view text, double alpha)
{
    auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // Upper case comes before scanHex, which recognises the prefix only as "0X". The prefix counts
    // towards the six characters, so "0xFF80" is read as 0x00FF80.
    std::string upper(text);
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (!upper.empty() && upper.front() == '#')
        upper.erase(0, 1);
    if (upper.size() != 6)
        upper = "FF0000";
    std::uint64_t value = scanHex(upper);
    return gfx::Color::rgba(
        double((value >> 16) & 0xff) / 255, double((value >> 8) & 0xff) / 255, double(value & 0xff) / 255, alpha);
}

gfx::Color colorFromHex(unsigned value, double alpha)
{
    char text[32];
    std::snprintf(text, sizeof text, "%2X", value);
    return colorFromHexString(text, alpha);
}

gfx::Color colorWithRGB(unsigned value, double alpha)
{
    // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; higher bits are masked off.
    // 0xFF8000 gives 1, 128/255 and 0.
    return gfx::Color::rgba(
        double((value >> 16) & 0xff) / 255, double((value >> 8) & 0xff) / 255, double(value & 0xff) / 255, alpha);
}

RGBComponents rgbComponents(const gfx::Color& color)
{
    RGBComponents c { 0, 0, 0, 0 };
    // The components are reset as a group on failure, so a caller never sees a half-filled result;
    // the zero alpha makes it transparent black.
    if (!color.getRGBA(&c.red, &c.green, &c.blue, &c.alpha))
        return { 0, 0, 0, 0 };
    return c;
}

HSBComponents hsbComponents(const gfx::Color& color)
{
    HSBComponents c { 0, 0, 0, 0 };
    if (!color.getHSBA(&c.hue, &c.saturation, &c.brightness, &c.alpha))
        return { 0, 0, 0, 0 };
    return c;
}

double brightness(const gfx::Color& color)
{
    return hsbComponents(color).brightness;
}

int r(const gfx::Color& color)
{
    return component255(rgbComponents(color).red);
}
int g(const gfx::Color& color)
{
    return component255(rgbComponents(color).green);
}
int b(const gfx::Color& color)
{
    return component255(rgbComponents(color).blue);
}

std::string htmlRGBColor(const gfx::Color& color)
{
    char text[64];
    std::snprintf(
        text, sizeof text, "#%02x%02x%02x", unsigned(r(color)) & 0xffffffffu, unsigned(g(color)), unsigned(b(color)));
    return text;
}

std::string hexString(const gfx::Color& color)
{
    return htmlRGBColor(color);
}

std::string htmlRGBaColor(const gfx::Color& color)
{
    char text[80];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", unsigned(r(color)), unsigned(g(color)), unsigned(b(color)),
        unsigned(component255(rgbComponents(color).alpha)));
    return text;
}

std::string rgbText(const gfx::Color& color)
{
    return "R: " + std::to_string(r(color)) + "\nG:" + std::to_string(g(color)) + "\nB:" + std::to_string(b(color));
}

gfx::Color colorByChangingAlphaTo(const gfx::Color& color, double alpha)
{
    double h, s, v, a;
    // A colour without HSB values comes back as it was, with its old alpha.
    if (!color.getHSBA(&h, &s, &v, &a))
        return color;
    return gfx::Color::hsba(h, s, v, alpha);
}

gfx::Color colorWithBrightnessFactor(const gfx::Color& color, double factor)
{
    double h, s, v, a;
    if (!color.getHSBA(&h, &s, &v, &a))
        return color;
    // Scales brightness alone and keeps hue, saturation and alpha. darkerColor with 0.25 passes
    // 0.75, taking a brightness of 0.8 to 0.6; black stays black under lighterColor because zero
    // times any factor is zero.
    return gfx::Color::hsba(h, s, v * factor, a);
}

gfx::Color darkerColor(const gfx::Color& color, double amount)
{
    return colorWithBrightnessFactor(color, 1 - amount);
}
gfx::Color lighterColor(const gfx::Color& color, double amount)
{
    return colorWithBrightnessFactor(color, 1 + amount);
}

gfx::Color interpolateRGBColorTo(const gfx::Color& start, const gfx::Color& end, double fraction)
{
    // A fraction outside 0 to 1 yields the nearer end colour instead of running past it. Alpha is
    // blended like the other components.
    double f = std::clamp(fraction, 0.0, 1.0);
    auto mix = [f](double a, double b) { return a + (b - a) * f; };
    return gfx::Color::rgba(mix(start.red(), end.red()), mix(start.green(), end.green()), mix(start.blue(), end.blue()),
        mix(start.alpha(), end.alpha()));
}

RGBComponents rgba(const gfx::Color& color)
{
    return { color.red(), color.green(), color.blue(), color.alpha() };
}

XYZComponents xyz(const gfx::Color& color)
{
    auto c = rgba(color);
    // Undoes the sRGB transfer curve, since the matrix below holds only for linear light.
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    double rl = linear(c.red), gl = linear(c.green), bl = linear(c.blue);
    // The matrix is scaled to 100: for white the middle row sums to 21.26 + 71.52 + 7.22 = 100.
    // CIE_LAB divides by white values on this same scale.
    return { 41.24 * rl + 35.76 * gl + 18.05 * bl, 21.26 * rl + 71.52 * gl + 7.22 * bl,
        1.93 * rl + 11.92 * gl + 95.05 * bl, c.alpha };
}

LabComponents CIE_LAB(const gfx::Color& color)
{
    auto c = xyz(color);
    constexpr double delta = 6.0 / 29;
    // The cube root is replaced by a straight line near zero, where its slope would grow without
    // bound; the two pieces meet at t = (6/29)^3, about 0.008856. White has f = 1 and so a
    // lightness of 116 - 16 = 100.
    auto f = [](double t) { return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29; };
    double fy = f(c.y / 100);
    return { 116 * fy - 16, 500 * (f(c.x / 95.047) - fy), 200 * (fy - f(c.z / 108.883)), c.alpha };
}

gfx::Color colorFromCIE_LAB(const LabComponents& lab)
{
    double fy = (lab.l + 16) / 116;
    double fx = lab.a / 500 + fy;
    double fz = fy - lab.b / 200;
    // Inverts f of CIE_LAB with rounded constants: 7.787 stands for 1 / (3 * delta * delta), and
    // 16/116 equals 4/29.
    auto inverse = [](double t) {
        double cube = t * t * t;
        return cube > 0.008856 ? cube : (t - 16.0 / 116) / 7.787;
    };
    // White is scaled to 1 here, not to 100 as in xyz, because the matrix below expects that
    // scale.
    double x = inverse(fx) * 0.95047, y = inverse(fy) * 1.0, z = inverse(fz) * 1.08883;
    auto gamma = [](double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055; };
    double red = gamma(3.2406 * x - 1.5372 * y - 0.4986 * z);
    double green = gamma(-0.9689 * x + 1.8758 * y + 0.0415 * z);
    double blue = gamma(0.0557 * x - 0.2040 * y + 1.0570 * z);
    // Lab values outside the sRGB range give components below 0 or above 1, which are passed on
    // unclamped.
    return gfx::Color::rgba(red, green, blue, lab.alpha);
}

CMYKComponents cmyk(const gfx::Color& color)
{
    auto c = rgbComponents(color);
    double cc = 1 - c.red, mm = 1 - c.green, yy = 1 - c.blue;
    double k = std::min({ cc, mm, yy });
    // Pure black would divide by zero below. In other cases the shared dark part k is taken out
    // first: RGB 0.5, 0.25, 0 has k = 0.5 and gives 0, 0.5, 1, 0.5. Alpha is not carried over.
    if (k == 1)
        return { 0, 0, 0, 1 };
    return { (cc - k) / (1 - k), (mm - k) / (1 - k), (yy - k) / (1 - k), k };
}

gfx::Color colorFromCMYK(const CMYKComponents& c)
{
    // Adds k back to each ink: 0.5 with k = 0.5 gives 1 - (0.5 * 0.5 + 0.5) = 0.25. The result is
    // opaque.
    return gfx::Color::rgba(1 - (c.c * (1 - c.k) + c.k), 1 - (c.m * (1 - c.k) + c.k), 1 - (c.y * (1 - c.k) + c.k), 1);
}

gfx::Color colorFromKelvin(double kelvin)
{
    // The fitted curves work in hundreds of kelvin and switch at 6600 K: up to there red is full,
    // above it blue is.
    double x = kelvin / 100;
    double red, green, blue;
    if (x <= 66) {
        red = 255;
        green = 99.4708025861 * std::log(x) - 161.1195681661;
        // Blue is cut to 0 up to 1900 K, which also keeps the logarithm away from arguments of
        // zero or less.
        blue = x <= 19 ? 0 : 138.5177312231 * std::log(x - 10) - 305.0447927307;
    } else {
        red = 329.698727446 * std::pow(x - 60, -0.1332047592);
        green = 288.1221695283 * std::pow(x - 60, -0.0755148492);
        blue = 255;
    }
    // The curves overshoot, as green does slightly at 6600 K, so values are clamped to 0 to 255.
    // Zero or negative kelvin makes the logarithm infinite or undefined; that component becomes 0,
    // which leaves pure red.
    auto unit = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 255.0) / 255 : 0.0; };
    return gfx::Color::rgba(unit(red), unit(green), unit(blue), 1);
}

bool isGreyColor(const gfx::Color& color)
{
    auto c = rgbComponents(color);
    // The comparison is exact, so a minute rounding difference makes a colour not grey. A colour
    // that cannot be converted has three zeros and counts as grey.
    return c.red == c.green && c.green == c.blue;
}

double luminance(const gfx::Color& color)
{
    auto c = rgbComponents(color);
    // The weights add up to 1 and are applied to the components as stored, without the linearising
    // step of xyz.
    return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
}

gfx::Color contrastingColor(const gfx::Color& color)
{
    // Pure green, at 0.7152, gets black; pure red, at 0.2126, gets white. Exactly 0.5 gets white.
    return luminance(color) > 0.5 ? gfx::Color::black() : gfx::Color::white();
}

gfx::Image colorWheelOfSize(double side, bool border, double scale)
{
    gfx::ImageRenderer renderer(gfx::Size { side, side }, scale);
    return renderer.image([&](gfx::GraphicsContext& context) {
        constexpr double pi = std::numbers::pi;
        gfx::Point centre { side / 2, side / 2 };
        // Five rings, each stroked one fourteenth of the side wide at radii that far apart, so
        // they touch. For a side of 140 the radii are 20 to 60 and the stroke 10, leaving an open
        // centre of radius 15.
        for (int ring = 2; ring <= 6; ++ring) {
            for (int segment = 0; segment < 12; ++segment) {
                double angle = segment * pi / 6;
                // Hue 0 starts a quarter turn before angle zero; starts that turn negative are
                // moved up by a full turn.
                double start = angle - pi / 2;
                if (start < 0)
                    start += 2 * pi;
                auto arc = gfx::BezierPath::arc(centre, ring * side / 14, start, start + pi / 6, true);
                arc.setLineWidth(side / 14);
                // Hue advances by a twelfth per segment, and saturation rises from 2/6 on the
                // inner ring to 1 on the outer.
                context.setStrokeColor(gfx::Color::hsba(angle / (2 * pi), ring / 6.0, 1, 1));
                context.strokePath(arc);
            }
        }
        if (border) {
            // The radius equals 6.5/14 of the side, the outer edge of the last ring: 65 for a side
            // of 140. The line is 4 wide at any size and straddles that edge.
            auto circle = gfx::BezierPath::arc(centre, side / 2 - side / 28, 0, 2 * pi, true);
            circle.setLineWidth(4);
            context.setStrokeColor(gfx::Color::black());
            context.strokePath(circle);
        }
    });
}

}
