#pragma once
// TesselIpadGalleryScroller: the other edition's tablet band, the swipeable shutter at its left end and the gallery
// strip beside it.

#include "app/galleryviews/GalleryScroller.h"
#include "platform/ui/View.h"

#include <memory>

namespace orv {

class GalleryScrollerProtocol;
class GreyWithBlackBorder;
class SwipeableCameraButton;

/// Built over its frame (W by H) and left where the frame puts it: the shutter, H − 10 by 50, 5 points in from the
/// left and centred on the height, in the free H-point square at the left end; the strip in a grey holder over the
/// rest, W − H by H. A tap on a thumbnail reaches the delegate set at that moment, held weakly; without one the tap
/// does nothing. The shutter's own taps belong to the owner. Main thread only.
class TesselIpadGalleryScroller : public ui::View {
public:
    /// `handler` gives the strip its gallery; empty: the shared model's.
    static std::shared_ptr<TesselIpadGalleryScroller> create(
        gfx::Rect frame, GalleryScroller::HandlerSource handler = {});

    const std::shared_ptr<GreyWithBlackBorder>& galleryHolder() const { return m_galleryHolder; }
    const std::shared_ptr<GalleryScroller>& galleryScroller() const { return m_galleryScroller; }
    const std::shared_ptr<SwipeableCameraButton>& cameraButton() const { return m_cameraButton; }
    std::shared_ptr<GalleryScrollerProtocol> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<GalleryScrollerProtocol>& delegate) { m_delegate = delegate; }

protected:
    explicit TesselIpadGalleryScroller(gfx::Rect frame);

private:
    void build(GalleryScroller::HandlerSource);

    std::shared_ptr<GreyWithBlackBorder> m_galleryHolder;
    std::shared_ptr<GalleryScroller> m_galleryScroller;
    std::weak_ptr<GalleryScrollerProtocol> m_delegate;
    std::shared_ptr<SwipeableCameraButton> m_cameraButton;
};

}
