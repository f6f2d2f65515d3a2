#pragma once
// Helpers of the 64-bit graphics scalar: a finer tolerance, and the feet, inch and metre texts of lengths.

#include <cstdint>
#include <string>

namespace orv {

// The graphics scalar is a double here, so the members it shares with the 64-bit float (rounding, clamps, parity,
// angles, hours, clock times, decimal texts) are the double functions of NumberRounding.h and NumberTexts.h. Pure
// functions: any thread.

namespace cgfloat {

/// True when the two differ by more than 0.03, the tolerance of frame crops and frame-line geometry (the plain
/// number form allows 0.1).
bool moreThanGnatsCock(double value, double other);

}

struct FeetAndInches {
    double feet { 0 };
    double inches { 0 };

    bool operator==(const FeetAndInches&) const = default;
};

double feetAndInchesToInches(double feet, double inches);
/// Whole feet and whole remaining inches, both truncated toward zero: 70.9 gives 5 and 10.
FeetAndInches inchesToFeetAndInches(double inches);
/// Decimal feet with the inches rounded to a whole inch: 5.49 gives 5.5, 5.96 gives 6.
double decimalInchesRoundToNearestInch(double decimalFeet);

/// "5ft 11\"": whole feet, "ft ", the remaining inches through roundTo() and the inch sign. Inches that round to 12
/// carry into the feet.
std::string metersToFeetAndInchesRounded(double meters, std::int16_t places);
std::string millimetersToFeetAndInchesRounded(double millimeters, std::int16_t places);
std::string decimalFeetToFeetAndInches(double decimalFeet, std::int16_t places);
/// "5' 10\"" with both parts truncated, or "11\"" under a foot.
std::string decimalInchesToPrettyFeetAndInches(double inches);
/// Whole centimetres ("99 cm") up to a metre, else metres in plain digits ("1.02 m").
std::string convertDecimalInchesToMetric(double inches);

enum class MeasurementSystem {
    metric,
    imperial,
};

std::string inchesToAppropriateLength(double inches, MeasurementSystem);

}
