#pragma once
// BandBuffer: scratch rows for one band of a render, kept by each thread from frame to frame. Internal to
// platform/imaging.

#include "platform/imaging/NestedSlot.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace img {

/// A fresh buffer of a band's size would have its pages mapped and cleared again every frame; these stay. One is
/// kept for each level of nesting, since a node rendered as a band's source may render a band of its own.
class BandBuffer {
public:
    explicit BandBuffer(std::size_t bytes)
    {
        if (m_buffer->size() < bytes)
            m_buffer->resize(bytes);
        m_data = m_buffer->data();
    }

    std::uint8_t* data() const { return m_data; }

private:
    NestedSlot<std::vector<std::uint8_t>> m_buffer;
    std::uint8_t* m_data { nullptr };
};

}
