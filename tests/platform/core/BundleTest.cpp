/*
 * Checks how pf::Bundle finds its information dictionary and resources, using a temporary folder
 * with an Info.plist written by the test, a folder that does not exist, and the real bundle of the
 * build. The file must be on disk before Bundle::create is called.
 */
#include "platform/core/Bundle.h"

#include "platform/core/PropertyList.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The stream is a temporary, closed at the end of the statement, so the file is complete when the
// function returns.
void write(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A failed ASSERT leaves only this helper, not the test that called it, which would go on without
// the file.
void writeInfo(const std::filesystem::path& folder, pf::PropertyList::Dictionary info)
{
    auto bytes = pf::PropertyList(std::move(info)).serialize(pf::PropertyList::Format::xml);
    ASSERT_FALSE(bytes.isError());
    std::ofstream(folder / "Info.plist", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.value().data()), std::streamsize(bytes.value().size()));
}

TEST(BundleTest, ReadsTextValuesOfTheInformationDictionary)
{
    test::TempHome home;
    writeInfo(home.path(), { { "CFBundleName", "Orvane" }, { "CFBundleVersion", 7 } });
    auto bundle = pf::Bundle::create(home.path(), {});
    EXPECT_EQ(bundle->infoString("CFBundleName"), "Orvane");
    EXPECT_EQ(bundle->infoString("CFBundleVersion"), std::nullopt) << "a number is no text";
    EXPECT_TRUE(bundle->hasInfoValue("CFBundleVersion"));
    EXPECT_EQ(bundle->infoString("CFBundleDisplayName"), std::nullopt);
    // The test never creates this file: the path is given whether or not anything is there.
    EXPECT_EQ(bundle->pathForResource("devices/profiles.json"), home.path() / "devices/profiles.json");
}

TEST(BundleTest, DamagedOrMissingDictionaryReadsAsEmpty)
{
    test::TempHome home;
    write(home.path() / "Info.plist", "<?xml version=\"1.0\"?><plist><dict><key>CFBundleName</key>");
    // Capturing starts before the bundle is created, so a message printed during creation is
    // caught.
    test::ConsoleCapture console;
    auto damaged = pf::Bundle::create(home.path(), {});
    EXPECT_FALSE(damaged->hasInfoValue("CFBundleName"));
    EXPECT_TRUE(console.contains("is damaged"));

    auto missing = pf::Bundle::create(home.path() / "nowhere", {});
    EXPECT_FALSE(missing->hasInfoValue("CFBundleName"));
    EXPECT_EQ(missing->executableCreationDate(), std::nullopt);
}

TEST(BundleTest, MainBundleIsTheBuiltResourcesFolderAndKnowsItsBuildDate)
{
    auto bundle = pf::Bundle::main();
    std::error_code error;
    // With an error code, a missing folder gives false and a failed check instead of an exception.
    EXPECT_TRUE(std::filesystem::equivalent(bundle->resourcesFolder(), ORV_BINARY_DIR "/resources", error));
    EXPECT_EQ(bundle->infoString("CFBundleName"), "Orvane");
    auto built = bundle->executableCreationDate();
    ASSERT_TRUE(built.has_value());
    // 1.6e9 seconds is September 2020. A date wrongly counted from 2001 would fall well below it.
    EXPECT_GT(built->secondsSince1970, 1.6e9);
    EXPECT_LE(built->secondsSince1970, pf::Date::now().secondsSince1970 + 1);
}

}
