/*
 * Drives animations and display links from one clock that the host moves with advance. Each step
 * flushes waiting completions, fires the links, steps the views, drops what is finished, then runs
 * the stop callbacks and flushes again. Views and links are held weakly, so being registered does
 * not keep them alive. Open blocks and the disable stack are shared state that decides whether a
 * property change animates, and Transaction pushes and pops that stack by scope.
 */
#include "platform/ui/AnimationEngine.h"

#include "platform/ui/DisplayLink.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/View.h"

#include "platform/core/Assert.h"

#include <algorithm>

namespace ui {

AnimationEngine& AnimationEngine::shared()
{
    ORV_ASSERT_MAIN_THREAD();
    // Never torn down: views let go of at exit (by run loop tasks still waiting, say) still tell it they are gone.
    static AnimationEngine* engine = new AnimationEngine;
    return *engine;
}

void AnimationEngine::advance(double now)
{
    m_now = std::max(m_now, now);
    flushCompletions();

    // The loop runs over a copy because a link's callback may add links, which would invalidate
    // iterators into m_links. Links added here first fire on the next advance.
    auto links = m_links;
    for (auto& weak : links) {
        if (auto link = weak.lock())
            link->fire(m_now);
    }
    std::erase_if(m_links, [](auto& weak) {
        auto link = weak.lock();
        return !link || !link->isValid();
    });

    // Copied after the links have fired, so a view that a link's callback registers is still
    // stepped in this advance.
    auto views = m_views;
    std::vector<std::function<void()>> stops;
    for (auto& weak : views) {
        if (auto view = weak.lock())
            view->stepAnimations(m_now, stops);
    }
    std::erase_if(m_views, [](auto& weak) {
        auto view = weak.lock();
        // The flag must be cleared together with the removal. If it stayed set, addView would
        // return early and the view's next animation would not be stepped.
        if (view && !view->hasAnimations())
            view->m_inAnimationEngine = false;
        return !view || !view->hasAnimations();
    });
    // Stop callbacks run after the views are stepped and the list is pruned, so one that starts a
    // new animation can register its view again.
    for (auto& stop : stops)
        stop();
    flushCompletions();
}

void AnimationEngine::reset(double now)
{
    for (auto& weak : m_views) {
        if (auto view = weak.lock())
            view->m_inAnimationEngine = false;
    }
    m_views.clear();
    m_links.clear();
    m_completions.clear();
    m_blocks.clear();
    m_disableStack.clear();
    // Set directly, unlike in advance, so the clock can go back here.
    m_now = now;
}

void AnimationEngine::flushCompletions()
{
    // Completions queued while these run wait for the next flush, so a completion that animates again cannot spin.
    auto completions = std::move(m_completions);
    m_completions.clear();
    for (auto& completion : completions)
        completion();
}

bool AnimationEngine::isActive() const
{
    bool links = std::any_of(m_links.begin(), m_links.end(), [](auto& weak) {
        auto link = weak.lock();
        // A paused link stays registered but does not ask for frames.
        return link && link->isValid() && !link->isPaused();
    });
    bool views = std::any_of(m_views.begin(), m_views.end(), [&](auto& weak) {
        auto view = weak.lock();
        return view && view->hasRunningAnimations(m_now);
    });
    return links || views || !m_completions.empty();
}

void AnimationEngine::addView(View& view)
{
    if (view.m_inAnimationEngine)
        return;
    view.m_inAnimationEngine = true;
    m_views.push_back(view.weak_from_this());
}

void AnimationEngine::addDisplayLink(DisplayLink& link)
{
    m_links.push_back(link.weak_from_this());
}

void AnimationEngine::enqueueCompletion(std::function<void()> completion)
{
    m_completions.push_back(std::move(completion));
}

AnimationEngine::Block* AnimationEngine::currentBlock()
{
    if (m_blocks.empty() || actionsDisabled())
        return nullptr;
    // Points into m_blocks, so it is valid only until a block is added or removed.
    return &m_blocks.back();
}

void AnimationEngine::pushActionsDisabled(bool disabled)
{
    m_disableStack.push_back(disabled);
}

void AnimationEngine::popActionsDisabled()
{
    // A Transaction still open across reset() ends with the stack already cleared, and pop_back on
    // an empty vector is undefined.
    if (!m_disableStack.empty())
        m_disableStack.pop_back();
}

bool AnimationEngine::actionsDisabled() const
{
    // Only the innermost setting counts: Transaction(false) inside Transaction(true) allows
    // animations again until it ends.
    return !m_disableStack.empty() && m_disableStack.back();
}

Transaction::Transaction(bool disableActions)
{
    AnimationEngine::shared().pushActionsDisabled(disableActions);
}

Transaction::~Transaction()
{
    AnimationEngine::shared().popActionsDisabled();
}

}
