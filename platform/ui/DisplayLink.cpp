/*
 * Measures the step between window ticks and hands it to a callback. create registers the link
 * with the animation engine, fire updates the times before calling out, and invalidate empties the
 * callback.
 */
#include "platform/ui/DisplayLink.h"

#include "platform/ui/AnimationEngine.h"

#include "platform/core/Assert.h"

namespace ui {

std::shared_ptr<DisplayLink> DisplayLink::create(std::function<void(DisplayLink&)> callback)
{
    ORV_ASSERT_MAIN_THREAD();
    auto link = std::shared_ptr<DisplayLink>(new DisplayLink(std::move(callback)));
    AnimationEngine::shared().addDisplayLink(*link);
    return link;
}

DisplayLink::DisplayLink(std::function<void(DisplayLink&)> callback)
    : m_callback(std::move(callback))
    , m_timestamp(AnimationEngine::shared().now())
{
}

DisplayLink::~DisplayLink() = default;

void DisplayLink::invalidate()
{
    m_callback = nullptr;
}

void DisplayLink::fire(double now)
{
    if (!m_callback)
        return;
    if (m_paused) {
        return;
    }
    m_duration = now - m_timestamp;
    m_timestamp = now;
    // The callback may invalidate or release this link, so both are held until it returns.
    auto keep = shared_from_this();
    auto callback = m_callback;
    callback(*this);
}

}
