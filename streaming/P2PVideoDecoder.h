#pragma once
// P2PVideoDecoder: wraps each received H.264 payload into a sample buffer that a stream view can show.

#include "platform/core/Mutex.h"
#include "streaming/SampleBuffer.h"

#include <atomic>
#include <memory>
#include <span>
#include <vector>

namespace pf {
class DispatchQueue;
}

namespace nearcast {

/// Told on the thread that handed in the payload.
class P2PVideoDecoderDelegate {
public:
    virtual ~P2PVideoDecoderDelegate() = default;
    virtual void videoDecoderDidFinishDecodingVideo(const std::shared_ptr<const SampleBuffer>&) = 0;
};

/// Does not decompress: it attaches the stored format description and its own timing to each payload and marks
/// it to be shown at once. Payloads are wrapped only while running. Start and stop take effect later, on the
/// decoder's queue. Thread-safe; the stream manager changes the format description on the main queue, where it
/// also decodes.
class P2PVideoDecoder : public std::enable_shared_from_this<P2PVideoDecoder> {
public:
    static std::shared_ptr<P2PVideoDecoder> create(std::shared_ptr<const VideoFormatDescription>);
    ~P2PVideoDecoder();
    P2PVideoDecoder(const P2PVideoDecoder&) = delete;
    P2PVideoDecoder& operator=(const P2PVideoDecoder&) = delete;

    bool isRunning() const { return m_isRunning.load(); }
    std::shared_ptr<const VideoFormatDescription> formatDescription() const;
    void setFormatDescription(std::shared_ptr<const VideoFormatDescription>);
    void setDelegate(std::weak_ptr<P2PVideoDecoderDelegate>);

    void decodeData(std::span<const uint8_t>);
    /// As decodeData(span), keeping the bytes given instead of a copy.
    void decodeData(std::vector<uint8_t>&&);
    void startRunning();
    void stopRunning();

protected:
    explicit P2PVideoDecoder(std::shared_ptr<const VideoFormatDescription>);

private:
    std::atomic<bool> m_isRunning { false };
    std::shared_ptr<pf::DispatchQueue> m_lockQueue;
    mutable pf::Mutex m_mutex;
    std::shared_ptr<const VideoFormatDescription> m_formatDescription ORV_GUARDED_BY(m_mutex);
    std::weak_ptr<P2PVideoDecoderDelegate> m_delegate ORV_GUARDED_BY(m_mutex);
    double m_videoTimestamp ORV_GUARDED_BY(m_mutex) { 0 };
    static constexpr double timestamp = 1.0 / 30;
};

}
