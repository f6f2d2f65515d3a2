// Where the settings and caches live: in the one home ORVANE_HOME names, or where the desktop keeps them; and an
// earlier home's settings and caches moved there once, losing nothing.

#include "platform/core/Folders.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

/// Sets (or, given nothing, unsets) an environment variable while it lives.
class ScopedVariable {
public:
    // The old value is copied into a string before the variable is touched, since the pointer
    // getenv returns may not survive the setenv or unsetenv that follows.
    ScopedVariable(const char* name, std::optional<std::string> value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_previous = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable()
    {
        // No recorded value means the variable did not exist, so it is removed again rather than
        // left set to empty text. One that was set but empty comes back empty.
        if (m_previous)
            ::setenv(m_name, m_previous->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Held as a bare pointer and used again in the destructor, so the name must outlive the
    // object; the string literals passed here do.
    const char* m_name;
    std::optional<std::string> m_previous;
};

void write(const fs::path& file, const std::string& text)
{
    // Tests can name deep paths without preparing them. The stream below is a temporary, closed at
    // the end of its statement, so the text is in the file before the next call looks for it.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string read(const fs::path& file)
{
    // A file that is missing reads as empty text, so comparing it with the expected content fails
    // instead of throwing.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Folders, OneHomeKeepsSettingsAndCachesInsideItAsBefore)
{
    test::TempHome home;
    // Points the desktop's settings folder away from the home, so the checks below would fail if
    // it were consulted while one home is named.
    ScopedVariable config("XDG_CONFIG_HOME", (home.path() / "elsewhere").string());
    EXPECT_TRUE(pf::keepsEverythingInHome());
    EXPECT_EQ(pf::settingsFolder(), home.path() / "Library" / "Preferences");
    EXPECT_EQ(pf::syncedSettingsFile(), home.path() / "Library" / "SyncedKeyValueStore.plist");
    EXPECT_EQ(pf::cachesFolder(), home.path() / "Library" / "Caches");
    write(home.path() / "Library" / "Preferences" / "orvane.plist", "settings");
    EXPECT_TRUE(pf::moveSettingsAndCachesOutOfHome().empty()) << "nothing moves out of a home named on purpose";
    EXPECT_TRUE(fs::exists(home.path() / "Library" / "Preferences" / "orvane.plist"));
}

// The order of the members matters. The paths are built from m_scratch, and m_oneHome comes after
// it so that ORVANE_HOME is unset whatever TempHome did with it. Destruction runs backwards, so
// the variables are restored before the scratch folder's object goes.
class DesktopFolders : public ::testing::Test {
protected:
    test::TempHome m_scratch; // Only a place for the folders below: ORVANE_HOME itself is unset.
    fs::path m_data { m_scratch.path() / "data" };
    fs::path m_config { m_scratch.path() / "config" };
    fs::path m_cache { m_scratch.path() / "cache" };
    ScopedVariable m_dataHome { "XDG_DATA_HOME", m_data.string() };
    ScopedVariable m_configHome { "XDG_CONFIG_HOME", m_config.string() };
    ScopedVariable m_cacheHome { "XDG_CACHE_HOME", m_cache.string() };
    ScopedVariable m_oneHome { "ORVANE_HOME", std::nullopt };
    fs::path m_home { m_data / "orvane" };
};

TEST_F(DesktopFolders, SettingsAndCachesGoWhereTheDesktopKeepsThem)
{
    EXPECT_FALSE(pf::keepsEverythingInHome());
    EXPECT_EQ(pf::programHomeFolder(), m_home);
    EXPECT_EQ(pf::documentsFolder(), m_home / "Documents") << "the gallery and documents stay where they were";
    EXPECT_EQ(pf::settingsFolder(), m_config / "orvane");
    EXPECT_EQ(pf::syncedSettingsFile(), m_config / "orvane" / "SyncedKeyValueStore.plist");
    EXPECT_EQ(pf::cachesFolder(), m_cache / "orvane");
    // Nothing in the test makes this folder, so the calls above must have done so.
    EXPECT_TRUE(fs::is_directory(m_cache / "orvane"));
    EXPECT_EQ(pf::UserDefaults::standard()->file(), m_config / "orvane" / "orvane.plist");
    EXPECT_EQ(pf::KeyValueStore::defaultStore()->file(), m_config / "orvane" / "SyncedKeyValueStore.plist");
}

TEST_F(DesktopFolders, AnEarlierHomeIsMovedOnceLosingNothing)
{
    // A home as the earlier version left it: settings, synced settings and map tiles under Library, beside the
    // stores and the gallery.
    write(m_home / "Library" / "Preferences" / "orvane.plist", "the settings");
    // A second file beside orvane.plist shows that the folder's content moves, not just the one
    // file the program is known to open.
    write(m_home / "Library" / "Preferences" / "PairedDevices.plist", "the paired devices");
    write(m_home / "Library" / "SyncedKeyValueStore.plist", "the synced settings");
    // Lies three folders deep, so a move that took only the top level of Caches would lose it.
    write(m_home / "Library" / "Caches" / "MapTiles" / "3" / "4" / "5.png", "a tile");
    write(m_home / "Library" / "CameraData.sqlite", "a store");
    write(m_home / "Documents" / "Local" / "shot.jpg", "a shot");

    auto lines = pf::moveSettingsAndCachesOutOfHome();
    // Four files move but three lines come back: the count fits the places moved from
    // (Preferences, the synced settings file and Caches), not the files.
    EXPECT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_EQ(read(m_config / "orvane" / "orvane.plist"), "the settings");
    EXPECT_EQ(read(m_config / "orvane" / "PairedDevices.plist"), "the paired devices");
    EXPECT_EQ(read(m_config / "orvane" / "SyncedKeyValueStore.plist"), "the synced settings");
    EXPECT_EQ(read(m_cache / "orvane" / "MapTiles" / "3" / "4" / "5.png"), "a tile");
    EXPECT_FALSE(fs::exists(m_home / "Library" / "Preferences"));
    EXPECT_FALSE(fs::exists(m_home / "Library" / "SyncedKeyValueStore.plist"));
    EXPECT_FALSE(fs::exists(m_home / "Library" / "Caches"));
    EXPECT_EQ(read(m_home / "Library" / "CameraData.sqlite"), "a store") << "the stores stay";
    EXPECT_EQ(read(m_home / "Documents" / "Local" / "shot.jpg"), "a shot") << "the gallery stays";
    // The program reads the settings where they went.
    EXPECT_EQ(pf::UserDefaults::standard()->file(), m_config / "orvane" / "orvane.plist");

    EXPECT_TRUE(pf::moveSettingsAndCachesOutOfHome().empty()) << "a second launch has nothing to move";
}

TEST_F(DesktopFolders, WhatIsAtTheNewPlaceAlreadyIsKeptAndTheOldOneLeft)
{
    write(m_home / "Library" / "Preferences" / "orvane.plist", "the old settings");
    write(m_home / "Library" / "Preferences" / "PairedDevices.plist", "the paired devices");
    // Now orvane.plist exists at both places while PairedDevices.plist exists only at the old one,
    // so a single call meets both the conflict and the plain move.
    write(m_config / "orvane" / "orvane.plist", "the newer settings");

    auto lines = pf::moveSettingsAndCachesOutOfHome();
    // Stops the test on a wrong count, because lines[1] is read next.
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    // The 1 counts orvane.plist alone, as PairedDevices.plist had no rival and moved.
    EXPECT_NE(lines[1].find("Kept 1 of the settings"), std::string::npos) << lines[1];
    EXPECT_EQ(read(m_config / "orvane" / "orvane.plist"), "the newer settings");
    EXPECT_EQ(read(m_home / "Library" / "Preferences" / "orvane.plist"), "the old settings");
    EXPECT_EQ(read(m_config / "orvane" / "PairedDevices.plist"), "the paired devices");
}

}
