#pragma once
// CheetahProperty: one animated value of a chained view animation, with its timing, easing or spring and typed forms.

#include "app/animation/Easings.h"
#include "app/animation/Spring.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

#include <functional>
#include <memory>
#include <optional>

namespace ui {
class View;
}

namespace orv {

class CheetahGroup;

/// Waits `delay` seconds after its step starts, then moves for `duration` seconds with its easing, or with its
/// spring until the spring settles. A spring is stepped once a frame, and the completion runs exactly once, on
/// the frame the property finishes. A duration of zero or less writes the target on the first frame after the
/// delay. Holds its view and step weakly. Main thread only.
class CheetahProperty : public std::enable_shared_from_this<CheetahProperty> {
public:
    virtual ~CheetahProperty();
    CheetahProperty(const CheetahProperty&) = delete;
    CheetahProperty& operator=(const CheetahProperty&) = delete;

    std::shared_ptr<ui::View> view() const { return m_view.lock(); }
    void setView(const std::shared_ptr<ui::View>& view) { m_view = view; }
    std::shared_ptr<CheetahGroup> group() const { return m_group.lock(); }
    void setGroup(const std::shared_ptr<CheetahGroup>& group) { m_group = group; }

    double duration() const { return m_duration; }
    void setDuration(double seconds) { m_duration = seconds; }
    double delay() const { return m_delay; }
    void setDelay(double seconds) { m_delay = seconds; }
    double elapsed() const { return m_elapsed; }
    /// The length of the latest frame, in seconds.
    double dt() const { return m_dt; }
    /// Linear progress of the movement, 0 to 1.
    double current() const { return m_current; }
    const EasingFunction& easing() const { return m_easing; }
    void setEasing(EasingFunction easing) { m_easing = std::move(easing); }
    const std::shared_ptr<Spring>& spring() const { return m_spring; }
    void setSpring(std::shared_ptr<Spring> spring) { m_spring = std::move(spring); }
    void setCompletion(std::function<void()> completion) { m_completion = std::move(completion); }
    bool isRelative() const { return m_relative; }
    void setRelative(bool relative) { m_relative = relative; }
    /// This property's share of the layer transform; the identity unless it animates rotation or scale.
    const gfx::AffineTransform& transform() const { return m_transform; }
    bool isFinished() const { return m_finished; }

    /// One frame of `dt` seconds; true once the property has finished.
    virtual bool proceed(double dt);
    /// Back to waiting, and reads the start value from the view (subclasses).
    virtual void prepare();
    /// Computes the effective target from the start value and `relative` (typed subclasses).
    virtual void calc() { }
    /// Writes the value for the present progress (writing subclasses).
    virtual void update() { }

    /// The value at the present progress between a start and a target, by the spring when there is one.
    double calculateCGFloat(double from, double to) const;
    gfx::Point calculateCGPoint(gfx::Point from, gfx::Point to) const;
    gfx::Size calculateCGSize(gfx::Size from, gfx::Size to) const;
    gfx::Rect calculateCGRect(const gfx::Rect& from, const gfx::Rect& to) const;
    gfx::Color calculateUIColor(const gfx::Color& from, const gfx::Color& to) const;

protected:
    CheetahProperty();

    std::weak_ptr<ui::View> m_view;
    gfx::AffineTransform m_transform;

private:
    /// The eased (or sprung) fraction of the way from start to target.
    double fraction() const;

    std::weak_ptr<CheetahGroup> m_group;
    double m_duration { 1.0 };
    double m_delay { 0 };
    double m_elapsed { 0 };
    double m_dt { 0 };
    double m_current { 0 };
    EasingFunction m_easing { Easings::linear() };
    std::shared_ptr<Spring> m_spring;
    std::function<void()> m_completion;
    bool m_relative { false };
    bool m_finished { false };
};

/// The sum used by relative targets: component by component; rectangles add their origins and the absolute
/// widths and heights; a missing colour on either side leaves the target as given.
double cheetahSum(double from, double to);
gfx::Point cheetahSum(gfx::Point from, gfx::Point to);
gfx::Size cheetahSum(gfx::Size from, gfx::Size to);
gfx::Rect cheetahSum(const gfx::Rect& from, const gfx::Rect& to);
std::optional<gfx::Color> cheetahSum(const std::optional<gfx::Color>& from, const std::optional<gfx::Color>& to);

/// A property of one value type: the start value, the target (an offset when relative) and the effective target.
template <typename T> class CheetahTypedProperty : public CheetahProperty {
public:
    T from {};
    T to {};
    T toCalc {};

    void calc() override { toCalc = isRelative() ? cheetahSum(from, to) : to; }

protected:
    CheetahTypedProperty() = default;
};

/// A writing property of class P (whose constructor is protected) for the view, target and relative flag.
template <typename P, typename T>
std::shared_ptr<P> makeCheetahProperty(const std::shared_ptr<ui::View>& view, T target, bool relative)
{
    struct Made : P { };
    auto property = std::make_shared<Made>();
    property->to = std::move(target);
    property->setView(view);
    property->setRelative(relative);
    return property;
}

using CheetahCGFloatProperty = CheetahTypedProperty<double>;
using CheetahCGPointProperty = CheetahTypedProperty<gfx::Point>;
using CheetahCGSizeProperty = CheetahTypedProperty<gfx::Size>;
using CheetahCGRectProperty = CheetahTypedProperty<gfx::Rect>;
using CheetahUIColorProperty = CheetahTypedProperty<std::optional<gfx::Color>>;

}
