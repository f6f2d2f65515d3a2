#pragma once
// firstFreePath: a file name in a folder that nothing uses yet, for copies and saved mails that must not overwrite.

#include <filesystem>

namespace ui {

/// "name.ext" in the folder when free, else "name 2.ext", "name 3.ext" and so on. Thread-safe; two callers racing
/// for one folder may get the same answer.
std::filesystem::path firstFreePath(const std::filesystem::path& folder, const std::filesystem::path& name);

}
