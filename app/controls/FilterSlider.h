#pragma once
// FilterSlider: the look-strength panel, with a delete button and an exposure legend on request.

#include "app/controls/SimpleColoredSlider.h"

namespace orv {

class SimpleMenuButton;

/// The two-colour panel whose pop-up shows the value as a whole percentage, with a red delete icon at the right
/// whose action is the owner's. Main thread only.
class FilterSlider : public SimpleColoredSlider {
public:
    const std::shared_ptr<ui::View>& legendHolder() const { return m_legendHolder; }
    const std::shared_ptr<SimpleMenuButton>& deleteButton() const { return m_deleteButton; }
    /// The colour key of a false-colour exposure look, standing on the strip at the right, slid in from the right.
    void addArriLegend();
    /// The strip leaves downwards and the legend to the right.
    void animateOut() override;
    std::optional<std::string> stringForValue(ui::ValueTrackingSlider*, float) override;

protected:
    friend class TintOverlayView;
    using SimpleColoredSlider::SimpleColoredSlider;
    void setUp(const std::string& title) override;

private:
    std::shared_ptr<ui::View> m_legendHolder;
    std::shared_ptr<SimpleMenuButton> m_deleteButton;
};

}
