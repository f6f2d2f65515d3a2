#pragma once
// FullScreenOverlay: the thin layer over the full-screen picture, the focal length at the top right and two hints
// along the bottom edge.

#include "platform/ui/View.h"

#include <memory>

namespace orv {

class FullScreenLensChange;
class StandardLabel;

/// Takes no touches, so swipes and taps reach the picture and the host's recognizers beneath. Its host fades it in
/// and out. Main thread only.
class FullScreenOverlay : public ui::View {
public:
    static std::shared_ptr<FullScreenOverlay> create(gfx::Rect frame);

    const std::shared_ptr<FullScreenLensChange>& fullscreenLensMM() const { return m_fullscreenLensMM; }
    const std::shared_ptr<StandardLabel>& swipeInstructions() const { return m_swipeInstructions; }
    const std::shared_ptr<StandardLabel>& tapVolumeButtons() const { return m_tapVolumeButtons; }

protected:
    explicit FullScreenOverlay(gfx::Rect frame);

private:
    void build();

    std::shared_ptr<FullScreenLensChange> m_fullscreenLensMM;
    std::shared_ptr<StandardLabel> m_swipeInstructions;
    std::shared_ptr<StandardLabel> m_tapVolumeButtons;
};

}
