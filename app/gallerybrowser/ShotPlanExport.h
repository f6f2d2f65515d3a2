#pragma once
// ShotPlanExport: the shot-plan export of one shot through the export service a screen's environment holds.

#include "platform/decl/Environment.h"

#include <functional>
#include <memory>

namespace orv {

class PhotoMetadata;

/// Writes the shot's one-page shot plan and hands it to the share sheet, through the `ExportActions` of the
/// environment. Empty when the environment holds no export service. Main thread only.
using ShotPlanExporter = std::function<void(const std::shared_ptr<PhotoMetadata>&)>;
ShotPlanExporter shotPlanExporter(const decl::EnvironmentValues&);

}
