#pragma once
// RowTable: a map from a stored row's key to one thing per row, held in one array (open addressing), so that
// filling it with a fetch's rows costs no allocation per row.

#include "platform/core/Assert.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace store {

/// Row keys are never 0 (0 marks a free slot). T is default-constructible and movable. Not thread-safe.
template <class T> class RowTable {
public:
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

    /// Makes room for `count` rows in all, so that filling to that many moves nothing.
    void reserve(std::size_t count)
    {
        std::size_t capacity = m_slots.empty() ? 16 : m_slots.size();
        while (count > capacity / 4 * 3)
            capacity *= 2;
        if (capacity != m_slots.size())
            rehash(capacity);
    }

    T* find(std::int64_t key)
    {
        if (m_slots.empty())
            return nullptr;
        for (std::size_t i = home(key);; i = next(i)) {
            if (m_slots[i].key == key)
                return &m_slots[i].value;
            if (m_slots[i].key == 0)
                return nullptr;
        }
    }

    /// The row's entry, made (default-constructed) when there is none; `made` tells which.
    T& entry(std::int64_t key, bool* made = nullptr)
    {
        ORV_ASSERT(key != 0, "a row key is never 0");
        reserve(m_count + 1);
        std::size_t i = home(key);
        for (; m_slots[i].key != 0; i = next(i)) {
            if (m_slots[i].key == key) {
                if (made)
                    *made = false;
                return m_slots[i].value;
            }
        }
        m_slots[i].key = key;
        ++m_count;
        if (made)
            *made = true;
        return m_slots[i].value;
    }

    /// Sets the row's entry unless it has one already; whether it was set.
    bool insert(std::int64_t key, T value)
    {
        bool made = false;
        auto& slot = entry(key, &made);
        if (made)
            slot = std::move(value);
        return made;
    }

    void erase(std::int64_t key)
    {
        if (m_slots.empty())
            return;
        std::size_t i = home(key);
        for (; m_slots[i].key != key; i = next(i)) {
            if (m_slots[i].key == 0)
                return;
        }
        // Close the gap: move back each later entry of the run that may sit in it.
        for (std::size_t j = next(i); m_slots[j].key != 0; j = next(j)) {
            std::size_t wanted = home(m_slots[j].key);
            bool between = i <= j ? (i < wanted && wanted <= j) : (i < wanted || wanted <= j);
            if (between)
                continue;
            m_slots[i].key = m_slots[j].key;
            m_slots[i].value = std::move(m_slots[j].value);
            i = j;
        }
        m_slots[i].key = 0;
        m_slots[i].value = T {};
        --m_count;
    }

    /// Calls f(key, value) for every row, in no particular order; f must not add or remove rows.
    template <class F> void forEach(F&& f)
    {
        for (auto& slot : m_slots) {
            if (slot.key != 0)
                f(slot.key, slot.value);
        }
    }

private:
    struct Slot {
        std::int64_t key { 0 };
        T value {};
    };

    std::size_t home(std::int64_t key) const
    {
        // Row keys mostly run on from 1, so a key is its own place; the higher bits folded in keep keys that
        // differ by a multiple of the table's size from all landing in one run.
        auto bits = static_cast<std::uint64_t>(key);
        return static_cast<std::size_t>((bits ^ (bits >> m_bits)) & (m_slots.size() - 1));
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (m_slots.size() - 1); }

    void rehash(std::size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        m_bits = 0;
        for (std::size_t c = capacity; c > 1; c /= 2)
            ++m_bits;
        for (auto& slot : old) {
            if (slot.key == 0)
                continue;
            std::size_t i = home(slot.key);
            while (m_slots[i].key != 0)
                i = next(i);
            m_slots[i].key = slot.key;
            m_slots[i].value = std::move(slot.value);
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_count { 0 };
    int m_bits { 0 };
};

}
