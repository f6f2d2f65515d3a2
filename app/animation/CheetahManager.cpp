/*
 * Drives the registered chains from one display link. add registers a chain and creates the link
 * if needed, each link callback runs update, and update passes the time since m_lastLoopTime to
 * the chains and removes those that report they are done.
 */
#include "app/animation/CheetahManager.h"

#include "app/animation/Cheetah.h"

#include "platform/core/Assert.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <vector>

namespace orv {

CheetahManager& CheetahManager::sharedInstance()
{
    static CheetahManager manager;
    return manager;
}

void CheetahManager::add(const std::shared_ptr<Cheetah>& cheetah)
{
    ORV_ASSERT_MAIN_THREAD();
    ORV_ASSERT(cheetah, "add() needs a chain");
    // An id of 0 marks a chain not yet registered; a chain added again keeps its id and so its
    // single map entry.
    if (cheetah->id() == 0)
        cheetah->setId(++m_counter);
    m_cheetahs[cheetah->id()] = cheetah;
    if (!m_displayLink) {
        m_displayLink = ui::DisplayLink::create([](ui::DisplayLink& link) { sharedInstance().update(link); });
        // The first frame is measured from here, so this clock and the link's timestamps must
        // agree.
        m_lastLoopTime = ui::AnimationEngine::shared().now();
    }
}

void CheetahManager::update(ui::DisplayLink& link)
{
    ORV_ASSERT_MAIN_THREAD();
    // A link's first timestamp may precede the moment it was made; time never runs backwards for a chain.
    double dt = std::max(0.0, link.timestamp() - m_lastLoopTime);
    // The loop erases finished chains and proceed may lead to new ones being added, so it walks a
    // copy that also keeps each chain alive.
    std::vector<std::shared_ptr<Cheetah>> snapshot;
    snapshot.reserve(m_cheetahs.size());
    for (auto& [id, cheetah] : m_cheetahs)
        snapshot.push_back(cheetah);
    for (auto& cheetah : snapshot) {
        if (!cheetah->proceed(dt))
            continue;
        if (auto view = cheetah->view())
            clearCheetah(*view);
        cheetah->remove();
        m_cheetahs.erase(cheetah->id());
    }
    m_lastLoopTime = link.timestamp();
    if (m_cheetahs.empty() && m_displayLink) {
        m_displayLink->invalidate();
        m_displayLink.reset();
    }
}

void CheetahManager::pause()
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_displayLink)
        m_displayLink->setPaused(true);
}

void CheetahManager::resume()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_displayLink)
        return;
    // Without this, a pause of five seconds would reach the chains as one five-second frame.
    m_lastLoopTime = ui::AnimationEngine::shared().now();
    m_displayLink->setPaused(false);
}

void CheetahManager::stop()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_displayLink)
        return;
    m_displayLink->invalidate();
    m_displayLink.reset();
}

void CheetahManager::reset()
{
    ORV_ASSERT_MAIN_THREAD();
    stop();
    m_cheetahs.clear();
}

}
