#pragma once
// The constant letter tables ("a" to "z") and closed ranges of Unicode scalars with their characters and text.

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

/// "a" to "z", lower case, in order. Built once, safely from any thread.
const std::vector<std::string>& characters();

/// A closed range of Unicode code points; the surrogates, which are no scalars, are skipped.
struct UnicodeScalarRange {
    char32_t lowerBound { 0 };
    char32_t upperBound { 0 };

    /// The space (32) to the tilde (126).
    static constexpr UnicodeScalarRange asciiPrintable() { return { 32, 126 }; }

    std::vector<char32_t> scalars() const;
    /// Each scalar as its own UTF-8 text.
    std::vector<std::string> characters() const;
    /// The scalars joined into one UTF-8 text.
    std::string string() const;

    bool operator==(const UnicodeScalarRange&) const = default;
};

/// UTF-8 text of a sequence of scalars, in order.
std::string stringFromScalars(const std::vector<char32_t>&);

}
