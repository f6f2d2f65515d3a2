// The labelled switch's row and its three ways of changing.

#include "app/controls/ToggleSwitch.h"

#include "app/controls/SevenSwitch.h"
#include "app/foundation/ColorConversions.h"
#include "app/viewkit/ArkUI.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

#include "platform/ui/GestureRecognizer.h"

namespace orv {

ToggleSwitch::ToggleSwitch(gfx::Rect frame)
    : ui::View(frame)
    , onColor(appColor())
{
}

std::shared_ptr<ToggleSwitch> ToggleSwitch::create(
    gfx::Rect frame, const std::string& leftTitle, const std::string& rightTitle)
{
    std::shared_ptr<ToggleSwitch> view(new ToggleSwitch(frame));
    // Runs after the shared_ptr exists, because build calls shared_from_this.
    view->build(leftTitle, rightTitle);
    return view;
}

// The closures hold the view weakly, so it goes when its screen lets it go.
void ToggleSwitch::build(const std::string& leftTitle, const std::string& rightTitle)
{
    const double h = frame().height();
    std::weak_ptr<ToggleSwitch> weak = std::static_pointer_cast<ToggleSwitch>(shared_from_this());

    m_autoSwitch = SevenSwitch::create({ 0, 0, 60, h });
    addSubview(m_autoSwitch);
    m_autoSwitch->backgroundView()->setBorderWidth(1);
    // A provisional place: its x serves as the labels' starting width, and the row is laid out
    // again once the titles are fitted.
    centerInSuperView(*m_autoSwitch);
    m_autoSwitch->setSwitchClosure([weak](bool value) {
        if (auto self = weak.lock())
            self->switchCompletion(value);
    });
    m_autoSwitch->setOnTextColor(appColor());
    m_autoSwitch->setOffTextColor(colorFromHexString("b0b6c1", 1));
    m_autoSwitch->setOnTintColor(m_autoSwitch->onTextColor());

    for (auto* label : { &m_leftLabel, &m_rightLabel }) {
        bool right = label == &m_rightLabel;
        *label = StandardLabel::create(
            { 0, 0, x(*m_autoSwitch), 60 }, 15, gfx::TextAlignment::center, right ? rightTitle : leftTitle);
        addSubview(*label);
        if (right)
            setX(**label, rightX(*m_autoSwitch));
        (*label)->sizeToFit();
        // Fitting shrinks the height too, so it is set back to the full row, which also keeps the
        // whole height tappable.
        setHeight(**label, h);
    }

    // Placed from left to right, each from the edge before it. With titles 40 and 30 wide, the
    // left one spans 10 to 50, the switch 60 to 120, the right one 130 to 160, and the view
    // becomes 170 wide.
    setX(*m_leftLabel, 10);
    setX(*m_autoSwitch, rightX(*m_leftLabel) + 10);
    setX(*m_rightLabel, rightX(*m_autoSwitch) + 10);
    setWidth(*this, rightX(*m_rightLabel) + 10);

    for (auto* label : { &m_leftLabel, &m_rightLabel }) {
        // A title selects its own state and does not flip the current one: left gives false, right
        // gives true.
        bool state = label == &m_rightLabel;
        (*label)->setUserInteractionEnabled(true);
        (*label)->addGestureRecognizer(
            gestureRecognizer<ui::TapGestureRecognizer>([weak, state](ui::TapGestureRecognizer&) {
                if (auto self = weak.lock())
                    self->titleTapped(state);
            }));
    }
}

void ToggleSwitch::setOn(bool on)
{
    // The only place that writes m_isOn; touches and title taps leave it as it was.
    m_isOn = on;
    m_autoSwitch->setOn(on, false);
    switchCompletion(on);
}

void ToggleSwitch::titleTapped(bool state)
{
    // Not compared with the current state, so tapping the title already selected calls
    // switchAction again.
    m_autoSwitch->setOn(state, true);
    switchCompletion(state);
}

void ToggleSwitch::switchCompletion(bool value)
{
    m_rightLabel->setTextColor(value ? onColor : offColor);
    m_leftLabel->setTextColor(value ? offColor : onColor);
    // The local copy keeps the function alive while it runs, even if it replaces or clears
    // switchAction.
    if (auto action = switchAction)
        action(value);
}

}
