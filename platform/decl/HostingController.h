#pragma once
// HostingController: a screen whose view shows a declarative description.

#include "platform/decl/AnyView.h"

#include "platform/ui/ViewController.h"

#include <memory>

namespace decl {

class HostingView;

/// Its view is a HostingView of the root, which re-renders on state changes and on size changes. The root's
/// environment has a dismiss action that dismisses this screen when it is presented. Main thread only.
class HostingController : public ui::ViewController {
public:
    static std::shared_ptr<HostingController> create(AnyView root);

    const AnyView& rootView() const { return m_root; }
    void setRootView(AnyView);
    /// The environment the root gets (the dismiss action is added over it).
    void setEnvironment(EnvironmentValues);
    std::shared_ptr<HostingView> hostingView();

protected:
    explicit HostingController(AnyView root);
    void loadView() override;

private:
    EnvironmentValues rootEnvironment();

    AnyView m_root;
    EnvironmentValues m_environment;
};

}
