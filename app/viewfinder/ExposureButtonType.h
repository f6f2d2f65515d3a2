#pragma once
// ExposureButtonType: the kinds of picture setting the exposure wheel edits, with their ranges.

#include <array>
#include <string>

namespace orv {

/// Exposure position, lens position, colour temperature in kelvin and tint, in the order of the wheel's toggles.
enum class ExposureButtonType { exposure, focus, whitebalance, tint };

inline constexpr std::array<ExposureButtonType, 4> allExposureButtonTypes {
    ExposureButtonType::exposure,
    ExposureButtonType::focus,
    ExposureButtonType::whitebalance,
    ExposureButtonType::tint,
};

/// The toggle's name: "EXP.", "FOCUS", "W.B." or "TINT".
std::string title(ExposureButtonType);
/// The value at the top of the wheel.
float from(ExposureButtonType);
/// The value at the bottom of the wheel.
float to(ExposureButtonType);
/// The value at a fraction of the range; fractions outside 0 to 1 give values outside the range.
float scrollAmountToValue(ExposureButtonType, float offset);
/// The fraction of the range a value lies at; not clamped either.
double amountThrough(ExposureButtonType, float amount);

}
