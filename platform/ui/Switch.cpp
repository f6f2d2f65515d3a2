/*
 * Shows an on/off state as a knob that sits at either end of a coloured track. A touch lifted
 * inside flips the state through setOn() and then sends valueChanged, while setOn() from code
 * sends nothing. Both ways lead to applyLook(), which derives the colours and the knob's position
 * from the stored state.
 */
#include "platform/ui/Switch.h"

#include "platform/ui/Touch.h"

#include "platform/core/Assert.h"

namespace ui {

namespace {

constexpr double knobInset = 2;
constexpr double flipDuration = 0.25;
constexpr gfx::Color offTrack = gfx::Color::rgba(0.47, 0.47, 0.5, 0.16);

}

std::shared_ptr<Switch> Switch::create(gfx::Point origin)
{
    auto control = std::shared_ptr<Switch>(new Switch({ origin, size }));
    // Done once a shared_ptr owns the switch, not in the constructor.
    control->makeParts();
    return control;
}

Switch::Switch(gfx::Rect frame)
    : Control(frame)
{
}

void Switch::makeParts()
{
    m_track = View::create({ gfx::Point {}, size });
    m_track->setCornerRadius(size.height / 2);
    m_track->setUserInteractionEnabled(false);
    double knob = size.height - 2 * knobInset;
    m_knob = View::create({ knobInset, knobInset, knob, knob });
    m_knob->setCornerRadius(knob / 2);
    m_knob->setShadow({ gfx::Color::black(), 0.25, 3, { 0, 2 } });
    m_knob->setUserInteractionEnabled(false);
    addSubview(m_track);
    addSubview(m_knob);
    applyLook(false);
}

void Switch::setOn(bool on, bool animated)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_on == on)
        return;
    m_on = on;
    applyLook(animated);
}

void Switch::setOnTintColor(gfx::Color color)
{
    m_onTint = color;
    applyLook(false);
}

void Switch::setThumbTintColor(gfx::Color color)
{
    m_thumbTint = color;
    applyLook(false);
}

void Switch::applyLook(bool animated)
{
    // Before makeParts() there is nothing to style; its closing call applies the stored state.
    if (!m_knob)
        return;
    double knob = size.height - 2 * knobInset;
    // If size were 50 by 30, the knob would be 26 across, centred at x = 15 when off and 35 when
    // on.
    gfx::Point center { m_on ? size.width - knobInset - knob / 2 : knobInset + knob / 2, size.height / 2 };
    auto change = [&] {
        m_track->setBackgroundColor(m_on ? m_onTint : offTrack);
        m_knob->setBackgroundColor(m_thumbTint);
        m_knob->setCenter(center);
    };
    if (animated)
        View::animate(flipDuration, 0, AnimationOptions {}, change);
    else
        View::performWithoutAnimation(change);
}

void Switch::endTracking(const Touch* touch)
{
    // A null touch or a lift outside leaves the state unchanged.
    if (!touch || !isInsideWithSlop(touch->location(this)))
        return;
    setOn(!m_on, true);
    sendActions(valueChanged);
}

void Switch::layoutSubviews()
{
    // The size is fixed; a frame set larger keeps the switch at its top left.
    m_track->setFrame({ gfx::Point {}, size });
}

}
