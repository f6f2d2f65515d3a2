// Sheets and covers: a description presented over the hosting screen while a binding is true.

#include "platform/decl/AnyView.h"

#include "platform/decl/DeclInternal.h"
#include "platform/decl/Element.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/HostingController.h"
#include "platform/decl/HostingView.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace decl {

namespace {

// Keeps a modal screen in step with a boolean binding. An update that finds the binding true posts
// the presentation to the run loop, later updates refresh the screen's environment and root view,
// and one that finds it false dismisses the screen. What is up or about to be lives in the
// element's storage, which the node's const methods share. The modal content dismisses itself only
// by setting the binding false, which a later update acts on.
struct PresentationStorage {
    std::shared_ptr<HostingController> presented;
    // True from the moment a presentation is posted until it runs, so several updates in one turn
    // post only one.
    bool pending { false };
};

/// The screen a view's sheet presents from: the hosting screen, else the top of the window's presentations.
std::shared_ptr<ui::ViewController> presenter(Element& element)
{
    auto host = element.root().hostView();
    // The hosting view may have no controller; the search then goes on through the window.
    if (auto hosting = std::dynamic_pointer_cast<HostingView>(host)) {
        if (auto controller = hosting->controller())
            return controller;
    }
    auto* window = element.uiView()->window();
    if (!window)
        return nullptr;
    auto top = window->rootViewController();
    // Climbs to the topmost presented screen. The comparison with itself ends the loop if a screen
    // reports itself as the one it presents.
    while (top && top->presentedViewController() && top->presentedViewController() != top)
        top = top->presentedViewController();
    return top;
}

class PresentationNode : public ModifierNode {
public:
    PresentationNode(AnyView content, Binding<bool> isPresented, std::function<AnyView()> presented,
        ui::ModalPresentationStyle style)
        : ModifierNode(std::move(content))
        , m_isPresented(std::move(isPresented))
        , m_presented(std::move(presented))
        , m_style(style)
    {
    }
    void update(Element& element) const override
    {
        ModifierNode::update(element);
        auto& storage = element.storage<PresentationStorage>();
        bool wanted = m_isPresented.get();
        if (storage.presented) {
            if (wanted) {
                storage.presented->setEnvironment(presentedEnvironment(element));
                storage.presented->setRootView(m_presented());
            } else {
                // The storage is emptied before dismissing, so an update that arrives meanwhile
                // finds no screen to refresh or dismiss again.
                auto presented = std::exchange(storage.presented, nullptr);
                // Through its presenter: a screen that presents another would otherwise only dismiss that one and
                // stay up itself.
                if (auto presenting = presented->presentingViewController())
                    presenting->dismiss(true);
                else
                    presented->dismiss(true);
            }
            return;
        }
        if (wanted && !storage.pending && element.isLive()) {
            // Presenting waits for the update to finish: it lays out and shows another tree.
            storage.pending = true;
            // A weak reference: if the element is gone by the next turn, nothing is presented.
            std::weak_ptr<Element> weak = element.weak_from_this();
            pf::RunLoop::main().post([weak] {
                if (auto strong = weak.lock())
                    static_cast<const PresentationNode&>(strong->node()).present(*strong);
            });
        }
    }
    void didAppear(Element& element) const override
    {
        // An update made before the element was live posted nothing, so a binding that is already
        // true gets another chance here.
        if (m_isPresented.get())
            update(element);
    }
    void didDisappear(Element& element) const override
    {
        auto& storage = element.storage<PresentationStorage>();
        // The screen goes without animation along with the view that presented it; the binding is
        // left as it is.
        if (auto presented = std::exchange(storage.presented, nullptr))
            presented->dismiss(false);
    }

    void present(Element& element) const
    {
        auto& storage = element.storage<PresentationStorage>();
        // Cleared ahead of the early returns, so a presentation given up here does not block a
        // later one.
        storage.pending = false;
        // Things may have changed since the post: the binding can have gone false or the element
        // stopped being live.
        if (storage.presented || !m_isPresented.get() || !element.isLive())
            return;
        auto from = presenter(element);
        auto controller = HostingController::create(m_presented());
        controller->setEnvironment(presentedEnvironment(element));
        controller->setModalPresentationStyle(m_style);
        if (!from || !from->present(controller, true)) {
            // Refused (another screen is up, no window): the binding says what is really on screen.
            m_isPresented.set(false);
            return;
        }
        // Recorded only once presenting succeeded; a refused controller is released on return, and
        // later updates do not treat it as being on screen.
        storage.presented = controller;
    }

private:
    EnvironmentValues presentedEnvironment(Element& element) const
    {
        EnvironmentValues environment = element.environment();
        // The modal content starts a layout of its own, so the axis of a stack around the
        // presenting view must not reach it.
        environment.set<StackAxisKey>(std::nullopt);
        auto binding = m_isPresented;
        // Captures a copy of the binding, so the action does not depend on this node staying
        // alive.
        environment.set<DismissKey>(DismissAction { [binding] { binding.set(false); } });
        return environment;
    }

    Binding<bool> m_isPresented;
    std::function<AnyView()> m_presented;
    ui::ModalPresentationStyle m_style;
};

}

AnyView AnyView::sheet(Binding<bool> isPresented, std::function<AnyView()> content) const
{
    return AnyView(std::make_shared<PresentationNode>(
        *this, std::move(isPresented), std::move(content), ui::ModalPresentationStyle::formSheet));
}

AnyView AnyView::fullScreenCover(Binding<bool> isPresented, std::function<AnyView()> content) const
{
    return AnyView(std::make_shared<PresentationNode>(
        *this, std::move(isPresented), std::move(content), ui::ModalPresentationStyle::fullScreen));
}

}
