#pragma once
// The program's own folders, created on first use: Documents, Library and tmp under its home, and its settings and
// caches where the desktop keeps them ($XDG_CONFIG_HOME/orvane, $XDG_CACHE_HOME/orvane), or all of them in one
// folder when ORVANE_HOME names one.

#include <filesystem>
#include <string>
#include <vector>

namespace pf {

/// The root of everything the program keeps: $ORVANE_HOME, else $XDG_DATA_HOME/orvane, else ~/.local/share/orvane.
/// Read from the environment on every call, so a test that moves ORVANE_HOME sees its own folders. Thread-safe.
std::filesystem::path programHomeFolder();

/// <home>/Documents: the user's files (media, exported documents). Created when missing.
std::filesystem::path documentsFolder();
/// <home>/Library: stores and settings the user never sees directly. Created when missing.
std::filesystem::path libraryFolder();
/// <home>/tmp: scratch files that may vanish between runs. Created when missing.
std::filesystem::path temporaryFolder();

/// Whether ORVANE_HOME keeps everything (settings and caches too) in the one folder it names.
bool keepsEverythingInHome();
/// The settings (preference lists, paired devices, the synced settings): $XDG_CONFIG_HOME/orvane, else
/// ~/.config/orvane; <home>/Library/Preferences under ORVANE_HOME. Created when missing.
std::filesystem::path settingsFolder();
/// The synced settings' file: in the settings folder, or <home>/Library under ORVANE_HOME.
std::filesystem::path syncedSettingsFile();
/// What can be fetched or made again (map tiles): $XDG_CACHE_HOME/orvane, else ~/.cache/orvane;
/// <home>/Library/Caches under ORVANE_HOME. Created when missing.
std::filesystem::path cachesFolder();

/// Moves the settings and caches a home of an earlier version kept under Library (Library/Preferences,
/// Library/SyncedKeyValueStore.plist, Library/Caches) to the settings and caches folders. Each entry is renamed
/// into place (across file systems: copied whole under a hidden name, renamed, and only then removed at the old
/// place); one already at the new place is kept, and the old one left where it is. Nothing when ORVANE_HOME keeps
/// everything in one folder or nothing is left to move, so it runs once. Returns a line per thing done or left.
std::vector<std::string> moveSettingsAndCachesOutOfHome();

}
