/*
 * Drives a ui window from code, on a clock that moves only when the caller or a timed gesture
 * moves it. Input methods first tick the window at the current time, so it is up to date when the
 * input arrives. Drags are built from presses, moves and `advance`, so `onFrame` also runs during
 * them.
 */
#include "platform/host/HeadlessHost.h"

#include "platform/host/Wheel.h"

#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace host {

// The window is built from `m_profile`, since the parameter has been moved from by then.
HeadlessHost::HeadlessHost(HostScreen profile, double startTime)
    : m_profile(std::move(profile))
    , m_window(ui::Window::create(m_profile.screenSize, m_profile.scale, m_profile.safeAreaInsets))
    , m_now(startTime)
{
    m_window->tick(m_now);
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::setRootView(const std::shared_ptr<ui::View>& view)
{
    m_window->setRootView(view);
}

void HeadlessHost::setTime(double time)
{
    // The clock can't go back: an earlier time still ticks and calls `onFrame`, but at the time
    // already reached.
    m_now = std::max(m_now, time);
    m_window->tick(m_now);
    if (onFrame)
        onFrame(m_now);
}

void HeadlessHost::advance(double seconds, double frame)
{
    // Negated so that a NaN returns here too, as zero and negative spans do.
    if (!(seconds > 0))
        return;
    frame = frame > 0 ? frame : seconds;
    double end = m_now + seconds;
    while (m_now < end) {
        // The last step is cut to land on `end`: 0.05 s in frames of 0.02 from 0 stops at 0.02,
        // 0.04 and 0.05.
        double next = std::min(end, m_now + frame);
        setTime(next);
        if (next == end)
            break;
    }
}

void HeadlessHost::reportActivity(WindowActivity activity)
{
    m_window->tick(m_now);
    if (onActivity)
        onActivity(activity);
}

void HeadlessHost::touchDown(gfx::Point point, int finger)
{
    m_window->tick(m_now);
    m_window->touchDown(finger, point);
}

void HeadlessHost::touchMove(gfx::Point point, int finger)
{
    m_window->tick(m_now);
    m_window->touchMove(finger, point);
}

void HeadlessHost::touchUp(gfx::Point point, int finger)
{
    m_window->tick(m_now);
    m_window->touchUp(finger, point);
}

void HeadlessHost::tap(gfx::Point point)
{
    touchDown(point);
    touchUp(point);
}

void HeadlessHost::drag(gfx::Point from, gfx::Point to, double seconds, int steps, int finger)
{
    steps = std::max(1, steps);
    touchDown(from, finger);
    for (int i = 1; i <= steps; ++i) {
        // Time passes before each move, so the moves are spread over the drag; with zero seconds
        // they all share one time.
        advance(seconds / steps);
        double f = double(i) / steps;
        touchMove(from + (to - from) * f, finger);
    }
    touchUp(to, finger);
}

void HeadlessHost::rightDrag(gfx::Point from, gfx::Point to, double seconds, int steps)
{
    steps = std::max(1, steps);
    // One object must see press, moves and release, as it carries the drag between them.
    TwoFingerDrag button;
    m_window->tick(m_now);
    button.press(*m_window, from);
    for (int i = 1; i <= steps; ++i) {
        advance(seconds / steps);
        double f = double(i) / steps;
        button.move(*m_window, from + (to - from) * f);
    }
    button.release(*m_window, to);
}

void HeadlessHost::key(std::string_view name, bool shift, bool ctrl)
{
    m_window->tick(m_now);
    deliverKeyPress(*m_window, name, shift, ctrl, onVolumeButton, onKey);
}

void HeadlessHost::wheel(gfx::Point at, gfx::Point steps, bool ctrl)
{
    m_window->tick(m_now);
    deliverWheelTurn(*m_window, at, steps, ctrl);
}

bool HeadlessHost::type(const std::string& text)
{
    m_window->tick(m_now);
    return m_window->textInput(text);
}

gfx::Image HeadlessHost::frame()
{
    return m_window->render();
}

pf::Result<void> HeadlessHost::writePng(const std::filesystem::path& path)
{
    return frame().writePng(path);
}

}
