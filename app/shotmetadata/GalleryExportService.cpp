#include "app/shotmetadata/GalleryExportService.h"

#include "app/export/ExportActions.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/locationpages/MapWithSunPositions.h"

#include "platform/ui/NavigationController.h"

namespace orv {

std::shared_ptr<ExportActions> exportService(const decl::EnvironmentValues& environment)
{
    if (auto exports = environment.object<ExportActions>())
        return exports;
    auto settings = environment.object<GallerySettings>();
    if (!settings)
        return nullptr;
    auto exports = ExportActions::create(settings);
    std::weak_ptr<GallerySettings> weak = settings;
    exports->presenter = [weak]() -> std::shared_ptr<ui::ViewController> {
        auto gallery = weak.lock();
        auto navigation = gallery ? gallery->navigationController() : nullptr;
        return navigation ? navigation->visibleViewController() : nullptr;
    };
    return exports;
}

ShotPlanExporter shotPlanExporter(const decl::EnvironmentValues& environment)
{
    auto exports = exportService(environment);
    if (!exports)
        return {};
    std::weak_ptr<GallerySettings> weak = environment.object<GallerySettings>();
    return [exports, weak] {
        // The plan prints the map image, so it is saved again from the map as it stands right before.
        if (auto settings = weak.lock())
            // discard: false only while no map is shown; a map image not written is told by the gallery
            (void)saveCurrentMapImage(*settings);
        exports->exportImage(ExportType::shotplan);
    };
}

FileSharer fileSharer(const decl::EnvironmentValues& environment)
{
    auto exports = exportService(environment);
    if (!exports)
        return {};
    return [exports](const std::vector<std::filesystem::path>& urls) { exports->exportURLS(urls, false); };
}

VideosExporter selectedVideosExporter(const decl::EnvironmentValues& environment)
{
    auto exports = exportService(environment);
    if (!exports)
        return {};
    return [exports] { exports->exportSelectedVideos(); };
}

}
