#pragma once
// CaptureDataOutput: the video and audio data outputs, which hand every sample buffer to a delegate on a queue.

#include "platform/core/Mutex.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/CaptureOutput.h"

#include <atomic>
#include <memory>

namespace pf {
class DispatchQueue;
}

namespace media {

/// The delegate is held weakly and called on the given queue, one buffer at a time. A video output that discards
/// late frames drops a frame while the delegate is still busy with the previous one; one that keeps them queues
/// them, up to `maxQueuedVideoFrames`, and drops beyond that. Thread-safe.
class CaptureDataOutput : public CaptureOutput {
public:
    /// A quarter of a second at camera rates: with what the movie's own queue holds, enough to ride out a busy
    /// moment. A longer queue keeps no more pictures on a machine that falls behind, only more memory (11 MB for
    /// each waiting picture of a 1920 by 1440 camera).
    static constexpr int maxQueuedVideoFrames = 6;

    static std::shared_ptr<CaptureDataOutput> createVideo();
    static std::shared_ptr<CaptureDataOutput> createAudio();

    void setSampleBufferDelegate(std::weak_ptr<SampleBufferDelegate>, std::shared_ptr<pf::DispatchQueue>);
    std::shared_ptr<SampleBufferDelegate> sampleBufferDelegate() const;
    bool alwaysDiscardsLateVideoFrames() const { return m_discardLate; }
    void setAlwaysDiscardsLateVideoFrames(bool discard) { m_discardLate = discard; }
    /// The frame format asked for. Frames come as the camera makes them whatever is asked: BGRA from the synthetic
    /// camera, YUV layouts (or BGRA) from a machine's camera; the frame chain reads each of them.
    gfx::PixelFormat videoPixelFormat() const { return m_pixelFormat; }
    void setVideoPixelFormat(gfx::PixelFormat format) { m_pixelFormat = format; }

    /// Called by the session before it makes a video frame: false (the frame counted as dropped) while a frame
    /// would be dropped as late, or the delegate wants none.
    bool takesVideoFrame();
    /// Called by the session for each buffer; returns false when the buffer was dropped.
    bool deliver(const SampleBuffer&);
    /// Buffers handed to the delegate so far, and dropped as late or beyond the queue's bound.
    int deliveredCount() const { return m_delivered; }
    int droppedCount() const { return m_dropped; }
    /// Pictures the camera made at its rate that the session's frame thread, behind, never took; the session
    /// counts them here.
    int missedCount() const { return m_missed; }
    void countMissedFrames(int count) { m_missed += count; }

private:
    explicit CaptureDataOutput(Kind kind)
        : CaptureOutput(kind)
    {
    }
    mutable pf::Mutex m_mutex;
    std::weak_ptr<SampleBufferDelegate> m_delegate ORV_GUARDED_BY(m_mutex);
    std::shared_ptr<pf::DispatchQueue> m_queue ORV_GUARDED_BY(m_mutex);
    std::atomic<bool> m_discardLate { true };
    std::atomic<gfx::PixelFormat> m_pixelFormat { gfx::PixelFormat::bgra32 };
    std::shared_ptr<std::atomic<bool>> m_busy { std::make_shared<std::atomic<bool>>(false) };
    std::shared_ptr<std::atomic<int>> m_queued { std::make_shared<std::atomic<int>>(
        0) }; // Video buffers handed on, not yet done.
    std::atomic<int> m_delivered { 0 };
    std::atomic<int> m_dropped { 0 };
    std::atomic<int> m_missed { 0 };
};

}
