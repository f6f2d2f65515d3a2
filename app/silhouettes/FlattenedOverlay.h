#pragma once
// FlattenedOverlay: what the two flattened overlays share: their silhouette and frame-line layers and rendering.

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace orv {

/// A throw-away view built from the settings, the switched-on frame-line set-ups and the snapshot file as they are
/// when it is made, rendered once at one pixel per point and clear wherever nothing is drawn. Main thread only.
class FlattenedOverlay : public ui::View {
public:
    /// Frame lines are switched on, or the silhouettes are.
    bool thereIsAnOverlay() const;
    /// The silhouettes' snapshot stretched over the view, when they are on and the file reads.
    void addSilhouette();
    /// One frame-line layer per switched-on set-up, in their order.
    void updateFrameMarkings();
    gfx::Image screenGrabOfSilhouetteView();

protected:
    explicit FlattenedOverlay(gfx::Rect frame)
        : ui::View(frame)
    {
    }
};

}
