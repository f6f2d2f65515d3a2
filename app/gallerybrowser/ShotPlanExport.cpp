/*
 * Looks the export service up when the exporter is made and holds it weakly, so a call after the
 * service is gone does nothing. The shot is set as the current detail before the export starts.
 */
#include "app/gallerybrowser/ShotPlanExport.h"

#include "app/export/ExportActions.h"

namespace orv {

ShotPlanExporter shotPlanExporter(const decl::EnvironmentValues& environment)
{
    std::weak_ptr<ExportActions> exports = environment.object<ExportActions>();
    if (exports.expired())
        return {};
    return [exports](const std::shared_ptr<PhotoMetadata>& shot) {
        if (auto actions = exports.lock()) {
            actions->currentDetail = shot;
            actions->exportImage(ExportType::shotplan);
        }
    };
}

}
