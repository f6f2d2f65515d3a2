#pragma once
// AIFlatSwitch: a round tick box that winds its ring into a check mark.

#include "platform/ui/Control.h"

namespace ui {
class ShapeView;
}

namespace orv {

/// Unchecked shows a ring; checked a check mark inside a fainter ring. A tap switches with stroke animations and sends
/// valueChanged; states set from code send nothing. The three shapes are laid out from the bounds at every layout
/// pass. Main thread only.
class AIFlatSwitch : public ui::Control {
public:
    static std::shared_ptr<AIFlatSwitch> create(gfx::Rect frame);

    static constexpr double finalStrokeEndForCheckmark = 0.85;
    static constexpr double finalStrokeStartForCheckmark = 0.3;
    static constexpr double checkmarkBounceAmount = 0.1;
    static constexpr double animationDuration = 0.3;

    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double);
    const gfx::Color& strokeColor() const { return m_strokeColor; }
    /// The ring and the check mark; not the trail ring.
    void setStrokeColor(gfx::Color);
    const gfx::Color& trailStrokeColor() const { return m_trailStrokeColor; }
    void setTrailStrokeColor(gfx::Color);

    bool isSelected() const { return m_selected; }
    /// Without animation and without an event.
    void setSelected(bool);
    void setSelected(bool selected, bool animated);

    const std::shared_ptr<ui::ShapeView>& trailCircle() const { return m_trailCircle; }
    const std::shared_ptr<ui::ShapeView>& circle() const { return m_circle; }
    const std::shared_ptr<ui::ShapeView>& checkmark() const { return m_checkmark; }
    gfx::Point checkmarkMidPoint() const { return m_checkmarkMidPoint; }

protected:
    explicit AIFlatSwitch(gfx::Rect frame);
    void layoutSubviews() override;

private:
    void configure();
    void configureShapeLayer(const std::shared_ptr<ui::ShapeView>&);
    void resetValues(bool animated);
    void addAnimationsForSelected(bool selected);
    void onTouchUpInsideCheck();

    double m_lineWidth { 2 };
    gfx::Color m_strokeColor { gfx::Color::black() };
    gfx::Color m_trailStrokeColor { gfx::Color::gray() };
    std::shared_ptr<ui::ShapeView> m_trailCircle;
    std::shared_ptr<ui::ShapeView> m_circle;
    std::shared_ptr<ui::ShapeView> m_checkmark;
    gfx::Point m_checkmarkMidPoint;
    bool m_selected { false };
};

}
