#pragma once
// Context: what a component's body reads and keeps: its environment, its state and the objects it observes.

#include "platform/decl/AnyView.h"
#include "platform/decl/Element.h"
#include "platform/decl/Environment.h"
#include "platform/decl/ObservableObject.h"
#include "platform/decl/State.h"
#include "platform/decl/ViewNode.h"

#include <functional>
#include <memory>
#include <typeindex>

namespace decl {

/// Handed to `body(Context&)`. State and observed objects are hooks: kept by the element in the order the body
/// asks for them, so a body asks for the same hooks in the same order every time. Valid only during the body.
/// Main thread only.
class Context {
public:
    explicit Context(Element& element)
        : m_element(element)
    {
    }

    Element& element() { return m_element; }
    const EnvironmentValues& environment() const { return m_element.environment(); }
    template <class Key> typename Key::Value environment() const { return m_element.environment().get<Key>(); }

    /// The element's focus state at this position (see Focus.h), unfocused on first mount.
    State<bool> focusState() { return state(false); }

    /// The element's state at this position, `initial` on first mount.
    template <class T> State<T> state(T initial)
    {
        auto hook = m_element.nextHook(std::type_index(typeid(State<T>)),
            [&] { return std::static_pointer_cast<void>(std::make_shared<State<T>>(std::move(initial))); });
        auto& state = *static_cast<State<T>*>(hook.get());
        state.setOwner(m_element.weak_from_this());
        return state;
    }

    /// An object made once, on first mount, kept and observed for the element's life.
    template <class T> std::shared_ptr<T> stateObject(const std::function<std::shared_ptr<T>()>& make)
    {
        auto hook = m_element.nextHook(std::type_index(typeid(std::shared_ptr<T>)),
            [&] { return std::static_pointer_cast<void>(std::make_shared<std::shared_ptr<T>>(make())); });
        auto object = *static_cast<std::shared_ptr<T>*>(hook.get());
        observe(object);
        return object;
    }

    /// Updates the element whenever the object announces a change; a later body may observe another object.
    void observe(const std::shared_ptr<ObservableObject>&);

    /// The environment object of type T, observed; null when no ancestor provides one.
    template <class T> std::shared_ptr<T> environmentObject()
    {
        auto object = m_element.environment().object<T>();
        observe(object);
        return object;
    }

private:
    Element& m_element;
};

/// The node of a component type: runs its body in the element's context and mounts the result as the only child.
template <class C> class ComponentNode : public ViewNode {
public:
    explicit ComponentNode(C component)
        : m_component(std::move(component))
    {
    }
    void update(Element& element) const override
    {
        Context context(element);
        AnyView content = m_component.body(context);
        element.setChild(content, element.environment());
    }

private:
    C m_component;
};

template <class C> std::shared_ptr<const ViewNode> makeComponentNode(C component)
{
    return std::make_shared<ComponentNode<C>>(std::move(component));
}

/// A component written as a closure: `Body([](Context& context) { ... })`. Closures of one `kind` tag keep their
/// state at one place; a different tag makes a new view. Main thread only.
class Body : public AnyView {
public:
    explicit Body(std::function<AnyView(Context&)> body, std::type_index kind = typeid(Body));
};

}
