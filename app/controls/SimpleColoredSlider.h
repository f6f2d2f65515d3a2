#pragma once
// SimpleColoredSlider: the slider panel with a two-colour track and a value label at the right.

#include "app/controls/TintOverlayView.h"

namespace orv {

/// A two-colour slider between the title and a value label at the right end of the strip; the label follows every
/// text request but stays hidden until `hidePopUp()`. The pop-up shows the value to two places. Main thread only.
class SimpleColoredSlider : public TintOverlayView {
public:
    const std::shared_ptr<StandardLabel>& rightLabel() const { return m_rightLabel; }
    /// The pop-up stays away for good and the value label shows instead.
    void hidePopUp();
    std::optional<std::string> stringForValue(ui::ValueTrackingSlider*, float) override;

protected:
    friend class TintOverlayView;
    using TintOverlayView::TintOverlayView;
    void setUp(const std::string& title) override;
    /// Title, value label (its width and right edge given) and a slider filling the room between them less
    /// `allowance` points.
    void buildColoredLayout(const std::string& title, double labelWidth, double labelRight, double allowance);

private:
    std::shared_ptr<StandardLabel> m_rightLabel;
};

}
