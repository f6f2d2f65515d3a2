#pragma once
// Coordinates typed as text: plain decimal degrees, degrees with hemisphere letters, or degrees, minutes and seconds.

#include "platform/location/Coordinate.h"

#include <optional>
#include <string>
#include <vector>

namespace orv {

/// "51.5074, -0.1278", "51.5074° N, 0.1278° W" or "51°30'26.5"N 0°7'39.9"W", tried in that order, brackets
/// anywhere and white space at the ends ignored. A latitude outside ±90, a longitude outside ±180 or a number that
/// is not finite gives none, as any text no form reads, and so does a text of more than 100 bytes (no coordinate is
/// that long). Read without patterns, so no length of text can exhaust the stack. Any thread.
std::optional<loc::Coordinate> convertToCLLocationCoordinate2D(const std::string& text);

/// The matches of a pattern (ECMAScript syntax) in text order; each match is its whole text then its groups, a
/// group that took no part empty. A pattern that does not compile gives none, and so does a text of more than 256
/// bytes (the pattern engine recurses per character).
std::vector<std::vector<std::string>> matchingRegex(const std::string& text, const std::string& pattern);

}
