// The tick box's shapes, looks and stroke animations.

#include "app/controls/AIFlatSwitch.h"

#include "platform/ui/Animation.h"
#include "platform/ui/ShapeView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orv {

namespace {

// Draws the tick box with three stacked shapes and switches it by moving their stroke ends and the
// trail ring's opacity. configure() makes the shapes and must run before any setter or layout,
// which use them unchecked; layoutSubviews() gives them their paths. Each change of state goes
// through the two-argument setSelected(): resetValues() sets the shapes' own values, and
// addAnimationsForSelected() then plays the change over them when asked.
double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// Stroke values travel as single-precision numbers.
ui::AnimationValue single(double value)
{
    return double(float(value));
}

std::shared_ptr<ui::KeyframeAnimation> keyframes(
    const char* keyPath, std::vector<double> values, std::vector<double> keyTimes, double duration, double begin)
{
    auto animation = ui::KeyframeAnimation::create(keyPath);
    for (double v : values)
        animation->values.push_back(single(v));
    animation->keyTimes = std::move(keyTimes);
    animation->calculationMode = ui::CalculationMode::paced;
    animation->setDuration(duration);
    animation->setBeginTime(begin);
    animation->setFillMode(ui::FillMode::forwards);
    animation->setRemovedOnCompletion(false);
    return animation;
}

// The last value must stay on show after the end: in an animated change the shapes' own values are
// still those of the old state, and the old look would come back if the animation were removed.
void holdForwards(ui::Animation& animation)
{
    animation.setFillMode(ui::FillMode::forwards);
    animation.setRemovedOnCompletion(false);
    animation.setTimingFunction(ui::TimingFunction::linear());
}

}

AIFlatSwitch::AIFlatSwitch(gfx::Rect frame)
    : ui::Control(frame)
{
}

std::shared_ptr<AIFlatSwitch> AIFlatSwitch::create(gfx::Rect frame)
{
    std::shared_ptr<AIFlatSwitch> control(new AIFlatSwitch(frame));
    control->configure();
    return control;
}

void AIFlatSwitch::configure()
{
    setBackgroundColor(gfx::Color::clear());
    m_trailCircle = ui::ShapeView::create();
    configureShapeLayer(m_trailCircle);
    m_trailCircle->setStrokeColor(m_trailStrokeColor);
    m_circle = ui::ShapeView::create();
    configureShapeLayer(m_circle);
    m_circle->setStrokeColor(m_strokeColor);
    m_checkmark = ui::ShapeView::create();
    configureShapeLayer(m_checkmark);
    m_checkmark->setStrokeColor(m_strokeColor);
    setSelected(false, false);
    // The cast holds because the action is added to this very control, which is therefore the
    // sender.
    addAction(ui::touchUpInside,
        [](ui::Control& sender, ui::ControlEvent) { static_cast<AIFlatSwitch&>(sender).onTouchUpInsideCheck(); },
        { this, "onTouchUpInsideCheck:" });
}

void AIFlatSwitch::configureShapeLayer(const std::shared_ptr<ui::ShapeView>& shape)
{
    shape->setLineJoin(gfx::LineJoin::round);
    shape->setLineCap(gfx::LineCap::round);
    shape->setLineWidth(m_lineWidth);
    shape->setFillColor(gfx::Color::clear());
    // The shapes cover the whole control, so they must let touches through to it.
    shape->setUserInteractionEnabled(false);
    addSubview(shape);
}

void AIFlatSwitch::layoutSubviews()
{
    const gfx::Rect b = bounds();
    const double w = b.width(), h = b.height();
    // The inset of 1 leaves room for half the default line width of 2. Bounds of 40 by 30 give r =
    // 14, a ring at (6, 1) and the centre c at (20, 15).
    const double r = std::min(w, h) / 2 - 1;
    const double ox = (w - 2 * r) / 2, oy = (h - 2 * r) / 2;
    const gfx::Rect ring { ox, oy, 2 * r, 2 * r };
    const gfx::Point c { ox + r, oy + r };
    ui::View::performWithoutAnimation([&] {
        m_trailCircle->setFrame(b);
        m_trailCircle->setPath(gfx::BezierPath::oval(ring));
        // A frame is measured with the transform applied, so the rotation left by the last pass
        // has to go before the frame is set.
        m_circle->setTransform(gfx::AffineTransform::identity());
        m_circle->setFrame(b);
        m_circle->setPath(gfx::BezierPath::oval(ring));
        // The same angle as the check mark's first point. A circle centred in the bounds looks no
        // different when turned; only the place where its stroke starts and ends moves.
        m_circle->setTransform(gfx::AffineTransform::rotation(radians(212)));
        m_checkmarkMidPoint = { ox + 0.9 * r, oy + 1.4 * r };
        gfx::BezierPath check;
        // Both ends of the mark lie on the ring. For 40 by 30 it runs from about (8.1, 7.6)
        // through (18.6, 20.6) to (30.7, 6.0); the checked state strokes only the part from 0.3 to
        // 0.85 of it.
        check.moveTo({ c.x + r * std::cos(radians(212)), c.y + r * std::sin(radians(212)) });
        check.lineTo(m_checkmarkMidPoint);
        check.lineTo({ c.x + r * std::cos(radians(320)), c.y + r * std::sin(radians(320)) });
        m_checkmark->setFrame(b);
        m_checkmark->setPath(check);
    });
}

void AIFlatSwitch::setLineWidth(double width)
{
    m_lineWidth = width;
    for (auto* shape : { &m_circle, &m_checkmark, &m_trailCircle })
        (*shape)->setLineWidth(width);
}

void AIFlatSwitch::setStrokeColor(gfx::Color color)
{
    m_strokeColor = color;
    m_circle->setStrokeColor(color);
    m_checkmark->setStrokeColor(color);
}

void AIFlatSwitch::setTrailStrokeColor(gfx::Color color)
{
    m_trailStrokeColor = color;
    m_trailCircle->setStrokeColor(color);
}

void AIFlatSwitch::setSelected(bool selected)
{
    ui::Control::setSelected(selected);
    setSelected(selected, false);
}

void AIFlatSwitch::setSelected(bool selected, bool animated)
{
    m_selected = selected;
    // Animations of an earlier change are held after their end and would hide the values set next.
    // m_selected is already new here, as resetValues() reads it.
    m_checkmark->removeAllAnimations();
    m_circle->removeAllAnimations();
    m_trailCircle->removeAllAnimations();
    resetValues(animated);
    if (animated)
        addAnimationsForSelected(m_selected);
}

// With animation the shapes start from the old state's look; without, they show the new state at once.
void AIFlatSwitch::resetValues(bool animated)
{
    // True for the unchecked look: when unselected without animation, or when selected with it, as
    // the change then starts from unchecked. The other two cases give the checked look.
    bool unchecked = m_selected == animated;
    ui::View::performWithoutAnimation([&] {
        m_checkmark->setStrokeStart(unchecked ? 0 : finalStrokeStartForCheckmark);
        m_checkmark->setStrokeEnd(unchecked ? 0 : finalStrokeEndForCheckmark);
        m_trailCircle->setAlpha(unchecked ? 0 : 1);
        m_circle->setStrokeStart(0);
        m_circle->setStrokeEnd(unchecked ? 1 : 0);
    });
}

void AIFlatSwitch::addAnimationsForSelected(bool selected)
{
    const double D = animationDuration, b = checkmarkBounceAmount;
    const double end = finalStrokeEndForCheckmark, start = finalStrokeStartForCheckmark;

    auto checkmarkGroup = ui::AnimationGroup::create();
    // With D = 0.3, selecting draws the end to 0.95 and back to 0.85 in 0.3 seconds, while the
    // start waits 0.15 seconds, then goes to 0.4 and back to 0.3. Unselecting makes the same
    // overshoot first, then takes both back.
    if (selected) {
        checkmarkGroup->animations = {
            keyframes("strokeEnd", { 0, end + b, end }, { 0, 0.8 * D, D }, D, 0),
            keyframes("strokeStart", { 0, start + b, start }, { 0, 0.3 * D, 0.5 * D }, 0.5 * D, 0.5 * D),
        };
    } else {
        checkmarkGroup->animations = {
            keyframes("strokeEnd", { end, end + b, -0.1 }, { 0, 0.2 * D, D }, D, 0),
            keyframes("strokeStart", { start, start + b, 0 }, { 0, 0.2 * D, 0.5 * D }, 0.5 * D, 0),
        };
    }
    checkmarkGroup->setDuration(D);
    holdForwards(*checkmarkGroup);
    m_checkmark->addAnimation(checkmarkGroup, "checkmarkAnimation");

    auto circleStroke = ui::BasicAnimation::create("strokeEnd");
    circleStroke->from = single(selected ? 1 : 0);
    // Aiming past 0 empties the ring early: from 1 to -0.1 in 0.15 seconds it crosses 0 after
    // about 0.136.
    circleStroke->to = single(selected ? -0.1 : 1);
    circleStroke->setDuration(0.5 * D);
    // The ring unwinds in the first half or winds up in the second. While it waits, the stroke end
    // of 0 from resetValues() keeps it hidden.
    circleStroke->setBeginTime(selected ? 0 : 0.5 * D);
    holdForwards(*circleStroke);
    auto circleGroup = ui::AnimationGroup::create({ circleStroke });
    // The full duration is needed: when unselecting, the stroke inside ends only at 0.15 + 0.15 =
    // 0.3 seconds.
    circleGroup->setDuration(D);
    holdForwards(*circleGroup);
    m_circle->addAnimation(circleGroup, "circleStrokeEnd");

    auto trail = ui::BasicAnimation::create("opacity");
    trail->from = double(selected ? 0 : 1);
    trail->to = double(selected ? 1 : 0);
    trail->setDuration(D);
    holdForwards(*trail);
    m_trailCircle->addAnimation(trail, "trailCircleColor");
}

void AIFlatSwitch::onTouchUpInsideCheck()
{
    // The state changes before the event is sent, so a handler reading isSelected() gets the new
    // value while the animation still runs.
    setSelected(!isSelected(), true);
    sendActions(ui::valueChanged);
}

}
