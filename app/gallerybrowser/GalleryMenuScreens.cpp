/*
 * Plugs six view makers into the gallery's table of screens. Each maker is a lambda that builds
 * its view when it is called, so filling the table creates no view yet. The three page makers pass
 * the shot they are given on to their view, and wrapping in AnyView gives makers of different
 * views one return type.
 */
#include "app/gallerybrowser/GalleryMenuScreens.h"

#include "app/gallerybrowser/CheckLocationForShotplan.h"
#include "app/gallerybrowser/GalleryBottomMenu.h"
#include "app/gallerybrowser/GalleryRightHandMenu.h"
#include "app/gallerybrowser/GalleryTopMenu.h"
#include "app/gallerybrowser/MetaDataView.h"
#include "app/gallerybrowser/VideoMetadataView.h"

#include "platform/decl/Context.h"

namespace orv {

void addMenusAndMetadataPages(GalleryScreens& screens)
{
    screens.topMenu = [] { return decl::AnyView(GalleryTopMenu {}); };
    screens.rightHandMenu = [] { return decl::AnyView(GalleryRightHandMenu {}); };
    screens.bottomMenu = [] { return decl::AnyView(GalleryBottomMenu {}); };
    screens.metaDataPage
        = [](const std::shared_ptr<PhotoMetadata>& shot) { return decl::AnyView(MetaDataView { .meta = shot }); };
    screens.videoMetadataPage
        = [](const std::shared_ptr<PhotoMetadata>& shot) { return decl::AnyView(VideoMetadataView { shot }); };
    screens.checkLocationForShotplan
        = [](const std::shared_ptr<PhotoMetadata>& shot) { return decl::AnyView(CheckLocationForShotplan { shot }); };
}

}
