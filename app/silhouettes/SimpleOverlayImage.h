#pragma once
// SimpleOverlayImage: the still overlay flattened into one picture: the silhouettes' snapshot and the frame lines.

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

#include <memory>

namespace orv {

/// A throw-away view built from the settings, the switched-on frame-line set-ups and the snapshot file as they
/// are at creation, rendered once at one pixel per point. Clear wherever nothing is drawn. Main thread only.
class SimpleOverlayImage : public ui::View {
public:
    static std::shared_ptr<SimpleOverlayImage> create(gfx::Rect frame);
    /// The overlay of that size as one picture (the central model's still-overlay painter).
    static gfx::Image paint(gfx::Size);

    /// Frame lines are switched on, or the silhouettes are.
    bool thereIsAnOverlay() const;
    void addSilhouette();
    void updateFrameMarkings();
    gfx::Image screenGrabOfSilhouetteView();

protected:
    explicit SimpleOverlayImage(gfx::Rect frame);
};

}
