#pragma once
// State: a value owned by a mounted view; writing it updates that view in the next turn of the run loop.

#include "platform/decl/Binding.h"

#include "platform/core/Assert.h"

#include <memory>

namespace decl {

class Element;

/// Marks the element, if it still lives, for an update in the next turn of the run loop.
void markForUpdate(const std::weak_ptr<Element>&);

/// A handle to a value kept by the element whose body asked for it (`Context::state`), surviving every update of
/// that element. Handles are cheap to copy and share the value; a write of an equal value updates nothing. A state
/// made on its own, outside a body, updates nothing when written. Main thread only.
template <class T> class State {
public:
    explicit State(T initial)
        : m_box(std::make_shared<Box>(Box { std::move(initial), {} }))
    {
    }

    const T& get() const { return m_box->value; }
    const T& operator*() const { return m_box->value; }
    const T* operator->() const { return &m_box->value; }
    void set(T value) const
    {
        ORV_ASSERT_MAIN_THREAD();
        if constexpr (requires(const T& a, const T& b) { a == b; }) {
            if (m_box->value == value)
                return;
        }
        m_box->value = std::move(value);
        markForUpdate(m_box->owner);
    }
    /// A binding that reads and writes this state (and so updates its owner).
    Binding<T> binding() const
    {
        auto self = *this;
        return Binding<T>([self] { return self.get(); }, [self](T value) { self.set(std::move(value)); })
            .withIdentity(m_box.get());
    }

    /// For Context: the element the state belongs to.
    void setOwner(std::weak_ptr<Element> owner) const { m_box->owner = std::move(owner); }

private:
    struct Box {
        T value;
        std::weak_ptr<Element> owner;
    };
    std::shared_ptr<Box> m_box;
};

}
