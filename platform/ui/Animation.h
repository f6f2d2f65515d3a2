#pragma once
// Layer-style animations: a basic from/to animation, key frames and groups, evaluated against a view's model values.

#include "platform/ui/AnimationValue.h"
#include "platform/ui/TimingFunction.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

/// What an animation presents outside its active time: nothing (the model shows), its first value before it
/// starts, its last value after it ends, or both.
enum class FillMode { removed, forwards, backwards, both };

/// Presented values by key path, as an animation leaves them at one instant.
using PresentedValues = std::map<std::string, AnimationValue, std::less<>>;
/// Reads a model value by key path; none for a key path the view does not know.
using ModelLookup = std::function<std::optional<AnimationValue>(std::string_view)>;

/// The base of the animation family. Set it up fully before adding it to a view; the view keeps it and reads it each
/// frame. `beginTime` is the delay after being added (for a group's child: after the group's start). Main thread
/// only.
class Animation : public std::enable_shared_from_this<Animation> {
public:
    virtual ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    double duration() const { return m_duration; }
    void setDuration(double seconds) { m_duration = seconds; }
    double beginTime() const { return m_beginTime; }
    void setBeginTime(double seconds) { m_beginTime = seconds; }
    const TimingFunction& timingFunction() const { return m_timing; }
    void setTimingFunction(TimingFunction timing) { m_timing = timing; }
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode) { m_fillMode = mode; }
    /// True by default: a finished animation is taken off its view. Off, it stays and its fill mode decides.
    bool isRemovedOnCompletion() const { return m_removedOnCompletion; }
    void setRemovedOnCompletion(bool removed) { m_removedOnCompletion = removed; }

    /// Runs once when the animation ends: finished is false when it was removed or replaced before its end.
    std::function<void(bool finished)> onStop;

    /// The length of the active time, in seconds.
    virtual double activeDuration() const { return m_duration; }
    /// Writes the values presented at `time` seconds after the start into `out`; `holdEnd` presents the end value
    /// after the end whatever the fill mode (a group filling forwards holds its children).
    void evaluate(double time, const ModelLookup&, PresentedValues& out, bool holdEnd = false) const;

protected:
    Animation() = default;
    /// Writes the values at progress `fraction` (already eased, 0 to 1) and local time into `out`.
    virtual void apply(double fraction, double time, const ModelLookup&, PresentedValues& out) const = 0;

private:
    double m_duration { 0.25 };
    double m_beginTime { 0 };
    TimingFunction m_timing { TimingFunction::linear() };
    FillMode m_fillMode { FillMode::removed };
    bool m_removedOnCompletion { true };
};

/// Moves one key path from `from` to `to`; a missing end is the model value at each instant.
class BasicAnimation : public Animation {
public:
    static std::shared_ptr<BasicAnimation> create(std::string keyPath);
    const std::string& keyPath() const { return m_keyPath; }
    std::optional<AnimationValue> from;
    std::optional<AnimationValue> to;

protected:
    explicit BasicAnimation(std::string keyPath)
        : m_keyPath(std::move(keyPath))
    {
    }
    void apply(double, double, const ModelLookup&, PresentedValues&) const override;

private:
    std::string m_keyPath;
};

enum class CalculationMode { linear, discrete, paced };

/// Moves one key path through `values`, reached at `keyTimes` (fractions of the duration; evenly spread when
/// empty or not one for each value). Paced mode spreads the times by the distances between the values.
class KeyframeAnimation : public Animation {
public:
    static std::shared_ptr<KeyframeAnimation> create(std::string keyPath);
    const std::string& keyPath() const { return m_keyPath; }
    std::vector<AnimationValue> values;
    std::vector<double> keyTimes;
    CalculationMode calculationMode { CalculationMode::linear };

    /// The value at a progress fraction.
    std::optional<AnimationValue> valueAt(double fraction) const;

protected:
    explicit KeyframeAnimation(std::string keyPath)
        : m_keyPath(std::move(keyPath))
    {
    }
    void apply(double, double, const ModelLookup&, PresentedValues&) const override;

private:
    std::vector<double> effectiveKeyTimes() const;
    std::string m_keyPath;
};

/// Runs its animations together, each from its own begin time after the group's start; without a duration of its
/// own, the group lasts until its last animation ends. Children are clipped to the group's active time.
class AnimationGroup : public Animation {
public:
    static std::shared_ptr<AnimationGroup> create(std::vector<std::shared_ptr<Animation>> = {});
    std::vector<std::shared_ptr<Animation>> animations;
    double activeDuration() const override;

protected:
    AnimationGroup() { setDuration(0); }
    void apply(double, double, const ModelLookup&, PresentedValues&) const override;
};

}
