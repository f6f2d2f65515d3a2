#pragma once
// WBOverlayView: the quick-set panel of white balance and tint: presets and nudges in two rows, and "AUTO".

#include "platform/ui/View.h"

#include <memory>

namespace orv {

class StandardLabel;

/// Told of every change the panel makes.
class WBProtocol {
public:
    virtual ~WBProtocol() = default;
    /// The stored white balance, in kelvin.
    virtual void wbDidChange(float value) = 0;
    virtual void tintDidChange(float value) = 0;
    /// True before every change by hand; false when "AUTO" is pressed.
    virtual void wbModeDidChange(bool manual) = 0;
};

/// Slides up from the bottom of the view it covers. Every change is clamped (2700 to 8000 K, tint -150 to 150),
/// written to the synced settings, reported and flashed above the panel. "AUTO" or a tap above the panel slides it
/// away, and the overlay then removes itself. Main thread only.
class WBOverlayView : public ui::View {
public:
    static std::shared_ptr<WBOverlayView> create(gfx::Rect frame);

    const std::shared_ptr<ui::View>& greyHolder() const { return m_greyHolder; }
    /// The closing bar along the top edge; tablets only.
    const std::shared_ptr<ui::View>& topBar() const { return m_topBar; }
    const std::shared_ptr<StandardLabel>& alertLabel() const { return m_alertLabel; }
    std::shared_ptr<WBProtocol> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<WBProtocol> delegate) { m_delegate = std::move(delegate); }

    /// The panel's height: 100 points on a phone, 145 on a tablet.
    static double panelHeight();
    /// The centre x of preset `index` (0 to 4) in an overlay of the width; the middle one is centred.
    static double presetCenterX(double width, int index);

    virtual void shuntWB(float value);
    virtual void changeWB(float value);
    virtual void shuntTint(float value);
    virtual void changeTint(float value);
    virtual void showLabel();
    virtual void animateOut();
    virtual void addTopClosingBar();

protected:
    explicit WBOverlayView(gfx::Rect frame);

private:
    void build();
    void addNudge(double x, double y, const gfx::Color&, std::function<void()>);
    void addPreset(double centerX, double y, const std::string& title, const gfx::Color&, std::function<void()>);
    /// A closure that runs `action` on the overlay while it lives.
    std::function<void()> onSelf(std::function<void(WBOverlayView&)> action);

    std::shared_ptr<ui::View> m_greyHolder;
    std::shared_ptr<ui::View> m_topBar;
    std::weak_ptr<WBProtocol> m_delegate;
    std::shared_ptr<StandardLabel> m_alertLabel;
};

}
