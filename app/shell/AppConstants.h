#pragma once
// App-wide constants every part reads directly: the start-up camera and lens series, sizes, and two
// nearest-value searches.

#include <string>
#include <string_view>
#include <vector>

namespace shell {

/// The lens series used when none has been saved.
inline constexpr const char* defaultLensSeries = "Spherical Primes";
/// The reference camera used when no current camera has been saved.
inline constexpr const char* startupCameraID = "c3736493-fdbc-4e98-81d6-82b4146b9eba";

/// Points: the height of the top bars of the code-built screens.
inline constexpr double topMenuHeight = 37;
inline constexpr double arbitraryDistance = 1000.0;
inline constexpr bool useMilitaryTime = true;

/// Pixels: the size processed stills are fitted to, fixed at its first read. Thread-safe.
double universalSavedImageSize();

/// The position of the entry whose number is nearest the target; the first of equally near entries wins.
/// An empty list, or one in which no entry holds a number, gives -1; entries that hold no number are skipped.
int findClosest(const std::vector<std::string>& numbers, double which);

/// Counts how often an element comes strictly nearer the value than every element before it, less one.
/// For a strictly ascending list starting within 1000 of the value, that is the nearest element's position.
int whereInArray(float value, const std::vector<float>& list);

}
