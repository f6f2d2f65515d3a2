#pragma once
// Cheetah: the builder of a view's chained animation: steps of properties with their timing, run by the driver.

#include "app/animation/Easings.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ui {
class LayoutConstraint;
class View;
}

namespace orv {

class CheetahGroup;
class CheetahProperty;

/// A property call adds one property to the last step; modifiers change the property added last (or the last
/// step); `wait` opens the next step; `run` hands the chain to the driver, which advances it from the next frame.
/// Start values are read when a step starts (a property added to the step that runs reads its own at once). Holds
/// its view weakly; the view keeps its builder (see `cheetah`).
/// Main thread only.
class Cheetah : public std::enable_shared_from_this<Cheetah> {
public:
    static std::shared_ptr<Cheetah> create(const std::shared_ptr<ui::View>&);
    Cheetah(const Cheetah&) = delete;
    Cheetah& operator=(const Cheetah&) = delete;

    std::shared_ptr<ui::View> view() const { return m_view.lock(); }
    /// The driver's id; 0 until first run.
    std::uint32_t id() const { return m_id; }
    void setId(std::uint32_t id) { m_id = id; }
    const std::vector<std::shared_ptr<CheetahGroup>>& groups() const { return m_groups; }
    int groupIndex() const { return m_groupIndex; }
    /// Further passes after the current one; -1 repeats without end.
    int repeatCount() const { return m_repeatCount; }
    bool isPaused() const { return m_paused; }
    bool isRunning() const { return m_running; }
    std::shared_ptr<CheetahProperty> lastProperty() const;

    // Properties. The edge and corner forms read the view's geometry now, not when their step starts.
    Cheetah& x(double);
    Cheetah& y(double);
    Cheetah& bottomY(double);
    Cheetah& rightX(double);
    Cheetah& topRight(double x, double y);
    Cheetah& bottomRight(double x, double y);
    Cheetah& topLeft(double x, double y);
    Cheetah& bottomLeft(double x, double y);
    Cheetah& size(double width, double height, bool relative = false);
    Cheetah& frame(const gfx::Rect&);
    Cheetah& position(double x, double y);
    Cheetah& move(double dx, double dy);
    /// Radians.
    Cheetah& rotation(double);
    Cheetah& rotate(double);
    Cheetah& scale(double);
    Cheetah& scaleXY(double sx, double sy);
    Cheetah& alpha(double);
    Cheetah& backgroundColor(const gfx::Color&);
    Cheetah& borderWidth(double);
    Cheetah& borderColor(const gfx::Color&);
    Cheetah& cornerRadius(double);
    Cheetah& textColor(const gfx::Color&);
    /// Animates a constraint's constant (absolute); a null constraint makes a step that changes nothing.
    Cheetah& constraint(const std::shared_ptr<ui::LayoutConstraint>&, double constant);

    // Anchor of the last step, in unit coordinates of the view.
    Cheetah& anchor(gfx::Point);
    Cheetah& anchorTop() { return anchor({ 0.5, 0 }); }
    Cheetah& anchorBottom() { return anchor({ 0.5, 1 }); }
    Cheetah& anchorLeft() { return anchor({ 0, 0.5 }); }
    Cheetah& anchorRight() { return anchor({ 1, 0.5 }); }
    Cheetah& anchorBottomLeft() { return anchor({ 0, 1 }); }
    Cheetah& anchorBottomRight() { return anchor({ 1, 1 }); }
    Cheetah& anchorTopLeft() { return anchor({ 0, 0 }); }
    Cheetah& anchorTopRight() { return anchor({ 1, 0 }); }
    Cheetah& anchorCenter() { return anchor({ 0.5, 0.5 }); }

    // Modifiers.
    /// Of the last property, and the default of properties added to the last step afterwards.
    Cheetah& duration(double seconds);
    Cheetah& delay(double seconds);
    Cheetah& ease(EasingFunction);
    Cheetah& easeInSine() { return ease(Easings::easeInSine()); }
    Cheetah& easeOutSine() { return ease(Easings::easeOutSine()); }
    Cheetah& easeInOutSine() { return ease(Easings::easeInOutSine()); }
    Cheetah& easeInQuad() { return ease(Easings::easeInQuad()); }
    Cheetah& easeOutQuad() { return ease(Easings::easeOutQuad()); }
    Cheetah& easeInOutQuad() { return ease(Easings::easeInOutQuad()); }
    Cheetah& easeInCubic() { return ease(Easings::easeInCubic()); }
    Cheetah& easeOutCubic() { return ease(Easings::easeOutCubic()); }
    Cheetah& easeInOutCubic() { return ease(Easings::easeInOutCubic()); }
    Cheetah& easeInQuart() { return ease(Easings::easeInQuart()); }
    Cheetah& easeOutQuart() { return ease(Easings::easeOutQuart()); }
    Cheetah& easeInOutQuart() { return ease(Easings::easeInOutQuart()); }
    Cheetah& easeInQuint() { return ease(Easings::easeInQuint()); }
    Cheetah& easeOutQuint() { return ease(Easings::easeOutQuint()); }
    Cheetah& easeInOutQuint() { return ease(Easings::easeInOutQuint()); }
    Cheetah& easeInExpo() { return ease(Easings::easeInExpo()); }
    Cheetah& easeOutExpo() { return ease(Easings::easeOutExpo()); }
    Cheetah& easeInOutExpo() { return ease(Easings::easeInOutExpo()); }
    Cheetah& easeInCirc() { return ease(Easings::easeInCirc()); }
    Cheetah& easeOutCirc() { return ease(Easings::easeOutCirc()); }
    Cheetah& easeInOutCirc() { return ease(Easings::easeInOutCirc()); }
    Cheetah& easeInBack() { return ease(Easings::easeInBack()); }
    Cheetah& easeOutBack() { return ease(Easings::easeOutBack()); }
    Cheetah& easeInOutBack() { return ease(Easings::easeInOutBack()); }
    Cheetah& easeInElastic() { return ease(Easings::easeInElastic()); }
    Cheetah& easeOutElastic() { return ease(Easings::easeOutElastic()); }
    Cheetah& easeInOutElastic() { return ease(Easings::easeInOutElastic()); }
    Cheetah& easeInBounce() { return ease(Easings::easeInBounce()); }
    Cheetah& easeOutBounce() { return ease(Easings::easeOutBounce()); }
    Cheetah& easeInOutBounce() { return ease(Easings::easeInOutBounce()); }
    /// A spring in place of the easing of the last property.
    Cheetah& spring(double tension = 500, double friction = 20);
    Cheetah& forever() { return repeatCount(-1); }
    Cheetah& repeatCount(int count);
    /// Runs once, on the frame the last property added finishes; may be given after `run`.
    Cheetah& completion(std::function<void()>);
    /// Closes the step and opens the next after a pause of `seconds`.
    Cheetah& wait(double seconds = 0);

    /// Empties the chain; the view keeps the values it has.
    Cheetah& remove();
    /// Starts the chain; nothing while it runs.
    Cheetah& run();
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }

    /// One frame for the driver; true when the chain has finished.
    bool proceed(double dt);

private:
    explicit Cheetah(const std::shared_ptr<ui::View>&);
    Cheetah& addProperty(std::shared_ptr<CheetahProperty>);
    std::shared_ptr<CheetahGroup> addGroup();
    void prepare(const std::shared_ptr<CheetahGroup>&);
    Cheetah& moveCentre(double centreX, double centreY);

    std::weak_ptr<ui::View> m_view;
    std::uint32_t m_id { 0 };
    std::vector<std::shared_ptr<CheetahGroup>> m_groups;
    int m_groupIndex { 0 };
    int m_repeatCount { 0 };
    bool m_paused { false };
    bool m_running { false };
};

/// The view's builder: the same one on every call until its chain finishes, then a new one. Main thread only.
std::shared_ptr<Cheetah> cheetah(const std::shared_ptr<ui::View>&);
/// Forgets the view's builder, so the next `cheetah` call makes a new one (the driver's call on finishing).
void clearCheetah(const ui::View&);

}
