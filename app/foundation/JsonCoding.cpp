/*
 * Carries property-list trees to JSON bytes and back, and pulls fixed-length runs of numbers out
 * of such trees. Writing goes through a recursive converter that builds an ordered JSON value and
 * stops at the first node with no JSON form, handing that error up through the levels; the
 * finished value is then dumped as text. Reading parses the whole input first and converts it
 * afterwards, so malformed text is reported before a tree exists. The two directions are not
 * symmetric: a date is written as text or as a number and comes back as that text or number.
 */
#include "app/foundation/JsonCoding.h"

#include "platform/core/DateFormatter.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace orv {

namespace {

// 1 January 2001 00:00 UTC, in seconds since 1970.
constexpr double referenceDate = 978307200;

/// "2023-11-14T22:13:20Z": the instant in UTC to the second.
std::string iso8601String(pf::Date date)
{
    // The quoted Z is literal text, not a computed offset, so it is true only because the
    // formatter is fixed to UTC. The POSIX locale keeps the user's regional settings out of the
    // digits.
    auto formatter = pf::DateFormatter::create("yyyy-MM-dd'T'HH:mm:ss'Z'", "en_US_POSIX", pf::TimeZone::utc());
    return formatter.isError() ? std::string() : formatter.value()->string(date);
}

// Converts one node and calls itself for children with depth + 1. An error from a child is
// returned at once and the partly built container is dropped, so a caller gets a whole document or
// none.
pf::Result<nlohmann::ordered_json> toJson(const pf::PropertyList& tree, JsonDates dates, int depth)
{
    using Type = pf::PropertyList::Type;
    // The root has depth 0 and a node at exactly the maximum depth is still written. The limit
    // bounds the recursion here and in the later dump.
    if (depth > pf::PropertyList::maximumDepth)
        return pf::Error { pf::ErrorCode::invalidArgument, "the value nests too deep for JSON" };
    switch (tree.type()) {
    case Type::boolean:
        return nlohmann::ordered_json(*tree.asBool());
    case Type::integer:
        return nlohmann::ordered_json(*tree.asInteger());
    case Type::real: {
        double value = *tree.asReal();
        // JSON has no spelling for NaN or the infinities, and the library would dump them as null.
        // Failing here keeps a number from silently turning into a missing value.
        if (!std::isfinite(value))
            return pf::Error { pf::ErrorCode::invalidArgument, fmt::format("{} has no JSON form", value) };
        return nlohmann::ordered_json(value);
    }
    case Type::string:
        return nlohmann::ordered_json(*tree.asString());
    case Type::date: {
        auto date = *tree.getIf<pf::Date>();
        if (dates == JsonDates::iso8601)
            return nlohmann::ordered_json(iso8601String(date));
        // Moves the epoch from 1970 to 2001: 2023-11-14T22:13:20Z is 1700000000 since 1970 and is
        // written as 721692800. Earlier dates than 2001 come out negative.
        return nlohmann::ordered_json(date.secondsSince1970 - referenceDate);
    }
    case Type::array: {
        auto array = nlohmann::ordered_json::array();
        for (const auto& element : *tree.asArray()) {
            auto written = toJson(element, dates, depth + 1);
            if (written.isError())
                return written.error();
            array.push_back(std::move(written.value()));
        }
        return array;
    }
    case Type::dictionary: {
        auto object = nlohmann::ordered_json::object();
        for (const auto& [key, element] : *tree.asDictionary()) {
            auto written = toJson(element, dates, depth + 1);
            if (written.isError())
                return written.error();
            // The ordered object keeps insertion order, so keys appear in the order the dictionary
            // is walked.
            object[key] = std::move(written.value());
        }
        return object;
    }
    case Type::null:
        return nlohmann::ordered_json(nullptr);
    // These two kinds leave the switch and reach the error below it, so one such value anywhere in
    // the tree fails the whole write.
    case Type::data:
    case Type::uid:
        break;
    }
    return pf::Error { pf::ErrorCode::invalidArgument, "the value holds data with no JSON form" };
}

// Has no error path: kinds without a counterpart become Null. Text that looks like a date stays
// text, since JSON does not mark dates.
pf::PropertyList fromJson(const nlohmann::json& json)
{
    switch (json.type()) {
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
        return pf::PropertyList::Null {};
    case nlohmann::json::value_t::boolean:
        return json.get<bool>();
    case nlohmann::json::value_t::number_integer:
        return json.get<std::int64_t>();
    // The parser gives whole numbers without a minus sign the unsigned type, so 5 arrives here and
    // -5 in the case above; both end as signed 64-bit integers.
    case nlohmann::json::value_t::number_unsigned:
        return static_cast<std::int64_t>(json.get<std::uint64_t>());
    case nlohmann::json::value_t::number_float:
        return json.get<double>();
    case nlohmann::json::value_t::string:
        return json.get<std::string>();
    case nlohmann::json::value_t::array: {
        pf::PropertyList::Array array;
        for (const auto& element : json)
            array.push_back(fromJson(element));
        return array;
    }
    case nlohmann::json::value_t::object: {
        pf::PropertyList::Dictionary object;
        for (const auto& [key, element] : json.items())
            object.emplace(key, fromJson(element));
        return object;
    }
    case nlohmann::json::value_t::binary:
        break;
    }
    return pf::PropertyList::Null {};
}

}

pf::Result<std::vector<std::uint8_t>> writeJson(const pf::PropertyList& tree, bool pretty, JsonDates dates)
{
    auto json = toJson(tree, dates, 0);
    if (json.isError())
        return json.error();
    // An indent of -1 asks the library for a single line without extra spaces; 2 puts members on
    // their own lines, two spaces per level.
    std::string text = json.value().dump(pretty ? 2 : -1);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

pf::Result<pf::PropertyList> readJson(std::span<const std::uint8_t> bytes)
{
    // The last argument turns exceptions off, so bad input, empty input included, yields a
    // discarded value that is tested below instead of a throw.
    auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded())
        return pf::Error { pf::ErrorCode::malformed, "the data is not JSON" };
    return fromJson(json);
}

pf::Result<std::vector<double>> jsonNumbers(const pf::PropertyList& tree, std::size_t count, bool narrow)
{
    const auto* array = tree.asArray();
    if (!array)
        return pf::Error { pf::ErrorCode::malformed, "expected an array of numbers" };
    std::vector<double> numbers;
    for (std::size_t i = 0; i < count; ++i) {
        // Checked per element, so the error names the first gap: two numbers read with a count of
        // 3 report element 2 as missing.
        if (i >= array->size())
            return pf::Error { pf::ErrorCode::malformed, fmt::format("element {} is missing", i) };
        const auto& element = (*array)[i];
        auto type = element.type();
        // The type is tested before the value is read, so booleans, text and nulls are refused
        // rather than converted.
        if (type != pf::PropertyList::Type::integer && type != pf::PropertyList::Type::real)
            return pf::Error { pf::ErrorCode::malformed, fmt::format("element {} is not a number", i) };
        double value = *element.asReal();
        // The trip through float rounds to single precision, so 0.1 becomes about 0.100000001. A
        // caller that casts the result to float again loses nothing more.
        numbers.push_back(narrow ? static_cast<double>(static_cast<float>(value)) : value);
    }
    return numbers;
}

}
