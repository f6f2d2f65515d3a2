#pragma once
// AnimationEngine: the ui layer's clock, the views with animations, the display links and the animation blocks open.

#include "platform/ui/AnimationValue.h"
#include "platform/ui/TimingFunction.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class DisplayLink;
class View;

/// One per main thread. Windows move its clock in `tick`; it steps display links, then every view with
/// animations, then runs the completions that fell due. Completions of animation blocks that made no animation
/// (zero duration, or nothing changed) wait for the next flush: the start of the next layout pass or tick.
/// Main thread only.
class AnimationEngine {
public:
    static AnimationEngine& shared();

    double now() const { return m_now; }
    /// Moves the clock forward (never back) and runs what falls due.
    void advance(double now);
    /// Forgets every view, link and waiting completion and sets the clock; for tests and hosts starting afresh.
    void reset(double now = 0);
    /// Runs the completions waiting for a flush, in the order they were queued.
    void flushCompletions();
    /// True while a display link runs or a view has animations: the host should keep drawing frames.
    bool isActive() const;

    void addView(View&);
    void addDisplayLink(DisplayLink&);
    void enqueueCompletion(std::function<void()>);

    /// The completion of one animation block, run once every animation it made has stopped.
    struct Change {
        std::weak_ptr<View> view;
        std::string keyPath;
        AnimationValue from; // The value presented when the block first changed the property.
    };
    struct Block {
        double duration { 0 };
        double delay { 0 };
        TimingFunction timing { TimingFunction::easeInEaseOut() };
        std::vector<Change> changes;
    };
    /// The innermost animation block open, or null outside one (or inside performWithoutAnimation).
    Block* currentBlock();
    std::vector<Block>& blocks() { return m_blocks; }
    bool actionsDisabled() const;
    void pushActionsDisabled(bool disabled);
    void popActionsDisabled();

private:
    AnimationEngine() = default;

    double m_now { 0 };
    std::vector<std::weak_ptr<View>> m_views;
    std::vector<std::weak_ptr<DisplayLink>> m_links;
    std::vector<std::function<void()>> m_completions;
    std::vector<Block> m_blocks;
    std::vector<bool> m_disableStack;
};

}
