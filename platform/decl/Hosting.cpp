// Hosting: the ui view and screen that show a declarative tree, and the off-screen image renderer.

#include "platform/decl/HostingController.h"
#include "platform/decl/HostingView.h"
#include "platform/decl/ImageRenderer.h"

#include "platform/decl/Element.h"
#include "platform/decl/EnvironmentKeys.h"

#include "platform/core/Assert.h"
#include "platform/ui/Window.h"

#include <algorithm>

#include <cmath>

namespace decl {

// HostingView.

std::shared_ptr<HostingView> HostingView::create(AnyView root, EnvironmentValues environment)
{
    // The constructor is protected, so make_shared can't reach it. Mounting waits until the
    // shared_ptr exists because mount() calls shared_from_this(), which throws during
    // construction.
    auto view = std::shared_ptr<HostingView>(new HostingView(std::move(root), std::move(environment)));
    view->mount();
    return view;
}

HostingView::HostingView(AnyView root, EnvironmentValues environment)
    : ui::View(gfx::Rect {})
    , m_root(std::move(root))
    , m_environment(std::move(environment))
{
}

HostingView::~HostingView()
{
    // Takes the tree out of its live state before the element goes, for a view destroyed while
    // still holding a mounted tree.
    if (m_element)
        m_element->setLive(false);
}

void HostingView::mount()
{
    // A remount retires the old tree first: it stops being live and its view leaves this one, so
    // two roots don't show at once.
    if (m_element) {
        m_element->setLive(false);
        m_element->uiView()->removeFromSuperview();
    }
    m_element = Element::createRoot(m_root, m_environment);
    m_element->setHostView(std::static_pointer_cast<ui::View>(shared_from_this()));
    addSubview(m_element->uiView());
    // A view already in a window gets no didMoveToWindow for the new tree, so it goes live here.
    // On the first mount from create() there is no window yet, and didMoveToWindow does it later.
    if (window())
        m_element->setLive(true);
    setNeedsLayout();
}

void HostingView::setRootView(AnyView root)
{
    ORV_ASSERT_MAIN_THREAD();
    m_root = std::move(root);
    // The element still holds the previous description while m_root holds the new one, so this
    // compares old with new. The same kind and explicit id update the tree in place; otherwise
    // mount() builds another and the old tree's state of being live ends.
    if (m_element && m_element->view().kind() == m_root.kind()
        && m_element->view().explicitId() == m_root.explicitId()) {
        m_element->update(m_root, m_environment);
        setNeedsLayout();
        return;
    }
    mount();
}

void HostingView::setBaseEnvironment(EnvironmentValues environment)
{
    ORV_ASSERT_MAIN_THREAD();
    m_environment = std::move(environment);
    // Relies on create() having mounted the root: m_element is used without a null check here, as
    // in the measuring and layout methods.
    m_element->update(m_root, m_environment);
    setNeedsLayout();
}

gfx::Size HostingView::sizeThatFits(gfx::Size size) const
{
    // Every method here that measures a root starts a layout pass first; keep that order when
    // adding another.
    Element::beginLayoutPass();
    return m_element->sizeThatFits(ProposedSize::of(size));
}

gfx::Size HostingView::intrinsicContentSize() const
{
    Element::beginLayoutPass();
    return m_element->sizeThatFits(ProposedSize::unspecified());
}

EdgeInsets HostingView::safeAreaInsets() const
{
    auto* window = this->window();
    if (!window)
        return {};
    gfx::EdgeInsets insets = window->safeAreaInsets();
    gfx::Rect windowBounds = window->bounds();
    // The insets belong to the window, so the view's bounds are compared with them in window
    // coordinates.
    gfx::Rect inWindow = convertRectTo(bounds(), window);
    // Each edge counts just the part of the inset that overlaps the view. With a top inset of 50
    // and the view starting at 20, the top gives 0 + 50 - 20 = 30; starting at 90 it gives -40,
    // which becomes 0.
    return { std::max(0.0, windowBounds.minY() + insets.top - inWindow.minY()),
        std::max(0.0, windowBounds.minX() + insets.left - inWindow.minX()),
        std::max(0.0, inWindow.maxY() - (windowBounds.maxY() - insets.bottom)),
        std::max(0.0, inWindow.maxX() - (windowBounds.maxX() - insets.right)) };
}

void HostingView::layoutSubviews()
{
    Element::beginLayoutPass();
    EdgeInsets safe = safeAreaInsets();
    gfx::Rect box = bounds();
    // The clamp keeps the box from turning negative when the insets are larger than the view.
    box = gfx::Rect(box.minX() + safe.leading, box.minY() + safe.top, std::max(0.0, box.width() - safe.horizontal()),
        std::max(0.0, box.height() - safe.vertical()));
    gfx::Size size = m_element->sizeThatFits(ProposedSize::of(box.size));
    // The root gets the size it chose, not the box. In a box 300 wide from 0, a root 100 wide
    // starts at 100, while one 340 wide starts at -20 and sticks out equally on both sides.
    m_element->place(gfx::Rect(box.origin.x + (box.width() - size.width) / 2,
        box.origin.y + (box.height() - size.height) / 2, size.width, size.height));
}

void HostingView::didMoveToWindow()
{
    m_element->setLive(window() != nullptr);
}

// HostingController.

std::shared_ptr<HostingController> HostingController::create(AnyView root)
{
    return std::shared_ptr<HostingController>(new HostingController(std::move(root)));
}

HostingController::HostingController(AnyView root)
    : m_root(std::move(root))
{
}

EnvironmentValues HostingController::rootEnvironment()
{
    // Works on a copy, so m_environment stays as the caller gave it and the dismiss action is made
    // anew for each use.
    EnvironmentValues environment = m_environment;
    if (environment.contains<DismissKey>())
        return environment; // A sheet's own dismissal (through its binding) stands.
    // The action ends up in the environment of the view this controller owns, so a strong
    // reference would make a cycle and keep both alive.
    std::weak_ptr<ViewController> weak = weak_from_this();
    environment.set<DismissKey>(DismissAction { [weak] {
        // Does nothing once the controller is gone or while it isn't presented.
        if (auto self = weak.lock(); self && self->presentingViewController())
            self->dismiss(true);
    } });
    return environment;
}

void HostingController::loadView()
{
    auto view = HostingView::create(m_root, rootEnvironment());
    // Needs the controller to be owned by a shared_ptr, which create() sees to. The view keeps it
    // weakly.
    view->setController(shared_from_this());
    setView(view);
}

void HostingController::setRootView(AnyView root)
{
    m_root = std::move(root);
    // Before the view is loaded, storing the root is enough, because loadView() reads it then.
    if (isViewLoaded())
        hostingView()->setRootView(m_root);
}

void HostingController::setEnvironment(EnvironmentValues environment)
{
    m_environment = std::move(environment);
    if (isViewLoaded())
        hostingView()->setBaseEnvironment(rootEnvironment());
}

std::shared_ptr<HostingView> HostingController::hostingView()
{
    // The cast holds because loadView() installs a HostingView; a subclass that sets another kind
    // of view would break it.
    return std::static_pointer_cast<HostingView>(view());
}

// ImageRenderer.

ImageRenderer::ImageRenderer(AnyView content, EnvironmentValues environment)
    : m_content(std::move(content))
    , m_environment(std::move(environment))
{
}

gfx::Size ImageRenderer::size() const
{
    // Builds a throwaway tree on each call, so nothing measured here is kept for image().
    auto root = Element::createRoot(m_content, m_environment);
    Element::beginLayoutPass();
    return root->sizeThatFits(m_proposal);
}

gfx::Image ImageRenderer::image() const
{
    auto root = Element::createRoot(m_content, m_environment);
    Element::beginLayoutPass();
    gfx::Size size = root->sizeThatFits(m_proposal);
    // Rejects zero, negative, infinite and NaN lengths, none of which can give a bitmap.
    auto usable = [](double v) { return std::isfinite(v) && v > 0; };
    if (!usable(size.width) || !usable(size.height))
        return {};
    root->place(gfx::Rect({ 0, 0 }, size));
    // Views still waiting for layout get their frames before the drawing is taken.
    root->uiView()->layoutIfNeeded();
    // A scale of zero or less is read as 1.
    return root->uiView()->renderImage(m_scale > 0 ? m_scale : 1);
}

}
