#pragma once
// The binary property-list form ("bplist00"), written and read by our own code. Its writer and reader serve the
// core library's sources; the widths it writes numbers in serve any code that lays out such a list itself.

#include "platform/core/PropertyList.h"
#include "platform/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pf {

/// Writes the value as a binary property list: equal texts, keys, numbers and dates are stored once (the data
/// objects and containers are not), and every date keeps each bit of its time. Fails with invalidArgument as
/// PropertyList::serialize describes.
Result<std::vector<uint8_t>> writeBinaryPropertyList(const PropertyList&);

/// Reads a binary property list from outside. Every offset, count and reference is checked against the input; an
/// object that contains itself, nesting beyond PropertyList::maximumDepth, shared containers that would multiply
/// past the size of the input, or anything PropertyList::parse refuses gives Error{malformed}.
Result<PropertyList> readBinaryPropertyList(std::span<const uint8_t>);

// Shared by both forms of a property list.

/// Whether the text is UTF-8 without NUL, as every text and key of a property list must be.
bool isPropertyListText(std::string_view);
/// Whether the date can be written: a finite time within 2^31 seconds of the reference date.
bool isPropertyListDate(const Date&);

namespace bplist {

/// The fewest bytes, 1 to 8, that hold the number: the widths offsets and object references take.
size_t bytesNeeded(uint64_t);
/// 1, 2, 4 or 8: the width of an integer or UID object that holds the number.
size_t widthOf(uint64_t);
/// The number in `width` big-endian bytes.
uint64_t readBigEndian(const uint8_t* bytes, size_t width);

}

}
