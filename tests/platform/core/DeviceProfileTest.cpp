/*
 * Checks how device profiles are read from JSON, refused when malformed, and chosen for the
 * running program. Small tables are assembled as text by table() and profileWith(), so a case
 * changes one field of a profile that otherwise parses; the shipped table is loaded from the
 * source tree. Further tests cover which source names the device, and the scoped overrides of the
 * current profile, which nest and must end in reverse order.
 */
#include "platform/core/DeviceProfile.h"

#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

// The path is joined by placing two literals side by side, so ORV_SOURCE_DIR has to be defined as
// a quoted string.
const std::string shippedPath = ORV_SOURCE_DIR "/data/devices/profiles.json";

// The profile text goes into the list as it is, so a caller can pass several joined with commas.
// The default identifier matches the one profileWith() writes; passing another, such as "q", gives
// a default that names no profile.
std::string table(const std::string& profile, const std::string& defaultId = "p")
{
    return R"({"default": ")" + defaultId + R"(", "profiles": [)" + profile + "]}";
}

// A profile's JSON with some fields replaced by raw JSON text.
std::string profileWith(const std::map<std::string, std::string>& overrides = {})
{
    // Values are raw JSON, so a string needs its own quotes inside the C++ literal, and a wrong
    // type can be written just as easily. An override either replaces one of these fields or adds
    // one that is not here, such as haptics.
    std::map<std::string, std::string> fields = {
        { "modelIdentifier", R"("p")" },
        { "modelName", R"("Phone")" },
        { "screenSize", "[390, 844]" },
        { "scale", "3" },
        { "safeAreaInsets", R"({"left": 47, "right": 47, "bottom": 21})" },
        { "idiom", R"("phone")" },
        { "backCameras", R"(["wide", "ultraWide"])" },
    };
    for (const auto& [key, value] : overrides)
        fields[key] = value;
    // The length tells whether a field has been written yet: at 1 there is only the brace and no
    // comma is due. The map sorts its keys, so backCameras comes first and the text is the same on
    // every run.
    std::string text = "{";
    for (const auto& [key, value] : fields)
        text += (text.size() > 1 ? ", \"" : "\"") + key + "\": " + value;
    return text + "}";
}

TEST(DeviceProfileTest, ShippedTableHoldsTheDesktopDefaultAndPhonesAndTablets)
{
    auto loaded = pf::DeviceProfileTable::load(shippedPath);
    ASSERT_FALSE(loaded.isError()) << loaded.error();
    // A reference into the loaded result, which must therefore outlive every use of it below.
    const auto& shipped = loaded.value();
    EXPECT_EQ(shipped.defaultProfile().modelIdentifier, "desktop");
    // Each profile adds to one of the two counts: whatever is not a phone counts as a pad, the
    // desktop entry included.
    int phones = 0;
    int pads = 0;
    for (const auto& profile : shipped.profiles) {
        SCOPED_TRACE(profile.modelIdentifier);
        EXPECT_FALSE(profile.backCameras.empty());
        EXPECT_TRUE(profile.hasBackCamera(pf::BackCamera::wide));
        (profile.idiom == pf::DeviceIdiom::phone ? phones : pads)++;
    }
    EXPECT_GE(phones, 3);
    EXPECT_GE(pads, 2);

    // find() gives null for an unknown identifier, so the pointer is asserted before its fields
    // are read.
    const auto* proMax = shipped.find("iPhone15,3");
    ASSERT_NE(proMax, nullptr);
    EXPECT_EQ(proMax->modelName, "iPhone 14 Pro Max");
    EXPECT_EQ(proMax->screenWidth, 430);
    EXPECT_EQ(proMax->screenHeight, 932);
    EXPECT_EQ(proMax->safeAreaLeft, 59);
    EXPECT_TRUE(proMax->hasBackCamera(pf::BackCamera::telephoto));
    EXPECT_EQ(shipped.find("no such device"), nullptr);
    // Compares the whole profile, so a change to the desktop entry of the shipped table has to be
    // made in builtInDesktop() too, and the other way round.
    EXPECT_EQ(shipped.defaultProfile(), pf::DeviceProfile::builtInDesktop()) << "the fallback is the shipped default";
}

TEST(DeviceProfileTest, ParsesEveryField)
{
    auto parsed = pf::DeviceProfileTable::parse(table(profileWith()));
    ASSERT_FALSE(parsed.isError()) << parsed.error();
    // Fields not set here keep their defaults, so the comparison also fails if parsing fills in
    // something the JSON did not give.
    pf::DeviceProfile expected;
    expected.modelIdentifier = "p";
    expected.modelName = "Phone";
    expected.screenWidth = 390;
    expected.screenHeight = 844;
    expected.scale = 3;
    expected.safeAreaLeft = 47;
    expected.safeAreaRight = 47;
    expected.safeAreaBottom = 21;
    expected.idiom = pf::DeviceIdiom::phone;
    expected.backCameras = { pf::BackCamera::wide, pf::BackCamera::ultraWide };
    EXPECT_EQ(parsed.value().defaultProfile(), expected);
    EXPECT_FALSE(expected.reportedFieldOfView(pf::BackCamera::wide)) << "no angle given, none reported";
    EXPECT_FALSE(parsed.value().defaultProfile().haptics) << "no haptics given, none";

    auto buzzing = pf::DeviceProfileTable::parse(table(profileWith({ { "haptics", "true" } })));
    ASSERT_FALSE(buzzing.isError()) << buzzing.error();
    EXPECT_TRUE(buzzing.value().defaultProfile().haptics);

    auto withAngles = pf::DeviceProfileTable::parse(
        table(profileWith({ { "cameraFieldsOfView", R"({"wide": 69.4, "ultraWide": 106.7})" } })));
    ASSERT_FALSE(withAngles.isError()) << withAngles.error();
    const auto& profile = withAngles.value().defaultProfile();
    EXPECT_EQ(profile.reportedFieldOfView(pf::BackCamera::wide), 69.4);
    EXPECT_EQ(profile.reportedFieldOfView(pf::BackCamera::ultraWide), 106.7);
    EXPECT_FALSE(profile.reportedFieldOfView(pf::BackCamera::telephoto));
    // With no picture angle in the table, the picture takes the reported 69.4.
    EXPECT_EQ(profile.pictureFieldOfView(pf::BackCamera::wide), 69.4) << "a picture spans what its camera reports";

    // Here the two angles differ for the same camera: 48.3 is reported, while the picture spans
    // 70.47. The ultra-wide camera has neither, so its picture angle is empty rather than borrowed
    // from the wide one.
    auto withPicture = pf::DeviceProfileTable::parse(table(profileWith(
        { { "cameraFieldsOfView", R"({"wide": 48.3})" }, { "cameraPictureFieldsOfView", R"({"wide": 70.47})" } })));
    ASSERT_FALSE(withPicture.isError()) << withPicture.error();
    const auto& cropped = withPicture.value().defaultProfile();
    EXPECT_EQ(cropped.reportedFieldOfView(pf::BackCamera::wide), 48.3);
    EXPECT_EQ(cropped.pictureFieldOfView(pf::BackCamera::wide), 70.47) << "unless another angle is given";
    EXPECT_FALSE(cropped.pictureFieldOfView(pf::BackCamera::ultraWide));
}

TEST(DeviceProfileTest, RefusesMalformedTables)
{
    struct Case {
        std::string text;
        const char* why;
    };
    // Apart from the first few, which break the table itself, each case spoils a single thing in a
    // valid profile, so a refusal can be put down to it. The insets of 500 and 500 add up to 1000,
    // more than either screen side, 390 or 844. Angles of exactly 0 and 180 are refused, so the
    // valid range leaves out both ends. The telephoto cases fail because the sample device lists
    // only wide and ultraWide.
    const Case cases[] = {
        { "{", "not JSON" },
        { "[]", "not an object" },
        { R"({"profiles": [)" + profileWith() + "]}", "no default" },
        { table(profileWith(), "q"), "a default that names no profile" },
        { R"({"default": "p", "profiles": []})", "no profiles" },
        { table(profileWith() + "," + profileWith()), "a repeated identifier" },
        { table(profileWith({ { "modelIdentifier", "\"\"" } })), "an empty identifier" },
        { table(profileWith({ { "screenSize", "[390]" } })), "a screen size of one number" },
        { table(profileWith({ { "screenSize", "[0, 844]" } })), "a zero screen side" },
        { table(profileWith({ { "screenSize", "[-390, 844]" } })), "a negative screen side" },
        { table(profileWith({ { "scale", "0" } })), "a zero scale" },
        { table(profileWith({ { "scale", "\"3\"" } })), "a scale given as text" },
        { table(profileWith({ { "safeAreaInsets", R"({"left": -1})" } })), "a negative inset" },
        { table(profileWith({ { "safeAreaInsets", R"({"left": 500, "right": 500})" } })),
            "insets wider than the screen" },
        { table(profileWith({ { "idiom", "\"watch\"" } })), "an unknown idiom" },
        { table(profileWith({ { "haptics", "1" } })), "haptics given as a number" },
        { table(profileWith({ { "backCameras", R"(["wide", "periscope"])" } })), "an unknown camera" },
        { table(profileWith({ { "backCameras", "\"wide\"" } })), "cameras not in a list" },
        { table(profileWith({ { "cameraFieldsOfView", R"({"telephoto": 30})" } })),
            "an angle for a camera the device lacks" },
        { table(profileWith({ { "cameraFieldsOfView", R"({"wide": 0})" } })), "a zero angle" },
        { table(profileWith({ { "cameraFieldsOfView", R"({"wide": 180})" } })), "a straight angle" },
        { table(profileWith({ { "cameraFieldsOfView", R"({"front": 60})" } })), "an unknown camera's angle" },
        { table(profileWith({ { "cameraFieldsOfView", "[60]" } })), "angles not in an object" },
        { table(profileWith({ { "cameraPictureFieldsOfView", R"({"telephoto": 30})" } })),
            "a picture's angle for a camera the device lacks" },
        { table(profileWith({ { "cameraPictureFieldsOfView", R"({"wide": -1})" } })), "a negative picture angle" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto parsed = pf::DeviceProfileTable::parse(c.text);
        // Stops at a text that parses after all, since there would be no error to read the code
        // from; the text is printed to show which one.
        ASSERT_TRUE(parsed.isError()) << c.text;
        EXPECT_EQ(parsed.error().code, pf::ErrorCode::malformed);
    }
}

TEST(DeviceProfileTest, LoadingAMissingFileIsNotFound)
{
    auto loaded = pf::DeviceProfileTable::load(ORV_BINARY_DIR "/no-such-profiles.json");
    ASSERT_TRUE(loaded.isError());
    // A missing file has its own code, so a caller can tell it from a table that is there but
    // malformed.
    EXPECT_EQ(loaded.error().code, pf::ErrorCode::notFound);
}

TEST(DeviceProfileTest, ScopedProfilesNestAndRestore)
{
    test::TempHome home; // The first choice reads the user defaults.
    // A copy and not a reference, so the scopes below cannot change what the last line compares
    // with.
    auto before = pf::currentDeviceProfile();
    EXPECT_EQ(before.modelIdentifier, "desktop") << "the shipped default, with ORVANE_DEVICE_PROFILE unset";
    {
        pf::ScopedDeviceProfile phone("iPhone8,1");
        EXPECT_EQ(pf::currentDeviceProfile().modelName, "iPhone 6s");
        {
            // Starts from a complete profile and changes only its identifier, showing that a scope
            // also takes a profile that is in no table.
            auto custom = pf::DeviceProfile::builtInDesktop();
            custom.modelIdentifier = "custom";
            pf::ScopedDeviceProfile inner(custom);
            EXPECT_EQ(pf::currentDeviceProfile().modelIdentifier, "custom");
        }
        // The inner scope gives back the profile that was current when it began, the phone, and
        // not the one from the start of the test.
        EXPECT_EQ(pf::currentDeviceProfile().modelName, "iPhone 6s");
    }
    EXPECT_EQ(pf::currentDeviceProfile(), before);
}

TEST(DeviceProfileTest, EnvironmentThenSettingThenDefaultChooseTheDevice)
{
    auto loaded = pf::DeviceProfileTable::load(shippedPath);
    ASSERT_FALSE(loaded.isError());
    struct Case {
        // An absent value and an empty one are separate inputs here; both must let the setting
        // decide.
        std::optional<std::string> environment;
        std::optional<std::string> setting;
        const char* expected;
        bool reported;
        const char* why;
    };
    // The sources are tried in turn: environment, setting, the table's default. An unknown name
    // only skips its own source, so "iPhone99,9" in the environment still leads to the setting's
    // iPhone8,1 and not straight to the desktop.
    const Case cases[] = {
        { std::nullopt, std::nullopt, "desktop", false, "nothing chosen: the table's default" },
        { "iPad13,8", "iPhone8,1", "iPad13,8", false, "the environment wins over the setting" },
        { std::nullopt, "iPhone8,1", "iPhone8,1", false, "the setting alone" },
        { "", "iPhone8,1", "iPhone8,1", false, "an empty environment value counts as none" },
        { "iPhone99,9", "iPhone8,1", "iPhone8,1", true, "an unknown name is reported and passed over" },
        { std::nullopt, "nonsense", "desktop", true, "an unknown setting falls back to the default" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new capture for each case keeps one case's report from satisfying the next. The check
        // below works both ways: a known or absent name must print no such report.
        test::ConsoleCapture console;
        EXPECT_EQ(pf::chooseDeviceProfile(loaded.value(), c.environment, c.setting).modelIdentifier, c.expected);
        EXPECT_EQ(console.contains("names no known device"), c.reported);
    }
}

}
