#pragma once
// Slider: a control that picks a number in a range by dragging a round thumb along a track.

#include "platform/ui/Control.h"

#include "platform/graphics/Image.h"

#include <optional>

namespace ui {

/// The value stays within the range. Lowering the maximum below the minimum lowers the minimum with it, and
/// raising the minimum above the maximum raises the maximum, so setting a range by maximum first and then minimum
/// works from any former range. Dragging the thumb (a touch within 10 points of it) sends valueChanged while it
/// moves when continuous, else once at the end; values set from code send nothing. Every change of value asks for
/// a layout pass. The track is drawn from the track images when set (stretched between their caps), else in the
/// track tint colours, 2 points high. Main thread only.
class Slider : public Control {
public:
    static constexpr double thumbDiameter = 28;
    static std::shared_ptr<Slider> create(gfx::Rect frame = {});

    float value() const { return m_value; }
    void setValue(float, bool animated = false);
    float minimumValue() const { return m_minimum; }
    void setMinimumValue(float);
    float maximumValue() const { return m_maximum; }
    void setMaximumValue(float);
    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool continuous) { m_continuous = continuous; }

    void setMinimumTrackImage(std::optional<gfx::Image>);
    void setMaximumTrackImage(std::optional<gfx::Image>);
    const std::optional<gfx::Image>& minimumTrackImage() const { return m_minimumTrackImage; }
    const std::optional<gfx::Image>& maximumTrackImage() const { return m_maximumTrackImage; }
    void setMinimumTrackTintColor(gfx::Color);
    void setMaximumTrackTintColor(gfx::Color);

    /// The thumb's rectangle in the slider's bounds for a value.
    gfx::Rect thumbRect(float value) const;
    gfx::Rect thumbRect() const { return thumbRect(m_value); }

protected:
    explicit Slider(gfx::Rect frame);
    bool beginTracking(const Touch&) override;
    bool continueTracking(const Touch&) override;
    void endTracking(const Touch*) override;
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
    /// Called after every change of value, from the user or from code.
    virtual void valueDidChange() { }

private:
    float valueForThumbX(double x) const;
    void applyValue(float);

    float m_value { 0 };
    float m_minimum { 0 };
    float m_maximum { 1 };
    bool m_continuous { true };
    std::optional<gfx::Image> m_minimumTrackImage;
    std::optional<gfx::Image> m_maximumTrackImage;
    gfx::Color m_minimumTrackTint { gfx::Color::rgba(0, 122 / 255.0, 1) };
    gfx::Color m_maximumTrackTint { gfx::Color::rgba(0.85, 0.85, 0.87) };
    double m_grabOffset { 0 };
    bool m_movedWhileTracking { false };
};

}
