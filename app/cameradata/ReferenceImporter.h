#pragma once
// Builds the reference store file from the readable source files of the reference data (one JSON file per entity).

#include "platform/core/Result.h"

#include <filesystem>

namespace orv {

/// Reads Camera.json, RangeExtender.json, LensCollection.json, LensObject.json and LastUpdate.json from the source
/// folder and writes a fresh reference store at `output`. The sources are checked strictly (every key present and
/// of its kind, no unknown key, unique natural keys, finite positive sizes and focal lengths, every lens in an
/// existing series); a fault names the file and the record. The store is built beside `output` and moved into
/// place only when complete, so a failed build leaves no store behind; the same sources give the same bytes.
pf::Result<void> buildReferenceStore(const std::filesystem::path& sourceFolder, const std::filesystem::path& output);

}
