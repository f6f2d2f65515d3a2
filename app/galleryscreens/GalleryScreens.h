#pragma once
// GalleryScreens: the screens of neighbouring parts of the gallery that its root and layouts place, as makers.

#include "platform/decl/AnyView.h"

#include <functional>
#include <memory>

namespace orv {

class PhotoMetadata;
class SceneFolder;

/// Each maker builds one screen or menu that lives with another part of the gallery (menus, metadata and location
/// pages, project browser, scene editor, trimmer, export sheets). The program fills in those it has; a maker left
/// empty shows nothing at its place. The gallery settings screen is its own by default. A value type; the makers
/// run on the main thread.
struct GalleryScreens {
    using Screen = std::function<decl::AnyView()>;
    using ShotScreen = std::function<decl::AnyView(const std::shared_ptr<PhotoMetadata>&)>;

    Screen topMenu;
    Screen rightHandMenu;
    Screen bottomMenu;
    /// The metadata page of a still, and of a movie.
    ShotScreen metaDataPage;
    ShotScreen videoMetadataPage;
    ShotScreen shootLocation;
    /// The position and shoot-date check before a shot-plan export, of the current shot (or none).
    ShotScreen checkLocationForShotplan;
    /// The editor of the folder being edited (or none).
    std::function<decl::AnyView(const std::shared_ptr<SceneFolder>&)> sceneOptions;
    Screen folderScroller;
    Screen trimVideo;
    Screen gallerySettings;
    Screen exportOptions;
    Screen exportOptionsMultiple;

    /// The screen of a maker, or the empty view.
    static decl::AnyView make(const Screen&);
    static decl::AnyView make(const ShotScreen&, const std::shared_ptr<PhotoMetadata>&);
};

}
