#pragma once
// Action: a change a node runs over time: a turn, a step of its own, a sequence of them, or one repeated for ever.

#include "platform/scene/Vector3.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace scene {

class Node;

/// How an action's time runs from its start to its end.
enum class TimingMode { linear, easeIn, easeOut, easeInEaseOut };

/// A plain value describing the change; running it belongs to the node. Unlike an animation, an action changes
/// the node's own values as the scene's time moves on. Main thread only.
class Action {
public:
    /// Turns the node by `angles` (radians, added to its Euler angles) over `durationSeconds`.
    static Action rotateBy(Vector3 angles, double durationSeconds);
    /// Calls `step` with the node and the time since the action began (seconds, after the timing mode), on every
    /// step of the scene's clock while it runs and once at its end.
    static Action custom(double durationSeconds, std::function<void(Node&, double elapsedSeconds)> step);
    static Action sequence(std::vector<Action>);
    static Action repeatForever(Action);

    Action withTimingMode(TimingMode) const;
    /// Infinite for one repeated for ever.
    double durationSeconds() const;

    /// Moves the action on from `from` to `to` seconds after it began.
    void run(Node&, double from, double to) const;

private:
    enum class Kind { rotate, custom, sequence, repeat };
    double timed(double fraction) const;

    Kind m_kind { Kind::custom };
    double m_duration { 0 };
    TimingMode m_timing { TimingMode::linear };
    Vector3 m_angles;
    std::shared_ptr<const std::function<void(Node&, double)>> m_step;
    std::vector<Action> m_children;
};

}
