#pragma once
// EnvironmentValues: the typed values and shared objects a view passes down to every view inside it.

#include <map>
#include <memory>
#include <typeindex>

namespace decl {

/// A key names one value: `struct MyKey { using Value = ...; static Value defaultValue(); };`. Reading a key
/// that no ancestor set gives its default, computed at the moment of reading. Environment objects are kept by their
/// type. Copies share their storage until one of them is changed. Main thread only.
class EnvironmentValues {
public:
    template <class Key> typename Key::Value get() const
    {
        if (m_values) {
            auto it = m_values->find(std::type_index(typeid(Key)));
            if (it != m_values->end())
                return *static_cast<const typename Key::Value*>(it->second.get());
        }
        return Key::defaultValue();
    }
    template <class Key> bool contains() const { return m_values && m_values->contains(std::type_index(typeid(Key))); }
    template <class Key> void set(typename Key::Value value)
    {
        store(std::type_index(typeid(Key)), std::make_shared<const typename Key::Value>(std::move(value)));
    }

    /// The object of type T an ancestor put here with `environmentObject`, or null.
    template <class T> std::shared_ptr<T> object() const
    {
        if (!m_objects)
            return nullptr;
        auto it = m_objects->find(std::type_index(typeid(T)));
        return it == m_objects->end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <class T> void setObject(std::shared_ptr<T> object)
    {
        auto objects = m_objects ? std::make_shared<Objects>(*m_objects) : std::make_shared<Objects>();
        (*objects)[std::type_index(typeid(T))] = std::move(object);
        m_objects = std::move(objects);
    }

private:
    using Values = std::map<std::type_index, std::shared_ptr<const void>>;
    using Objects = std::map<std::type_index, std::shared_ptr<void>>;
    void store(std::type_index key, std::shared_ptr<const void> value)
    {
        auto values = m_values ? std::make_shared<Values>(*m_values) : std::make_shared<Values>();
        (*values)[key] = std::move(value);
        m_values = std::move(values);
    }

    std::shared_ptr<const Values> m_values;
    std::shared_ptr<const Objects> m_objects;
};

}
