#pragma once
// NavigationController: a stack of screens shown one at a time under a navigation bar, pushed and popped.

#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace ui {

class NavigationBar;

/// Shows the top screen of its stack below its bar (or over the whole view while the bar is hidden). Pushing slides
/// the new screen in from the right and popping slides the top one out, 0.35 s on the ui layer's clock, with the
/// appearance calls in the platform's order: the leaving screen's viewWillDisappear, the arriving screen's
/// viewWillAppear, then viewDidDisappear and viewDidAppear when the slide ends. The view takes no touches while a
/// slide runs; a new change of the stack finishes the running slide at once first. Screens taken off the stack leave
/// it (parent cleared) at once and are kept alive until their slide has ended. Main thread only.
class NavigationController : public ViewController {
public:
    static constexpr double transitionDuration = 0.35;
    static std::shared_ptr<NavigationController> create(std::shared_ptr<ViewController> root = nullptr);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_stack; }
    /// Replaces the stack; screens already on it keep their place in the containment, the others join it. The top
    /// changing animates as a push when the new top was not on the stack, else as a pop.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>>, bool animated = false);
    void pushViewController(const std::shared_ptr<ViewController>&, bool animated);
    /// Pops the top screen unless it is the root; returns it, or null.
    std::shared_ptr<ViewController> popViewController(bool animated);
    /// Pops down to a screen on the stack and returns the popped ones, bottom first; empty when it is not there.
    std::vector<std::shared_ptr<ViewController>> popToViewController(
        const std::shared_ptr<ViewController>&, bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);

    std::shared_ptr<ViewController> topViewController() const;
    /// The screen presented over the top one, else the top one.
    std::shared_ptr<ViewController> visibleViewController() const;

    bool isNavigationBarHidden() const { return m_barHidden; }
    /// Shows or hides the bar at once (also when asked to animate: the content takes the space on the next layout).
    void setNavigationBarHidden(bool hidden, bool animated = false);
    std::shared_ptr<NavigationBar> navigationBar();
    bool isTransitioning() const { return m_transition != 0; }

protected:
    NavigationController() = default;
    void loadView() override;
    std::vector<std::shared_ptr<ViewController>> childrenShown() const override;

private:
    enum class Direction { push, pop };
    void layoutContent();
    gfx::Rect contentFrame() const;
    void changeStack(std::vector<std::shared_ptr<ViewController>>, bool animated, Direction);
    void finishTransition();

    std::vector<std::shared_ptr<ViewController>> m_stack;
    std::shared_ptr<NavigationBar> m_bar;
    std::shared_ptr<View> m_contentView;
    bool m_barHidden { false };

    unsigned m_transition { 0 }; // Non-zero while a slide runs: the slide's number.
    unsigned m_nextTransition { 1 };
    std::shared_ptr<ViewController> m_leaving;
    std::shared_ptr<ViewController> m_arriving;
    std::vector<std::shared_ptr<ViewController>> m_keptUntilTransitionEnds;
    bool m_appearanceStarted { false };
};

}
