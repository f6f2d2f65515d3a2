#pragma once
// Weak references that can key a hash table and keep their hash after their object has gone, and the table helpers.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace orv {

/// Holds an object without keeping it alive. Equal to another holder only while both objects live and are the
/// same object (the identity the program's views and recognizers have). Main thread only, like its users.
template <typename T> class Weak {
public:
    explicit Weak(const std::shared_ptr<T>& value)
        : m_value(value)
    {
    }
    std::shared_ptr<T> value() const { return m_value.lock(); }
    /// Both objects alive and the same.
    bool isIdentical(const Weak& other) const
    {
        auto mine = value();
        return mine && mine == other.value();
    }
    bool operator==(const Weak& other) const { return isIdentical(other); }

private:
    std::weak_ptr<T> m_value;
};

/// A weak holder that keeps the hash its object had when the key was made. A key whose object has gone equals
/// no key, itself included, so its entry can only be found by walking the table.
template <typename T> class WeakKey : public Weak<T> {
public:
    explicit WeakKey(const std::shared_ptr<T>& value)
        : Weak<T>(value)
        , m_hashValue(std::hash<const T*> {}(value.get()))
    {
    }
    std::size_t hashValue() const { return m_hashValue; }
    bool operator==(const WeakKey& other) const { return this->isIdentical(other); }

    struct Hash {
        std::size_t operator()(const WeakKey& key) const { return key.hashValue(); }
    };

private:
    std::size_t m_hashValue;
};

template <typename T, typename V> using WeakKeyedTable = std::unordered_map<WeakKey<T>, V, typename WeakKey<T>::Hash>;

/// Operations over tables keyed by `WeakKey`.
class WeakCollections {
public:
    /// The table's key for the object, found by its hash alone.
    template <typename T, typename V>
    static std::optional<WeakKey<T>> weakKey(const std::shared_ptr<T>& object, const WeakKeyedTable<T, V>& dictionary)
    {
        std::size_t hash = std::hash<const T*> {}(object.get());
        for (auto& [key, value] : dictionary) {
            if (key.hashValue() == hash)
                return key;
        }
        return std::nullopt;
    }
    /// The table's key, or a new key that is not yet in the table.
    template <typename T, typename V>
    static WeakKey<T> weakKeyOrNew(const std::shared_ptr<T>& object, const WeakKeyedTable<T, V>& dict)
    {
        if (auto key = weakKey(object, dict))
            return *key;
        return WeakKey<T>(object);
    }
    template <typename T, typename V>
    static const V* valueForWeakKey(const std::shared_ptr<T>& object, const WeakKeyedTable<T, V>& dict)
    {
        auto key = weakKey(object, dict);
        if (!key)
            return nullptr;
        auto it = dict.find(*key);
        return it == dict.end() ? nullptr : &it->second;
    }
    /// Drops every entry whose object has gone.
    template <typename T, typename V> static void clean(WeakKeyedTable<T, V>& table)
    {
        for (auto it = table.begin(); it != table.end();) {
            if (!it->first.value())
                it = table.erase(it);
            else
                ++it;
        }
    }

private:
    WeakCollections() = delete;
};

}
