/*
 * Maps each kind to a label and a linear range, and converts between a fraction of that range and
 * a value. The two conversions are inverses built on from() and to(), so changing a limit moves
 * both.
 */
#include "app/viewfinder/ExposureButtonType.h"

#include "platform/core/Assert.h"

namespace orv {

std::string title(ExposureButtonType type)
{
    switch (type) {
    case ExposureButtonType::exposure:
        return "EXP.";
    case ExposureButtonType::focus:
        return "FOCUS";
    case ExposureButtonType::whitebalance:
        return "W.B.";
    case ExposureButtonType::tint:
        return "TINT";
    }
    ORV_UNREACHABLE("an exposure kind outside the enumeration");
}

float from(ExposureButtonType type)
{
    switch (type) {
    case ExposureButtonType::exposure:
    case ExposureButtonType::focus:
        return 0;
    case ExposureButtonType::whitebalance:
        return 2700;
    case ExposureButtonType::tint:
        return -150;
    }
    ORV_UNREACHABLE("an exposure kind outside the enumeration");
}

float to(ExposureButtonType type)
{
    switch (type) {
    case ExposureButtonType::exposure:
    case ExposureButtonType::focus:
        return 1;
    case ExposureButtonType::whitebalance:
        return 8000;
    case ExposureButtonType::tint:
        return 150;
    }
    ORV_UNREACHABLE("an exposure kind outside the enumeration");
}

float scrollAmountToValue(ExposureButtonType type, float offset)
{
    // For white balance 0.5 gives 2700 + 5300 * 0.5 = 5350; for tint 0.25 gives -150 + 300 * 0.25
    // = -75.
    return from(type) + (to(type) - from(type)) * offset;
}

double amountThrough(ExposureButtonType type, float amount)
{
    // The two ends of a kind must differ, since their distance is the divisor; 5350 for white
    // balance gives 2650 / 5300 = 0.5.
    return double((amount - from(type)) / (to(type) - from(type)));
}

}
