#pragma once
// A colour in straight (not premultiplied) red, green, blue and alpha, each nominally 0 to 1.

#include <ostream>

namespace gfx {

/// A colour value. Components are kept as given, unclamped, so arithmetic on colours can step outside 0 to 1.
class Color {
public:
    constexpr Color() = default;
    static constexpr Color rgba(double red, double green, double blue, double alpha = 1)
    {
        return Color(red, green, blue, alpha);
    }
    /// Hue, saturation and brightness from 0 to 1 (a hue of 1 is red again).
    static Color hsba(double hue, double saturation, double brightness, double alpha = 1);
    /// From 0xRRGGBB.
    static constexpr Color fromHex(unsigned rgb, double alpha = 1)
    {
        return Color(((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha);
    }

    static constexpr Color white() { return Color(1, 1, 1, 1); }
    static constexpr Color black() { return Color(0, 0, 0, 1); }
    static constexpr Color gray() { return Color(0.5, 0.5, 0.5, 1); }
    static constexpr Color darkGray() { return Color(1.0 / 3, 1.0 / 3, 1.0 / 3, 1); }
    static constexpr Color lightGray() { return Color(2.0 / 3, 2.0 / 3, 2.0 / 3, 1); }
    static constexpr Color clear() { return Color(0, 0, 0, 0); }
    static constexpr Color pureRed() { return Color(1, 0, 0, 1); }
    static constexpr Color pureGreen() { return Color(0, 1, 0, 1); }
    static constexpr Color pureBlue() { return Color(0, 0, 1, 1); }

    double red() const { return m_red; }
    double green() const { return m_green; }
    double blue() const { return m_blue; }
    double alpha() const { return m_alpha; }

    Color withAlpha(double alpha) const { return Color(m_red, m_green, m_blue, alpha); }
    /// Straight interpolation towards `other`: this + (other − this)·fraction per component, unclamped.
    Color blended(double fraction, const Color& other) const;

    /// Reads the components into the given places and reports success; places are left as they were on failure.
    bool getRGBA(double* red, double* green, double* blue, double* alpha) const;
    bool getHSBA(double* hue, double* saturation, double* brightness, double* alpha) const;

    bool operator==(const Color&) const = default;

private:
    constexpr Color(double r, double g, double b, double a)
        : m_red(r)
        , m_green(g)
        , m_blue(b)
        , m_alpha(a)
    {
    }

    double m_red { 0 };
    double m_green { 0 };
    double m_blue { 0 };
    double m_alpha { 0 };
};

std::ostream& operator<<(std::ostream&, const Color&);

}
