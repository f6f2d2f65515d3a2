#pragma once
// TintOverlayView: the slider panel that slides up from the bottom edge to set one value, and the tint panel.

#include "platform/ui/ValueTrackingSlider.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace orv {

class SevenSwitch;
class StandardLabel;

/// A transparent overlay whose dark strip (the grey holder) slides up from the bottom edge with a title and a slider
/// bar; a tap above the strip slides it away and removes the panel. On a tablet a bar with a close button also lies
/// along the top edge. The panel answers its slider's text request and reports the slider's value to
/// `sliderChanged` once the user has first touched it. This class is the tint panel (-150 to 150, whole numbers with
/// a sign); the panels derived from it change the slider set-up and the text. The owner adds the panel to its view
/// right after making it. Main thread only.
class TintOverlayView : public ui::View {
public:
    using Changed = std::function<void(float)>;

    static std::shared_ptr<TintOverlayView> create(gfx::Rect frame, const std::string& title, Changed);
    /// With a "Manual" switch that locks and dims the slider while off; `switchClosure` gets every new state.
    static std::shared_ptr<TintOverlayView> create(
        gfx::Rect frame, const std::string& title, bool switchOn, Changed, std::function<void(bool)> switchClosure);
    /// A panel without strip or slider.
    static std::shared_ptr<TintOverlayView> create(gfx::Rect frame);

    /// The panels of a class derived from this one, made the same two ways.
    template <class T> static std::shared_ptr<T> make(gfx::Rect frame, const std::string& title, Changed changed)
    {
        std::shared_ptr<T> panel(new T(frame));
        panel->build(title, std::move(changed));
        return panel;
    }
    template <class T>
    static std::shared_ptr<T> make(gfx::Rect frame, const std::string& title, bool switchOn, Changed changed,
        std::function<void(bool)> switchClosure)
    {
        std::shared_ptr<T> panel(new T(frame));
        panel->buildWithSwitch(title, switchOn, std::move(changed), std::move(switchClosure));
        return panel;
    }

    Changed sliderChanged;
    const std::shared_ptr<ui::ValueTrackingSlider>& slider() const { return m_slider; }
    const std::shared_ptr<ui::View>& greyHolder() const { return m_greyHolder; }
    const std::shared_ptr<StandardLabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<ui::View>& topBar() const { return m_topBar; }
    const std::shared_ptr<ui::View>& tapArea() const { return m_tapArea; }
    const std::shared_ptr<SevenSwitch>& manualSwitch() const { return m_switch; }

    /// Sets the maximum first, then the minimum.
    void setMinMax(std::pair<float, float> minMax);
    /// Slides the strip down (and the top bar up) in 0.5 s, then removes the panel.
    virtual void animateOut();
    /// The tablet's top bar with its close button; nothing on a phone.
    void addTopClosingBar();
    /// Unlocks and shows the slider, or locks it and dims it to half alpha.
    void switchChanged(bool on);
    /// The answer to the slider's text request.
    virtual std::optional<std::string> stringForValue(ui::ValueTrackingSlider* slider, float value);

protected:
    explicit TintOverlayView(gfx::Rect frame);
    void build(const std::string& title, Changed);
    void buildWithSwitch(const std::string& title, bool switchOn, Changed, std::function<void(bool)> switchClosure);
    /// Builds the title and the slider in the grey holder.
    virtual void setUp(const std::string& title);
    /// The title at the left and a slider over the picture 15 points right of it.
    void sliderSetup(const gfx::Image& track, const std::string& title);
    /// The same with an accent-and-dark-grey track as wide as the first picture.
    void sliderSetup(const gfx::Image& track, const gfx::Image& max, const std::string& title);
    /// Runs `sliderChanged` with the slider's value unless the asking slider is still blocked.
    void report(ui::ValueTrackingSlider* asking);
    /// Runs `sliderChanged` with the slider's value, blocked or not.
    void reportAlways();
    /// Makes the panel the slider's text source with ten fraction digits.
    void adoptSlider(std::shared_ptr<ui::ValueTrackingSlider>);
    /// Adds the slider 15 points right of the label, centred in the strip, and adopts it.
    void placeSlider(std::shared_ptr<ui::ValueTrackingSlider>, const StandardLabel& label);
    void setTitleLabel(std::shared_ptr<StandardLabel> label) { m_titleLabel = std::move(label); }
    /// The left-aligned off-white title with a letter spacing of 3, fitted and centred in the strip.
    std::shared_ptr<StandardLabel> makeTitle(double width, const std::string& title);
    void slideIn();

private:
    void makeHolderAndTapArea(bool withSwitch);

    std::shared_ptr<ui::ValueTrackingSlider> m_slider;
    std::shared_ptr<ui::View> m_greyHolder;
    std::shared_ptr<StandardLabel> m_titleLabel;
    std::shared_ptr<ui::View> m_topBar;
    std::shared_ptr<ui::View> m_tapArea;
    std::shared_ptr<SevenSwitch> m_switch;
};

}
