/*
 * Builds a store file from a folder of JSON arrays, one file per entity, and gives up at the first
 * record that breaks a rule. buildReferenceStore walks tables() in order: readArray loads the
 * file, readRecord checks each record against the table's keys and turns it into store values, and
 * these are set on a newly inserted object. Lens series are remembered by name so that lenses from
 * a later table can be linked to them. The work goes into a ".partial" file that takes the
 * output's name only after a successful save.
 */
#include "app/cameradata/ReferenceImporter.h"

#include "app/cameradata/ReferenceModel.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/Object.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace orv {

namespace {

using Json = nlohmann::json;

// The kinds of value a key may hold. The optional ones accept null, but the key itself must still
// be present. A reference is read as a text and resolved to a lens series when the object is
// filled.
enum class Kind { text, optionalText, boolean, integer, real, positiveReal, optionalDate, reference };

// The name serves both as the key in the JSON record and as the attribute or relationship name in
// the store, so the two must be spelled alike.
struct Key {
    const char* name;
    Kind kind;
};

pf::Error malformed(const std::string& message)
{
    return pf::Error { pf::ErrorCode::malformed, message };
}

pf::Result<Json> readArray(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return pf::Error { pf::ErrorCode::notFound, fmt::format("{}: cannot be read", file.string()) };
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With exceptions turned off the parser reports bad input as a discarded value, which becomes
    // an ordinary error result below.
    Json parsed = Json::parse(buffer.str(), nullptr, false);
    if (parsed.is_discarded())
        return malformed(fmt::format("{}: not valid JSON", file.string()));
    if (!parsed.is_array())
        return malformed(fmt::format("{}: the file must hold one array of records", file.string()));
    return parsed;
}

std::optional<double> parseDate(const std::string& text)
{
    std::tm parts {};
    int year, month, day, hour, minute, second;
    char tail = 0;
    // The field widths in sscanf are upper limits, so the length test is what turns away
    // "2024-1-31T08:05:09Z" with its 19 characters. The seventh conversion reads the closing Z.
    if (text.size() != 20
        || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail)
            != 7
        || tail != 'Z')
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so January 2024 is stored as 124 and 0.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // timegm takes the parts as UTC, so the result does not depend on the machine's time zone:
    // "1970-01-02T00:00:00Z" gives 86400.
    return static_cast<double>(timegm(&parts));
}

/// Checks one record against its keys and turns it into attribute values; references come back as texts.
pf::Result<std::map<std::string, store::Value>> readRecord(
    const Json& record, const std::vector<Key>& keys, const std::string& where)
{
    if (!record.is_object())
        return malformed(fmt::format("{}: not an object", where));
    std::map<std::string, store::Value> values;
    // The loop runs over the expected keys, not the record's own, so a missing key is noticed.
    // Keys the record has in excess are caught by the second loop.
    for (const auto& key : keys) {
        auto found = record.find(key.name);
        if (found == record.end())
            return malformed(fmt::format("{}: the key \"{}\" is missing", where, key.name));
        const Json& value = *found;
        auto wrong
            = [&]() { return malformed(fmt::format("{}: \"{}\" has a value of the wrong kind", where, key.name)); };
        switch (key.kind) {
        case Kind::text:
        case Kind::reference:
            if (!value.is_string())
                return wrong();
            values[key.name] = value.get<std::string>();
            break;
        case Kind::optionalText:
            // Null is kept as an empty value, so the later copy into the object finds an entry for
            // the key.
            if (value.is_null())
                values[key.name] = store::Value {};
            else if (value.is_string())
                values[key.name] = value.get<std::string>();
            else
                return wrong();
            break;
        case Kind::boolean:
            if (!value.is_boolean())
                return wrong();
            values[key.name] = value.get<bool>();
            break;
        case Kind::integer:
            // The number must be written as an integer: 3 passes, 3.0 does not. The real kinds
            // below take both.
            if (!value.is_number_integer())
                return wrong();
            values[key.name] = value.get<std::int64_t>();
            break;
        case Kind::real:
        case Kind::positiveReal: {
            if (!value.is_number())
                return wrong();
            double number = value.get<double>();
            // Zero separates the two kinds: a minImageCircle of 0 passes as real, while a lensMM
            // of 0 is refused as positiveReal.
            if (!std::isfinite(number) || number < 0 || (key.kind == Kind::positiveReal && number <= 0))
                return malformed(fmt::format("{}: \"{}\" must be finite and {}", where, key.name,
                    key.kind == Kind::positiveReal ? "above zero" : "not negative"));
            values[key.name] = number;
            break;
        }
        case Kind::optionalDate:
            if (value.is_null()) {
                values[key.name] = store::Value {};
            } else if (value.is_string()) {
                auto seconds = parseDate(value.get<std::string>());
                if (!seconds)
                    return malformed(
                        fmt::format("{}: \"{}\" is not a date of the form YYYY-MM-DDTHH:MM:SSZ", where, key.name));
                values[key.name] = pf::Date { *seconds };
            } else {
                return wrong();
            }
            break;
        }
    }
    // Refuses keys the table does not list, so extra data is reported rather than silently
    // dropped. For LastUpdate, { "lastUpdate": null, "note": "x" } passes the first loop and fails
    // here on "note".
    for (const auto& [name, value] : record.items()) {
        bool known = false;
        for (const auto& key : keys)
            known = known || name == key.name;
        if (!known)
            return malformed(fmt::format("{}: unknown key \"{}\"", where, name));
    }
    return values;
}

// Describes one entity: its name, which also names its JSON file, the keys each record must have,
// and the key whose value may not repeat within the file.
struct Table {
    const char* entity;
    std::vector<Key> keys;
    const char* naturalKey; // Empty: the file holds exactly one record.
};

// The order matters: LensCollection must come before LensObject, whose lensCollection reference is
// looked up among the series already inserted.
const std::vector<Table>& tables()
{
    static const std::vector<Table> all = {
        { "Camera",
            { { "uuid", Kind::text }, { "defaultCamera", Kind::boolean }, { "cameraManufacturer", Kind::text },
                { "formatName", Kind::text }, { "sensorName", Kind::text }, { "aspectRatio", Kind::text },
                { "verticalSize", Kind::positiveReal }, { "horozontalSize", Kind::positiveReal },
                { "sensorOrder", Kind::integer }, { "order", Kind::integer }, { "showInImax", Kind::boolean },
                { "showInTessel", Kind::boolean }, { "showInPro", Kind::boolean },
                { "showInTesselXL", Kind::boolean } },
            "uuid" },
        { "RangeExtender",
            { { "manufacturer", Kind::text }, { "model", Kind::text }, { "uuid", Kind::text },
                { "magnification", Kind::positiveReal }, { "squeeze", Kind::positiveReal },
                { "order", Kind::integer } },
            "uuid" },
        { "LensCollection",
            { { "lensSeries", Kind::text }, { "squeezeRatio", Kind::positiveReal }, { "uuid", Kind::text } },
            "lensSeries" },
        { "LensObject",
            { { "uuid", Kind::text }, { "lensSeries", Kind::text }, { "lensSet", Kind::boolean },
                { "manufacturer", Kind::text }, { "squeezeRatio", Kind::positiveReal },
                { "lensMM", Kind::positiveReal }, { "zoom", Kind::boolean }, { "defaultLens", Kind::boolean },
                { "zoomRange", Kind::optionalText }, { "order", Kind::integer }, { "minImageCircle", Kind::real },
                { "maxImageCircle", Kind::real }, { "lensCollection", Kind::reference } },
            "uuid" },
        { "LastUpdate", { { "lastUpdate", Kind::optionalDate } }, "" },
    };
    return all;
}

}

pf::Result<void> buildReferenceStore(const std::filesystem::path& sourceFolder, const std::filesystem::path& output)
{
    std::error_code ignored;
    auto partial = output;
    partial += ".partial";
    // Clears what an interrupted run may have left, so the build starts from a new file. The error
    // code is ignored because there is usually nothing to remove.
    std::filesystem::remove(partial, ignored);
    auto opened = store::Container::open(makeReferenceModel(), partial);
    if (opened.isError())
        return opened.error();
    auto container = std::move(opened).value();
    auto context = container->viewContext();

    // The inserted lens series by name, the targets for references. Names cannot collide, since
    // lensSeries is that table's natural key.
    std::map<std::string, std::shared_ptr<store::Object>> series;
    // Wrapped in a lambda so that each early return still passes through the clean-up after the
    // call.
    auto work = [&]() -> pf::Result<void> {
        for (const auto& table : tables()) {
            auto file = sourceFolder / (std::string(table.entity) + ".json");
            auto records = readArray(file);
            if (records.isError())
                return records.error();
            // An empty natural key marks the single-record table, so an empty array is refused
            // there as well as one with two records.
            if (!*table.naturalKey && records.value().size() != 1)
                return malformed(fmt::format("{}: must hold exactly one record", file.string()));
            std::set<std::string> seen;
            for (std::size_t index = 0; index < records.value().size(); ++index) {
                // Names the record in error messages, counting from 0: "Camera.json record 0" is
                // the first.
                auto where = fmt::format("{} record {}", file.filename().string(), index);
                auto values = readRecord(records.value()[index], table.keys, where);
                if (values.isError())
                    return values.error();
                // The test of the natural key comes first, so the single-record table skips the
                // lookup. The set is created anew for each table, so the same uuid may occur in
                // two different files.
                if (*table.naturalKey && !seen.insert(values.value()[table.naturalKey].asText()).second)
                    return malformed(fmt::format("{}: the {} \"{}\" occurs twice", where, table.naturalKey,
                        values.value()[table.naturalKey].asText()));
                auto object = context->insertObject(table.entity);
                if (object.isError())
                    return object.error();
                for (const auto& key : table.keys) {
                    // A reference sets a relationship instead of an attribute, so it skips
                    // setValueForKey. A series name not seen before fails the build.
                    if (key.kind == Kind::reference) {
                        const auto& name = values.value()[key.name].asText();
                        auto found = series.find(name);
                        if (found == series.end())
                            return malformed(fmt::format("{}: the series \"{}\" does not exist", where, name));
                        object.value()->setRelatedObject(key.name, found->second);
                        continue;
                    }
                    auto set = object.value()->setValueForKey(key.name, values.value()[key.name]);
                    if (set.isError())
                        return malformed(fmt::format("{}: {}", where, set.error().message));
                }
                if (std::string(table.entity) == "LensCollection")
                    series.emplace(values.value()["lensSeries"].asText(), object.value());
            }
        }
        // Runs after the tables, because the lenses are inserted later than their series. Only the
        // lens side of the link is set above, so "lenses" relies on the store filling the opposite
        // side.
        for (const auto& [name, collection] : series) {
            if (collection->relatedObjects("lenses").empty())
                return malformed(fmt::format("LensCollection.json: the series \"{}\" has no lenses", name));
        }
        // The only save, reached once the records and the links have passed their checks.
        return context->save();
    };
    auto built = work();
    // The container and context are let go before the file they worked on is removed or renamed.
    container.reset();
    context.reset();
    // A failed build deletes the partial file and leaves an existing output as it was.
    if (built.isError()) {
        std::filesystem::remove(partial, ignored);
        return built;
    }
    std::error_code error;
    // The partial file lies in the same folder as the output, so this is a rename rather than a
    // copy, and it replaces an earlier output file.
    std::filesystem::rename(partial, output, error);
    if (error)
        return pf::Error { pf::ErrorCode::io, fmt::format("{}: {}", output.string(), error.message()) };
    return {};
}

}
