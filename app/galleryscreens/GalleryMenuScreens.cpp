/*
 * Fills in six of the gallery's makers with closures that build a new view at each call. The
 * bottom menu and the shot-plan check also get the export service in their environment, if there
 * is one.
 */
#include "app/galleryscreens/GalleryMenuScreens.h"

#include "app/galleryscreens/GalleryBottomMenu.h"
#include "app/galleryscreens/GalleryRightHandMenu.h"
#include "app/galleryscreens/GalleryTopMenu.h"
#include "app/shotmetadata/CheckLocationForShotplan.h"
#include "app/shotmetadata/MetaDataView.h"
#include "app/shotmetadata/VideoMetadataView.h"

#include "app/export/ExportActions.h"

#include "platform/decl/Context.h"

namespace orv {

void addMenusAndMetadataPages(GalleryScreens& screens, std::shared_ptr<ExportActions> exports)
{
    // Holds the service by shared pointer, so the two makers that copy this closure keep it alive
    // as long as they exist. Without a service the view is returned unchanged.
    auto withExports = [exports](decl::AnyView view) { return exports ? view.environmentObject(exports) : view; };
    screens.topMenu = [] { return decl::AnyView(GalleryTopMenu {}); };
    screens.rightHandMenu = [] { return decl::AnyView(GalleryRightHandMenu {}); };
    screens.bottomMenu = [withExports] { return withExports(GalleryBottomMenu {}); };
    screens.metaDataPage
        = [](const std::shared_ptr<PhotoMetadata>& shot) { return decl::AnyView(MetaDataView { .meta = shot }); };
    screens.videoMetadataPage
        = [](const std::shared_ptr<PhotoMetadata>& shot) { return decl::AnyView(VideoMetadataView { shot }); };
    screens.checkLocationForShotplan = [withExports](const std::shared_ptr<PhotoMetadata>& shot) {
        return withExports(CheckLocationForShotplan { shot });
    };
}

}
