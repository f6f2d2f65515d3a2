/*
 * Derives a camera format's ratio and display texts from its stored fields.
 */
#include "app/cameradata/Camera.h"

#include <fmt/core.h>

#include <cmath>

namespace orv {

std::string shortestDecimalWithFraction(double value)
{
    // Handled first, since "inf" and "nan" contain neither a point nor an "e" and would gain ".0"
    // below.
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    std::string text = fmt::format("{}", value);
    // Text with an exponent, such as "1e+20", stays as it is.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

double Camera::sensorAspectRatio() const
{
    return horozontalSize() / verticalSize();
}

std::string Camera::fullTitle() const
{
    return sensorName() + " " + aspectRatio();
}

std::string Camera::sensorSize() const
{
    return shortestDecimalWithFraction(horozontalSize()) + " x " + shortestDecimalWithFraction(verticalSize());
}

}
