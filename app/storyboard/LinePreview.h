#pragma once
// LinePreview: the pen preview, a wavy stroke in the brush's colour, opacity and width over a checkerboard.

#include "app/storyboard/Brush.h"
#include "app/storyboard/CheckeredBackGroundView.h"

namespace orv {

/// A clear, rounded checkerboard of 5-point squares at half alpha; without a brush it shows only the squares.
/// Main thread only.
class LinePreview : public CheckeredBackGroundView {
public:
    static std::shared_ptr<LinePreview> create(gfx::Rect frame, std::shared_ptr<Brush>);

    const std::shared_ptr<Brush>& brush() const { return m_brush; }
    /// Redraws with the brush as it is now.
    void setBrush(std::shared_ptr<Brush>);

protected:
    explicit LinePreview(gfx::Rect frame);
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::shared_ptr<Brush> m_brush;
};

}
