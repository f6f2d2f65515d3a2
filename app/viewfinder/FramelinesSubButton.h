#pragma once
// FramelinesSubButton: an option-panel choice that previews one frame style as a miniature of the frame lines.

#include "app/cameradata/FramelineMarkings.h"
#include "app/controls/StandardButton.h"

namespace orv {

class BasicFrameLines;

/// The preview is drawn 2 points inside the button with 2-point lines in the accent colour and takes no touches, so
/// taps on it reach the button. A press shows as half alpha. Main thread only.
class FramelinesSubButton : public StandardButton {
public:
    static std::shared_ptr<FramelinesSubButton> create(gfx::Rect frame);
    static std::shared_ptr<FramelinesSubButton> create(
        gfx::Rect frame, FramelineMarkings::Style, std::function<void()> closure);

    const std::shared_ptr<BasicFrameLines>& frameLines() const { return m_frameLines; }

    void touchDownEffects() override;
    void touchUpEffects() override;

protected:
    explicit FramelinesSubButton(gfx::Rect frame);

private:
    std::shared_ptr<BasicFrameLines> m_frameLines;
};

}
