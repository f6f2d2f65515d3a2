/*
 * Converts lengths between feet, inches and metric units and writes them as text. The rounded
 * feet-and-inches texts all end in feetAndInchesText, which receives whole feet and the inches
 * left over. The shorter texts behind inchesToAppropriateLength take another path, truncating feet
 * and inches or rounding to whole centimetres.
 */
#include "app/foundation/ScalarHelpers.h"

#include "app/foundation/DecimalTextInternal.h"
#include "app/foundation/NumberRounding.h"
#include "app/foundation/NumberTexts.h"

#include <charconv>
#include <cmath>

namespace orv {

namespace {

std::string feetAndInchesText(double wholeFeet, double restInches, std::int16_t places)
{
    // The rest is rounded once with "." to see whether it reaches a full foot, which "5ft 12\"" would misstate.
    if (std::isfinite(restInches)) {
        // The separator is "." whatever the locale, because from_chars below reads no other.
        std::string rounded
            = detail::roundDecimalText(detail::shortestDigits(restInches), places, detail::HalfRule::toEven, ".");
        double roundedInches = 0;
        std::from_chars(rounded.data(), rounded.data() + rounded.size(), roundedInches);
        // 71.96 inches arrive as 5 feet and 11.96; at 0 places the rest rounds to 12, so the text
        // becomes 6ft 0". A negative length carries away from zero, to -6ft.
        if (std::fabs(roundedInches) >= 12) {
            wholeFeet += restInches < 0 ? -1 : 1;
            restInches = 0;
        }
    }
    return std::to_string(truncatingToInt(wholeFeet)) + "ft " + roundTo(restInches, places) + "\"";
}

std::string feetAndInchesFromInches(double inches, std::int16_t places)
{
    double feet = inches / 12.0;
    double whole = std::trunc(feet);
    return feetAndInchesText(whole, 12.0 * (feet - whole), places);
}

}

bool cgfloat::moreThanGnatsCock(double value, double other)
{
    return std::fabs(value - other) > 0.03;
}

double feetAndInchesToInches(double feet, double inches)
{
    return feet * 12.0 + inches;
}

FeetAndInches inchesToFeetAndInches(double inches)
{
    // Both parts keep the sign of the input: -70.9 gives -5 and -10.
    return { std::trunc(inches / 12.0), std::trunc(std::fmod(inches, 12.0)) };
}

double decimalInchesRoundToNearestInch(double decimalFeet)
{
    double whole = std::trunc(decimalFeet);
    // For 5.49 the fraction is 5.88 inches, which rounds to 6, and 6 / 12 is added back to give
    // 5.5.
    return whole + static_cast<double>(roundToInt((decimalFeet - whole) * 12.0)) / 12.0;
}

std::string metersToFeetAndInchesRounded(double meters, std::int16_t places)
{
    // 1.8 metres are about 70.87 inches, which at 0 places read 5ft 11".
    return feetAndInchesFromInches(meters / 25.4 * 1000.0, places);
}

std::string millimetersToFeetAndInchesRounded(double millimeters, std::int16_t places)
{
    return feetAndInchesFromInches(millimeters / 25.4, places);
}

std::string decimalFeetToFeetAndInches(double decimalFeet, std::int16_t places)
{
    double whole = std::trunc(decimalFeet);
    return feetAndInchesText(whole, 12.0 * (decimalFeet - whole), places);
}

std::string decimalInchesToPrettyFeetAndInches(double inches)
{
    std::int64_t feet = truncatingToInt(inches / 12.0);
    std::string inchText = std::to_string(truncatingToInt(std::fmod(inches, 12.0))) + "\"";
    if (feet == 0)
        return inchText;
    return std::to_string(feet) + "' " + inchText;
}

std::string convertDecimalInchesToMetric(double inches)
{
    // Rounding to whole centimetres first leaves metres at most two decimals: 40.2 inches are
    // 102.108 cm, then 102, then 1.02 m.
    double centimeters = std::round(inches * 2.54);
    double meters = centimeters / 100.0;
    // The comparison is strict, so exactly one metre reads "100 cm".
    if (meters > 1)
        return detail::plainNumberText(meters) + " m";
    return roundTo(centimeters, 0) + " cm";
}

std::string inchesToAppropriateLength(double inches, MeasurementSystem system)
{
    return system == MeasurementSystem::metric ? convertDecimalInchesToMetric(inches)
                                               : decimalInchesToPrettyFeetAndInches(inches);
}

}
