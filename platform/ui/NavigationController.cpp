/*
 * Keeps a stack of screens and shows the last one below a navigation bar. The push, pop and set
 * calls each build a new stack and pass it to changeStack, which swaps the stack, places the views
 * and starts a slide; finishTransition cleans up after it, whether the slide ran out, was cut
 * short or was never animated. m_transition holds the number of the running slide, zero for none,
 * and layoutContent leaves the top screen's frame alone while it is set. Until the view is loaded
 * only the stack changes, and loadView picks up the top screen.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/ControllerView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/View.h"

#include "platform/core/Console.h"

#include <algorithm>

namespace ui {

std::shared_ptr<NavigationController> NavigationController::create(std::shared_ptr<ViewController> root)
{
    auto controller = std::shared_ptr<NavigationController>(new NavigationController());
    if (root)
        controller->setViewControllers({ std::move(root) }, false);
    return controller;
}

void NavigationController::loadView()
{
    ViewController::loadView(); // For the screen's size.
    auto frame = viewIfLoaded()->frame();
    // The container belongs to this controller, so a strong reference in its callback would keep
    // both alive for good.
    std::weak_ptr<NavigationController> weakSelf = std::static_pointer_cast<NavigationController>(shared_from_this());
    auto container = ControllerView::create(frame, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->layoutContent();
    });
    // Set before contentFrame is called below, which reads its bounds.
    m_contentView = container;
    m_bar = NavigationBar::create({ 0, 0, frame.width(), NavigationBar::height });
    m_bar->setAutoresizingMask(flexibleWidth);
    container->addSubview(m_bar);
    if (auto top = topViewController()) {
        auto& topView = top->view();
        topView->setFrame(contentFrame());
        container->insertSubview(topView, 0);
        m_bar->setItem(&top->navigationItem());
    }
    setView(container);
}

std::shared_ptr<NavigationBar> NavigationController::navigationBar()
{
    loadViewIfNeeded();
    return m_bar;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::childrenShown() const
{
    if (auto top = topViewController())
        return { top };
    return {};
}

std::shared_ptr<ViewController> NavigationController::topViewController() const
{
    return m_stack.empty() ? nullptr : m_stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const
{
    if (auto presented = presentedViewController())
        return presented;
    return topViewController();
}

// A content view of 320 by 480 gives y 44 and height 436 with the bar shown, the whole area with
// it hidden. The height is clamped for areas lower than the bar.
gfx::Rect NavigationController::contentFrame() const
{
    auto area = m_contentView ? m_contentView->bounds() : gfx::Rect {};
    if (m_barHidden)
        return area;
    return { area.minX(), area.minY() + NavigationBar::height, area.width(),
        std::max(0.0, area.height() - NavigationBar::height) };
}

void NavigationController::layoutContent()
{
    if (!m_contentView)
        return;
    m_bar->setHidden(m_barHidden);
    m_bar->setFrame({ 0, 0, m_contentView->bounds().width(), NavigationBar::height });
    m_contentView->bringSubviewToFront(m_bar);
    // Mid-slide the frame belongs to the animation; finishTransition sets the final one.
    if (m_transition)
        return;
    if (auto top = topViewController())
        top->view()->setFrame(contentFrame());
}

// The change shows at the next layout pass and is not animated; the second argument is ignored.
void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    if (m_barHidden == hidden)
        return;
    m_barHidden = hidden;
    if (m_contentView)
        m_contentView->setNeedsLayout();
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated)
{
    if (!controller || std::ranges::find(m_stack, controller) != m_stack.end() || controller.get() == this) {
        pf::console("Cannot push a screen that is already on the navigation stack");
        return;
    }
    // Works on a copy because changeStack compares the new stack with the old m_stack to find the
    // screens that left.
    auto stack = m_stack;
    stack.push_back(controller);
    changeStack(std::move(stack), animated, Direction::push);
}

// The root stays: with fewer than two screens nothing is popped and the result is null.
std::shared_ptr<ViewController> NavigationController::popViewController(bool animated)
{
    if (m_stack.size() < 2)
        return nullptr;
    auto top = m_stack.back();
    auto stack = m_stack;
    stack.pop_back();
    changeStack(std::move(stack), animated, Direction::pop);
    return top;
}

// With A, B, C, D on the stack, popping to B returns C and D and keeps A and B. A screen that is
// not on the stack, or is on top already, gives an empty result and no change.
std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated)
{
    auto found = std::ranges::find(m_stack, controller);
    if (found == m_stack.end() || found + 1 == m_stack.end())
        return {};
    std::vector<std::shared_ptr<ViewController>> popped(found + 1, m_stack.end());
    std::vector<std::shared_ptr<ViewController>> stack(m_stack.begin(), found + 1);
    changeStack(std::move(stack), animated, Direction::pop);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated)
{
    if (m_stack.empty())
        return {};
    return popToViewController(m_stack.front(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> stack, bool animated)
{
    std::erase_if(stack, [this](const auto& controller) { return !controller || controller.get() == this; });
    // A screen listed twice keeps its last place.
    for (size_t i = stack.size(); i-- > 0;) {
        // Going from the back, an erase shifts only places already checked. A, B, A becomes B, A.
        if (std::find(stack.begin() + long(i) + 1, stack.end(), stack[i]) != stack.end())
            stack.erase(stack.begin() + long(i));
    }
    // A new top that was not on the stack slides in as a push; one that was there, or an empty
    // stack, counts as a pop.
    auto direction = !stack.empty() && std::ranges::find(m_stack, stack.back()) == m_stack.end() ? Direction::push
                                                                                                 : Direction::pop;
    changeStack(std::move(stack), animated, direction);
}

// The one place where m_stack is replaced. The order matters: end the running slide, detach the
// screens that left, swap the stack, place the new view, then begin the appearance calls and the
// slide.
void NavigationController::changeStack(
    std::vector<std::shared_ptr<ViewController>> stack, bool animated, Direction direction)
{
    // There is room for one transition's state only, so a slide still running is completed at once
    // before the next is set up.
    finishTransition();
    auto oldTop = topViewController();
    for (auto& controller : m_stack) {
        if (std::ranges::find(stack, controller) == stack.end()) {
            // Popped screens leave m_stack before the slide is over; this list keeps them alive
            // until it ends.
            m_keptUntilTransitionEnds.push_back(controller);
            controller->removeFromParent();
        }
    }
    for (auto& controller : stack)
        addChild(controller);
    m_stack = std::move(stack);
    auto newTop = topViewController();

    // Without a view, or with the same screen on top, there is nothing to slide, so the kept
    // screens can go right away.
    if (!m_contentView || newTop == oldTop) {
        m_keptUntilTransitionEnds.clear();
        if (m_contentView)
            m_contentView->setNeedsLayout();
        return;
    }

    auto frame = contentFrame();
    if (newTop) {
        auto& newView = newTop->view();
        // Taken out first, so that the index looked up below is still right when the view is
        // inserted.
        newView->removeFromSuperview();
        newView->setFrame(frame);
        if (direction == Direction::pop && oldTop && oldTop->isViewLoaded()
            && oldTop->viewIfLoaded()->superview() == m_contentView) {
            // On a pop the new view goes just beneath the old one, which slides off and uncovers
            // it; on a push it goes on top.
            auto& siblings = m_contentView->subviews();
            auto at = std::ranges::find(siblings, oldTop->viewIfLoaded());
            m_contentView->insertSubview(newView, size_t(at - siblings.begin()));
        } else {
            m_contentView->addSubview(newView);
        }
    }
    m_bar->setItem(newTop ? &newTop->navigationItem() : nullptr);
    m_contentView->bringSubviewToFront(m_bar);

    // The screens get begin and end calls only while this controller is itself on screen.
    bool onScreen = appearance() == Appearance::appeared;
    m_leaving = oldTop;
    m_arriving = newTop;
    m_transition = m_nextTransition++;
    m_appearanceStarted = onScreen;
    if (onScreen) {
        if (oldTop)
            oldTop->beginAppearanceTransition(false, animated);
        if (newTop)
            newTop->beginAppearanceTransition(true, animated);
    }
    if (!animated || !onScreen) {
        finishTransition();
        return;
    }

    double width = m_contentView->bounds().width();
    auto leavingView = oldTop && oldTop->isViewLoaded() ? oldTop->viewIfLoaded() : nullptr;
    auto arrivingView = newTop ? newTop->viewIfLoaded() : nullptr;
    // Sets the starting place. Inside a caller's animation block this jump would otherwise be
    // animated too. At width 320 a push brings the new view from x 320 to 0 while the old one
    // drifts to -96; a pop runs the other way.
    View::performWithoutAnimation([&] {
        if (arrivingView)
            arrivingView->setFrame(frame.offsetBy(direction == Direction::push ? width : -width * 0.3, 0));
    });
    // No touches during the slide; finishTransition turns them on again.
    m_contentView->setUserInteractionEnabled(false);
    std::weak_ptr<NavigationController> weakSelf = std::static_pointer_cast<NavigationController>(shared_from_this());
    unsigned transition = m_transition;
    View::animate(
        transitionDuration, 0, AnimationOptions {},
        [&] {
            if (arrivingView)
                arrivingView->setFrame(frame);
            if (leavingView)
                leavingView->setFrame(frame.offsetBy(direction == Direction::push ? -width * 0.3 : width, 0));
        },
        [weakSelf, transition](bool) {
            auto self = weakSelf.lock();
            // The completion of a slide that was cut short can arrive while a newer one runs; the
            // number keeps it from ending that one.
            if (self && self->m_transition == transition)
                self->finishTransition();
        });
}

void NavigationController::finishTransition()
{
    if (!m_transition)
        return;
    // The state is cleared and moved to locals first, so a screen that pushes or pops from a
    // callback below finds no transition left to finish. The local list of kept screens lives
    // until the return, past the end calls.
    m_transition = 0;
    auto leaving = std::move(m_leaving);
    auto arriving = std::move(m_arriving);
    auto kept = std::move(m_keptUntilTransitionEnds);
    if (leaving && leaving->isViewLoaded()) {
        auto& leavingView = leaving->viewIfLoaded();
        leavingView->removeAllAnimations();
        // Leaves the view alone if it has been given another parent meanwhile.
        if (leavingView->superview() == m_contentView)
            leavingView->removeFromSuperview();
    }
    if (arriving && arriving->isViewLoaded()) {
        arriving->viewIfLoaded()->removeAllAnimations();
        // Computed afresh, as the size or the bar may have changed during the slide while
        // layoutContent held back.
        arriving->viewIfLoaded()->setFrame(contentFrame());
    }
    if (m_contentView)
        m_contentView->setUserInteractionEnabled(true);
    // End calls are made only if changeStack made the matching begin calls, and after the views
    // are in their final places.
    if (m_appearanceStarted) {
        m_appearanceStarted = false;
        if (leaving)
            leaving->endAppearanceTransition();
        if (arriving)
            arriving->endAppearanceTransition();
    }
}

}
