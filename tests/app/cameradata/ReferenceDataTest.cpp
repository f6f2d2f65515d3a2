// Checks the invariants of the shipped camera and lens data in data/reference against its source JSON.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Compared as text with each camera's uuid, so it has to be written in the same lowercase form as
// the data.
constexpr const char* kStartupCameraId = "c3736493-fdbc-4e98-81d6-82b4146b9eba";
constexpr const char* kDefaultLensSeries = "Spherical Primes";

// A file that does not open is reported but does not stop the test. Parsing with exceptions off
// then gives a discarded value, which is neither array nor object, so the callers' type checks
// catch both a missing file and broken JSON.
json loadFile(const std::string& name)
{
    std::string path = std::string(ORV_SOURCE_DIR) + "/data/reference/" + name + ".json";
    std::ifstream in(path);
    if (!in)
        ADD_FAILURE() << "cannot open " << path;
    return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Returns the value even when it is no array: the failure is recorded and the running test carries
// on.
json loadEntity(const std::string& entity)
{
    json value = loadFile(entity);
    if (!value.is_array())
        ADD_FAILURE() << entity << ".json does not hold a JSON array";
    return value;
}

// "2.39:1 (Scope Projection, Anamorphic 2x)": the ratio in front and the squeeze named at the end, if any.
struct FormatLabel {
    double ratio = 0;
    // Empty when the label names no squeeze, which keeps that case apart from a squeeze given as a
    // number.
    std::optional<double> squeeze;
};

// The whole label has to fit the shape. "1.37:1 (Academy Open Gate)" gives 1.37 and no squeeze,
// and "2.39:1 (Scope Projection, Anamorphic 2x)" gives 2.39 and 2. "2:1 (Wide)" gives nullopt,
// because the ratio must have decimals.
std::optional<FormatLabel> parseLabel(const std::string& label)
{
    static const std::regex shape(R"(^(\d+\.\d+):1 \((.+)\)$)");
    // Anchored at the end of the description and led by a comma, so the word Anamorphic elsewhere
    // in the text yields no squeeze. Both 2x and 1.33x fit, as the decimals are optional.
    static const std::regex anamorphic(R"(, Anamorphic (\d+(\.\d+)?)x$)");
    std::smatch match;
    if (!std::regex_match(label, match, shape))
        return std::nullopt;
    FormatLabel result { std::strtod(match[1].str().c_str(), nullptr), std::nullopt };
    // Kept in a named string because the match below holds iterators into it; they would dangle if
    // the text were a temporary.
    std::string description = match[2].str();
    std::smatch squeeze;
    if (std::regex_search(description, squeeze, anamorphic))
        result.squeeze = std::strtod(squeeze[1].str().c_str(), nullptr);
    return result;
}

// The two optional kinds accept null as well as a string and are checked alike, so a date's format
// is not examined here. The other kinds refuse null.
enum class Kind { text, optionalText, boolean, integer, number, optionalDate };

bool hasKind(const json& value, Kind kind)
{
    switch (kind) {
    case Kind::text:
        return value.is_string();
    case Kind::optionalText:
    case Kind::optionalDate:
        return value.is_string() || value.is_null();
    case Kind::boolean:
        return value.is_boolean();
    case Kind::integer:
        return value.is_number_integer();
    // The JSON parser keeps 36 and 36.0 apart: a size written as 36 is an integer and fails here,
    // so numbers of this kind need a decimal point or an exponent in the file.
    case Kind::number:
        return value.is_number_float();
    }
    return false;
}

// Every object carries exactly the entity's attribute keys, each of its declared kind.
void expectSchema(const json& records, const std::string& entity, const std::map<std::string, Kind>& schema)
{
    for (size_t index = 0; index < records.size(); ++index) {
        const json& record = records[index];
        // A fatal failure in a helper leaves only the helper, so the calling test still goes on to
        // its next entity.
        ASSERT_TRUE(record.is_object()) << entity << "[" << index << "]";
        // Size and lookup work together: with equal sizes and every schema key found, no extra key
        // can be present. A misspelt key leaves the size right and is caught by the lookup.
        EXPECT_EQ(record.size(), schema.size()) << entity << "[" << index << "] has extra or missing keys";
        for (const auto& [key, kind] : schema) {
            auto found = record.find(key);
            if (found == record.end()) {
                ADD_FAILURE() << entity << "[" << index << "] lacks " << key;
                continue;
            }
            EXPECT_TRUE(hasKind(*found, kind)) << entity << "[" << index << "]." << key << " = " << found->dump();
        }
    }
}

// The type test has to come first, since get<double> throws on a string or null.
bool finitePositive(const json& value)
{
    return value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() > 0.0;
}

// GoogleTest builds a new fixture object for each test, so the five files are read again every
// time and no test sees another's changes.
class ReferenceDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_cameras = loadEntity("Camera");
        m_extenders = loadEntity("RangeExtender");
        m_collections = loadEntity("LensCollection");
        m_lenses = loadEntity("LensObject");
        m_lastUpdate = loadEntity("LastUpdate");
    }

    json m_cameras;
    json m_extenders;
    json m_collections;
    json m_lenses;
    json m_lastUpdate;
};

TEST_F(ReferenceDataTest, EveryRecordHasExactlyTheEntityAttributes)
{
    // Keys are spelt as in the data, horozontalSize included. Correcting the spelling only here
    // would make the lookup fail for every camera.
    expectSchema(m_cameras, "Camera",
        { { "uuid", Kind::text }, { "defaultCamera", Kind::boolean }, { "cameraManufacturer", Kind::text },
            { "formatName", Kind::text }, { "sensorName", Kind::text }, { "aspectRatio", Kind::text },
            { "verticalSize", Kind::number }, { "horozontalSize", Kind::number }, { "sensorOrder", Kind::integer },
            { "order", Kind::integer }, { "showInImax", Kind::boolean }, { "showInTessel", Kind::boolean },
            { "showInPro", Kind::boolean }, { "showInTesselXL", Kind::boolean } });
    expectSchema(m_extenders, "RangeExtender",
        { { "manufacturer", Kind::text }, { "model", Kind::text }, { "uuid", Kind::text },
            { "magnification", Kind::number }, { "squeeze", Kind::number }, { "order", Kind::integer } });
    expectSchema(m_collections, "LensCollection",
        { { "lensSeries", Kind::text }, { "squeezeRatio", Kind::number }, { "uuid", Kind::text } });
    expectSchema(m_lenses, "LensObject",
        { { "uuid", Kind::text }, { "lensSeries", Kind::text }, { "lensSet", Kind::boolean },
            { "manufacturer", Kind::text }, { "squeezeRatio", Kind::number }, { "lensMM", Kind::number },
            { "zoom", Kind::boolean }, { "defaultLens", Kind::boolean }, { "zoomRange", Kind::optionalText },
            { "order", Kind::integer }, { "minImageCircle", Kind::number }, { "maxImageCircle", Kind::number },
            { "lensCollection", Kind::text } });
    expectSchema(m_lastUpdate, "LastUpdate", { { "lastUpdate", Kind::optionalDate } });
    EXPECT_EQ(m_lastUpdate.size(), 1u);
}

// Ties the default flag to the id in both directions: the startup camera must carry it and no
// other camera may. The count adds what the loop cannot show, that the id occurs at all and not
// twice.
TEST_F(ReferenceDataTest, StartupCameraIsPresentOnce)
{
    int found = 0;
    for (const json& camera : m_cameras) {
        bool isStartup = camera.value("uuid", "") == kStartupCameraId;
        found += isStartup ? 1 : 0;
        EXPECT_EQ(camera.value("defaultCamera", false), isStartup) << camera.value("uuid", "");
    }
    EXPECT_EQ(found, 1);
}

// The series must be listed as a collection and have at least two lenses with lensSet on, all from
// one maker, spherical and of fixed focal length.
TEST_F(ReferenceDataTest, DefaultSeriesHasCheckedLenses)
{
    bool seriesFound = false;
    for (const json& series : m_collections)
        seriesFound = seriesFound || series.value("lensSeries", "") == kDefaultLensSeries;
    EXPECT_TRUE(seriesFound);

    int checked = 0;
    std::set<std::string> makersOfDefault;
    for (const json& lens : m_lenses) {
        if (lens.value("lensSeries", "") != kDefaultLensSeries)
            continue;
        checked += lens.value("lensSet", false) ? 1 : 0;
        makersOfDefault.insert(lens.value("manufacturer", ""));
        // The fallbacks here are values that fail, 0.0 for the squeeze and true for zoom, so a
        // missing key cannot pass as a good one.
        EXPECT_EQ(lens.value("squeezeRatio", 0.0), 1.0);
        EXPECT_FALSE(lens.value("zoom", true));
    }
    EXPECT_GT(checked, 1);
    EXPECT_EQ(makersOfDefault.size(), 1u);
}

TEST_F(ReferenceDataTest, CameraGroupsAreThePickersAndFormTree)
{
    const std::set<std::string> groups
        = { "Digital Motion Picture Cameras", "Film Motion Picture Cameras", "Stills Cameras" };
    // These maps remember the first value seen for each key, so that later cameras can be held
    // against it.
    std::map<std::string, std::string> groupOfMaker;
    std::map<std::string, std::string> makerOfSensor;
    std::map<std::string, int64_t> sensorOrderOfSensor;
    std::set<std::pair<std::string, std::string>> labels;
    std::set<std::string> groupsSeen;
    for (const json& camera : m_cameras) {
        std::string group = camera.value("formatName", "");
        std::string maker = camera.value("cameraManufacturer", "");
        std::string sensor = camera.value("sensorName", "");
        SCOPED_TRACE(sensor + " " + camera.value("aspectRatio", ""));
        EXPECT_TRUE(groups.contains(group));
        groupsSeen.insert(group);
        EXPECT_FALSE(maker.empty());
        EXPECT_FALSE(sensor.empty());
        EXPECT_FALSE(camera.value("aspectRatio", "").empty());
        // emplace leaves an existing entry alone and returns it either way. The first camera of a
        // maker stores its group and matches itself; a later one with another group gets the
        // stored group back and fails. The sensor checks below work the same way.
        EXPECT_EQ(groupOfMaker.emplace(maker, group).first->second, group) << "maker in two groups";
        EXPECT_EQ(makerOfSensor.emplace(sensor, maker).first->second, maker) << "sensor of two makers";
        // The fallback's type decides what value() returns, so int64_t(0) keeps the number from
        // being narrowed to int.
        int64_t sensorOrder = camera.value("sensorOrder", int64_t(0));
        EXPECT_EQ(sensorOrderOfSensor.emplace(sensor, sensorOrder).first->second, sensorOrder);
        // Uniqueness is for the pair: two sensors may share a format label, but one sensor may not
        // list it twice.
        EXPECT_TRUE(labels.emplace(sensor, camera.value("aspectRatio", "")).second) << "label twice";
        EXPECT_TRUE(camera.value("showInPro", false));
    }
    // Equality also demands that each of the three groups is used by some camera, which the
    // membership test in the loop does not show.
    EXPECT_EQ(groupsSeen, groups);
}

// The ratio a format is labelled with is its area's, or for an anamorphic format the area's unsqueezed.
TEST_F(ReferenceDataTest, LabelledRatiosAgreeWithTheAreas)
{
    for (const json& camera : m_cameras) {
        std::string label = camera.value("aspectRatio", "");
        SCOPED_TRACE(camera.value("sensorName", "") + " " + label);
        auto parsed = parseLabel(label);
        // Fatal, because parsed is dereferenced below; the first label that does not parse ends
        // the test.
        ASSERT_TRUE(parsed) << "label is not \"R:1 (description)\"";
        double area = camera.value("horozontalSize", 0.0) / camera.value("verticalSize", 1.0);
        // Allows one percent for rounded labels. An area of 22.0 x 16.0 is 1.375, and 1.37 / 1.375
        // is 0.0036 short of one, so it passes.
        bool matchesArea = std::abs(parsed->ratio / area - 1.0) < 0.01;
        // For an area of 1.2:1 and a 2x squeeze the picture is 2.4:1, and a label of 2.39 is
        // within 0.5 percent of it. The squeeze is tested before it is dereferenced, so labels
        // without one have only the plain area to match.
        bool matchesUnsqueezed = parsed->squeeze && std::abs(parsed->ratio / (area * *parsed->squeeze) - 1.0) < 0.01;
        EXPECT_TRUE(matchesArea || matchesUnsqueezed) << "the area is " << area << ":1";
        if (parsed->squeeze) {
            EXPECT_GT(*parsed->squeeze, 1.0);
        }
    }
}

// The finder flags follow the recording width as FORMAT.md states them.
TEST_F(ReferenceDataTest, FinderFlagsFollowTheWidth)
{
    // Each comparison works both ways: a flag must be set inside its range and clear outside, with
    // the limits themselves included. A width of 36 has only showInTesselXL, 60 has that and
    // showInImax, and 80 has only showInImax.
    for (const json& camera : m_cameras) {
        SCOPED_TRACE(camera.value("sensorName", "") + " " + camera.value("aspectRatio", ""));
        double width = camera.value("horozontalSize", 0.0);
        EXPECT_EQ(camera.value("showInTessel", false), width <= 34.5);
        EXPECT_EQ(camera.value("showInTesselXL", false), width <= 70.0);
        EXPECT_EQ(camera.value("showInImax", false), width >= 52.0);
    }
}

// Every camera format, lens series and extender has a status and, unless no published page bears it out, a
// listed source: a page with an address and the rank of its kind. Only the upper ranks (a maker's document or a
// standard, a compilation of makers' figures) confirm a figure or bear out a derived one's photosite pitch; a figure
// only reviews, forums or blogs hold is weak; every listed source is used.
TEST_F(ReferenceDataTest, EveryFigureHasASourceAndAStatus)
{
    // Read with loadFile because the table is an object, with a list of sources and one map per
    // entity; loadEntity would report it for not being an array.
    json table = loadFile("Sources");
    ASSERT_TRUE(table.is_object());
    ASSERT_TRUE(table.contains("sources") && table["sources"].is_array());
    // Filled from the source list first, since the entity loop below looks up each cited key and
    // its rank here.
    std::map<std::string, int> rankOf;
    for (const json& source : table["sources"]) {
        std::string key = source.value("key", "");
        SCOPED_TRACE(key);
        EXPECT_FALSE(key.empty());
        EXPECT_FALSE(source.value("title", "").empty());
        EXPECT_FALSE(source.value("where", "").empty()) << "a source says where in it the figure is";
        // The conditional yields a temporary, which the const reference keeps alive for this pass
        // of the loop. A missing address becomes null and fails the string test before get is
        // reached.
        const json& address = source.contains("address") ? source["address"] : json();
        EXPECT_TRUE(address.is_string() && address.get<std::string>().starts_with("http"))
            << "a source without an address is no published source: " << address.dump();
        // The fallback 0 lies outside 1 to 4, so a source without a rank fails.
        int rank = source.value("rank", 0);
        EXPECT_TRUE(rank >= 1 && rank <= 4) << "rank " << rank;
        EXPECT_TRUE(rankOf.emplace(key, rank).second) << "source listed twice";
    }

    // Pairs an entity with its records and the key its statuses are filed under: the uuid for
    // cameras and extenders, the series name for lens collections.
    struct Case {
        const char* entity;
        const json* records;
        const char* naturalKey;
    };
    // Declared outside the loop because a source counts as used when any of the three entities
    // cites it.
    std::set<std::string> used;
    for (const Case& test :
        { Case { "Camera", &m_cameras, "uuid" }, Case { "LensCollection", &m_collections, "lensSeries" },
            Case { "RangeExtender", &m_extenders, "uuid" } }) {
        SCOPED_TRACE(test.entity);
        ASSERT_TRUE(table.contains(test.entity) && table[test.entity].is_object());
        const json& sourceOf = table[test.entity];
        std::set<std::string> records;
        for (const json& record : *test.records) {
            std::string key = record.value(test.naturalKey, "");
            // Noted before the lookup, so that the reverse check after the loop knows every
            // record, even those without a status.
            records.insert(key);
            auto found = sourceOf.find(key);
            if (found == sourceOf.end() || !found->is_object()) {
                ADD_FAILURE() << key << " has no status";
                continue;
            }
            std::string status = found->value("status", "");
            const json& source = found->contains("source") ? (*found)["source"] : json();
            // A figure without a source passes only when it says so twice, in its status and in
            // the exact note. The rank and place checks below need a source, so they are skipped.
            if (source.is_null()) {
                EXPECT_EQ(status, "unconfirmed") << key << " names no source";
                EXPECT_EQ(found->value("note", ""), "unconfirmed, no published source") << key;
                continue;
            }
            ASSERT_TRUE(source.is_string()) << key;
            auto listed = rankOf.find(source.get<std::string>());
            if (listed == rankOf.end()) {
                ADD_FAILURE() << key << " names an unlisted source";
                continue;
            }
            used.insert(listed->first);
            // The rank is written both here and in the source list; the two must be changed
            // together.
            EXPECT_EQ(found->value("rank", 0), listed->second) << key << " gives its source another rank";
            EXPECT_FALSE(found->value("where", "").empty()) << key << " does not say where on the page";
            if (status == "confirmed" || status == "derived") {
                // Ranks 1 and 2 may confirm or derive a figure, and 3 and 4 may only make it weak.
                // A weak status on a rank 2 page fails as surely as a confirmed one on rank 3.
                EXPECT_LE(listed->second, 2) << key << " is " << status << " by a page of a lower rank";
            } else if (status == "weak") {
                EXPECT_GE(listed->second, 3) << key << " is weak, yet its page is of an upper rank";
            } else {
                // Also reached by "unconfirmed" with a source named, and by a missing status,
                // which reads as empty.
                ADD_FAILURE() << key << " has the status \"" << status << "\" with a published source";
            }
        }
        // The reverse direction: a status left behind after its record was removed or renamed
        // fails here.
        for (const auto& [key, value] : sourceOf.items())
            EXPECT_TRUE(records.contains(key)) << "a status for a record that does not exist: " << key;
    }
    std::set<std::string> listed;
    for (const auto& [key, rank] : rankOf)
        listed.insert(key);
    // Only listed keys are ever put into used, so a difference can only mean a listed source that
    // no record cites.
    EXPECT_EQ(used, listed) << "a listed source nothing uses";
}

TEST_F(ReferenceDataTest, SizesAndFactorsAreFiniteAndPositive)
{
    for (const json& camera : m_cameras) {
        SCOPED_TRACE(camera.value("sensorName", "") + " " + camera.value("aspectRatio", ""));
        EXPECT_TRUE(finitePositive(camera["horozontalSize"]));
        EXPECT_TRUE(finitePositive(camera["verticalSize"]));
        // A recording area outside 1 to 100 mm would be refused in a shared set-up file.
        EXPECT_LE(camera.value("horozontalSize", 0.0), 100.0);
        EXPECT_GE(camera.value("verticalSize", 0.0), 1.0);
    }
    for (const json& extender : m_extenders) {
        SCOPED_TRACE(extender.value("model", ""));
        EXPECT_TRUE(finitePositive(extender["magnification"]));
        EXPECT_TRUE(finitePositive(extender["squeeze"]));
        // A squeeze of 1.0 is allowed and stands for an extender that does not squeeze.
        EXPECT_GE(extender.value("squeeze", 0.0), 1.0);
    }
    for (const json& lens : m_lenses) {
        // dump prints whatever the key holds, so the trace still works when lensMM is not a
        // number.
        SCOPED_TRACE(lens.value("lensSeries", "") + " " + lens["lensMM"].dump());
        EXPECT_TRUE(finitePositive(lens["lensMM"]));
        EXPECT_TRUE(finitePositive(lens["squeezeRatio"]));
        EXPECT_LE(lens.value("minImageCircle", 0.0), lens.value("maxImageCircle", 0.0));
    }
    for (const json& series : m_collections)
        EXPECT_TRUE(finitePositive(series["squeezeRatio"])) << series.value("lensSeries", "");
}

TEST_F(ReferenceDataTest, EverySeriesHasLensesAndEveryLensItsSeries)
{
    // Collects what the lenses say about one series. The first two members are filled by position
    // from the collection record below, so their order matters; the rest start empty and grow in
    // the lens loop.
    struct Series {
        double squeeze = 0;
        std::string uuid;
        std::vector<double> focals;
        int checked = 0;
        std::set<std::string> makers;
        std::set<bool> zoom;
        std::string firstLensUuid;
        double firstLensMM = 0;
    };
    std::map<std::string, Series> series;
    for (const json& record : m_collections) {
        std::string name = record.value("lensSeries", "");
        EXPECT_TRUE(series.emplace(name, Series { record.value("squeezeRatio", 0.0), record.value("uuid", "") }).second)
            << "series twice: " << name;
    }
    for (const json& lens : m_lenses) {
        std::string name = lens.value("lensCollection", "");
        SCOPED_TRACE(name);
        EXPECT_EQ(lens.value("lensSeries", ""), name);
        auto found = series.find(name);
        if (found == series.end()) {
            ADD_FAILURE() << "lens names a series that does not exist";
            continue;
        }
        Series& entry = found->second;
        double focal = lens.value("lensMM", 0.0);
        // The empty test is needed because firstLensMM starts at 0, which no positive focal length
        // undercuts; it must run before the push below. Focals 50, 25, 35 leave 25 and its id.
        if (entry.focals.empty() || focal < entry.firstLensMM) {
            entry.firstLensMM = focal;
            entry.firstLensUuid = lens.value("uuid", "");
        }
        entry.focals.push_back(focal);
        entry.checked += lens.value("lensSet", false) ? 1 : 0;
        entry.makers.insert(lens.value("manufacturer", ""));
        entry.zoom.insert(lens.value("zoom", false));
        // Exact comparison holds because equal decimal text parses to the same double in both
        // files.
        EXPECT_EQ(lens.value("squeezeRatio", 0.0), entry.squeeze);
        // A zoom must have a range as text, and a fixed lens must not have one.
        EXPECT_EQ(lens["zoomRange"].is_string(), lens.value("zoom", false));
    }
    for (auto& [name, entry] : series) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(entry.focals.empty());
        EXPECT_GT(entry.checked, 0);
        EXPECT_EQ(entry.makers.size(), 1u);
        // One value in the set means that zooms and fixed lenses are not mixed within a series.
        EXPECT_EQ(entry.zoom.size(), 1u);
        EXPECT_EQ(entry.uuid, entry.firstLensUuid) << "a series takes the id of its shortest lens";
        std::set<double> distinct(entry.focals.begin(), entry.focals.end());
        EXPECT_EQ(distinct.size(), entry.focals.size()) << "focal length twice";
    }
}

// Ids must be unique within each of the three entities. Series are left out, as their id is that
// of their shortest lens, which another test checks.
TEST_F(ReferenceDataTest, IdsAreUniqueLowercaseUuids)
{
    struct Case {
        const json* records;
        const char* why;
    };
    for (const Case& test :
        { Case { &m_cameras, "cameras" }, Case { &m_extenders, "extenders" }, Case { &m_lenses, "lenses" } }) {
        SCOPED_TRACE(test.why);
        std::set<std::string> ids;
        for (const json& record : *test.records) {
            std::string id = record.value("uuid", "");
            EXPECT_TRUE(ids.insert(id).second) << "id twice: " << id;
            // Fatal, so that the positions tested below belong to an id of the full length.
            ASSERT_EQ(id.size(), 36u) << id;
            for (size_t i = 0; i < id.size(); ++i) {
                // Groups of 8, 4, 4, 4 and 12 digits put the dashes at 8, 13, 18 and 23. Every
                // other place takes 0-9 or a-f, so uppercase digits fail.
                bool dash = i == 8 || i == 13 || i == 18 || i == 23;
                char c = id[i];
                EXPECT_TRUE(dash ? c == '-' : ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) << id;
            }
        }
    }
}

TEST_F(ReferenceDataTest, OrdersFollowTheFile)
{
    int64_t lastOrder = 0;
    int64_t lastSensorOrder = 0;
    for (const json& camera : m_cameras) {
        int64_t order = camera.value("order", int64_t(0));
        int64_t sensorOrder = camera.value("sensorOrder", int64_t(0));
        // The order must rise strictly and begin above 0, while sensorOrder may repeat, since one
        // sensor has several formats: 1, 1, 2 is fine and 1, 2, 1 is not.
        EXPECT_GT(order, lastOrder);
        EXPECT_GE(sensorOrder, lastSensorOrder);
        lastOrder = order;
        lastSensorOrder = sensorOrder;
    }

    std::map<std::string, int64_t> rankOfMaker;
    for (const json& lens : m_lenses) {
        std::string maker = lens.value("manufacturer", "");
        // The order of a lens ranks its maker, so all lenses of a maker must share it. The
        // fallback -1 keeps a missing key from passing as rank 0.
        int64_t rank = lens.value("order", int64_t(-1));
        EXPECT_EQ(rankOfMaker.emplace(maker, rank).first->second, rank) << maker;
    }
    // Must come before the indexing below: operator[] would insert a missing maker with rank 0,
    // and the comparison would then pass.
    ASSERT_TRUE(rankOfMaker.contains("Generic"));
    EXPECT_EQ(rankOfMaker["Generic"], 0);
}

TEST_F(ReferenceDataTest, CoversTheFormatsCrewsUse)
{
    // Lower bounds and not exact counts, so records can be added without touching this test.
    EXPECT_GT(m_cameras.size(), 300u);
    EXPECT_GT(m_collections.size(), 60u);

    std::set<double> squeezes;
    int zoomSeries = 0;
    for (const json& series : m_collections)
        squeezes.insert(series.value("squeezeRatio", 0.0));
    // Counts single lenses that are both zooms and part of the checked set, not whole series; one
    // is enough.
    for (const json& lens : m_lenses)
        zoomSeries += lens.value("zoom", false) && lens.value("lensSet", false) ? 1 : 0;
    EXPECT_TRUE(squeezes.contains(1.0));
    EXPECT_TRUE(squeezes.contains(2.0));
    // An exact match of doubles: the data must say 1.33, and 1.333 would not count.
    EXPECT_TRUE(squeezes.contains(1.33));
    EXPECT_GT(zoomSeries, 0);

    bool squeezingExtender = false;
    bool plainExtender = false;
    for (const json& extender : m_extenders) {
        squeezingExtender = squeezingExtender || extender.value("squeeze", 1.0) > 1.0;
        plainExtender = plainExtender || extender.value("squeeze", 1.0) == 1.0;
    }
    EXPECT_TRUE(squeezingExtender);
    EXPECT_TRUE(plainExtender);
}

}
