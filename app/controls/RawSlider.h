#pragma once
// RawSlider: a bare slider bar in a view, reporting its value through a closure.

#include "platform/ui/ValueTrackingSlider.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace orv {

/// A full-width, 40-point slider bar centred in the row, over a dark-to-light or a two-colour track, running from
/// 0 to 1. Its pop-up reads (value - 0.5) x 20 with a sign. The value goes to `sliderChanged` on every text request
/// once the user has first touched the bar. Main thread only.
class RawSlider : public ui::View {
public:
    enum class SliderType { blackAndWhite, colored };

    static std::shared_ptr<RawSlider> create(
        gfx::Rect frame, SliderType type, std::function<void(float)> sliderChangedClosure);

    SliderType sliderType() const { return m_sliderType; }
    std::function<void(float)> sliderChanged;
    const std::shared_ptr<ui::ValueTrackingSlider>& slider() const { return m_slider; }

    /// Sets the maximum first, then the minimum.
    void setMinMax(std::pair<float, float> minMax);
    /// The answer to the bar's text request.
    virtual std::optional<std::string> stringForValue(ui::ValueTrackingSlider* slider, float value);

protected:
    explicit RawSlider(gfx::Rect frame);
    virtual void setUp();

private:
    SliderType m_sliderType { SliderType::blackAndWhite };
    std::shared_ptr<ui::ValueTrackingSlider> m_slider;
};

}
