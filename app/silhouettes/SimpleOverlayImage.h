#pragma once
// SimpleOverlayImage: the still overlay flattened into one picture: the silhouettes' snapshot and the frame lines.

#include "app/silhouettes/FlattenedOverlay.h"

#include <memory>

namespace orv {

/// Built at the saved-image width over the camera's aspect ratio; never holds back arrows. Main thread only.
class SimpleOverlayImage : public FlattenedOverlay {
public:
    static std::shared_ptr<SimpleOverlayImage> create(gfx::Rect frame);
    /// The overlay of that size as one picture (the central model's still-overlay painter).
    static gfx::Image paint(gfx::Size);

protected:
    explicit SimpleOverlayImage(gfx::Rect frame)
        : FlattenedOverlay(frame)
    {
    }
};

}
