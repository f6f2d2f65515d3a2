#pragma once
// SilhouetteScreenGrab: the recording and streaming overlay flattened into one picture: back arrows, the
// silhouettes' snapshot and the frame lines.

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

#include <memory>

namespace orv {

/// As SimpleOverlayImage, with the back arrows beneath while the picture is shrunk inside its frame (they do not
/// count as an overlay of their own). Main thread only.
class SilhouetteScreenGrab : public ui::View {
public:
    static std::shared_ptr<SilhouetteScreenGrab> create(gfx::Rect frame);
    /// The same stack over a picture, on black, frame lines drawn whatever the flag says.
    static std::shared_ptr<SilhouetteScreenGrab> create(const gfx::Image& picture);

    bool thereIsAnOverlay() const;
    void addSilhouette();
    void updateFrameMarkings();
    gfx::Image screenGrabOfSilhouetteView();

protected:
    explicit SilhouetteScreenGrab(gfx::Rect frame);
};

}
