/*
 * Collects a view's animation as a list of steps and walks through it frame by frame. Property
 * calls append to the last step, `run` prepares the first one and registers the builder with the
 * driver, and `proceed` then advances the current step and prepares the next when it ends. A table
 * keyed by view address hands back the same builder until it is cleared. The table and the chain
 * have no lock, which is why the entry points that change them assert the main thread.
 */
#include "app/animation/Cheetah.h"

#include "app/animation/CheetahGroup.h"
#include "app/animation/CheetahLayerProperties.h"
#include "app/animation/CheetahManager.h"
#include "app/animation/CheetahViewProperties.h"
#include "app/viewkit/ViewGeometry.h"

#include "platform/core/Assert.h"
#include "platform/ui/View.h"

#include <map>

namespace orv {

namespace {

// The builders kept with their views, as the platform keeps associated objects: the view's entry owns the
// builder, and an entry whose view has gone is dropped on the next look-up.
struct Association {
    // Weak, so that the table doesn't keep a view alive; its expiry is what marks the entry for
    // removal.
    std::weak_ptr<ui::View> view;
    std::shared_ptr<Cheetah> builder;
};

std::map<const ui::View*, Association>& associations()
{
    static std::map<const ui::View*, Association> table;
    return table;
}

void dropReleasedViews()
{
    auto& table = associations();
    // `erase` returns the next entry, so the iterator moves by hand only when nothing was removed.
    for (auto it = table.begin(); it != table.end();) {
        if (it->second.view.expired())
            it = table.erase(it);
        else
            ++it;
    }
}

}

std::shared_ptr<Cheetah> cheetah(const std::shared_ptr<ui::View>& view)
{
    ORV_ASSERT_MAIN_THREAD();
    ORV_ASSERT(view, "cheetah() needs a view");
    dropReleasedViews();
    auto& entry = associations()[view.get()];
    // A fresh entry has no builder. Comparing the locked view as well guards against an address
    // that now belongs to another view.
    if (!entry.builder || entry.view.lock() != view) {
        entry.view = view;
        entry.builder = Cheetah::create(view);
    }
    return entry.builder;
}

void clearCheetah(const ui::View& view)
{
    ORV_ASSERT_MAIN_THREAD();
    associations().erase(&view);
}

std::shared_ptr<Cheetah> Cheetah::create(const std::shared_ptr<ui::View>& view)
{
    return std::shared_ptr<Cheetah>(new Cheetah(view));
}

Cheetah::Cheetah(const std::shared_ptr<ui::View>& view)
    : m_view(view)
{
}

std::shared_ptr<CheetahProperty> Cheetah::lastProperty() const
{
    // Null also right after `wait`, whose new step is still empty: a `delay`, `ease`, `spring` or
    // `completion` given there is dropped, as there is no property to take it.
    if (m_groups.empty() || m_groups.back()->properties().empty())
        return nullptr;
    return m_groups.back()->properties().back();
}

Cheetah& Cheetah::addProperty(std::shared_ptr<CheetahProperty> property)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_groups.empty())
        addGroup();
    // The group must take the property first, as that sets its group and default duration before
    // it is prepared below. Properties of later steps are left alone until their step starts.
    auto& group = m_groups.back();
    group->addProperty(property);
    // A property joining the step that already runs starts from what the view shows now, on its own clock.
    if (m_running && m_groupIndex == static_cast<int>(m_groups.size()) - 1) {
        property->prepare();
        property->calc();
    }
    return *this;
}

std::shared_ptr<CheetahGroup> Cheetah::addGroup()
{
    // Only the anchor carries over from the previous step; delay and duration start again at the
    // group's defaults.
    auto group = CheetahGroup::create(view());
    if (!m_groups.empty())
        group->setAnchorPoint(m_groups.back()->anchorPoint());
    m_groups.push_back(group);
    return group;
}

Cheetah& Cheetah::moveCentre(double centreX, double centreY)
{
    // The edge and corner forms come down to a centre: for a view 100 wide, `x(20)` aims at 70 and
    // `rightX(300)` at 250.
    return addProperty(CheetahLayerPositionProperty::create(view(), { centreX, centreY }));
}

// With the view gone the edge forms have no geometry to read; they aim at the given edge as if the view were
// empty, and the property does nothing anyway.
Cheetah& Cheetah::x(double v)
{
    auto view = this->view();
    return moveCentre(v + (view ? halfWidth(*view) : 0), view ? centerY(*view) : 0);
}

Cheetah& Cheetah::y(double v)
{
    auto view = this->view();
    return moveCentre(view ? centerX(*view) : 0, v + (view ? halfHeight(*view) : 0));
}

Cheetah& Cheetah::rightX(double v)
{
    auto view = this->view();
    return moveCentre(v - (view ? halfWidth(*view) : 0), view ? centerY(*view) : 0);
}

Cheetah& Cheetah::bottomY(double v)
{
    auto view = this->view();
    return moveCentre(view ? centerX(*view) : 0, v - (view ? halfHeight(*view) : 0));
}

Cheetah& Cheetah::topLeft(double x, double y)
{
    auto view = this->view();
    return moveCentre(x + (view ? halfWidth(*view) : 0), y + (view ? halfHeight(*view) : 0));
}

Cheetah& Cheetah::topRight(double x, double y)
{
    auto view = this->view();
    return moveCentre(x - (view ? halfWidth(*view) : 0), y + (view ? halfHeight(*view) : 0));
}

Cheetah& Cheetah::bottomLeft(double x, double y)
{
    auto view = this->view();
    return moveCentre(x + (view ? halfWidth(*view) : 0), y - (view ? halfHeight(*view) : 0));
}

Cheetah& Cheetah::bottomRight(double x, double y)
{
    auto view = this->view();
    return moveCentre(x - (view ? halfWidth(*view) : 0), y - (view ? halfHeight(*view) : 0));
}

Cheetah& Cheetah::size(double width, double height, bool relative)
{
    return addProperty(CheetahViewSizeProperty::create(view(), { width, height }, relative));
}

Cheetah& Cheetah::frame(const gfx::Rect& frame)
{
    return addProperty(CheetahViewFrameProperty::create(view(), frame));
}

Cheetah& Cheetah::position(double x, double y)
{
    return moveCentre(x, y);
}

Cheetah& Cheetah::move(double dx, double dy)
{
    // The last argument marks the offset as relative to the start value, where `moveCentre` gives
    // an absolute target.
    return addProperty(CheetahLayerPositionProperty::create(view(), { dx, dy }, true));
}

Cheetah& Cheetah::rotation(double angle)
{
    return addProperty(CheetahLayerRotationProperty::create(view(), angle));
}

Cheetah& Cheetah::rotate(double angle)
{
    return addProperty(CheetahLayerRotationProperty::create(view(), angle, true));
}

Cheetah& Cheetah::scale(double s)
{
    return scaleXY(s, s);
}

Cheetah& Cheetah::scaleXY(double sx, double sy)
{
    return addProperty(CheetahLayerScaleProperty::create(view(), { sx, sy }));
}

Cheetah& Cheetah::alpha(double value)
{
    return addProperty(CheetahViewAlphaProperty::create(view(), value));
}

Cheetah& Cheetah::backgroundColor(const gfx::Color& color)
{
    return addProperty(CheetahViewBackgroundColorProperty::create(view(), color));
}

Cheetah& Cheetah::borderWidth(double width)
{
    return addProperty(CheetahLayerBorderWidthProperty::create(view(), width));
}

Cheetah& Cheetah::borderColor(const gfx::Color& color)
{
    return addProperty(CheetahLayerBorderColorProperty::create(view(), color));
}

Cheetah& Cheetah::constraint(const std::shared_ptr<ui::LayoutConstraint>& constraint, double constant)
{
    return addProperty(CheetahConstraintProperty::create(view(), constraint, constant));
}

Cheetah& Cheetah::cornerRadius(double radius)
{
    return addProperty(CheetahLayerCornerRadiusProperty::create(view(), radius));
}

Cheetah& Cheetah::textColor(const gfx::Color& color)
{
    return addProperty(CheetahTextColorProperty::create(view(), color));
}

Cheetah& Cheetah::anchor(gfx::Point point)
{
    // The anchor belongs to a whole step, so a call made before the first property or `wait` has
    // nothing to act on.
    if (!m_groups.empty())
        m_groups.back()->setAnchorPoint(point);
    return *this;
}

Cheetah& Cheetah::duration(double seconds)
{
    // Earlier properties of the step keep their time: `alpha(0).x(10).duration(0.3)` leaves the
    // fade at the default 1 second, while `alpha(0).duration(0.3).x(10)` gives both 0.3.
    if (auto property = lastProperty())
        property->setDuration(seconds);
    if (!m_groups.empty())
        m_groups.back()->setDuration(seconds);
    return *this;
}

Cheetah& Cheetah::delay(double seconds)
{
    if (auto property = lastProperty())
        property->setDelay(seconds);
    return *this;
}

Cheetah& Cheetah::ease(EasingFunction easing)
{
    if (auto property = lastProperty())
        property->setEasing(std::move(easing));
    return *this;
}

Cheetah& Cheetah::spring(double tension, double friction)
{
    if (auto property = lastProperty())
        property->setSpring(Spring::create(tension, friction));
    return *this;
}

Cheetah& Cheetah::repeatCount(int count)
{
    m_repeatCount = count;
    return *this;
}

Cheetah& Cheetah::completion(std::function<void()> completion)
{
    if (auto property = lastProperty())
        property->setCompletion(std::move(completion));
    return *this;
}

Cheetah& Cheetah::wait(double seconds)
{
    // The pause is the new step's own delay, so a `wait` that opens the chain postpones everything
    // after it.
    addGroup()->setDelay(seconds);
    return *this;
}

Cheetah& Cheetah::remove()
{
    ORV_ASSERT_MAIN_THREAD();
    // Clearing the running flag lets `run` start a rebuilt chain. The repeat count and the paused
    // state are kept.
    m_groups.clear();
    m_running = false;
    m_groupIndex = 0;
    return *this;
}

Cheetah& Cheetah::run()
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_running)
        return *this;
    m_running = true;
    m_groupIndex = 0;
    // Start values are read here, before the first frame. An empty chain is registered too, and
    // its first `proceed` reports it finished.
    prepare(m_groups.empty() ? nullptr : m_groups.front());
    CheetahManager::sharedInstance().add(shared_from_this());
    return *this;
}

void Cheetah::prepare(const std::shared_ptr<CheetahGroup>& group)
{
    if (!group || !group->view())
        return;
    group->prepare();
}

bool Cheetah::proceed(double dt)
{
    ORV_ASSERT_MAIN_THREAD();
    // Tested before the pause, so that a paused chain whose view has gone still ends.
    if (!view())
        return true;
    if (m_paused)
        return false;
    if (m_groupIndex >= static_cast<int>(m_groups.size()))
        return true;
    // The local pointer keeps the step alive if a handler empties the chain while it runs.
    auto group = m_groups[m_groupIndex];
    if (group->proceed(dt)) {
        // A completion handler may have emptied or rebuilt the chain during the step.
        if (m_groupIndex >= static_cast<int>(m_groups.size()) || m_groups[m_groupIndex] != group)
            return m_groups.empty();
        // Moves on by at most one step a frame; time left over isn't passed to the next step.
        ++m_groupIndex;
        if (m_groupIndex >= static_cast<int>(m_groups.size())) {
            // A count of 2 gives three passes: it drops to 1, then 0, and the third pass ends the
            // chain. From -1 the count moves away from zero, so this test doesn't stop it.
            if (m_repeatCount == 0)
                return true;
            m_groupIndex = 0;
            --m_repeatCount;
        }
        // Preparing on every entry, repeats included, makes the step start from the values the
        // view has by then.
        prepare(m_groups[m_groupIndex]);
    }
    return false;
}

}
