#include "platform/ui/NavigationController.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include "platform/core/Assert.h"

#include <algorithm>

namespace ui {

namespace {

constexpr double pushDuration = 0.35;

// Lays the controller's content out whenever the container's size changes.
class ContainerView : public View {
public:
    static std::shared_ptr<ContainerView> create() { return std::shared_ptr<ContainerView>(new ContainerView()); }
    std::function<void()> onLayout;

protected:
    ContainerView()
        : View({})
    {
    }
    void layoutSubviews() override
    {
        if (onLayout)
            onLayout();
    }
};

double safeTop(const View& view)
{
    Window* window = view.window();
    return window ? window->safeAreaInsets().top : 0;
}

}

NavigationBarTheme& NavigationBarTheme::shared()
{
    ORV_ASSERT_MAIN_THREAD();
    static NavigationBarTheme theme;
    return theme;
}

std::shared_ptr<NavigationController> NavigationController::create(std::shared_ptr<ViewController> root)
{
    auto controller = std::shared_ptr<NavigationController>(new NavigationController());
    if (root)
        controller->setViewControllers({ root });
    return controller;
}

void NavigationController::loadView()
{
    auto container = ContainerView::create();
    std::weak_ptr<ViewController> weak = weak_from_this();
    container->onLayout = [weak] {
        if (auto self = std::static_pointer_cast<NavigationController>(weak.lock()))
            self->layoutContent();
    };
    setView(container);
    navigationBar();
    container->addSubview(m_bar);
    if (auto top = topViewController())
        container->insertSubview(top->view(), 0);
    updateBar();
}

const std::shared_ptr<View>& NavigationController::navigationBar()
{
    if (!m_bar) {
        auto& theme = NavigationBarTheme::shared();
        m_bar = View::create();
        m_bar->setBackgroundColor(theme.barTintColor.value_or(theme.backgroundColor));
        m_barTitle = Label::create();
        m_barTitle->setFont(theme.titleFont);
        m_barTitle->setTextColor(theme.titleColor);
        m_barTitle->setTextAlignment(gfx::TextAlignment::center);
        m_bar->addSubview(m_barTitle);
    }
    return m_bar;
}

gfx::Rect NavigationController::contentFrame() const
{
    gfx::Rect bounds = viewIfLoaded() ? viewIfLoaded()->bounds() : gfx::Rect {};
    if (m_barHidden)
        return bounds;
    double top = barHeight + (viewIfLoaded() ? safeTop(*viewIfLoaded()) : 0);
    return { bounds.minX(), bounds.minY() + top, bounds.width(), std::max(0.0, bounds.height() - top) };
}

void NavigationController::layoutContent()
{
    auto& container = viewIfLoaded();
    if (!container)
        return;
    gfx::Rect bounds = container->bounds();
    double top = safeTop(*container);
    m_bar->setHidden(m_barHidden);
    m_bar->setFrame({ bounds.minX(), bounds.minY(), bounds.width(), barHeight + top });
    m_barTitle->setFrame({ 100, top, std::max(0.0, bounds.width() - 200), barHeight });
    if (m_barRightView) {
        gfx::Rect f = m_barRightView->frame();
        m_barRightView->setFrame(
            { bounds.width() - 16 - f.width(), top + (barHeight - f.height()) / 2, f.width(), f.height() });
    }
    if (auto top = topViewController(); top && top->isViewLoaded() && !top->viewIfLoaded()->hasAnimations())
        top->viewIfLoaded()->setFrame(contentFrame());
}

void NavigationController::updateBar()
{
    if (!m_bar)
        return;
    auto top = topViewController();
    m_barTitle->setText(top ? top->title() : std::string());
    auto right = top ? top->navigationItem().rightBarButtonView : nullptr;
    if (m_barRightView != right) {
        if (m_barRightView)
            m_barRightView->removeFromSuperview();
        m_barRightView = right;
        if (right)
            m_bar->addSubview(right);
    }
    if (auto& container = viewIfLoaded())
        container->setNeedsLayout();
}

std::shared_ptr<ViewController> NavigationController::topViewController() const
{
    return m_stack.empty() ? nullptr : m_stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const
{
    auto top = topViewController();
    if (!top)
        return nullptr;
    auto visible = top;
    while (auto presented = visible->presentedViewController())
        visible = presented;
    return visible;
}

void NavigationController::transition(
    std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to, bool animated, bool forward)
{
    auto& container = viewIfLoaded();
    updateBar();
    if (!container || from == to)
        return;
    bool shows = m_appeared;
    if (from && shows)
        from->viewWillDisappear(animated);
    if (to) {
        auto& view = to->view();
        view->setFrame(contentFrame());
        view->setAutoresizingMask(autoresizingNone);
        container->insertSubview(view, container->subviews().size() - 1); // Under the bar.
        if (shows)
            to->viewWillAppear(animated);
    }
    auto finish = [from, to, shows, animated](bool) {
        if (from && from->isViewLoaded()) {
            from->viewIfLoaded()->removeFromSuperview();
            from->viewIfLoaded()->setTransform({});
        }
        if (from && shows)
            from->viewDidDisappear(animated);
        if (to && shows)
            to->viewDidAppear(animated);
    };
    if (!animated || !container->window()) {
        View::animate(0, {}, finish);
        return;
    }
    double width = container->bounds().width();
    auto fromView = from && from->isViewLoaded() ? from->viewIfLoaded() : nullptr;
    auto toView = to ? to->viewIfLoaded() : nullptr;
    if (!forward && toView && fromView)
        container->insertSubview(toView, 0);
    View::performWithoutAnimation([&] {
        if (toView)
            toView->setTransform(gfx::AffineTransform::translation(forward ? width : -width / 3, 0));
    });
    View::animate(
        pushDuration, 0, AnimationOptions { AnimationCurve::easeOut },
        [&] {
            if (toView)
                toView->setTransform({});
            if (fromView)
                fromView->setTransform(gfx::AffineTransform::translation(forward ? -width / 3 : width, 0));
        },
        finish);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated)
{
    ORV_ASSERT_MAIN_THREAD();
    std::erase(controllers, nullptr);
    auto oldTop = topViewController();
    for (auto& old : m_stack) {
        if (std::find(controllers.begin(), controllers.end(), old) == controllers.end())
            old->m_parent.reset();
    }
    m_stack = std::move(controllers);
    auto self = weak_from_this();
    for (auto& controller : m_stack) {
        controller->m_parent = self;
        // A container keeps its controllers as children too.
        std::erase(m_children, controller);
    }
    transition(oldTop, topViewController(), animated, true);
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated)
{
    ORV_ASSERT_MAIN_THREAD();
    if (!controller || std::find(m_stack.begin(), m_stack.end(), controller) != m_stack.end())
        return;
    auto oldTop = topViewController();
    controller->removeFromParent();
    m_stack.push_back(controller);
    controller->m_parent = weak_from_this();
    transition(oldTop, controller, animated, true);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated)
{
    if (m_stack.size() < 2)
        return nullptr;
    auto popped = popToViewController(m_stack[m_stack.size() - 2], animated);
    return popped.empty() ? nullptr : popped.front();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated)
{
    ORV_ASSERT_MAIN_THREAD();
    auto it = std::find(m_stack.begin(), m_stack.end(), controller);
    if (it == m_stack.end() || it + 1 == m_stack.end())
        return {};
    auto oldTop = topViewController();
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, m_stack.end());
    m_stack.erase(it + 1, m_stack.end());
    for (auto& gone : popped)
        gone->m_parent.reset();
    transition(oldTop, topViewController(), animated, false);
    std::reverse(popped.begin(), popped.end());
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated)
{
    if (m_stack.empty())
        return {};
    return popToViewController(m_stack.front(), animated);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    m_barHidden = hidden;
    if (auto& container = viewIfLoaded())
        container->setNeedsLayout();
}

void NavigationController::viewWillAppear(bool animated)
{
    if (auto top = topViewController())
        top->viewWillAppear(animated);
}

void NavigationController::viewDidAppear(bool animated)
{
    m_appeared = true;
    if (auto top = topViewController())
        top->viewDidAppear(animated);
}

void NavigationController::viewWillDisappear(bool animated)
{
    if (auto top = topViewController())
        top->viewWillDisappear(animated);
}

void NavigationController::viewDidDisappear(bool animated)
{
    m_appeared = false;
    if (auto top = topViewController())
        top->viewDidDisappear(animated);
}

}
