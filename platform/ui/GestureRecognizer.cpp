#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include "platform/core/Assert.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

// How far a finger may wander before a tap or a long press fails, and how far a pan moves before it begins.
constexpr double allowableMovement = 10;
// The longest pause between the taps of a multiple tap.
constexpr double multipleTapInterval = 0.35;

double distance(gfx::Point a, gfx::Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

}

gfx::Point Touch::location(const View* in) const
{
    return in ? in->convertPointFrom(locationInWindow, nullptr) : locationInWindow;
}

gfx::Point Touch::previousLocation(const View* in) const
{
    return in ? in->convertPointFrom(previousLocationInWindow, nullptr) : previousLocationInWindow;
}

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::setEnabled(bool enabled)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled) {
        if (m_state == GestureState::began || m_state == GestureState::changed)
            setState(GestureState::cancelled);
        m_touches.clear();
        m_state = GestureState::possible;
        m_claimed = false;
        reset();
    }
}

int GestureRecognizer::addAction(std::function<void(GestureRecognizer&)> action)
{
    int token = m_nextToken++;
    m_actions.push_back({ token, std::move(action) });
    return token;
}

void GestureRecognizer::removeAction(int token)
{
    std::erase_if(m_actions, [&](const Action& a) { return a.token == token; });
}

gfx::Point GestureRecognizer::location(const View* in) const
{
    if (m_touches.empty())
        return {};
    gfx::Point sum;
    for (const auto& touch : m_touches)
        sum += touch.location(in);
    return sum / double(m_touches.size());
}

gfx::Point GestureRecognizer::locationOfTouch(size_t index, const View* in) const
{
    return index < m_touches.size() ? m_touches[index].location(in) : gfx::Point {};
}

bool GestureRecognizer::isOver() const
{
    return m_state == GestureState::failed || m_state == GestureState::cancelled || m_state == GestureState::ended;
}

void GestureRecognizer::handleTouch(const Touch& touch)
{
    if (!m_enabled)
        return;
    auto keep = shared_from_this();
    auto it
        = std::find_if(m_touches.begin(), m_touches.end(), [&](auto& t) { return t.identifier == touch.identifier; });
    switch (touch.phase) {
    case TouchPhase::began:
        // A new sequence of touches: the claim on the previous one lapses.
        if (m_touches.empty() && m_state == GestureState::possible)
            m_claimed = false;
        if (it == m_touches.end())
            m_touches.push_back(touch);
        if (m_state == GestureState::possible)
            touchBegan(touch);
        break;
    case TouchPhase::moved:
    case TouchPhase::stationary:
        if (it != m_touches.end())
            *it = touch;
        // A recognizer that has ended (a swipe that fired) hears nothing more of this sequence of touches.
        if (!isOver())
            touchMoved(touch);
        break;
    case TouchPhase::ended:
        if (it != m_touches.end())
            *it = touch;
        if (!isOver())
            touchEnded(touch);
        break;
    case TouchPhase::cancelled:
        if (!isOver())
            touchCancelled(touch);
        break;
    }
    if (touch.phase == TouchPhase::ended || touch.phase == TouchPhase::cancelled) {
        std::erase_if(m_touches, [&](auto& t) { return t.identifier == touch.identifier; });
        finishIfDone();
    }
}

void GestureRecognizer::handleTime(double now)
{
    if (!m_enabled)
        return;
    auto keep = shared_from_this();
    if (m_state == GestureState::possible)
        timePassed(now);
    finishIfDone();
}

void GestureRecognizer::finishIfDone()
{
    if (!m_touches.empty())
        return;
    // The claim stays until the next sequence begins, so the window can still see it for the touch just lifted.
    if (m_state == GestureState::ended || m_state == GestureState::cancelled || m_state == GestureState::failed) {
        m_state = GestureState::possible;
        reset();
    }
}

std::shared_ptr<View> GestureRecognizer::touchedView() const
{
    return m_touches.empty() ? nullptr : m_touches.front().view.lock();
}

void GestureRecognizer::setState(GestureState state)
{
    GestureState previous = m_state;
    bool recognizing
        = previous == GestureState::possible && (state == GestureState::began || state == GestureState::ended);
    if (recognizing && yieldsToTrackingControls()) {
        auto owner = view();
        for (auto touched = touchedView(); touched && touched != owner; touched = touched->superview())
            if (auto* control = dynamic_cast<Control*>(touched.get()); control && control->isTracking()) {
                state = GestureState::failed;
                break;
            }
    }
    if (recognizing && state != GestureState::failed && shouldBegin && !shouldBegin(*this))
        state = GestureState::failed;
    m_state = state;
    if (state == GestureState::began || state == GestureState::ended)
        m_claimed = true;
    bool fires = false;
    if (isContinuous())
        fires = state == GestureState::began || state == GestureState::changed || state == GestureState::ended
            || (state == GestureState::cancelled
                && (previous == GestureState::began || previous == GestureState::changed));
    else
        fires = state == GestureState::ended;
    if (fires)
        fire();
}

void GestureRecognizer::fire()
{
    // Over a copy: actions added or removed by an action take effect from the next firing.
    auto actions = m_actions;
    for (auto& action : actions)
        action.run(*this);
}

std::shared_ptr<TapGestureRecognizer> TapGestureRecognizer::create()
{
    return std::shared_ptr<TapGestureRecognizer>(new TapGestureRecognizer());
}

void TapGestureRecognizer::touchBegan(const Touch& touch)
{
    if (m_taps == 0)
        m_start = touch.locationInWindow;
    else if (distance(touch.locationInWindow, m_start) > allowableMovement)
        setState(GestureState::failed);
}

void TapGestureRecognizer::touchMoved(const Touch& touch)
{
    if (distance(touch.locationInWindow, m_start) > allowableMovement)
        setState(GestureState::failed);
}

void TapGestureRecognizer::touchEnded(const Touch& touch)
{
    if (touches().size() > 1)
        return;
    ++m_taps;
    m_lastLiftTime = touch.timestamp;
    if (m_taps >= m_tapsRequired)
        setState(GestureState::recognized);
}

void TapGestureRecognizer::timePassed(double now)
{
    if (m_taps > 0 && touches().empty() && now - m_lastLiftTime > multipleTapInterval)
        setState(GestureState::failed);
}

void TapGestureRecognizer::reset()
{
    m_taps = 0;
}

std::shared_ptr<LongPressGestureRecognizer> LongPressGestureRecognizer::create()
{
    return std::shared_ptr<LongPressGestureRecognizer>(new LongPressGestureRecognizer());
}

void LongPressGestureRecognizer::touchBegan(const Touch& touch)
{
    m_downTime = touch.timestamp;
    m_start = touch.locationInWindow;
}

void LongPressGestureRecognizer::touchMoved(const Touch& touch)
{
    if (state() == GestureState::possible) {
        if (distance(touch.locationInWindow, m_start) > allowableMovement)
            setState(GestureState::failed);
    } else if (state() == GestureState::began || state() == GestureState::changed) {
        setState(GestureState::changed);
    }
}

void LongPressGestureRecognizer::touchEnded(const Touch&)
{
    if (state() == GestureState::began || state() == GestureState::changed)
        setState(GestureState::ended);
    else
        setState(GestureState::failed);
}

void LongPressGestureRecognizer::timePassed(double now)
{
    if (!touches().empty() && now - m_downTime >= m_minimumPressDuration)
        setState(GestureState::began);
}

std::shared_ptr<PanGestureRecognizer> PanGestureRecognizer::create()
{
    return std::shared_ptr<PanGestureRecognizer>(new PanGestureRecognizer());
}

gfx::Point PanGestureRecognizer::translation(const View* in) const
{
    gfx::Point delta = m_last - m_start;
    if (!in)
        return delta;
    return in->convertPointFrom(delta, nullptr) - in->convertPointFrom(gfx::Point {}, nullptr);
}

void PanGestureRecognizer::setTranslation(gfx::Point translation, const View* in)
{
    gfx::Point inWindow = translation;
    if (in)
        inWindow = in->convertPointTo(translation, nullptr) - in->convertPointTo(gfx::Point {}, nullptr);
    m_start = m_last - inWindow;
}

gfx::Point PanGestureRecognizer::velocity(const View* in) const
{
    if (!in)
        return m_velocity;
    return in->convertPointFrom(m_velocity, nullptr) - in->convertPointFrom(gfx::Point {}, nullptr);
}

void PanGestureRecognizer::touchBegan(const Touch& touch)
{
    if (touches().size() == 1) {
        m_start = touch.locationInWindow;
        m_last = m_start;
        m_lastTime = touch.timestamp;
        m_velocity = {};
    }
}

void PanGestureRecognizer::touchMoved(const Touch& touch)
{
    double dt = touch.timestamp - m_lastTime;
    if (dt > 0)
        m_velocity = (touch.locationInWindow - m_last) / dt;
    m_last = touch.locationInWindow;
    m_lastTime = touch.timestamp;
    if (state() == GestureState::possible) {
        if (distance(m_last, m_start) >= allowableMovement)
            setState(GestureState::began);
    } else {
        setState(GestureState::changed);
    }
}

void PanGestureRecognizer::touchEnded(const Touch& touch)
{
    m_last = touch.locationInWindow;
    if (state() == GestureState::began || state() == GestureState::changed)
        setState(GestureState::ended);
    else
        setState(GestureState::failed);
}

void PanGestureRecognizer::reset()
{
    m_velocity = {};
}

}

namespace ui {

namespace {

// How far two fingers must spread, turn or stroke before a pinch, rotation or swipe is recognised.
constexpr double pinchThreshold = 8;
constexpr double rotationThreshold = 0.05;
constexpr double swipeDistance = 50;
constexpr double swipeTime = 0.5;

}

void TwoFingerGestureRecognizer::touchBegan(const Touch&)
{
    if (touches().size() == 2)
        m_startMeasure = measure();
}

void TwoFingerGestureRecognizer::touchMoved(const Touch& touch)
{
    if (!hasTwoTouches())
        return;
    double now = measure();
    if (state() == GestureState::possible && !movedEnough(m_startMeasure, now))
        return;
    update(m_startMeasure, now, touch.timestamp);
    setState(state() == GestureState::possible ? GestureState::began : GestureState::changed);
}

void TwoFingerGestureRecognizer::touchEnded(const Touch&)
{
    if (state() == GestureState::began || state() == GestureState::changed)
        setState(GestureState::ended);
    else if (touches().size() <= 1)
        setState(GestureState::failed);
}

std::shared_ptr<PinchGestureRecognizer> PinchGestureRecognizer::create()
{
    return std::shared_ptr<PinchGestureRecognizer>(new PinchGestureRecognizer());
}

double PinchGestureRecognizer::measure() const
{
    auto& t = touches();
    return t.size() < 2 ? 0 : distance(t[0].locationInWindow, t[1].locationInWindow);
}

bool PinchGestureRecognizer::movedEnough(double start, double now) const
{
    return std::fabs(now - start) >= pinchThreshold;
}

void PinchGestureRecognizer::update(double start, double now, double time)
{
    if (start <= 0)
        return;
    double scale = m_base * now / start;
    if (time > m_lastTime && state() != GestureState::possible)
        m_velocity = (scale - m_scale) / (time - m_lastTime);
    m_lastTime = time;
    m_scale = scale;
}

void PinchGestureRecognizer::setScale(double scale)
{
    m_base = scale;
    m_scale = scale;
    restart();
}

void PinchGestureRecognizer::reset()
{
    m_scale = 1;
    m_base = 1;
    m_velocity = 0;
}

std::shared_ptr<RotationGestureRecognizer> RotationGestureRecognizer::create()
{
    return std::shared_ptr<RotationGestureRecognizer>(new RotationGestureRecognizer());
}

double RotationGestureRecognizer::measure() const
{
    auto& t = touches();
    if (t.size() < 2)
        return 0;
    return std::atan2(
        t[1].locationInWindow.y - t[0].locationInWindow.y, t[1].locationInWindow.x - t[0].locationInWindow.x);
}

bool RotationGestureRecognizer::movedEnough(double start, double now) const
{
    return std::fabs(std::remainder(now - start, 2 * std::numbers::pi)) >= rotationThreshold;
}

void RotationGestureRecognizer::update(double start, double now, double)
{
    m_rotation = m_base + std::remainder(now - start, 2 * std::numbers::pi);
}

void RotationGestureRecognizer::setRotation(double rotation)
{
    m_base = rotation;
    m_rotation = rotation;
    restart();
}

void RotationGestureRecognizer::reset()
{
    m_rotation = 0;
    m_base = 0;
}

std::shared_ptr<SwipeGestureRecognizer> SwipeGestureRecognizer::create(unsigned direction)
{
    return std::shared_ptr<SwipeGestureRecognizer>(new SwipeGestureRecognizer(direction));
}

void SwipeGestureRecognizer::touchBegan(const Touch& touch)
{
    // A swipe is one finger: a second one (a pinch) is no swipe, whatever the two travel between them.
    if (touches().size() > 1) {
        setState(GestureState::failed);
        return;
    }
    m_start = touch.locationInWindow;
    m_startTime = touch.timestamp;
}

void SwipeGestureRecognizer::touchMoved(const Touch& touch)
{
    if (touch.timestamp - m_startTime > swipeTime) {
        setState(GestureState::failed);
        return;
    }
    gfx::Point d = touch.locationInWindow - m_start;
    unsigned direction = 0;
    if (std::fabs(d.x) >= swipeDistance && std::fabs(d.y) < std::fabs(d.x) / 2)
        direction = d.x > 0 ? swipeRight : swipeLeft;
    else if (std::fabs(d.y) >= swipeDistance && std::fabs(d.x) < std::fabs(d.y) / 2)
        direction = d.y > 0 ? swipeDown : swipeUp;
    if (direction & m_direction)
        setState(GestureState::recognized);
}

void SwipeGestureRecognizer::touchEnded(const Touch&)
{
    setState(GestureState::failed);
}

}
