#pragma once
// ToggleSwitch: an on/off switch between two titles, the left naming off and the right naming on.

#include "platform/ui/View.h"

#include <functional>
#include <string>

namespace orv {

class SevenSwitch;
class StandardLabel;

/// The title of the current state shows in `onColor`, the other in `offColor`. The state changes by the switch's own
/// touches, a tap on either title or an assignment of `isOn`; each change reaches `switchAction`. `isOn` keeps the
/// value last assigned from code. The view's width follows its titles. Main thread only.
class ToggleSwitch : public ui::View {
public:
    static std::shared_ptr<ToggleSwitch> create(
        gfx::Rect frame, const std::string& leftTitle, const std::string& rightTitle);

    std::function<void(bool)> switchAction;
    gfx::Color onColor;
    gfx::Color offColor { gfx::Color::darkGray() };

    bool isOn() const { return m_isOn; }
    /// Moves the switch without animation and reports, also when it already showed the value.
    void setOn(bool);
    /// Recolours the titles for the state and calls `switchAction` with it.
    virtual void switchCompletion(bool value);

    const std::shared_ptr<StandardLabel>& leftLabel() const { return m_leftLabel; }
    const std::shared_ptr<StandardLabel>& rightLabel() const { return m_rightLabel; }
    const std::shared_ptr<SevenSwitch>& autoSwitch() const { return m_autoSwitch; }

protected:
    explicit ToggleSwitch(gfx::Rect frame);

private:
    void build(const std::string& leftTitle, const std::string& rightTitle);
    void titleTapped(bool state);

    bool m_isOn { true };
    std::shared_ptr<StandardLabel> m_leftLabel;
    std::shared_ptr<StandardLabel> m_rightLabel;
    std::shared_ptr<SevenSwitch> m_autoSwitch;
};

}
