#pragma once
// DarkToLightBarView: the dark-grey-to-white track picture.

#include "app/controls/TintBarView.h"

namespace orv {

/// Dark grey at the left edge blending to white at the right edge. Main thread only.
class DarkToLightBarView : public TintBarView {
public:
    static std::shared_ptr<DarkToLightBarView> create(gfx::Rect frame);

protected:
    friend class TintBarView;
    using TintBarView::draw;
    using TintBarView::TintBarView;
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
};

}
