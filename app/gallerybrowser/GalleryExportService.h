#pragma once
// GalleryExportService: the gallery's exports reached through the export service a screen's environment holds.

#include "platform/decl/Environment.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace orv {

class PhotoMetadata;

/// Each maker reads the `ExportActions` of the environment and gives an empty function when there is none. The
/// functions hold the service weakly and do nothing once it has gone. Main thread only.

/// Writes the shot's one-page shot plan and hands it to the share sheet (deleted afterwards).
using ShotPlanExporter = std::function<void(const std::shared_ptr<PhotoMetadata>&)>;
ShotPlanExporter shotPlanExporter(const decl::EnvironmentValues&);

/// Hands the files to the share sheet; they stay where they are afterwards.
using FileSharer = std::function<void(const std::vector<std::filesystem::path>&)>;
FileSharer fileSharer(const decl::EnvironmentValues&);

/// Hands the movie files of the shots to the share sheet; nothing for an empty list.
using VideosExporter = std::function<void(const std::vector<std::shared_ptr<PhotoMetadata>>&)>;
VideosExporter selectedVideosExporter(const decl::EnvironmentValues&);

}
