#pragma once
// How exports name and write their files in the temporary folder: safe names, whole files or none.

#include "platform/core/Result.h"
#include "platform/graphics/Image.h"

#include <filesystem>
#include <string>

namespace orv {

/// A name that stays one file inside its folder: path separators and control characters become "-", a name of
/// only dots, or an empty one, becomes "export", and a name too long for the file system is cut before its
/// extension.
std::string safeFileName(const std::string& name);
/// The hidden name beside the target under which a file is written until it is complete.
std::filesystem::path partialFileFor(const std::filesystem::path& target);
/// Removes the hidden files of exports a kill cut short from the temporary folder; gives how many. At the start,
/// before any export runs.
int removeInterruptedExports();
/// Moves a complete file over the target, replacing what is there.
pf::Result<void> replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
/// The picture as a JPEG of the quality, written whole or not at all; an earlier file of the name is replaced.
pf::Result<void> writeJpeg(const gfx::Image&, const std::filesystem::path&, double quality = 0.8);

}
