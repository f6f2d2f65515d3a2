#pragma once
// TriangleView: a small filled triangle pointing up, the tilt readout's above-or-below-the-horizon mark.

#include "platform/ui/View.h"

namespace orv {

/// Painted by the program's art in its bounds; turned by its owner's transform. Main thread only.
class TriangleView : public ui::View {
public:
    static std::shared_ptr<TriangleView> create(gfx::Rect frame);

    const gfx::Color& theColor() const { return m_theColor; }

protected:
    explicit TriangleView(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    gfx::Color m_theColor { gfx::Color::white() };
};

}
