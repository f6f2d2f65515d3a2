#pragma once
// Binding: read and write access to a value that lives elsewhere (a state, a published property, a field).

#include <functional>
#include <memory>
#include <utility>

namespace decl {

/// A pair of closures over a value owned by someone else; writing through it updates the owner and so the views that
/// read it. Copying a binding shares the owner. Main thread only.
template <class T> class Binding {
public:
    Binding(std::function<T()> get, std::function<void(T)> set)
        : m_get(std::move(get))
        , m_set(std::move(set))
    {
    }
    /// A binding that always reads `value` and ignores writes.
    static Binding constant(T value)
    {
        return Binding([value] { return value; }, [](T) {});
    }

    /// What the binding reads and writes, when its maker names it (a state does): two bindings of one identity
    /// reach one value. Null when unknown.
    const void* identity() const { return m_identity; }
    Binding withIdentity(const void* identity) const
    {
        auto copy = *this;
        copy.m_identity = identity;
        return copy;
    }

    T get() const { return m_get(); }
    T operator*() const { return m_get(); }
    void set(T value) const { m_set(std::move(value)); }

    /// A binding to a part of the value, read with `get` and written back with `set`.
    template <class U> Binding<U> project(std::function<U(const T&)> get, std::function<void(T&, U)> set) const
    {
        auto self = *this;
        return Binding<U>([self, get] { return get(self.get()); },
            [self, set](U part) {
                T whole = self.get();
                set(whole, std::move(part));
                self.set(std::move(whole));
            });
    }

private:
    std::function<T()> m_get;
    std::function<void(T)> m_set;
    const void* m_identity = nullptr;
};

}
