/*
 * Drives the life of a screen: loading its view on first use, nesting it in parents, and showing
 * it modally over another screen. present() and dismiss() work on the outermost ancestor, which
 * records the presented screen, while a container added to the window holds the dimming backdrop
 * and the card. Appearance calls come in begin/end pairs around each transition and pass down to
 * shown children. finishPresentation() closes the way in and the finish lambda in
 * dismissPresented() the way out. Presentations requested while the presenter's current one is
 * leaving wait in a queue that finish empties.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include "platform/core/Assert.h"
#include "platform/core/Console.h"

#include <algorithm>
#include <utility>

namespace ui {

namespace {

constexpr double presentationDuration = 0.3;
constexpr double cardMargin = 20;

/// The layer a presented screen sits in: a dimming backdrop (cards only) and the screen's view, placed by style.
class PresentationContainer : public View {
public:
    // The constructor is protected, which std::make_shared cannot reach, hence the plain new.
    static std::shared_ptr<PresentationContainer> create(ModalPresentationStyle style, gfx::Size preferred)
    {
        return std::shared_ptr<PresentationContainer>(new PresentationContainer(style, preferred));
    }

    void setCard(std::shared_ptr<View> card)
    {
        m_card = std::move(card);
        addSubview(m_card);
    }
    const std::shared_ptr<View>& backdrop() const { return m_backdrop; }
    const std::shared_ptr<View>& card() const { return m_card; }
    void setTransitioning(bool transitioning) { m_transitioning = transitioning; }

    // Full-screen styles fill the container; cards are centred and kept 20 from each edge. With no
    // preferred size, a form sheet in a 400 x 800 container shrinks from 540 x 620 to 360 x 620
    // and lands at (20, 90).
    gfx::Rect cardFrame() const
    {
        auto area = bounds();
        if (m_style == ModalPresentationStyle::fullScreen || m_style == ModalPresentationStyle::overFullScreen)
            return area;
        gfx::Size size = m_preferred;
        // Both sides must be positive for the preferred size to count: 300 x 0 falls back to the
        // default as a whole, not just in height.
        if (size.width <= 0 || size.height <= 0)
            size = m_style == ModalPresentationStyle::formSheet ? gfx::Size { 540, 620 } : gfx::Size { 320, 480 };
        // The outer max keeps the size from going negative when the container is narrower than
        // both margins: a width of 30 gives 30 - 40 = -10, which becomes 0.
        size.width = std::max(0.0, std::min(size.width, area.width() - 2 * cardMargin));
        size.height = std::max(0.0, std::min(size.height, area.height() - 2 * cardMargin));
        return { area.midX() - size.width / 2, area.midY() - size.height / 2, size.width, size.height };
    }

protected:
    PresentationContainer(ModalPresentationStyle style, gfx::Size preferred)
        : View({})
        , m_style(style)
        , m_preferred(preferred)
    {
        setAutoresizingMask(flexibleWidth | flexibleHeight);
        // Only these two styles get a backdrop, so backdrop() is null for the full-screen ones and
        // callers must test it.
        if (style == ModalPresentationStyle::formSheet || style == ModalPresentationStyle::popover) {
            m_backdrop = View::create();
            m_backdrop->setBackgroundColor(gfx::Color::black().withAlpha(0.4));
            m_backdrop->setAutoresizingMask(flexibleWidth | flexibleHeight);
            addSubview(m_backdrop);
        }
    }

    void layoutSubviews() override
    {
        if (m_backdrop)
            m_backdrop->setFrame(bounds());
        // During a transition the animation owns the card's frame; a layout pass then would snap
        // the card to its resting place.
        if (m_card && !m_transitioning)
            m_card->setFrame(cardFrame());
    }

private:
    ModalPresentationStyle m_style;
    gfx::Size m_preferred;
    std::shared_ptr<View> m_backdrop;
    std::shared_ptr<View> m_card;
    bool m_transitioning { false };
};

/// Where the card starts when it comes in and goes when it leaves: below the window, or in place (faded) for a popover.
void placeOffscreen(PresentationContainer& container, ModalPresentationStyle style)
{
    // Needs setCard() to have been called, since the card is dereferenced unchecked.
    auto& card = *container.card();
    auto frame = container.cardFrame();
    if (style == ModalPresentationStyle::popover || style == ModalPresentationStyle::overFullScreen) {
        card.setFrame(frame);
        card.setAlpha(0);
    } else {
        // Moves the card down until its top meets the container's bottom edge: with a height of
        // 800 and a resting top of 90 the offset is 710.
        card.setFrame(frame.offsetBy(0, container.bounds().maxY() - frame.minY()));
    }
    if (container.backdrop())
        container.backdrop()->setAlpha(0);
}

// Sets alpha as well as frame, because the styles that fade in start at alpha 0.
void placeOnscreen(PresentationContainer& container)
{
    container.card()->setFrame(container.cardFrame());
    container.card()->setAlpha(1);
    if (container.backdrop())
        container.backdrop()->setAlpha(1);
}

}

std::shared_ptr<ViewController> ViewController::create()
{
    return std::shared_ptr<ViewController>(new ViewController());
}

ViewController::~ViewController()
{
    // A presented screen whose presenter went away takes its backdrop and view off the window with it.
    if (m_presentationContainer)
        m_presentationContainer->removeFromSuperview();
}

// Loads lazily: the first call runs loadView(), later ones return the stored view. An override of
// loadView() must hand its view to setView(); asking for view() before that would recurse, which
// the assert catches. If it sets nothing, an empty view is used.
const std::shared_ptr<View>& ViewController::view()
{
    if (!m_view) {
        ORV_ASSERT(!m_loadingView, "a screen's loadView() asked for its own view");
        m_loadingView = true;
        loadView();
        if (!m_view)
            setView(View::create());
        m_loadingView = false;
        // Runs once m_view is set, so an override can call view() without starting another load.
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView()
{
    auto& application = Application::shared();
    setView(View::create({ {}, application.screenSize() }));
}

// Only stores the view. A view set before the first view() call therefore skips both loadView()
// and viewDidLoad().
void ViewController::setView(std::shared_ptr<View> view)
{
    m_view = std::move(view);
}

// The parent owns the child through m_children, while the child points back weakly, so the two
// don't keep each other alive. Neither views nor appearance calls are touched here.
void ViewController::addChild(const std::shared_ptr<ViewController>& child)
{
    ORV_ASSERT(child && child.get() != this, "a screen cannot adopt itself");
    if (child->parent().get() == this)
        return;
    // Leaves the old parent first, so a screen is never listed under two parents.
    child->removeFromParent();
    m_children.push_back(child);
    child->m_parent = weak_from_this();
}

void ViewController::removeFromParent()
{
    auto parent = m_parent.lock();
    m_parent.reset();
    if (!parent)
        return;
    // The parent's list may hold the last strong reference; this one keeps the object alive until
    // the erase is done.
    auto self = shared_from_this();
    std::erase(parent->m_children, self);
}

// Finds the nearest enclosing one. The search starts at the parent, so a navigation controller
// doesn't return itself.
std::shared_ptr<NavigationController> ViewController::navigationController() const
{
    for (auto ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(ancestor))
            return navigation;
    }
    return nullptr;
}

ViewController* ViewController::outermost()
{
    return const_cast<ViewController*>(std::as_const(*this).outermost());
}

const ViewController* ViewController::outermost() const
{
    const ViewController* screen = this;
    while (auto up = screen->parent())
        screen = up.get();
    return screen;
}

// present() records the link on the outermost screen, so a nested child gives the same answer as
// its root.
std::shared_ptr<ViewController> ViewController::presentedViewController() const
{
    return outermost()->m_presented;
}

// Repeating the current direction does nothing, also for the children. Reversing midway is
// allowed: a screen that is disappearing can turn to appearing, and endAppearanceTransition() then
// reports only the last direction. The state changes before the hook runs, so a repeated call from
// inside the hook returns at once.
void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    if (appearing) {
        if (m_appearance == Appearance::appeared || m_appearance == Appearance::appearing)
            return;
        m_appearance = Appearance::appearing;
        m_appearanceAnimated = animated;
        viewWillAppear(animated);
    } else {
        if (m_appearance == Appearance::disappeared || m_appearance == Appearance::disappearing)
            return;
        m_appearance = Appearance::disappearing;
        m_appearanceAnimated = animated;
        viewWillDisappear(animated);
    }
    for (auto& child : childrenShown())
        child->beginAppearanceTransition(appearing, animated);
}

// Does nothing unless a begin is pending, so an extra call is harmless. The hooks get the animated
// flag remembered from the begin call.
void ViewController::endAppearanceTransition()
{
    if (m_appearance == Appearance::appearing) {
        m_appearance = Appearance::appeared;
        viewDidAppear(m_appearanceAnimated);
    } else if (m_appearance == Appearance::disappearing) {
        m_appearance = Appearance::disappeared;
        viewDidDisappear(m_appearanceAnimated);
    } else {
        return;
    }
    for (auto& child : childrenShown())
        child->endAppearanceTransition();
}

// Returns true when the screen is shown or queued, and false, with a console message and without
// running the completion, when it is refused.
bool ViewController::present(
    const std::shared_ptr<ViewController>& controller, bool animated, std::function<void()> completion)
{
    ORV_ASSERT(controller, "present() needs a screen");
    auto refuse = [&](std::string_view why) {
        pf::console(std::string("Cannot present the screen: ") + std::string(why));
        return false;
    };
    if (controller->presentingViewController() || controller->parent() || controller.get() == outermost())
        return refuse("it is shown elsewhere already");
    // A screen that presents one already hands the new one to the top of its chain, so it comes over what the
    // user sees. A screen on its way out cannot present: the new one waits until it is gone.
    auto* presenter = outermost();
    while (presenter->m_presented && !presenter->m_presented->m_beingDismissed)
        presenter = presenter->m_presented->outermost();
    // The walk stopped at a screen whose presented one is still leaving. The request is queued
    // there and counts as accepted; finish in dismissPresented() replays it.
    if (presenter->m_presented) {
        for (const auto& waiting : presenter->m_waitingPresentations)
            if (waiting.controller == controller)
                return refuse("it is waiting to be shown already");
        presenter->m_waitingPresentations.push_back({ controller, animated, std::move(completion) });
        return true;
    }
    // The walk may have moved on from the outermost screen compared above, so the final presenter
    // is checked too.
    if (controller.get() == presenter)
        return refuse("it is shown elsewhere already");
    Window* window = presenter->isViewLoaded() ? presenter->m_view->window() : nullptr;
    if (!window)
        return refuse("the presenting screen is not in a window");

    auto style = controller->m_modalStyle;
    auto container = PresentationContainer::create(style, controller->m_preferredContentSize);
    // Sized before the card is placed, because cardFrame() works from the container's bounds.
    container->setFrame(window->bounds());
    auto& card = controller->view();
    card->removeFromSuperview();
    if (style == ModalPresentationStyle::fullScreen || style == ModalPresentationStyle::overFullScreen)
        card->setAutoresizingMask(flexibleWidth | flexibleHeight);
    container->setCard(card);
    window->addSubview(container);

    // The presenter holds the presented screen strongly and is held weakly in return, so the pair
    // forms no ownership cycle.
    presenter->m_presented = controller;
    controller->m_presenting = presenter->weak_from_this();
    controller->m_presentationContainer = container;
    controller->m_beingPresented = true;

    controller->beginAppearanceTransition(true, animated);
    // Only fullScreen makes the presenter disappear; under the other styles it stays in the
    // appeared state. finishPresentation() and dismissPresented() test the same style to keep the
    // calls paired.
    if (style == ModalPresentationStyle::fullScreen)
        presenter->beginAppearanceTransition(false, animated);

    if (!animated) {
        placeOnscreen(*container);
        controller->finishPresentation(false, std::move(completion));
        return true;
    }
    container->setTransitioning(true);
    // The starting position has to apply at once, so that the animation below runs from there to
    // the resting place.
    View::performWithoutAnimation([&] { placeOffscreen(*container, style); });
    // The callback holds the screen weakly: if it is destroyed during the animation, nothing is
    // finished and the completion isn't run.
    std::weak_ptr<ViewController> weakController = controller;
    View::animate(
        presentationDuration, 0, AnimationOptions { AnimationCurve::easeOut }, [&] { placeOnscreen(*container); },
        [weakController, completion = std::move(completion)](bool) mutable {
            if (auto presented = weakController.lock())
                presented->finishPresentation(true, std::move(completion));
        });
    return true;
}

void ViewController::finishPresentation(bool, std::function<void()> completion)
{
    // An early dismissal may already have finished the arrival; the animation's own callback then
    // stops here instead of ending the transition twice.
    if (!m_beingPresented)
        return;
    m_beingPresented = false;
    if (auto* container = static_cast<PresentationContainer*>(m_presentationContainer.get())) {
        container->setTransitioning(false);
        // Layout left the card alone during the transition, so a pass is requested to fit it to
        // the current bounds.
        container->setNeedsLayout();
    }
    // A hook or the completion may drop the last outside reference to this screen.
    auto keepAlive = shared_from_this();
    endAppearanceTransition();
    if (m_modalStyle == ModalPresentationStyle::fullScreen) {
        if (auto presenter = presentingViewController())
            presenter->endAppearanceTransition();
    }
    if (completion)
        completion();
}

// Removes what the outermost screen presents, or else that screen itself. If A presents B and B
// presents C, a call on A removes B and C, while a call on B or C removes only C. With nothing to
// dismiss, the completion isn't run.
void ViewController::dismiss(bool animated, std::function<void()> completion)
{
    auto* screen = outermost();
    if (screen->m_presented) {
        screen->dismissPresented(animated, std::move(completion));
        return;
    }
    if (auto presenter = screen->presentingViewController())
        presenter->dismissPresented(animated, std::move(completion));
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion)
{
    auto presented = m_presented;
    if (!presented || presented->m_beingDismissed)
        return;
    if (presented->m_beingPresented) {
        // Still coming in: let it arrive at once, so the appearance calls stay paired.
        presented->m_view->removeAllAnimations();
        if (auto* container = static_cast<PresentationContainer*>(presented->m_presentationContainer.get())) {
            container->card()->removeAllAnimations();
            if (container->backdrop())
                container->backdrop()->removeAllAnimations();
            placeOnscreen(*container);
        }
        presented->finishPresentation(false, {});
    }
    // Screens further up the chain go first and without animation, so only the lowest one is seen
    // leaving.
    if (presented->m_presented)
        presented->dismissPresented(false, {});

    // Set before the hooks run, so that a present() made from them is queued and a second
    // dismissal returns early.
    presented->m_beingDismissed = true;
    auto style = presented->m_modalStyle;
    presented->beginAppearanceTransition(false, animated);
    if (style == ModalPresentationStyle::fullScreen)
        beginAppearanceTransition(true, animated);

    std::weak_ptr<ViewController> weakPresenter = weak_from_this();
    // Holds the leaving screen strongly until its last hook has run, but the presenter weakly. The
    // links between them are cleared before the hooks and the completion, so those find the
    // presenter free to present again.
    auto finish = [weakPresenter, presented, style, animated](std::function<void()> completion) {
        if (auto container = presented->m_presentationContainer) {
            presented->m_view->removeFromSuperview();
            container->removeFromSuperview();
        }
        presented->m_presentationContainer.reset();
        presented->m_beingDismissed = false;
        presented->m_presenting.reset();
        auto presenter = weakPresenter.lock();
        if (presenter && presenter->m_presented == presented)
            presenter->m_presented.reset();
        presented->endAppearanceTransition();
        if (presenter && style == ModalPresentationStyle::fullScreen)
            presenter->endAppearanceTransition();
        (void)animated;
        if (completion)
            completion();
        // What waited for this screen to leave is shown now, in the order it was asked for.
        if (presenter && !presenter->m_presented && !presenter->m_waitingPresentations.empty()) {
            // The queue is emptied first because present() may add to it during the loop. With C
            // and D waiting, C goes over the presenter and D over C.
            auto waiting = std::move(presenter->m_waitingPresentations);
            presenter->m_waitingPresentations.clear();
            for (auto& next : waiting)
                presenter->present(next.controller, next.animated, std::move(next.completion));
        }
    };

    auto* container = static_cast<PresentationContainer*>(presented->m_presentationContainer.get());
    // Without animation everything finishes here, so the completion runs before dismissPresented()
    // returns.
    if (!animated || !container) {
        finish(std::move(completion));
        return;
    }
    container->setTransitioning(true);
    container->setUserInteractionEnabled(false);
    View::animate(
        presentationDuration, 0, AnimationOptions { AnimationCurve::easeIn },
        [&] { placeOffscreen(*container, style); },
        [finish, completion = std::move(completion)](bool) mutable { finish(std::move(completion)); });
}

}
