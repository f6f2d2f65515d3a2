// Colour conversions between RGB and HSB.

#include "platform/graphics/Color.h"

#include <algorithm>
#include <cmath>

namespace gfx {

// Converts colours between RGB and HSB, blends them and prints them. hsba and getHSBA both divide
// the hue circle into six sectors, so one undoes the other for ordinary colours, up to rounding.
Color Color::hsba(double hue, double saturation, double brightness, double alpha)
{
    // Wraps the hue into one turn: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    double h = hue - std::floor(hue);
    if (hue == 1)
        h = 0;
    double sector = h * 6;
    int i = static_cast<int>(std::floor(sector)) % 6;
    double f = sector - std::floor(sector);
    double v = brightness;
    // p is the lowest component, q falls and t rises across a sector. Hue 1/12 at full saturation
    // and brightness gives f = 0.5 and so red 1, green 0.5, blue 0.
    double p = v * (1 - saturation);
    double q = v * (1 - saturation * f);
    double t = v * (1 - saturation * (1 - f));
    switch (i) {
    case 0:
        return rgba(v, t, p, alpha);
    case 1:
        return rgba(q, v, p, alpha);
    case 2:
        return rgba(p, v, t, alpha);
    case 3:
        return rgba(p, q, v, alpha);
    case 4:
        return rgba(t, p, v, alpha);
    default:
        return rgba(v, p, q, alpha);
    }
}

Color Color::blended(double fraction, const Color& o) const
{
    return rgba(m_red + (o.m_red - m_red) * fraction, m_green + (o.m_green - m_green) * fraction,
        m_blue + (o.m_blue - m_blue) * fraction, m_alpha + (o.m_alpha - m_alpha) * fraction);
}

bool Color::getRGBA(double* red, double* green, double* blue, double* alpha) const
{
    // Null places are skipped, so a caller can ask for just some components.
    if (red)
        *red = m_red;
    if (green)
        *green = m_green;
    if (blue)
        *blue = m_blue;
    if (alpha)
        *alpha = m_alpha;
    return true;
}

bool Color::getHSBA(double* hue, double* saturation, double* brightness, double* alpha) const
{
    double maxC = std::max({ m_red, m_green, m_blue });
    double minC = std::min({ m_red, m_green, m_blue });
    double delta = maxC - minC;
    // Greys have no hue and report 0.
    double h = 0;
    if (delta > 0) {
        if (maxC == m_red)
            h = (m_green - m_blue) / delta;
        else if (maxC == m_green)
            h = 2 + (m_blue - m_red) / delta;
        else
            h = 4 + (m_red - m_green) / delta;
        h /= 6;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, which wraps to 0.917.
        if (h < 0)
            h += 1;
    }
    if (hue)
        *hue = h;
    // The test avoids dividing by zero for black.
    if (saturation)
        *saturation = maxC > 0 ? delta / maxC : 0;
    if (brightness)
        *brightness = maxC;
    if (alpha)
        *alpha = m_alpha;
    return true;
}

std::ostream& operator<<(std::ostream& out, const Color& c)
{
    return out << "rgba(" << c.red() << ", " << c.green() << ", " << c.blue() << ", " << c.alpha() << ")";
}

}
