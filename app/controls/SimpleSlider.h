#pragma once
// SimpleSlider: a slider row with an optional title on the left, whose kind picks its track and pop-up text.

#include "platform/ui/ValueTrackingSlider.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace orv {

class StandardLabel;

/// A row of a title and a slider bar. The row answers the bar's pop-up text request; before answering it runs
/// `sliderChanged` with the bar's value, but only once the user has first touched the bar, so values set in code
/// before then are not reported. Main thread only.
class SimpleSlider : public ui::View {
public:
    enum class SliderType { blackAndWhite, colored, wb, tint };
    using Changed = std::function<void(float)>;

    /// The kind follows the colour: black gives the dark-to-light track, yellow the Kelvin track, purple the tint
    /// track, any other colour a two-colour track in it.
    static std::shared_ptr<SimpleSlider> create(
        gfx::Rect frame, const std::string& title, gfx::Color color, Changed sliderChangedClosure);
    static std::shared_ptr<SimpleSlider> create(
        gfx::Rect frame, const std::string& title, SliderType type, Changed sliderChangedClosure);

    SliderType sliderType() const { return m_sliderType; }
    float initialValue() const { return m_initialValue; }
    /// Also moves the bar to the value, not animated.
    void setInitialValue(float);
    gfx::Color sliderColor() const { return m_sliderColor; }
    Changed sliderChanged;
    const std::shared_ptr<ui::ValueTrackingSlider>& slider() const { return m_slider; }
    const std::shared_ptr<StandardLabel>& titleLabel() const { return m_titleLabel; }

    /// Sets the maximum first, then the minimum.
    void setMinMax(std::pair<float, float> minMax);
    /// The pop-up stays away for good; values are still reported.
    void hidePopUp();
    /// Moves the bar back to `initialValue`.
    void reset();
    /// The answer to the bar's text request.
    virtual std::optional<std::string> stringForValue(ui::ValueTrackingSlider* slider, float value);

    /// The rows' colours that pick a track kind.
    static gfx::Color yellow() { return gfx::Color::rgba(1, 1, 0, 1); }
    static gfx::Color purple() { return gfx::Color::rgba(0.5, 0, 0.5, 1); }

protected:
    explicit SimpleSlider(gfx::Rect frame);
    template <class T>
    static std::shared_ptr<T> make(
        gfx::Rect frame, const std::string& title, std::optional<gfx::Color> color, SliderType type, Changed changed);
    /// Builds the title label and the bar.
    virtual void setUp(const std::string& title);
    /// A hook for rows that build further controls; does nothing here.
    virtual void sliderSetup(const gfx::Image&, const std::string&) { }
    /// Runs the change closure when the asking bar is no longer blocked.
    void reportValue(ui::ValueTrackingSlider* asking);

private:
    SliderType m_sliderType { SliderType::blackAndWhite };
    float m_initialValue { 0 };
    gfx::Color m_sliderColor;
    std::shared_ptr<ui::ValueTrackingSlider> m_slider;
    std::shared_ptr<StandardLabel> m_titleLabel;
};

}
