#pragma once
// Announced: a property of an observable object that announces every assignment, an equal value included, and
// runs its owner's change action after it.

#include "platform/decl/Binding.h"
#include "platform/decl/ObservableObject.h"
#include "platform/decl/Signal.h"

#include "platform/core/Assert.h"

#include <functional>
#include <memory>

namespace decl {

/// Unlike Published, an assignment is never compared with the value held: each one sends the owner's
/// `objectWillChange`, stores the value, tells the property's own observers (`sink`) and then runs the change
/// action the owner gave (`didSet`), so models whose assignments have effects (a write to the settings, a re-listing)
/// run them every time. Main thread only.
template <class T> class Announced {
public:
    Announced(ObservableObject& owner, T initial)
        : m_owner(owner)
        , m_value(std::move(initial))
    {
    }
    Announced(const Announced&) = delete;
    Announced& operator=(const Announced&) = delete;

    const T& get() const { return m_value; }
    const T& operator*() const { return m_value; }
    const T* operator->() const { return &m_value; }
    void set(T value)
    {
        ORV_ASSERT_MAIN_THREAD();
        m_owner.objectWillChange().send();
        m_value = std::move(value);
        m_didChange.send(m_value);
        if (m_didSet)
            m_didSet();
    }
    Announced& operator=(T value)
    {
        set(std::move(value));
        return *this;
    }
    /// Changes a copy in place and assigns it: one announcement for the whole change.
    template <class Change> void modify(Change&& change)
    {
        T value = m_value;
        std::forward<Change>(change)(value);
        set(std::move(value));
    }

    /// The owner's change action, run after every assignment once the observers have seen the new value.
    void didSet(std::function<void()> action) { m_didSet = std::move(action); }

    /// Calls the observer with each new value, after the change, while the subscription lives.
    [[nodiscard]] Subscription sink(std::function<void(const T&)> observer)
    {
        return m_didChange.connect(std::move(observer));
    }

private:
    ObservableObject& m_owner;
    T m_value;
    Signal<T> m_didChange;
    std::function<void()> m_didSet;
};

/// A binding to an announced property of an object, keeping the object alive while the binding lives; writing
/// through it runs the property's change action.
template <class O, class T> Binding<T> bind(const std::shared_ptr<O>& object, Announced<T> O::*property)
{
    return Binding<T>([object, property] { return ((*object).*property).get(); },
        [object, property](T value) { ((*object).*property).set(std::move(value)); });
}

}
