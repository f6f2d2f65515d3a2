#pragma once
// Keyed archives: one object graph of dictionaries, arrays, sets, texts, UUIDs, numbers, dates, data and nulls
// stored in the platform's keyed-archive property list ($archiver, $version, $top, $objects), written and read
// byte-compatibly.

#include "platform/core/PropertyList.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace pf {

// Both functions are pure and safe from any thread.

/// The kinds a property list has no type for, named by the dictionary keys whose values hold them.
struct ArchiveKinds {
    /// Texts under these keys that are UUIDs ("E621E1F8-C36C-495A-93FC-0C247A3E6E5F") are archived as NSUUID.
    std::set<std::string> uuidKeys;
    /// Arrays under these keys are archived as NSSet.
    std::set<std::string> setKeys;
};

/// Archives the value under the root key as a binary property list. Dictionaries become NSDictionary, arrays
/// NSArray (NSSet under a set key), dates NSDate, PropertyList::Null NSNull, UUID texts under a UUID key NSUUID;
/// texts, numbers, booleans and data are stored inline. A value that holds a UID is refused with invalidArgument.
Result<std::vector<uint8_t>> archiveRootObject(
    const PropertyList& root, PropertyList::Format = PropertyList::Format::binary, const ArchiveKinds& = {});

/// Reads the root object of a keyed archive (XML or binary). Also reads the mutable dictionary, array, set, string
/// and data classes, NSString's NS.string and NSData's NS.data forms; an NSUUID reads as its upper-case text and a
/// set as an array. Any other class, a UID that points nowhere, an object that contains itself, nesting beyond
/// PropertyList::maximumDepth or more than maximumArchiveObjects decoded values gives Error{malformed} naming the
/// defect. A root of UID 0 (the archived nil) reads as PropertyList::Null.
Result<PropertyList> unarchiveRootObject(std::span<const uint8_t> bytes);

/// Sixteen bytes from a UUID text (either case, with its four hyphens); empty when it is none.
std::optional<std::vector<uint8_t>> uuidBytes(const std::string& text);
/// The upper-case text of sixteen UUID bytes.
std::string uuidText(std::span<const uint8_t, 16> bytes);

/// Upper bound on the values one archive may decode to; shared objects count once per use.
inline constexpr size_t maximumArchiveObjects = 1'000'000;

}
