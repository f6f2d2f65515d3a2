/*
 * Turns a time in seconds into presented values, written by key path into a map the caller passes
 * in. evaluate picks the phase (before, during or after the active time), eases the progress and
 * hands it to the virtual apply. Basic and keyframe animations write one key path each, while a
 * group calls evaluate on its children with their own local times. A write replaces an earlier
 * one, so the last animation to write a key path wins.
 */
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>

namespace ui {

Animation::~Animation() = default;

void Animation::evaluate(double time, const ModelLookup& model, PresentedValues& out, bool holdEnd) const
{
    double length = activeDuration();
    if (time < 0) {
        if (m_fillMode == FillMode::backwards || m_fillMode == FillMode::both)
            apply(m_timing.progress(0), 0, model, out);
        return;
    }
    if (time >= length) {
        // Progress 1 bypasses the timing curve, so the held value is the end itself. The time is
        // cut to length, which freezes a group's children there: a 1 s group holds a 3 s child as
        // it was at 1 s.
        if (holdEnd || m_fillMode == FillMode::forwards || m_fillMode == FillMode::both)
            apply(1, length, model, out);
        return;
    }
    apply(m_timing.progress(length > 0 ? time / length : 1), time, model, out);
}

std::shared_ptr<BasicAnimation> BasicAnimation::create(std::string keyPath)
{
    return std::shared_ptr<BasicAnimation>(new BasicAnimation(std::move(keyPath)));
}

void BasicAnimation::apply(double fraction, double, const ModelLookup& model, PresentedValues& out) const
{
    std::optional<AnimationValue> start = from;
    std::optional<AnimationValue> end = to;
    // The model is asked only when an end is missing; if it has no value for the key path, nothing
    // is written.
    if (!start || !end) {
        auto current = model(m_keyPath);
        if (!current)
            return;
        if (!start)
            start = current;
        if (!end)
            end = current;
    }
    out.insert_or_assign(m_keyPath, interpolate(*start, *end, fraction));
}

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::create(std::string keyPath)
{
    return std::shared_ptr<KeyframeAnimation>(new KeyframeAnimation(std::move(keyPath)));
}

std::vector<double> KeyframeAnimation::effectiveKeyTimes() const
{
    size_t n = values.size();
    std::vector<double> times(n, 0);
    if (n < 2)
        return times;
    if (calculationMode == CalculationMode::paced) {
        double total = 0;
        std::vector<double> lengths(n, 0);
        for (size_t i = 1; i < n; ++i)
            total += lengths[i] = distance(values[i - 1], values[i]);
        double run = 0;
        // Each time is the share of the path covered so far: values 0, 10, 40 give times 0, 0.25,
        // 1. A total of 0 falls back to even spacing, which avoids dividing by it.
        for (size_t i = 1; i < n; ++i) {
            run += lengths[i];
            times[i] = total > 0 ? run / total : double(i) / double(n - 1);
        }
        return times;
    }
    if (keyTimes.size() == n)
        return keyTimes;
    for (size_t i = 0; i < n; ++i)
        times[i] = double(i) / double(n - 1);
    return times;
}

std::optional<AnimationValue> KeyframeAnimation::valueAt(double fraction) const
{
    if (values.empty())
        return std::nullopt;
    if (values.size() == 1)
        return values.front();
    auto times = effectiveKeyTimes();
    if (fraction <= times.front())
        return values.front();
    for (size_t i = 1; i < values.size(); ++i) {
        // Two equal key times make a jump: with times 0, 0.5, 0.5, 1, a fraction of 0.5 already
        // starts from the third value. In discrete mode the last value shows only once its own
        // time is reached.
        if (fraction < times[i]) {
            if (calculationMode == CalculationMode::discrete)
                return values[i - 1];
            double span = times[i] - times[i - 1];
            double local = span > 0 ? (fraction - times[i - 1]) / span : 1;
            return interpolate(values[i - 1], values[i], local);
        }
    }
    return values.back();
}

void KeyframeAnimation::apply(double fraction, double, const ModelLookup&, PresentedValues& out) const
{
    if (auto value = valueAt(fraction))
        out.insert_or_assign(m_keyPath, *value);
}

std::shared_ptr<AnimationGroup> AnimationGroup::create(std::vector<std::shared_ptr<Animation>> animations)
{
    auto group = std::shared_ptr<AnimationGroup>(new AnimationGroup());
    group->animations = std::move(animations);
    return group;
}

double AnimationGroup::activeDuration() const
{
    if (duration() > 0)
        return duration();
    // A child of 0.25 s that begins at 0.5 outlasts one of 0.6 s that begins at 0, so the group
    // lasts 0.75. Nested groups are measured recursively, so a group must not contain itself.
    double end = 0;
    for (auto& child : animations) {
        if (child)
            end = std::max(end, child->beginTime() + child->activeDuration());
    }
    return end;
}

void AnimationGroup::apply(double, double time, const ModelLookup& model, PresentedValues& out) const
{
    // Children run on the group's own clock, not its eased progress.
    bool holding = time >= activeDuration();
    for (auto& child : animations) {
        if (child)
            child->evaluate(time - child->beginTime(), model, out, holding);
    }
}

}
