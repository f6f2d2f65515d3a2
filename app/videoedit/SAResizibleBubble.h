#pragma once
// SAResizibleBubble: the time balloon over the range slider while the user drags.

#include "platform/ui/View.h"

namespace orv {

/// Draws a near-black rounded balloon with a pointer at its bottom, filling its bounds. Main thread only.
class SAResizibleBubble : public ui::View {
public:
    static std::shared_ptr<SAResizibleBubble> create(gfx::Rect frame);

protected:
    explicit SAResizibleBubble(gfx::Rect frame)
        : ui::View(frame)
    {
    }
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
};

}
