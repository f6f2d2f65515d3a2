#pragma once
// SilhouetteScreenGrab: the recording and streaming overlay flattened into one picture: back arrows, the
// silhouettes' snapshot and the frame lines.

#include "app/silhouettes/FlattenedOverlay.h"

#include <memory>

namespace orv {

/// Built over the picture area on screen, with the back arrows beneath while the picture is shrunk inside its
/// frame (they do not count as an overlay of their own). Main thread only.
class SilhouetteScreenGrab : public FlattenedOverlay {
public:
    static std::shared_ptr<SilhouetteScreenGrab> create(gfx::Rect frame);
    /// The same stack over a picture, on black, frame lines drawn whatever the flag says.
    static std::shared_ptr<SilhouetteScreenGrab> create(const gfx::Image& picture);

protected:
    explicit SilhouetteScreenGrab(gfx::Rect frame)
        : FlattenedOverlay(frame)
    {
    }
};

}
