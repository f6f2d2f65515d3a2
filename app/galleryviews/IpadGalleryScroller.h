#pragma once
// IpadGalleryScroller: the tablet camera screen's dark band along the bottom that carries the gallery strip.

#include "app/galleryviews/GalleryScroller.h"
#include "platform/ui/View.h"

#include <memory>

namespace orv {

class GalleryScrollerProtocol;
class GreyWithBlackBorder;

/// Built over the whole overlay with a band height; it then sits in its closed position, the band being its top
/// `galleryHeight` points and lying at the bottom of the area it was built for, the rest of the panel below that
/// area's edge (the panel clips nothing; its owner does). A tap on a thumbnail reaches the delegate set at that
/// moment, which is held weakly; without one the tap does nothing. Main thread only.
class IpadGalleryScroller : public ui::View {
public:
    /// `handler` gives the strip its gallery; empty: the shared model's.
    static std::shared_ptr<IpadGalleryScroller> create(
        gfx::Rect frame, double galleryHeight, GalleryScroller::HandlerSource handler = {});

    const std::shared_ptr<GreyWithBlackBorder>& galleryHolder() const { return m_galleryHolder; }
    const std::shared_ptr<GalleryScroller>& galleryScroller() const { return m_galleryScroller; }
    std::shared_ptr<GalleryScrollerProtocol> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<GalleryScrollerProtocol>& delegate) { m_delegate = delegate; }

    /// Moves the panel so that only the band shows, at the bottom of the area the panel was built for.
    void iPadClosedPosition();

protected:
    explicit IpadGalleryScroller(gfx::Rect frame);

private:
    void build(double galleryHeight, GalleryScroller::HandlerSource);

    std::shared_ptr<GreyWithBlackBorder> m_galleryHolder;
    std::shared_ptr<GalleryScroller> m_galleryScroller;
    std::weak_ptr<GalleryScrollerProtocol> m_delegate;
};

}
