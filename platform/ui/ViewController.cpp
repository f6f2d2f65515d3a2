#include "platform/ui/ViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include "platform/core/Assert.h"

#include <algorithm>

namespace ui {

namespace {

constexpr double transitionDuration = 0.3;
constexpr gfx::Size defaultSheetSize { 540, 620 };

}

std::shared_ptr<ViewController> ViewController::create()
{
    return std::shared_ptr<ViewController>(new ViewController());
}

ViewController::~ViewController()
{
    if (m_dimmingView)
        m_dimmingView->removeFromSuperview();
}

const std::shared_ptr<View>& ViewController::view()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_view) {
        loadView();
        if (!m_view)
            m_view = View::create();
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView()
{
    m_view = View::create();
}

void ViewController::setView(std::shared_ptr<View> view)
{
    m_view = std::move(view);
}

Window* ViewController::window() const
{
    return m_view ? m_view->window() : nullptr;
}

std::shared_ptr<NavigationController> ViewController::navigationController() const
{
    for (auto controller = m_parent.lock(); controller; controller = controller->m_parent.lock()) {
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(controller))
            return navigation;
    }
    return nullptr;
}

void ViewController::addChild(const std::shared_ptr<ViewController>& child)
{
    if (!child || child.get() == this)
        return;
    child->removeFromParent();
    child->m_parent = weak_from_this();
    m_children.push_back(child);
}

void ViewController::removeFromParent()
{
    auto parent = m_parent.lock();
    if (!parent)
        return;
    auto keep = shared_from_this();
    std::erase(parent->m_children, keep);
    m_parent.reset();
}

gfx::Rect ViewController::presentedFrame(const View& container) const
{
    gfx::Rect bounds = container.bounds();
    if (m_modalStyle == ModalPresentationStyle::fullScreen || m_modalStyle == ModalPresentationStyle::overFullScreen)
        return bounds;
    gfx::Size size = m_preferredContentSize.width > 0 && m_preferredContentSize.height > 0 ? m_preferredContentSize
                                                                                           : defaultSheetSize;
    size.width = std::min(size.width, bounds.width());
    size.height = std::min(size.height, bounds.height());
    return { bounds.midX() - size.width / 2, bounds.midY() - size.height / 2, size.width, size.height };
}

bool ViewController::present(
    const std::shared_ptr<ViewController>& controller, bool animated, std::function<void()> completion)
{
    ORV_ASSERT_MAIN_THREAD();
    Window* window = this->window();
    if (!controller || m_presented || !window || controller->presentingViewController())
        return false;
    auto self = shared_from_this();
    m_presented = controller;
    controller->m_presenting = self;
    controller->m_transitioning = true;
    bool covers = controller->m_modalStyle == ModalPresentationStyle::fullScreen;

    auto& presentedView = controller->view();
    gfx::Rect frame = controller->presentedFrame(*window);
    if (!covers) {
        controller->m_dimmingView = View::create(window->bounds());
        controller->m_dimmingView->setBackgroundColor(gfx::Color::black().withAlpha(0.4));
        controller->m_dimmingView->setAutoresizingMask(flexibleWidth | flexibleHeight);
        window->addSubview(controller->m_dimmingView);
        if (controller->m_modalStyle != ModalPresentationStyle::overFullScreen) {
            presentedView->setCornerRadius(10);
            presentedView->setClipsToBounds(true);
        }
    }
    presentedView->setFrame(frame);
    if (covers || controller->m_modalStyle == ModalPresentationStyle::overFullScreen)
        presentedView->setAutoresizingMask(flexibleWidth | flexibleHeight);
    else
        presentedView->setAutoresizingMask(
            flexibleLeftMargin | flexibleRightMargin | flexibleTopMargin | flexibleBottomMargin);

    if (covers)
        viewWillDisappear(animated);
    controller->viewWillAppear(animated);
    window->addSubview(presentedView);

    std::weak_ptr<ViewController> weakSelf = self;
    std::weak_ptr<ViewController> weakPresented = controller;
    auto finish = [weakSelf, weakPresented, covers, animated, completion](bool) {
        auto presenter = weakSelf.lock();
        auto presented = weakPresented.lock();
        if (presented) {
            presented->m_transitioning = false;
            presented->viewDidAppear(animated);
        }
        if (presenter && covers) {
            presenter->viewDidDisappear(animated);
            // Covered by a full-screen presentation, the presenter's view is hidden until the dismissal.
            if (presenter->m_view)
                presenter->m_view->setHidden(true);
        }
        if (completion)
            completion();
    };
    if (!animated) {
        View::animate(0, {}, finish);
        return true;
    }
    // Slide up from below the window; a popover fades in where it stands.
    bool fades = controller->m_modalStyle == ModalPresentationStyle::popover;
    gfx::Point center = presentedView->center();
    View::performWithoutAnimation([&] {
        if (fades)
            presentedView->setAlpha(0);
        else
            presentedView->setCenter({ center.x, center.y + window->bounds().height() });
        if (controller->m_dimmingView)
            controller->m_dimmingView->setAlpha(0);
    });
    auto dimming = controller->m_dimmingView;
    View::animate(
        transitionDuration, 0, AnimationOptions { AnimationCurve::easeOut },
        [&] {
            presentedView->setAlpha(1);
            presentedView->setCenter(center);
            if (dimming)
                dimming->setAlpha(1);
        },
        finish);
    return true;
}

void ViewController::dismiss(bool animated, std::function<void()> completion)
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_presented) {
        if (auto presenter = m_presenting.lock())
            presenter->dismiss(animated, std::move(completion));
        else if (completion)
            View::animate(0, {}, [completion](bool) { completion(); });
        return;
    }
    auto self = shared_from_this();
    auto controller = m_presented;
    // Whatever the dismissed controller presents goes with it.
    if (controller->m_presented)
        controller->dismiss(false);
    bool covers = controller->m_modalStyle == ModalPresentationStyle::fullScreen;
    controller->viewWillDisappear(animated);
    if (covers) {
        if (m_view)
            m_view->setHidden(false);
        viewWillAppear(animated);
    }
    controller->m_transitioning = true;
    auto finish = [self, controller, covers, animated, completion](bool) {
        if (controller->m_view)
            controller->m_view->removeFromSuperview();
        if (controller->m_dimmingView) {
            controller->m_dimmingView->removeFromSuperview();
            controller->m_dimmingView.reset();
        }
        controller->m_transitioning = false;
        controller->viewDidDisappear(animated);
        controller->m_presenting.reset();
        if (self->m_presented == controller)
            self->m_presented.reset();
        if (covers)
            self->viewDidAppear(animated);
        if (completion)
            completion();
    };
    auto presentedView = controller->m_view;
    auto dimming = controller->m_dimmingView;
    Window* window = presentedView ? presentedView->window() : nullptr;
    if (!animated || !window) {
        View::animate(0, {}, finish);
        return;
    }
    bool fades = controller->m_modalStyle == ModalPresentationStyle::popover;
    double drop = window->bounds().height();
    View::animate(
        transitionDuration, 0, AnimationOptions { AnimationCurve::easeIn },
        [&] {
            if (fades)
                presentedView->setAlpha(0);
            else
                presentedView->setCenter({ presentedView->center().x, presentedView->center().y + drop });
            if (dimming)
                dimming->setAlpha(0);
        },
        finish);
}

}
