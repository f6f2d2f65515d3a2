#pragma once
// JsonCoding: any value with a JSON form written as JSON bytes or a dictionary, and JSON bytes read back into one.

#include "platform/core/PropertyList.h"
#include "platform/core/Result.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orv {

// A type has a JSON form when `pf::PropertyList jsonValue(const T&)` and
// `pf::Result<void> fromJsonValue(const pf::PropertyList&, T&)` are found for it (next to the type, or here).
// The tree is a property list: dictionaries, arrays, numbers, text, booleans, dates and Null for JSON null.

/// An absent optional is JSON null (declared first, so the concept below sees it).
template <class T> pf::PropertyList jsonValue(const std::optional<T>& value);

template <class T>
concept JsonEncodable = requires(const T& value)
{
    {
        jsonValue(value)
        } -> std::convertible_to<pf::PropertyList>;
};

template <class T>
concept JsonDecodable = requires(const pf::PropertyList& tree, T& value)
{
    {
        fromJsonValue(tree, value)
        } -> std::same_as<pf::Result<void>>;
};

template <class T> pf::PropertyList jsonValue(const std::optional<T>& value)
{
    return value ? pf::PropertyList(jsonValue(*value)) : pf::PropertyList(pf::PropertyList::Null {});
}

/// How dates are written: as ISO 8601 text, or as seconds since 1 January 2001 (the plain encoder's default).
enum class JsonDates { iso8601, referenceSeconds };

/// The tree as JSON: indented for reading (keys in their order) or compact. Data fails with invalidArgument.
pf::Result<std::vector<std::uint8_t>> writeJson(const pf::PropertyList&, bool pretty, JsonDates);
/// JSON as a tree: objects become dictionaries, null becomes Null, whole numbers integers, others reals.
pf::Result<pf::PropertyList> readJson(std::span<const std::uint8_t>);

/// The value's JSON bytes, indented, dates as ISO 8601 text.
template <JsonEncodable T> pf::Result<std::vector<std::uint8_t>> jsonData(const T& value)
{
    return writeJson(jsonValue(value), true, JsonDates::iso8601);
}

/// The value's JSON bytes as the plain encoder writes them: compact, dates as seconds since 2001.
template <JsonEncodable T> pf::Result<std::vector<std::uint8_t>> encoded(const T& value)
{
    return writeJson(jsonValue(value), false, JsonDates::referenceSeconds);
}

/// `jsonData` read back as a dictionary of strings to values (dates come back as their text); none when the value
/// cannot be written or is no object (an absent optional writes null).
template <JsonEncodable T> std::optional<pf::PropertyList::Dictionary> dict(const T& value)
{
    auto data = jsonData(value);
    if (data.isError())
        return std::nullopt;
    auto tree = readJson(data.value());
    if (tree.isError() || !tree.value().asDictionary())
        return std::nullopt;
    return *tree.value().asDictionary();
}

/// A value of the type read from JSON bytes; the reader's or the type's error when they do not hold one.
template <JsonDecodable T> pf::Result<T> decoded(std::span<const std::uint8_t> bytes)
{
    auto tree = readJson(bytes);
    if (tree.isError())
        return tree.error();
    T value {};
    auto read = fromJsonValue(tree.value(), value);
    if (read.isError())
        return read.error();
    return value;
}

/// Reads `count` numbers of an array in order, as 32-bit floats (`narrow`) or doubles; elements after them are
/// ignored. malformed when the tree is no array, an element is missing or is no number.
pf::Result<std::vector<double>> jsonNumbers(const pf::PropertyList&, std::size_t count, bool narrow);

}
