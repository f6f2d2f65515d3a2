#pragma once
// MakeTransparentHoleOnOverlayView: black over the whole preview but for one clear rectangle, the picture area.

#include "platform/ui/View.h"

namespace orv {

/// Covers what lies outside the chosen format's picture. Shows nothing until the first hole is given; the hole stays
/// where it was given when the view is resized later. Whether it is seen is up to its owner's alpha. Main thread only.
class MakeTransparentHoleOnOverlayView : public ui::View {
public:
    static std::shared_ptr<MakeTransparentHoleOnOverlayView> create(gfx::Rect frame);

    /// Makes the rectangle (in the view's coordinates) the clear hole, replacing any earlier one.
    void updateFrame(gfx::Rect frame);

protected:
    explicit MakeTransparentHoleOnOverlayView(gfx::Rect frame);
};

}
