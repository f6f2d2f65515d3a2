#pragma once
// HelpCoachMarkBodyView: the rounded blue box that explains one control during a coach-mark tour.

#include "platform/ui/Control.h"

#include <memory>

namespace ui {
class TextView;
}

namespace orv {

/// A blue box with rounded corners filled by its text, white justified help text that never scrolls and takes no
/// touches, so a tap reaches the box, which is the tour's "next" control. Main thread only.
class HelpCoachMarkBodyView : public ui::Control {
public:
    static std::shared_ptr<HelpCoachMarkBodyView> create(gfx::Rect frame = {});

    const std::shared_ptr<ui::TextView>& hintLabel() const { return m_hintLabel; }
    /// The box's height follows its text at the given width.
    gfx::Size sizeThatFits(gfx::Size) const override;

protected:
    explicit HelpCoachMarkBodyView(gfx::Rect frame);
    void layoutSubviews() override;

private:
    void setupInnerViewHierarchy();

    std::shared_ptr<ui::TextView> m_hintLabel;
};

}
