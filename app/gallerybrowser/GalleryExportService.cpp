/*
 * Wraps the environment's `ExportActions` in plain functions, so that views can start an export
 * without including that type.
 */
#include "app/gallerybrowser/GalleryExportService.h"

#include "app/export/ExportActions.h"

namespace orv {

ShotPlanExporter shotPlanExporter(const decl::EnvironmentValues& environment)
{
    std::weak_ptr<ExportActions> exports = environment.object<ExportActions>();
    // Tested when the function is made, so a caller can tell from an empty function that there is
    // no export to offer.
    if (exports.expired())
        return {};
    return [exports](const std::shared_ptr<PhotoMetadata>& shot) {
        if (auto actions = exports.lock()) {
            // `exportImage` is given only the type, so the shot has to be set on the service
            // first; it stays set afterwards.
            actions->currentDetail = shot;
            actions->exportImage(ExportType::shotplan);
        }
    };
}

FileSharer fileSharer(const decl::EnvironmentValues& environment)
{
    std::weak_ptr<ExportActions> exports = environment.object<ExportActions>();
    if (exports.expired())
        return {};
    return [exports](const std::vector<std::filesystem::path>& urls) {
        if (auto actions = exports.lock())
            actions->exportURLS(urls, false);
    };
}

VideosExporter selectedVideosExporter(const decl::EnvironmentValues& environment)
{
    std::weak_ptr<ExportActions> exports = environment.object<ExportActions>();
    if (exports.expired())
        return {};
    return [exports](const std::vector<std::shared_ptr<PhotoMetadata>>& shots) {
        if (auto actions = exports.lock()) {
            // Replaces the service's selection before the export, which takes no arguments; the
            // new selection stays in place afterwards.
            actions->selectedItems = shots;
            actions->exportSelectedVideos();
        }
    };
}

}
