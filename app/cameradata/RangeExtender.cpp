#include "app/cameradata/RangeExtender.h"

#include <fmt/core.h>

#include <cmath>

namespace orv {

// FIXME: the locale's decimal separator belongs here once the number texts of the foundation are in.
static std::string roundedToOnePlace(double value)
{
    double scaled = std::nearbyint(value * 10.0);  // The default rounding mode rounds halves to even.
    std::string text = fmt::format("{:.1f}", scaled / 10.0);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    return text;
}

std::string RangeExtender::fullTitle() const
{
    if (squeeze() > 1.0)
        return model() + " squeeze " + roundedToOnePlace(squeeze());
    return model();
}

}
