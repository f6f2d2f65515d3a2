#pragma once
// HostingView: a ui view that shows a declarative description, laid out in its bounds.

#include "platform/decl/AnyView.h"
#include "platform/decl/Environment.h"

#include "platform/ui/View.h"

#include <memory>

namespace ui {
class ViewController;
}

namespace decl {

class Element;

/// Mounts its root description and lays it out, proposed the view's bounds less the safe area and centred in
/// what is left, on every layout pass: after a change of its size and after updates. Setting a new root keeps the ui
/// views of what kept its kind and identity. Its tree appears (onAppear) when the view enters a window and disappears
/// when it leaves. Main thread only.
class HostingView : public ui::View {
public:
    static std::shared_ptr<HostingView> create(AnyView root, EnvironmentValues = {});
    ~HostingView() override;

    const AnyView& rootView() const { return m_root; }
    void setRootView(AnyView);
    /// The environment handed to the root; a change updates the tree.
    const EnvironmentValues& baseEnvironment() const { return m_environment; }
    void setBaseEnvironment(EnvironmentValues);
    const std::shared_ptr<Element>& rootElement() const { return m_element; }
    /// The screen whose view this is, if any: sheets inside present from it.
    std::shared_ptr<ui::ViewController> controller() const { return m_controller.lock(); }
    void setController(const std::shared_ptr<ui::ViewController>& controller) { m_controller = controller; }

    /// How far the window's safe area reaches into the view on each edge; zero outside a window. The root is laid
    /// out inside the safe area; views that ignore it reach out to the view's edges.
    EdgeInsets safeAreaInsets() const;

    /// The root's size for the proposal.
    gfx::Size sizeThatFits(gfx::Size) const override;
    /// The root's ideal size (proposed nothing).
    gfx::Size intrinsicContentSize() const override;

protected:
    HostingView(AnyView root, EnvironmentValues);
    void layoutSubviews() override;
    void didMoveToWindow() override;

private:
    void mount();

    AnyView m_root;
    EnvironmentValues m_environment;
    std::shared_ptr<Element> m_element;
    std::weak_ptr<ui::ViewController> m_controller;
};

}
