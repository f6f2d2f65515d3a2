#pragma once
// Keyed archives: one object graph of dictionaries, arrays, sets, texts, UUIDs, numbers, dates, data and nulls
// stored in the platform's keyed-archive property list ($archiver, $version, $top, $objects), written and read
// byte-compatibly.

#include "platform/core/PropertyList.h"
#include "platform/core/Result.h"

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace pf {

// Both functions are pure and safe from any thread.

/// One step from a value to a member: a dictionary key, or an array index (with an empty key).
struct ArchivePathStep {
    std::string key;
    size_t index { 0 };
    bool isIndex { false };

    static ArchivePathStep member(std::string key) { return { std::move(key), 0, false }; }
    static ArchivePathStep item(size_t index) { return { {}, index, true }; }
    auto operator<=>(const ArchivePathStep&) const = default;
};
/// Where a value sits in the tree, the steps from the root (empty: the root itself).
using ArchivePath = std::vector<ArchivePathStep>;

/// The class of an archived object: its name and the chain of classes an archive lists for it, most derived first
/// ("NSMutableSet", "NSSet", "NSObject").
struct ArchivedClassName {
    std::string name;
    std::vector<std::string> classes;
    bool operator==(const ArchivedClassName&) const = default;
};

/// The kinds a property list has no type for.
struct ArchiveKinds {
    /// Texts under these keys that are UUIDs ("E621E1F8-C36C-495A-93FC-0C247A3E6E5F") are archived as NSUUID.
    std::set<std::string> uuidKeys;
    /// Arrays under these keys are archived as NSSet.
    std::set<std::string> setKeys;
    /// The class of the value at each path, where its type alone does not give it (a UUID, a set, a mutable class,
    /// data or text kept as an object). unarchiveWithKinds fills it, so that archiving what it read gives another
    /// program the classes it wrote (up to 100 000 of them). A class that does not fit the value now at its path is
    /// left out.
    std::map<ArchivePath, ArchivedClassName> classes;
};

/// A keyed archive's root value and the classes of its objects.
struct Unarchived {
    PropertyList root;
    ArchiveKinds kinds;
};

/// Archives the value under the root key as a binary property list. Dictionaries become NSDictionary, arrays
/// NSArray (NSSet under a set key), dates NSDate, PropertyList::Null NSNull, UUID texts under a UUID key NSUUID;
/// texts, numbers, booleans and data are stored inline; a class the kinds give for a path wins over all of these.
/// A value that holds a UID is refused with invalidArgument.
Result<std::vector<uint8_t>> archiveRootObject(
    const PropertyList& root, PropertyList::Format = PropertyList::Format::binary, const ArchiveKinds& = {});

/// Reads the root object of a keyed archive (XML or binary). Also reads the mutable dictionary, array, set, string
/// and data classes, NSString's NS.string and NSData's NS.data forms; an NSUUID reads as its upper-case text and a
/// set as an array. Any other class, a UID that points nowhere, an object that contains itself, nesting beyond
/// PropertyList::maximumDepth or more than maximumArchiveObjects decoded values gives Error{malformed} naming the
/// defect. A root of UID 0 (the archived nil) reads as PropertyList::Null. unarchiveWithKinds keeps the classes.
Result<PropertyList> unarchiveRootObject(std::span<const uint8_t> bytes);

/// As unarchiveRootObject, with the class of every object whose class the value's type does not give, by path.
Result<Unarchived> unarchiveWithKinds(std::span<const uint8_t> bytes);

/// Sixteen bytes from a UUID text (either case, with its four hyphens); empty when it is none.
std::optional<std::vector<uint8_t>> uuidBytes(const std::string& text);
/// The upper-case text of sixteen UUID bytes.
std::string uuidText(std::span<const uint8_t, 16> bytes);

/// Upper bound on the values one archive may decode to; shared objects count once per use.
inline constexpr size_t maximumArchiveObjects = 1'000'000;

}
