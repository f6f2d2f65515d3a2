#pragma once
// GalleryExportService: the gallery's exports reached from a screen through its environment.

#include "platform/decl/Environment.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace orv {

class ExportActions;

/// The export service of a screen: the `ExportActions` its environment holds, else one made for the environment's
/// gallery state that offers its files over the visible screen of the gallery's navigation controller; null
/// without either. Main thread only.
std::shared_ptr<ExportActions> exportService(const decl::EnvironmentValues&);

// Each maker below takes the environment's export service and gives an empty function when there is none.

/// Writes the one-page shot plan of the gallery's current shot, as it is when called, and hands it to the share
/// sheet (deleted afterwards).
using ShotPlanExporter = std::function<void()>;
ShotPlanExporter shotPlanExporter(const decl::EnvironmentValues&);

/// Hands the files to the share sheet; they stay where they are afterwards.
using FileSharer = std::function<void(const std::vector<std::filesystem::path>&)>;
FileSharer fileSharer(const decl::EnvironmentValues&);

/// Hands the movie files of the gallery's selected shots to the share sheet; nothing for an empty selection.
using VideosExporter = std::function<void()>;
VideosExporter selectedVideosExporter(const decl::EnvironmentValues&);

}
