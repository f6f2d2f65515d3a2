#pragma once
// SampleBufferDisplayLayer: decodes H.264 sample buffers and keeps the last picture, for the stream view.

#include "platform/graphics/Image.h"
#include "streaming/SampleBuffer.h"

#include <memory>

namespace nearcast {

/// Opens a decoder for each new format description and shows every frame it can decode at once. A buffer without
/// a description, or whose units do not fit their length prefixes, shows nothing. Main thread only.
class SampleBufferDisplayLayer {
public:
    SampleBufferDisplayLayer();
    ~SampleBufferDisplayLayer();
    SampleBufferDisplayLayer(const SampleBufferDisplayLayer&) = delete;
    SampleBufferDisplayLayer& operator=(const SampleBufferDisplayLayer&) = delete;

    /// True when the buffer gave a new picture.
    bool enqueue(const SampleBuffer&);
    const gfx::Image& image() const { return m_image; }
    uint64_t framesShown() const { return m_framesShown; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    gfx::Image m_image;
    uint64_t m_framesShown { 0 };
};

/// Whether the bytes are whole units, each behind a big-endian length of `lengthSize` bytes.
bool isLengthPrefixed(const std::vector<uint8_t>&, int lengthSize);

}
