#pragma once
// The program's own folders (Documents, Library, tmp) under its home: $ORVANE_HOME, else
// $XDG_DATA_HOME/orvane, else ~/.local/share/orvane.

#include <filesystem>

namespace shell {

enum class ProgramFolder { documents, library, temporary };

/// The folder, created with its parents when missing (the program can count on it existing). Read at every
/// call, so a test's fresh home takes effect at once. Thread-safe.
std::filesystem::path programFolder(ProgramFolder);

}
