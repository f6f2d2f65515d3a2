#pragma once
// WBTintView: the colour-temperature track picture on a Kelvin scale.

#include "app/controls/TintBarView.h"

namespace orv {

/// Blue through near white to amber, left to right, on a linear scale from 1000 K at the left edge to 10000 K at
/// the right edge. Main thread only.
class WBTintView : public TintBarView {
public:
    static std::shared_ptr<WBTintView> create(gfx::Rect frame);

    /// The fraction of the width at which a temperature lies from 1000 K (0) to 10000 K (1); not clamped.
    double pixelPositionForKelvin(double kelvin) const;

protected:
    friend class TintBarView;
    using TintBarView::draw;
    using TintBarView::TintBarView;
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
};

}
