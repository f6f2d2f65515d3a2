/*
 * Describes changes to a node as plain values and applies them span by span. The makers store a
 * kind, a duration and what that kind needs; run works out the change for the given span alone,
 * and a sequence or repeat cuts the span up and hands the pieces to its children's run. An action
 * keeps no progress, so the caller must pass spans that follow on from one another.
 */
#include "platform/scene/Action.h"

#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace scene {

Action Action::rotateBy(Vector3 angles, double durationSeconds)
{
    Action a;
    a.m_kind = Kind::rotate;
    a.m_angles = angles;
    // A negative, infinite or NaN duration becomes 0, which run treats as a change made at once.
    a.m_duration = std::isfinite(durationSeconds) ? std::max(0.0, durationSeconds) : 0;
    return a;
}

Action Action::custom(double durationSeconds, std::function<void(Node&, double)> step)
{
    Action a;
    a.m_kind = Kind::custom;
    a.m_duration = std::isfinite(durationSeconds) ? std::max(0.0, durationSeconds) : 0;
    a.m_step = std::make_shared<const std::function<void(Node&, double)>>(std::move(step));
    return a;
}

Action Action::sequence(std::vector<Action> actions)
{
    Action a;
    a.m_kind = Kind::sequence;
    // Summed before the list is moved away below; one endless child makes the sum infinite.
    for (auto& child : actions)
        a.m_duration += child.durationSeconds();
    a.m_children = std::move(actions);
    return a;
}

Action Action::repeatForever(Action action)
{
    Action a;
    a.m_kind = Kind::repeat;
    a.m_duration = std::numeric_limits<double>::infinity();
    a.m_children.push_back(std::move(action));
    return a;
}

Action Action::withTimingMode(TimingMode mode) const
{
    Action a = *this;
    a.m_timing = mode;
    return a;
}

double Action::durationSeconds() const
{
    return m_duration;
}

double Action::timed(double f) const
{
    f = std::clamp(f, 0.0, 1.0);
    switch (m_timing) {
    case TimingMode::linear:
        return f;
    case TimingMode::easeIn:
        return f * f;
    case TimingMode::easeOut:
        return f * (2 - f);
    case TimingMode::easeInEaseOut:
        return f * f * (3 - 2 * f);
    }
    return f;
}

void Action::run(Node& node, double from, double to) const
{
    // An empty or backward span does nothing, except 0 to 0, which lets an action without duration
    // take effect.
    if (!(to > from) && !(from == 0 && to == 0))
        return;
    switch (m_kind) {
    case Kind::rotate: {
        // Only the difference between the eased fractions is added, so other changes to the node's
        // angles survive. With easeIn over 2 seconds, 0 to 1 gives 0.25 of the turn and 1 to 2 the
        // other 0.75.
        double a = m_duration > 0 ? timed(from / m_duration) : (from > 0 ? 1 : 0);
        double b = m_duration > 0 ? timed(to / m_duration) : 1;
        if (b != a)
            node.setEulerAngles(node.eulerAngles() + m_angles * float(b - a));
        return;
    }
    case Kind::custom:
        if (m_step && *m_step && (from < m_duration || (m_duration == 0 && from == 0)))
            (*m_step)(node, m_duration > 0 ? timed(std::min(to, m_duration) / m_duration) * m_duration : 0);
        return;
    case Kind::sequence: {
        double offset = 0;
        for (auto& child : m_children) {
            double d = child.durationSeconds();
            double end = offset + d;
            // A span across a boundary reaches both children, each in its own time: with children
            // of 1 and 2 seconds, 0.5 to 1.5 runs the first from 0.5 to 1 and the second from 0 to
            // 0.5.
            if (to >= offset && from <= end && !(from == end && d > 0))
                child.run(node, std::max(0.0, from - offset), std::min(d, to - offset));
            offset = end;
        }
        return;
    }
    case Kind::repeat: {
        const Action& child = m_children.front();
        double d = child.durationSeconds();
        if (!(d > 0) || !std::isfinite(d)) {
            if (from == 0)
                child.run(node, 0, 0);
            return;
        }
        // Whole cycles skipped over (a long pause between frames) are not replayed one by one.
        double cycle = std::floor(from / d);
        double start = from - cycle * d;
        double remaining = to - from;
        // Dropping whole cycles keeps the place in the cycle: with d = 1, the span 0.25 to 5.75
        // shrinks from 5.5 to 1.5 and still ends at 0.75.
        if (remaining > 2 * d) {
            double skip = std::floor(remaining / d) - 1;
            remaining -= skip * d;
        }
        while (remaining > 0) {
            double step = std::min(remaining, d - start);
            child.run(node, start, start + step);
            remaining -= step;
            start += step;
            if (start >= d)
                start = 0;
        }
        return;
    }
    }
}

}
