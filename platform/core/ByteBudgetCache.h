#pragma once
// ByteBudgetCache: values kept by key within a budget of bytes, the least recently used let go first.

#include <cstddef>
#include <list>
#include <map>
#include <utility>

namespace pf {

/// What each value costs is told when it is kept (a decoded picture's pixels, say). Not thread-safe: its owner
/// guards it.
template <typename Key, typename Value> class ByteBudgetCache {
public:
    explicit ByteBudgetCache(std::size_t budget)
        : m_budget(budget)
    {
    }

    /// The value kept for the key, now the most recently used; null when none is.
    Value* find(const Key& key)
    {
        auto found = m_entries.find(key);
        if (found == m_entries.end())
            return nullptr;
        m_order.splice(m_order.begin(), m_order, found->second.order);
        return &found->second.value;
    }

    /// Keeps `value`, costing `bytes`, in place of what the key held, then lets the least recently used go until
    /// the whole fits the budget. A value above the budget by itself is not kept.
    void put(const Key& key, Value value, std::size_t bytes)
    {
        erase(key);
        if (bytes > m_budget)
            return;
        m_order.push_front(key);
        m_entries.emplace(key, Entry { std::move(value), bytes, m_order.begin() });
        m_bytes += bytes;
        while (m_bytes > m_budget)
            erase(m_order.back());
    }

    /// Whether a value is kept for the key, leaving the order of use as it is.
    bool contains(const Key& key) const { return m_entries.contains(key); }

    void erase(const Key& key)
    {
        auto found = m_entries.find(key);
        if (found == m_entries.end())
            return;
        m_bytes -= found->second.bytes;
        m_order.erase(found->second.order);
        m_entries.erase(found);
    }

    /// What the values kept cost together; never above the budget.
    std::size_t bytes() const { return m_bytes; }
    std::size_t size() const { return m_entries.size(); }
    std::size_t budget() const { return m_budget; }

private:
    struct Entry {
        Value value;
        std::size_t bytes;
        typename std::list<Key>::iterator order;
    };

    std::size_t m_budget;
    std::size_t m_bytes { 0 };
    std::map<Key, Entry> m_entries;
    std::list<Key> m_order; // Most recently used first.
};

}
