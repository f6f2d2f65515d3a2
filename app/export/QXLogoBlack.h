#pragma once
// QXLogoBlack: the maker's logo mark filled as one vector path in near black, scaled to the rectangle drawn into.

#include "platform/graphics/BezierPath.h"
#include "platform/ui/View.h"

namespace orv {

/// Clear background; the mark fills its bounds. Main thread only.
class QXLogoBlack : public ui::View {
public:
    static std::shared_ptr<QXLogoBlack> create(gfx::Rect frame);

    /// The mark's group rectangle within a frame: (2, 9, 95.32, 82.31) in a 100-point square at the origin.
    static gfx::Rect groupRect(const gfx::Rect& frame);
    /// The ring of the hexagon and the five shapes inside it, for the non-zero winding rule.
    static gfx::BezierPath logoPath(const gfx::Rect& frame);
    /// Fills the mark into the rectangle of the current context.
    static void drawLogo(gfx::GraphicsContext&, const gfx::Rect& frame);

protected:
    explicit QXLogoBlack(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
};

}
