#pragma once
// Keyed archives: one object graph of dictionaries, arrays, texts, numbers, dates, data and nulls stored in the
// platform's keyed-archive property list ($archiver, $version, $top, $objects), written and read byte-compatibly.

#include "platform/core/PropertyList.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pf {

// Both functions are pure and safe from any thread.

/// Archives the value under the root key as a binary property list. Dictionaries become NSDictionary, arrays
/// NSArray, dates NSDate, PropertyList::Null NSNull; texts, numbers, booleans and data are stored inline. A value
/// that holds a UID is refused with invalidArgument.
Result<std::vector<uint8_t>> archiveRootObject(
    const PropertyList& root, PropertyList::Format = PropertyList::Format::binary);

/// Reads the root object of a keyed archive (XML or binary). Also reads the mutable dictionary, array and string
/// classes and NSString's NS.string form. Any other class, a UID that points nowhere, an object that contains
/// itself, nesting beyond PropertyList::maximumDepth or more than maximumArchiveObjects decoded values gives
/// Error{malformed} naming the defect. A root of UID 0 (the archived nil) reads as PropertyList::Null.
Result<PropertyList> unarchiveRootObject(std::span<const uint8_t> bytes);

/// Upper bound on the values one archive may decode to; shared objects count once per use.
inline constexpr size_t maximumArchiveObjects = 1'000'000;

}
