/*
 * Runs one step of a chain: it counts down the delay, advances the properties together and merges
 * their transforms into one for the view. `prepare` has to come before the first `proceed` of each
 * pass, since it resets the clock and the start values.
 */
#include "app/animation/CheetahGroup.h"

#include "app/animation/CheetahProperty.h"

#include "platform/core/Assert.h"
#include "platform/ui/View.h"

namespace orv {

std::shared_ptr<CheetahGroup> CheetahGroup::create(const std::shared_ptr<ui::View>& view)
{
    return std::shared_ptr<CheetahGroup>(new CheetahGroup(view));
}

CheetahGroup::CheetahGroup(const std::shared_ptr<ui::View>& view)
    : m_view(view)
{
}

void CheetahGroup::addProperty(std::shared_ptr<CheetahProperty> property)
{
    ORV_ASSERT_MAIN_THREAD();
    property->setGroup(shared_from_this());
    // Overwrites any duration the property already had, so a time of its own must be set after it
    // is added.
    property->setDuration(m_duration);
    m_properties.push_back(std::move(property));
}

void CheetahGroup::prepare()
{
    ORV_ASSERT_MAIN_THREAD();
    m_elapsed = 0;
    for (auto& property : m_properties) {
        property->prepare();
        property->calc();
    }
}

bool CheetahGroup::proceed(double dt)
{
    ORV_ASSERT_MAIN_THREAD();
    m_elapsed += dt;
    // With a delay of 0.5 and frames of 0.2, the third frame (0.6) is the first to step the
    // properties, by its full 0.2. An empty step ends there as a plain pause.
    if (m_elapsed < m_delay)
        return false;
    if (m_properties.empty())
        return true;
    bool finished = true;
    auto composed = m_fromTransform;
    // A property's handler may change the list; step the properties the frame began with.
    auto properties = m_properties;
    for (auto& property : properties) {
        if (!property->proceed(dt))
            finished = false;
        if (!property->transform().isIdentity())
            composed = composed.concatenated(property->transform());
    }
    if (auto view = this->view()) {
        // The view turns about its centre; turning about another anchor is the same transform moved there.
        gfx::Size size = view->bounds().size;
        // For the top anchor (0.5, 0) on a view 40 tall, `dy` is -20: the content shifts down 20,
        // turns, and shifts back.
        double dx = (m_anchorPoint.x - 0.5) * size.width;
        double dy = (m_anchorPoint.y - 0.5) * size.height;
        if (dx != 0 || dy != 0)
            composed = gfx::AffineTransform::translation(-dx, -dy).concatenated(composed).concatenated(
                gfx::AffineTransform::translation(dx, dy));
        view->setTransform(composed);
    }
    return finished;
}

}
