// Drag and drop: the one drag session of the program, its sources and the targets it passes.

#include "platform/decl/DragDrop.h"

#include "platform/decl/DeclInternal.h"
#include "platform/decl/Element.h"
#include "platform/decl/ViewNode.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace decl {

namespace {

// Adds nothing of its own to the wrapped content's layout or update: targetAt recognises a target
// by this type, and moveTo and finish call the delegate it carries.
class DropNode : public ModifierNode {
public:
    DropNode(AnyView content, DropDelegate delegate)
        : ModifierNode(std::move(content))
        , m_delegate(std::move(delegate))
    {
    }
    const DropDelegate& delegate() const { return m_delegate; }

private:
    DropDelegate m_delegate;
};

/// The drag under way, if any: one finger carries one text at a time.
struct DragSession {
    bool active { false };
    std::string text;
    // Weak, like the target, so a drag keeps no element alive. Once the root is gone, moveTo still
    // notes the location but looks for no target.
    std::weak_ptr<Element> root;
    std::weak_ptr<Element> target;
    gfx::Point lastLocation; // In window points: a lifted finger no longer has a place.
};

// The one session that the recognizers of all drag sources share; finish puts it back to empty.
DragSession& session()
{
    static DragSession s_session;
    return s_session;
}

/// The front-most drop target of the tree under a window point: the last, in tree order, whose view contains it.
std::shared_ptr<Element> targetAt(Element& element, gfx::Point inWindow)
{
    // Later finds overwrite earlier ones, so a later sibling wins over an earlier one, and a
    // nested target over the one around it. The search enters a child even when the point lies
    // outside it, so a target reaching beyond its parent's bounds is still found.
    std::shared_ptr<Element> found;
    for (auto& child : element.children()) {
        auto& view = *child->uiView();
        // A hidden view takes its whole subtree out of the search, and a view without a window has
        // no window space to convert the point from.
        if (view.isHidden() || !view.window())
            continue;
        if (dynamic_cast<const DropNode*>(&child->node())) {
            gfx::Point local = view.convertPointFrom(inWindow, view.window());
            if (view.pointInside(local))
                found = child;
        }
        if (auto deeper = targetAt(*child, inWindow))
            found = deeper;
    }
    return found;
}

// Reads the text from the session, so it has to be called before finish clears that.
DropInfo infoFor(Element& target, gfx::Point inWindow)
{
    auto& view = *target.uiView();
    return { view.convertPointFrom(inWindow, view.window()), session().text };
}

// The cast is unchecked: pass only elements that targetAt returned. The delegate is read from the
// node at each call, so a target updated during a drag answers with its newest one.
const DropDelegate& delegateOf(Element& target)
{
    return static_cast<const DropNode&>(target.node()).delegate();
}

// Going from target A to target B calls A's dropExited, then B's dropEntered; dropUpdated comes
// with the next move that stays on B. A target destroyed meanwhile no longer locks and gets no
// exit call.
void moveTo(gfx::Point inWindow)
{
    auto& s = session();
    s.lastLocation = inWindow;
    auto root = s.root.lock();
    if (!root)
        return;
    auto now = targetAt(*root, inWindow);
    auto before = s.target.lock();
    if (before != now) {
        if (before && delegateOf(*before).dropExited)
            delegateOf(*before).dropExited(infoFor(*before, inWindow));
        s.target = now;
        if (now && delegateOf(*now).dropEntered)
            delegateOf(*now).dropEntered(infoFor(*now, inWindow));
    } else if (now && delegateOf(*now).dropUpdated) {
        delegateOf(*now).dropUpdated(infoFor(*now, inWindow));
    }
}

// A lift over a target ends in validateDrop and performDrop, without dropExited; a drag broken off
// tells the target dropExited instead.
void finish(bool lifted)
{
    auto& s = session();
    gfx::Point inWindow = s.lastLocation;
    auto target = s.target.lock();
    if (target && lifted) {
        const auto& delegate = delegateOf(*target);
        DropInfo info = infoFor(*target, inWindow);
        if ((!delegate.validateDrop || delegate.validateDrop(info)) && delegate.performDrop)
            delegate.performDrop(info);
    } else if (target && delegateOf(*target).dropExited) {
        delegateOf(*target).dropExited(infoFor(*target, inWindow));
    }
    // Cleared last: the infos above need the text, and an active session keeps a new drag from
    // starting while the delegate runs.
    s = DragSession {};
}

struct SourceStorage {
    std::shared_ptr<ui::LongPressGestureRecognizer> recognizer;
    // Shared with the recognizer's action, which is installed once, so that each update can swap
    // the function it calls.
    std::shared_ptr<std::function<std::string()>> payload;
};

class DragSourceNode : public ModifierNode {
public:
    DragSourceNode(AnyView content, std::function<std::string()> payload)
        : ModifierNode(std::move(content))
        , m_payload(std::move(payload))
    {
    }
    void update(Element& element) const override
    {
        auto& storage = element.storage<SourceStorage>();
        if (!storage.recognizer) {
            storage.recognizer = ui::LongPressGestureRecognizer::create();
            storage.payload = std::make_shared<std::function<std::string()>>();
            // The action holds the payload and the element weakly, so the recognizer keeps neither
            // alive.
            std::weak_ptr<std::function<std::string()>> payload = storage.payload;
            std::weak_ptr<Element> weak = element.weak_from_this();
            storage.recognizer->addAction([payload, weak](ui::GestureRecognizer& recognizer) {
                gfx::Point inWindow = recognizer.location(nullptr);
                auto& s = session();
                switch (recognizer.state()) {
                case ui::GestureState::began: {
                    auto element = weak.lock();
                    auto give = payload.lock();
                    // A long press that begins while another drag is under way leaves the session
                    // as it is.
                    if (!element || !give || !*give || s.active)
                        return;
                    // The target starts empty, so the moveTo that follows enters a target already
                    // lying under the finger.
                    s = DragSession { true, (*give)(), element->root().weak_from_this(), {}, inWindow };
                    moveTo(inWindow);
                    break;
                }
                case ui::GestureState::changed:
                    if (s.active)
                        moveTo(inWindow);
                    break;
                case ui::GestureState::ended:
                    if (s.active)
                        finish(true);
                    break;
                case ui::GestureState::cancelled:
                case ui::GestureState::failed:
                    if (s.active)
                        finish(false);
                    break;
                default:
                    break;
                }
            });
            element.uiView()->addGestureRecognizer(storage.recognizer);
        }
        *storage.payload = m_payload;
        ModifierNode::update(element);
    }

private:
    std::function<std::string()> m_payload;
};

}

AnyView AnyView::onDrag(std::function<std::string()> payload) const
{
    return AnyView(std::make_shared<DragSourceNode>(*this, std::move(payload)));
}

AnyView AnyView::onDrop(DropDelegate delegate) const
{
    return AnyView(std::make_shared<DropNode>(*this, std::move(delegate)));
}

}
