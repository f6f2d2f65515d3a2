/*
 * Wraps a view in a node that hooks a lift recogniser onto the element's platform view. The
 * recogniser is attached once, while the action it runs sits in a shared slot that each update
 * refills, so a rebuilt node takes effect without a second recogniser.
 */
#include "app/alerts/SimultaneousTap.h"

#include "platform/decl/Element.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/ViewNode.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace orv {

namespace {

// Watches a touch to its lift and recognises then, never cancelling the touch of the view under the finger.
class LiftRecognizer : public ui::GestureRecognizer {
public:
    static std::shared_ptr<LiftRecognizer> create()
    {
        auto recognizer = std::shared_ptr<LiftRecognizer>(new LiftRecognizer());
        recognizer->setCancelsTouchesInView(false);
        return recognizer;
    }

protected:
    void touchEnded(const ui::Touch& touch) override
    {
        // The lift point is taken in the view's own coordinates to match `bounds()`; a recogniser
        // without a view fails.
        auto owner = view();
        if (owner && owner->bounds().contains(touch.location(owner.get())))
            setState(ui::GestureState::recognized);
        else
            setState(ui::GestureState::failed);
    }

private:
    LiftRecognizer() = default;
};

// Kept by the element between updates, and the slot's only lasting owner. A null `action` means
// that no recogniser has been attached yet.
struct TapStorage {
    std::shared_ptr<std::function<void()>> action;
};

class SimultaneousTapNode : public decl::ViewNode {
public:
    SimultaneousTapNode(decl::AnyView content, std::function<void()> action)
        : m_content(std::move(content))
        , m_action(std::move(action))
    {
    }
    void update(decl::Element& element) const override
    {
        auto& storage = element.storage<TapStorage>();
        if (!storage.action) {
            storage.action = std::make_shared<std::function<void()>>();
            auto recognizer = LiftRecognizer::create();
            // The weak capture keeps the recogniser from prolonging the slot's life; once the
            // storage has gone, a tap does nothing.
            std::weak_ptr<std::function<void()>> weak = storage.action;
            recognizer->addAction([weak](ui::GestureRecognizer&) {
                if (auto action = weak.lock(); action && *action)
                    (*action)();
            });
            element.uiView()->addGestureRecognizer(recognizer);
        }
        // A disabled view gets an empty function: the recogniser stays attached but finds nothing
        // to call.
        bool enabled = element.environment().get<decl::IsEnabledKey>();
        *storage.action = enabled ? m_action : std::function<void()>();
        element.setChild(m_content, element.environment());
    }

private:
    decl::AnyView m_content;
    std::function<void()> m_action;
};

}

decl::AnyView simultaneousTap(const decl::AnyView& view, std::function<void()> action)
{
    return decl::AnyView(std::make_shared<SimultaneousTapNode>(view, std::move(action)));
}

}
