// The other edition's tablet band with the shutter and the gallery strip.

#include "app/viewfinder/TesselIpadGalleryScroller.h"

#include "app/foundation/ColorConversions.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GalleryScrollerProtocol.h"
#include "app/galleryviews/GreyWithBlackBorder.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

std::shared_ptr<TesselIpadGalleryScroller> TesselIpadGalleryScroller::create(
    gfx::Rect frame, GalleryScroller::HandlerSource handler)
{
    // build can't run inside the constructor: it takes weak_from_this, which stays empty until a
    // shared_ptr owns the band.
    auto panel = std::shared_ptr<TesselIpadGalleryScroller>(new TesselIpadGalleryScroller(frame));
    panel->build(std::move(handler));
    return panel;
}

TesselIpadGalleryScroller::TesselIpadGalleryScroller(gfx::Rect frame)
    : ui::View(frame)
{
}

void TesselIpadGalleryScroller::build(GalleryScroller::HandlerSource handler)
{
    double w = bounds().width();
    double h = bounds().height();
    // In a band 600 by 100 the holder starts at 100 and is 500 wide; the shutter is 90 wide at 5,
    // which leaves 5 points on both sides of it within the square.
    m_galleryHolder = GreyWithBlackBorder::create({ h, 0, w - h, h });
    addSubview(m_galleryHolder);
    m_cameraButton = SwipeableCameraButton::create({ 0, 0, h - 10, 50 });
    addSubview(m_cameraButton);
    setX(*m_cameraButton, 5);
    verticallyCenterInSuperView(*m_cameraButton);
    setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.4));
    // The strip keeps the closure for its life: it reaches the band weakly and asks it for the delegate of the moment.
    std::weak_ptr<ui::View> weak = weak_from_this();
    auto open = [weak](const std::shared_ptr<PhotoMetadata>& shot) {
        // Casting an empty pointer gives an empty pointer, so the test below also covers a band
        // that is already gone.
        auto panel = std::static_pointer_cast<TesselIpadGalleryScroller>(weak.lock());
        if (!panel || !shot)
            return;
        // The locked pointer keeps the delegate alive until openGallery returns.
        if (auto delegate = panel->delegate())
            delegate->openGallery(shot->takenDate());
    };
    // Placed in the holder's own coordinates, hence x 0 and not h.
    m_galleryScroller = GalleryScroller::create({ 0, 0, width(*m_galleryHolder), h }, open, std::move(handler));
    m_galleryHolder->addSubview(m_galleryScroller);
}

}
