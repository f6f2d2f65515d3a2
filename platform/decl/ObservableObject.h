#pragma once
// ObservableObject and Published: reference models whose property changes re-render the views that observe them.

#include "platform/decl/Binding.h"
#include "platform/decl/Signal.h"

#include "platform/core/Assert.h"

#include <functional>
#include <memory>
#include <utility>

namespace decl {

/// The base of a model object shared by views. `objectWillChange` is sent before any published property changes;
/// views that observe the object (through Context::observe, stateObject or environmentObject) update once in the
/// next turn of the run loop, however many changes came before it. Made by `create()` of subclasses and held by
/// shared_ptr. Main thread only.
class ObservableObject : public std::enable_shared_from_this<ObservableObject> {
public:
    virtual ~ObservableObject() = default;
    ObservableObject(const ObservableObject&) = delete;
    ObservableObject& operator=(const ObservableObject&) = delete;

    Signal<>& objectWillChange() { return m_objectWillChange; }

protected:
    ObservableObject() = default;

private:
    Signal<> m_objectWillChange;
};

/// Which assignments a published property announces.
enum class Announce {
    /// Only changes: an assignment of an equal value announces nothing.
    changes,
    /// Every assignment, an equal value included, for models whose assignments have effects of their own (a write
    /// to the settings, a re-listing) that must run every time.
    everyAssignment,
};

/// A property of an observable object that announces its assignments: the object's `objectWillChange` before, the
/// property's own observers (`sink`) after, with the new value, and then the change action the owner gave
/// (`didSet`). Main thread only.
template <class T, Announce policy = Announce::changes> class Published {
public:
    Published(ObservableObject& owner, T initial)
        : m_owner(owner)
        , m_value(std::move(initial))
    {
    }
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& get() const { return m_value; }
    const T& operator*() const { return m_value; }
    const T* operator->() const { return &m_value; }
    void set(T value)
    {
        ORV_ASSERT_MAIN_THREAD();
        if constexpr (policy == Announce::changes && requires(const T& a, const T& b) { a == b; }) {
            if (m_value == value)
                return;
        }
        m_owner.objectWillChange().send();
        m_value = std::move(value);
        m_didChange.send(m_value);
        if (m_didSet)
            m_didSet();
    }
    Published& operator=(T value)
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

    /// The owner's change action, run after each announced assignment once the observers have seen the new value.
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

/// A binding to a published property of an object, keeping the object alive while the binding lives; writing
/// through it runs the property's change action.
template <class O, class T, Announce policy>
Binding<T> bind(const std::shared_ptr<O>& object, Published<T, policy> O::*property)
{
    return Binding<T>([object, property] { return ((*object).*property).get(); },
        [object, property](T value) { ((*object).*property).set(std::move(value)); });
}

}
