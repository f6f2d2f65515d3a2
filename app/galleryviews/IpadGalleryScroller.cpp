// The tablet band that carries the gallery strip and forwards its taps.

#include "app/galleryviews/IpadGalleryScroller.h"

#include "app/foundation/ColorConversions.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GalleryScrollerProtocol.h"
#include "app/galleryviews/GreyWithBlackBorder.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

std::shared_ptr<IpadGalleryScroller> IpadGalleryScroller::create(
    gfx::Rect frame, double galleryHeight, GalleryScroller::HandlerSource handler)
{
    auto panel = std::shared_ptr<IpadGalleryScroller>(new IpadGalleryScroller(frame));
    panel->build(galleryHeight, std::move(handler));
    return panel;
}

IpadGalleryScroller::IpadGalleryScroller(gfx::Rect frame)
    : ui::View(frame)
{
}

void IpadGalleryScroller::build(double galleryHeight, GalleryScroller::HandlerSource handler)
{
    double w = bounds().width();
    double h = bounds().height();
    m_galleryHolder = GreyWithBlackBorder::create({ 0, h - galleryHeight, w, galleryHeight });
    addSubview(m_galleryHolder);
    setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.4));
    // The strip keeps the closure for its life, so the closure reaches the panel weakly and asks it for the
    // delegate of the moment.
    std::weak_ptr<ui::View> weak = weak_from_this();
    auto open = [weak](const std::shared_ptr<PhotoMetadata>& shot) {
        auto panel = std::static_pointer_cast<IpadGalleryScroller>(weak.lock());
        if (!panel || !shot)
            return;
        if (auto delegate = panel->delegate())
            delegate->openGallery(shot->takenDate());
    };
    m_galleryScroller
        = GalleryScroller::create({ 0, 0, width(*m_galleryHolder), galleryHeight }, open, std::move(handler));
    m_galleryHolder->addSubview(m_galleryScroller);
    iPadClosedPosition();
}

void IpadGalleryScroller::iPadClosedPosition()
{
    setY(*this, height(*this) - height(*m_galleryHolder));
    setY(*m_galleryHolder, 0);
}

}
