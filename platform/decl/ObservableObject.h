#pragma once
// ObservableObject and Published: reference models whose property changes re-render the views that observe them.

#include "platform/decl/Binding.h"
#include "platform/decl/Signal.h"

#include "platform/core/Assert.h"

#include <memory>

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

/// A property of an observable object that announces its changes: the object's `objectWillChange` before, and the
/// property's own observers (`sink`) after, with the new value. Setting an equal value announces nothing.
/// Main thread only.
template <class T> class Published {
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
        if constexpr (requires(const T& a, const T& b) { a == b; }) {
            if (m_value == value)
                return;
        }
        m_owner.objectWillChange().send();
        m_value = std::move(value);
        m_didChange.send(m_value);
    }
    Published& operator=(T value)
    {
        set(std::move(value));
        return *this;
    }

    /// Calls the observer with each new value, after the change, while the subscription lives.
    [[nodiscard]] Subscription sink(std::function<void(const T&)> observer)
    {
        return m_didChange.connect(std::move(observer));
    }

private:
    ObservableObject& m_owner;
    T m_value;
    Signal<T> m_didChange;
};

/// A binding to a published property of an object, keeping the object alive while the binding lives.
template <class O, class T> Binding<T> bind(const std::shared_ptr<O>& object, Published<T> O::*property)
{
    return Binding<T>([object, property] { return ((*object).*property).get(); },
        [object, property](T value) { ((*object).*property).set(std::move(value)); });
}

}
