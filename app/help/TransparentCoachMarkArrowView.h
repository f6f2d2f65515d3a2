#pragma once
// TransparentCoachMarkArrowView: the small blue arrow between a coach mark's body and the control it explains.

#include "app/help/CoachMark.h"

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <memory>

namespace orv {

/// 20 points wide and 20 × 6 / 7 high, holding one `ArrowView`. Main thread only.
class TransparentCoachMarkArrowView : public ui::View {
public:
    /// The arrow drawing itself, in its colour, pointing up or down; a change of either redraws it.
    class ArrowView : public ui::View {
    public:
        static std::shared_ptr<ArrowView> create(double width, gfx::Color color, bool upwards);
        const gfx::Color& colorToUse() const { return m_colorToUse; }
        void setColorToUse(gfx::Color);
        bool upwards() const { return m_upwards; }
        void setUpwards(bool);

    protected:
        ArrowView(gfx::Rect frame, gfx::Color color, bool upwards);
        bool drawsContent() const override { return true; }
        void draw(gfx::GraphicsContext&, gfx::Rect) override;

    private:
        gfx::Color m_colorToUse;
        bool m_upwards;
    };

    /// `top` points the arrow up (the body lies below the control), `bottom` down.
    static std::shared_ptr<TransparentCoachMarkArrowView> create(CoachMark::ArrowOrientation);

    const std::shared_ptr<ArrowView>& arrow() const { return m_arrow; }
    bool isHighlighted() const { return m_isHighlighted; }
    void setHighlighted(bool highlighted) { m_isHighlighted = highlighted; }

protected:
    explicit TransparentCoachMarkArrowView(gfx::Rect frame);

private:
    std::shared_ptr<ArrowView> m_arrow;
    bool m_isHighlighted { false };
};

}
