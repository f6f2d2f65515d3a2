#pragma once
// Whole-file reads and writes for the graphics library's encoders, with errors as Results.

#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace gfx {

pf::Result<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path&);
/// Writes through a temporary file next to the target and renames it, so a failed write leaves the old file.
pf::Result<void> writeWholeFile(const std::filesystem::path&, std::span<const std::uint8_t>);

}
