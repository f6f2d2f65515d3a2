#pragma once
// NestedSlot: a value each thread keeps for each level of nested rendering, from render to render. Internal to
// platform/imaging.

#include <cstddef>
#include <memory>
#include <vector>

namespace img {

/// While one lives, its thread's T of the level it took: a node rendered as a band's source may render a band of
/// its own, which takes the next level's, so no render uses what an enclosing one holds. Each T stays where it is
/// (made on first use, kept for the thread's life), so a reference to it holds while levels are added below.
template <class T> class NestedSlot {
public:
    NestedSlot()
        : m_level(s_depth++)
    {
        if (s_slots.size() <= m_level)
            s_slots.resize(m_level + 1);
        if (!s_slots[m_level])
            s_slots[m_level] = std::make_unique<T>();
    }
    ~NestedSlot() { --s_depth; }
    NestedSlot(const NestedSlot&) = delete;
    NestedSlot& operator=(const NestedSlot&) = delete;

    T& operator*() const { return *s_slots[m_level]; }
    T* operator->() const { return s_slots[m_level].get(); }

private:
    static inline thread_local std::vector<std::unique_ptr<T>> s_slots;
    static inline thread_local std::size_t s_depth = 0;
    std::size_t m_level;
};

}
