// The composite map of the location page and the shots' current map views.
#include "app/locationpages/MapWithSunPositions.h"

#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/locationpages/DirectionView.h"
#include "app/locationpages/MapSunPositionView.h"
#include "app/locationpages/W3WMapUIView.h"
#include "platform/core/Console.h"

#include <map>

namespace orv {

// Stacks a shot's map, lens wedge and sun overlay in one view, and keeps a register of the view
// that shows each shot so that a picture can be rendered from it later. The three layers are
// created and added here, before any layout pass, because layoutSubviews uses them without a
// check. The register holds views strongly but shots weakly, and setCurrentMapView sweeps out
// entries whose shot is gone. Saving looks the view up there, renders it and hands the image to
// the gallery store.
std::shared_ptr<MapWithSunPositions> MapWithSunPositions::create(gfx::Rect frame, std::shared_ptr<PhotoMetadata> meta,
    std::shared_ptr<ThreeWordsService> api, std::shared_ptr<map::TileCache> tiles)
{
    auto view = std::shared_ptr<MapWithSunPositions>(new MapWithSunPositions(frame));
    view->m_map = W3WMapUIView::create(
        frame, meta ? std::optional(meta->locationCoordinate()) : std::nullopt, std::move(api), std::move(tiles));
    view->addSubview(view->m_map);
    // This is the last use of `meta`, so it can be moved; the map above had to read the coordinate
    // first.
    view->m_fovView = DirectionView::create(frame, std::move(meta));
    view->addSubview(view->m_fovView);
    view->m_suns = MapSunPositionView::create(frame);
    view->m_suns->setUserInteractionEnabled(false);
    view->addSubview(view->m_suns);
    view->setNeedsLayout();
    return view;
}

MapWithSunPositions::MapWithSunPositions(gfx::Rect frame)
    : View(frame)
{
}

void MapWithSunPositions::layoutSubviews()
{
    View::layoutSubviews();
    auto box = bounds();
    m_map->setFrame(box);
    // The wedge turns about its centre, so it is placed by bounds and centre rather than by frame.
    m_fovView->setBounds(gfx::Rect(0, 0, std::max(0.0, box.width() - 40), std::max(0.0, box.height() - 40)));
    m_fovView->setCenter({ box.midX(), box.midY() });
    m_fovView->setNeedsDisplay();
    m_suns->setFrame(box.insetBy(10, 10));
}

namespace {

struct HeldMapView {
    std::weak_ptr<PhotoMetadata> shot;
    std::shared_ptr<ui::View> view;
};

std::map<const PhotoMetadata*, HeldMapView>& heldMapViews()
{
    static std::map<const PhotoMetadata*, HeldMapView> held;
    return held;
}

}

std::shared_ptr<ui::View> currentMapView(const PhotoMetadata& shot)
{
    auto& held = heldMapViews();
    auto found = held.find(&shot);
    // The key is a bare address, which a new shot may take over once the old one is destroyed. The
    // expired pointer tells that the entry belonged to the old shot.
    if (found == held.end() || found->second.shot.expired())
        return nullptr;
    return found->second.view;
}

void setCurrentMapView(const std::shared_ptr<PhotoMetadata>& shot, std::shared_ptr<ui::View> view)
{
    auto& held = heldMapViews();
    // Entries keep their views alive, so without this sweep the views of destroyed shots would
    // pile up. It runs only here, so such a view can linger until the next call.
    std::erase_if(held, [](const auto& entry) { return entry.second.shot.expired(); });
    held[shot.get()] = { shot, std::move(view) };
}

bool saveMapImage(const std::shared_ptr<PhotoMetadata>& shot, GalleryHandler& handler, bool now)
{
    if (!shot)
        return false;
    auto view = currentMapView(*shot);
    if (!view || view->bounds().width() <= 0 || view->bounds().height() <= 0)
        return false;
    auto image = view->renderImage();
    pf::console("map image");
    if (now)
        handler.saveImageToDocumentsDirectoryNow(image, shot->mapImageName());
    else
        handler.saveImageToDocumentsDirectory(image, shot->mapImageName());
    return true;
}

bool saveCurrentMapImage(const GallerySettings& settings)
{
    auto handler = settings.handler();
    auto shot = *settings.currentDetail;
    // The order matters: the shot and handler are tested before the handler is dereferenced.
    return handler && shot && saveMapImage(shot, *handler, true);
}

}
