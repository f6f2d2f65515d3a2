#pragma once
// MumpsSlider: the anamorphic panel that trims a starting squeeze around the slider's centre.

#include "app/controls/TintOverlayView.h"

namespace orv {

/// A 400-point two-colour slider with a label of `startingAnamorphic` plus the slider's offset from 0.5 and a
/// "RESET" button back to 0.5; the pop-up shows the offset to two places. Main thread only.
class MumpsSlider : public TintOverlayView {
public:
    float startingAnamorphic() const { return m_startingAnamorphic; }
    /// Takes effect at the next value change.
    void setStartingAnamorphic(float value) { m_startingAnamorphic = value; }
    const std::shared_ptr<StandardLabel>& currentAnamorphicLabel() const { return m_currentAnamorphicLabel; }
    const std::shared_ptr<ui::View>& resetButton() const { return m_resetButton; }
    std::optional<std::string> stringForValue(ui::ValueTrackingSlider*, float) override;

protected:
    friend class TintOverlayView;
    using TintOverlayView::TintOverlayView;
    void setUp(const std::string& title) override;

private:
    float m_startingAnamorphic { 0 };
    std::shared_ptr<StandardLabel> m_currentAnamorphicLabel;
    std::shared_ptr<ui::View> m_resetButton;
};

}
