#pragma once
// ThirdsType: the composition guides the viewfinder can lay over its picture, and the synced setting holding one.

#include <cstdint>
#include <optional>

namespace orv {

/// The raw values are stored and synced between devices, so their numbering is fixed. The functions below are
/// thread-safe, as every setting is.
enum class ThirdsType : std::int64_t {
    none = 0,
    golden,
    goldenUpsideDown,
    goldenFlipped,
    goldenMirrored,
    squares,
    squaresUpsideDown,
    squaresFlipped,
    squaresMirrored,
    thirds,
    thirdsDotted,
};

/// No value outside 0 to 10.
std::optional<ThirdsType> thirdsType(std::int64_t rawValue);
inline std::int64_t rawValue(ThirdsType type)
{
    return static_cast<std::int64_t>(type);
}
/// True for the four golden kinds that draw the spiral over the squares.
bool snail(ThirdsType);

/// The guide in force, from the synced setting "thirdsType". A value written by another version of the program that
/// names no guide reads as none, so an unknown guide is never drawn.
ThirdsType thirdsOverlayType();
/// Stores the raw value; the synced store is written at once.
void setThirdsOverlayType(ThirdsType);

}
