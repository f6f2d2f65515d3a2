#pragma once
// CompressionSession: one libx264 encoder of a fixed frame size, running on a serial queue of its own; private to
// the streaming library.

#include "platform/core/Mutex.h"
#include "platform/core/Result.h"
#include "streaming/SampleBuffer.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace gfx {
class PixelBuffer;
}
namespace img {
class Context;
struct Yuv420Target;
}
namespace pf {
class DispatchQueue;
}

namespace nearcast {

class P2PVideoEncoder;

struct CompressionSettings {
    int width { 0 };
    int height { 0 };
    uint32_t bitrate { 0 };
    double expectedFPS { 30 };
    double maxKeyFrameIntervalDuration { 2 };
};

/// A frame given while none is being encoded or waiting is encoded at once on the caller's thread, as long as the
/// last one took at most a third of a frame's time; others queue up on the session's thread. Frames are encoded
/// one at a time, in the order given, and their output goes to the encoder on the thread that encoded them. A
/// third frame waiting is dropped (reported with status 0 and no frame), so a slow machine falls behind by frames,
/// never by time, and the caller's thread is held only while encoding is quick. Invalidating ends output: frames
/// still queued are dropped silently. Thread-safe.
class CompressionSession : public std::enable_shared_from_this<CompressionSession> {
public:
    static pf::Result<std::shared_ptr<CompressionSession>> create(CompressionSettings, std::weak_ptr<P2PVideoEncoder>);
    ~CompressionSession();
    CompressionSession(const CompressionSession&) = delete;
    CompressionSession& operator=(const CompressionSession&) = delete;

    const CompressionSettings& settings() const { return m_settings; }
    std::shared_ptr<const VideoFormatDescription> formatDescription() const { return m_formatDescription; }
    void encodeFrame(std::shared_ptr<const gfx::PixelBuffer>, MediaTime presentationTime);
    void setAverageBitRate(uint32_t);
    void invalidate();

private:
    struct Impl;
    CompressionSession(CompressionSettings, std::weak_ptr<P2PVideoEncoder>);
    /// How long the last encoding may have taken for the next frame to be encoded on the caller's thread.
    double inlineEncodingSeconds() const;
    /// Encodes under m_encoding, noting how long it took.
    void encodeTimed(const std::shared_ptr<const gfx::PixelBuffer>&, MediaTime);
    void encodeOnQueue(const std::shared_ptr<const gfx::PixelBuffer>&, MediaTime);

    CompressionSettings m_settings;
    std::weak_ptr<P2PVideoEncoder> m_output;
    std::shared_ptr<pf::DispatchQueue> m_queue;
    pf::Mutex m_encoding; // Held while a frame is encoded.
    std::unique_ptr<Impl> m_impl; // Touched only under m_encoding once made.
    std::shared_ptr<const VideoFormatDescription> m_formatDescription;
    std::atomic<int> m_waiting { 0 };
    std::atomic<double> m_lastEncodingSeconds { 0 };
    std::atomic<bool> m_invalidated { false };
    std::atomic<uint32_t> m_requestedBitrate { 0 };
};

/// The picture a session encodes for a frame, rendered into the planes: the frame scaled to fill them, what
/// overflows their aspect ratio cut off equally on both sides.
pf::Result<void> renderEncodedPicture(
    const img::Context&, const std::shared_ptr<const gfx::PixelBuffer>&, const img::Yuv420Target&);

/// Whether a frame is a picture a session of that size encodes as it is: 4:2:0 planes in video range.
bool isEncodedPicture(const gfx::PixelBuffer&, int width, int height);

/// Splits Annex B bytes (start-code separated) into units without their start codes.
std::vector<std::pair<const uint8_t*, size_t>> annexBUnits(const uint8_t*, size_t);

}
