#pragma once
// ArrowElement: one arrow of a camera-move board, painted by a storyboard drawing of the art library.

#include "platform/ui/View.h"

#include <optional>

namespace orv {

/// Paints its drawing over its whole bounds in `fillColor`; turning and reflecting are left to its board. Takes no
/// touches of its own. Main thread only.
class ArrowElement : public ui::View {
public:
    enum class ArrowType { towardsArrow, awayArrow, longAway, longTowards, rightArrow, tiltArrow, upArrow };

    static std::shared_ptr<ArrowElement> create(gfx::Rect frame, ArrowType, gfx::Color color);

    const std::optional<gfx::Color>& fillColor() const { return m_fillColor; }
    void setFillColor(std::optional<gfx::Color>);
    ArrowType arrowType() const { return m_arrowType; }

protected:
    explicit ArrowElement(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<gfx::Color> m_fillColor;
    ArrowType m_arrowType { ArrowType::towardsArrow };
};

}
