#pragma once
// ShadedCutOut: black at an opacity over the whole view except one clear rectangle.

#include "platform/ui/View.h"

#include <optional>

namespace orv {

/// Dims what lies outside the frame lines. Main thread only.
class ShadedCutOut : public ui::View {
public:
    static std::shared_ptr<ShadedCutOut> create(gfx::Rect frame, gfx::Rect innerRect);

    /// The alpha of the black, 0 to 1.
    double opacity() const { return m_opacity; }
    void setOpacity(double);
    /// The rectangle left clear, in the view's own coordinates.
    const std::optional<gfx::Rect>& innerRect() const { return m_innerRect; }
    void setInnerRect(std::optional<gfx::Rect>);

protected:
    ShadedCutOut(gfx::Rect frame, gfx::Rect innerRect);
    void layoutSubviews() override;
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    double m_opacity { 0.5 };
    std::optional<gfx::Rect> m_innerRect;
};

}
