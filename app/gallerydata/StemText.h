#pragma once
// The text of a capture time that every file name of a shot starts with.

#include <optional>
#include <string>
#include <string_view>

namespace orv {

/// The shortest plain decimal text that reads back as the same double, "." as the point whatever the locale, no
/// exponent, and ".0" after a whole number ("1700000000.5", "1700000000.0"). Any thread.
std::string stemText(double seconds);
/// The stem of a new shot's file names: the capture time's text, a "-" and eight random lower-case hex digits
/// ("1700000000.5-3f9a2c71"), so that shots two machines take in one microsecond never share a file.
std::string newFileStem(double seconds);
/// A file name up to its first ".p" (the stem of a shot's property list); the whole name when it has none.
std::string stemOfPropertyListName(std::string_view fileName);
/// The capture time a stem gives: a plain decimal number, or one followed by the random part newFileStem() adds;
/// nothing for any other text.
std::optional<double> stemValue(std::string_view stem);

}
