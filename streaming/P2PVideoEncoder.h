#pragma once
// P2PVideoEncoder: turns pixel buffers into H.264 frames in real time at a quality's size and bit rate.

#include "platform/core/Mutex.h"
#include "platform/core/NotificationCenter.h"
#include "streaming/SampleBuffer.h"
#include "streaming/VideoQuality.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace gfx {
class PixelBuffer;
}
namespace pf {
class DispatchQueue;
}

namespace nearcast {

class P2PVideoEncoder;
class CompressionSession;

/// Told on the thread that encoded the frame.
class P2PVideoEncoderDelegate {
public:
    virtual ~P2PVideoEncoderDelegate() = default;
    virtual void videoEncoderDidFinishEncodingVideo(P2PVideoEncoder&, const std::shared_ptr<const SampleBuffer>&) = 0;
};

/// Encodes baseline-profile H.264 without frame reordering, an IDR at least every 2 seconds, at the frame size
/// the quality gives for `frameAspectRatio` (frames of another size are scaled to fill it, the overflow cut off).
/// A change of size makes a new compression session at the next frame; a change of bit rate goes to the running
/// one. Every encoded frame reaches the delegate on the thread that encoded it: the one that gave the frame when the
/// compression session was idle and quick, else the session's own; a failed or dropped frame prints
/// "Encoding Status: " and the status. Thread-safe.
class P2PVideoEncoder : public std::enable_shared_from_this<P2PVideoEncoder> {
public:
    /// Stores the quality and ratio without sizing: the encoder works at 640 × 360 and 960000 bit/s until the
    /// quality is assigned or the ratio changes.
    static std::shared_ptr<P2PVideoEncoder> create(VideoQuality, float aspectRatio);
    ~P2PVideoEncoder();
    P2PVideoEncoder(const P2PVideoEncoder&) = delete;
    P2PVideoEncoder& operator=(const P2PVideoEncoder&) = delete;

    VideoQuality videoQuality() const;
    /// Sizes the encoder for the quality, also when it is unchanged.
    void setVideoQuality(VideoQuality);
    float frameAspectRatio() const;
    void setFrameAspectRatio(float);
    bool isMuted() const;
    /// While muted, every frame given is replaced by the last one encoded.
    void setMuted(bool);
    void setDelegate(std::weak_ptr<P2PVideoEncoderDelegate>);

    bool isRunning() const;
    int32_t width() const;
    int32_t height() const;
    uint32_t bitrate() const;
    /// Counts the compression sessions made so far, so a caller can tell a new one from the old.
    uint64_t sessionsCreated() const;

    /// Frames are encoded only while running; one given before the start has taken effect is dropped.
    void encodeBuffer(const std::shared_ptr<const gfx::PixelBuffer>&, MediaTime timestamp);
    /// Both take effect later, on the encoder's queue.
    void startRunning();
    void stopRunning();
    /// Runs the closure on the encoder's queue once the starts and stops asked for so far have taken effect.
    void performAfterPendingChanges(std::function<void()>);
    /// The first frame after the program returns to the foreground goes to a new compression session.
    void applicationWillEnterForeground();

    // Called by the compression session on its thread.
    void sessionOutput(int status, std::shared_ptr<const SampleBuffer>);

protected:
    P2PVideoEncoder(VideoQuality, float aspectRatio);

private:
    void updateSize();
    std::shared_ptr<CompressionSession> obtainSessionLocked() ORV_REQUIRES(m_mutex);

    std::shared_ptr<pf::DispatchQueue> m_lockQueue;
    static constexpr double expectedFPS = 30.0;
    static constexpr double maxKeyFrameIntervalDuration = 2.0;

    mutable pf::Mutex m_mutex;
    VideoQuality m_videoQuality ORV_GUARDED_BY(m_mutex);
    float m_frameAspectRatio ORV_GUARDED_BY(m_mutex) { 16.0f / 9.0f };
    bool m_isRunning ORV_GUARDED_BY(m_mutex) { false };
    bool m_muted ORV_GUARDED_BY(m_mutex) { false };
    int32_t m_width ORV_GUARDED_BY(m_mutex) { 640 };
    int32_t m_height ORV_GUARDED_BY(m_mutex) { 360 };
    uint32_t m_bitrate ORV_GUARDED_BY(m_mutex) { 960000 };
    bool m_invalidateSession ORV_GUARDED_BY(m_mutex) { true };
    std::shared_ptr<CompressionSession> m_session ORV_GUARDED_BY(m_mutex);
    std::shared_ptr<const gfx::PixelBuffer> m_lastBuffer ORV_GUARDED_BY(m_mutex);
    std::weak_ptr<P2PVideoEncoderDelegate> m_delegate ORV_GUARDED_BY(m_mutex);
    pf::ObserverToken m_foregroundObserver ORV_GUARDED_BY(m_mutex);
    uint64_t m_sessionsCreated ORV_GUARDED_BY(m_mutex) { 0 };
};

}
