#pragma once
// MumpsButton: an icon button that paints the exposure-reference face, narrowed or widened by `squeeze`.

#include "app/controls/SimpleMenuButton.h"

namespace orv {

/// The face is 0.6875 of the width at `squeeze` 0.5, one point wider for every 0.1 more, centred and full height,
/// painted in `currentColor`. No tap is reported until a caller assigns a closure. Main thread only.
class MumpsButton : public SimpleMenuButton {
public:
    static std::shared_ptr<MumpsButton> create(gfx::Rect frame);

    double squeeze() const { return m_squeeze; }
    /// Shows at the next layout pass or redisplay.
    void setSqueeze(double squeeze) { m_squeeze = squeeze; }
    /// The face's rectangle for the button's size.
    gfx::Rect faceRect() const;

protected:
    explicit MumpsButton(gfx::Rect frame);
    void layoutSubviews() override { setNeedsDisplay(); }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    double m_squeeze { 0 };
};

/// The accent colours, the pressed orange and the bounds as icon rectangle, as the special icon buttons start.
void accentSetUp(SimpleMenuButton&);

}
