/*
 * Builds reference stores from the JSON fixture and from damaged copies of it. One test builds
 * twice from the same sources and compares the files byte by byte; the other runs a table of
 * single faults and checks that each is refused with a telling message. In both, no partial file
 * may stay behind, and after a refusal no store either. Each fault works on its own copy in a
 * temporary home, so the shared fixture is never altered.
 */
#include "app/cameradata/ReferenceImporter.h"

#include "tests/app/cameradata/ReferenceFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as empty
// text, so callers first make sure that it was written.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

TEST(ReferenceImporterTest, TheSameSourcesBuildTheSameBytes)
{
    test::TempHome home;
    ASSERT_FALSE(orv::buildReferenceStore(test::referenceFixtureFolder(), home.path() / "a.sqlite").isError());
    ASSERT_FALSE(orv::buildReferenceStore(test::referenceFixtureFolder(), home.path() / "b.sqlite").isError());
    EXPECT_EQ(readFile(home.path() / "a.sqlite"), readFile(home.path() / "b.sqlite"));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "a.sqlite.partial"));
}

TEST(ReferenceImporterTest, FaultySourcesAreRefusedWithTheirPlaceAndLeaveNoStore)
{
    using Json = nlohmann::json;
    // The damage function edits the parsed file in place, and expected is a part of the error
    // message, not the whole of it.
    struct Case {
        const char* file;
        std::function<void(Json&)> damage;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        { "Camera.json", [](Json& j) { j[1].erase("horozontalSize"); }, "Camera.json record 1", "a missing key" },
        { "Camera.json", [](Json& j) { j[0]["colour"] = "red"; }, "unknown key", "an unknown key" },
        { "Camera.json", [](Json& j) { j[2]["order"] = "3"; }, "wrong kind", "a number written as text" },
        { "Camera.json", [](Json& j) { j[3]["verticalSize"] = 0.0; }, "above zero", "a zero size" },
        { "Camera.json", [](Json& j) { j[1]["uuid"] = j[0]["uuid"]; }, "occurs twice", "a duplicate id" },
        { "LensObject.json", [](Json& j) { j[0]["lensMM"] = -35.0; }, "above zero", "a negative focal length" },
        { "LensObject.json", [](Json& j) { j[0]["lensCollection"] = "Nowhere"; }, "does not exist",
            "an unknown series" },
        { "LensCollection.json",
            [](Json& j) {
                // Well formed in its keys and kinds, but no lens refers to it, which is the fault
                // wanted here.
                j.push_back({ { "lensSeries", "Empty" }, { "squeezeRatio", 1.0 }, { "uuid", "x" } });
            },
            "has no lenses", "a series without lenses" },
        { "LastUpdate.json", [](Json& j) { j[0]["lastUpdate"] = "yesterday"; }, "not a date", "a bad date" },
        { "RangeExtender.json", [](Json& j) { j = Json::object(); }, "one array", "not an array" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        test::TempHome home;
        auto sources = home.path() / "sources";
        std::filesystem::copy(test::referenceFixtureFolder(), sources);
        Json json = Json::parse(readFile(sources / c.file));
        c.damage(json);
        // The temporary stream closes at the end of this statement, so the damaged text is on disk
        // before the build reads it.
        std::ofstream(sources / c.file, std::ios::trunc) << json.dump();
        auto built = orv::buildReferenceStore(sources, home.path() / "store.sqlite");
        ASSERT_TRUE(built.isError());
        EXPECT_NE(built.error().message.find(c.expected), std::string::npos) << built.error().message;
        EXPECT_FALSE(std::filesystem::exists(home.path() / "store.sqlite"));
        EXPECT_FALSE(std::filesystem::exists(home.path() / "store.sqlite.partial"));
    }
    test::TempHome home;
    std::filesystem::create_directories(home.path() / "sources");
    // JSON cut off in the middle of a record, in a folder with no other source, must be reported
    // as malformed.
    std::ofstream(home.path() / "sources" / "Camera.json") << "[{\"uuid\": ";
    EXPECT_EQ(orv::buildReferenceStore(home.path() / "sources", home.path() / "s.sqlite").error().code,
        pf::ErrorCode::malformed);
}

}
