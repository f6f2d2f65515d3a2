#pragma once
// Switch: an on/off control whose knob slides across a rounded track when flipped.

#include "platform/ui/Control.h"

namespace ui {

/// A tap flips it and sends valueChanged; `setOn` from code sends nothing. 51 × 31 points whatever the frame
/// asks, as on the platform. Main thread only.
class Switch : public Control {
public:
    static constexpr gfx::Size size { 51, 31 };
    static std::shared_ptr<Switch> create(gfx::Point origin = {});

    bool isOn() const { return m_on; }
    void setOn(bool, bool animated = false);
    gfx::Color onTintColor() const { return m_onTint; }
    void setOnTintColor(gfx::Color);
    gfx::Color thumbTintColor() const { return m_thumbTint; }
    void setThumbTintColor(gfx::Color);

    gfx::Size sizeThatFits(gfx::Size) const override { return size; }

protected:
    explicit Switch(gfx::Rect frame);
    void endTracking(const Touch*) override;
    void layoutSubviews() override;

private:
    void makeParts();
    void applyLook(bool animated);

    bool m_on { false };
    gfx::Color m_onTint { gfx::Color::rgba(52 / 255.0, 199 / 255.0, 89 / 255.0) };
    gfx::Color m_thumbTint { gfx::Color::white() };
    std::shared_ptr<View> m_track;
    std::shared_ptr<View> m_knob;
};

}
