#pragma once
// BandBuffer: scratch rows for one band of a render, kept by each thread from frame to frame. Internal to
// platform/imaging.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace img {

/// A fresh buffer of a band's size would have its pages mapped and cleared again every frame; these stay. One is
/// kept for each level of nesting, since a node rendered as a band's source may render a band of its own.
class BandBuffer {
public:
    explicit BandBuffer(std::size_t bytes)
        : m_level(s_depth++)
    {
        if (s_buffers.size() <= m_level)
            s_buffers.resize(m_level + 1);
        auto& buffer = s_buffers[m_level];
        if (buffer.size() < bytes)
            buffer.resize(bytes);
        m_data = buffer.data();
    }
    ~BandBuffer() { --s_depth; }
    BandBuffer(const BandBuffer&) = delete;
    BandBuffer& operator=(const BandBuffer&) = delete;

    std::uint8_t* data() const { return m_data; }

private:
    static inline thread_local std::vector<std::vector<std::uint8_t>> s_buffers;
    static inline thread_local std::size_t s_depth = 0;
    std::size_t m_level;
    std::uint8_t* m_data { nullptr };
};

}
