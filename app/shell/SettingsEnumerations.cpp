/*
 * Gives the settings enumerations their texts and the lens factor. The functions hold no state and
 * depend only on their argument. The switches have no default label, so a compiler can point out a
 * case that was added without an answer here.
 */
#include "app/shell/SettingsEnumerations.h"

#include "platform/core/Assert.h"

namespace shell {

std::string title(ExposureSettings value)
{
    switch (value) {
    case ExposureSettings::auto_Exposure:
        return "AUTO EXPOSURE";
    case ExposureSettings::simple_Exposure:
        return "SIMPLE EXPOSURE";
    }
    ORV_UNREACHABLE("ExposureSettings outside its cases");
}

std::optional<ExposureSettings> exposureSettingsFromValue(int value)
{
    return fromRawValue<ExposureSettings>(value);
}

std::string title(SupplementaryLens value)
{
    switch (value) {
    case SupplementaryLens::none:
        return "NONE";
    case SupplementaryLens::fishEye:
        return "x0.45";
    case SupplementaryLens::superWide:
        return "x0.55";
    case SupplementaryLens::wide:
        return "x0.65";
    case SupplementaryLens::telephoto:
        return "x2";
    case SupplementaryLens::custom:
        return "CUSTOM";
    }
    ORV_UNREACHABLE("SupplementaryLens outside its cases");
}

// The factor is the reciprocal of the lens's magnification, since a lens that shrinks the image
// widens the view. For x0.45 it is 1 / 0.45, about 2.22 times the width; for x2 it is 0.5, half
// the width.
double schneiderHScalingFactor(SupplementaryLens value)
{
    switch (value) {
    case SupplementaryLens::none:
    case SupplementaryLens::custom:
        return 1.0;
    case SupplementaryLens::fishEye:
        return 1.0 / 0.45;
    case SupplementaryLens::superWide:
        return 1.0 / 0.55;
    case SupplementaryLens::wide:
        return 1.0 / 0.65;
    case SupplementaryLens::telephoto:
        return 0.5;
    }
    ORV_UNREACHABLE("SupplementaryLens outside its cases");
}

// A custom lens counts as in use although its factor above is 1.0, so a factor of 1.0 does not
// tell whether a lens is mounted.
bool usingSupplementarylens(SupplementaryLens value)
{
    return value != SupplementaryLens::none;
}

// The raw value is the index, so the names must stand in SortOrder's order: creationDate is 1 and
// picks the second. A new case needs its name added at the matching position.
std::string string(SortOrder value)
{
    static const char* const names[] = { "title", "creationDate" };
    return names[rawValue(value)];
}

}
