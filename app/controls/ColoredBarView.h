#pragma once
// ColoredBarView: a plain track picture in its background colour.

#include "app/controls/TintBarView.h"

namespace orv {

/// Paints nothing: the background colour fills the rounded bar. Main thread only.
class ColoredBarView : public TintBarView {
public:
    static std::shared_ptr<ColoredBarView> create(gfx::Rect frame);

protected:
    friend class TintBarView;
    using TintBarView::draw;
    using TintBarView::TintBarView;
    bool drawsContent() const override { return false; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override { }
};

}
