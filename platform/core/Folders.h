#pragma once
// The program's own folders (Documents, Library, tmp) under one root, created on first use.

#include <filesystem>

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

}
