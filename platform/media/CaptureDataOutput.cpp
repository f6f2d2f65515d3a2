// Data outputs: handing buffers to a delegate on its queue, dropping late video frames.

#include "platform/media/CaptureDataOutput.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Mutex.h"

namespace media {

std::shared_ptr<CaptureDataOutput> CaptureDataOutput::createVideo()
{
    return std::shared_ptr<CaptureDataOutput>(new CaptureDataOutput(Kind::videoData));
}

std::shared_ptr<CaptureDataOutput> CaptureDataOutput::createAudio()
{
    return std::shared_ptr<CaptureDataOutput>(new CaptureDataOutput(Kind::audioData));
}

void CaptureDataOutput::setSampleBufferDelegate(
    std::weak_ptr<SampleBufferDelegate> delegate, std::shared_ptr<pf::DispatchQueue> queue)
{
    // Buffers already queued still go to the delegate they were handed on with, since deliver
    // copies the pointer into each block.
    pf::MutexLocker lock(m_mutex);
    m_delegate = std::move(delegate);
    m_queue = std::move(queue);
}

std::shared_ptr<SampleBufferDelegate> CaptureDataOutput::sampleBufferDelegate() const
{
    pf::MutexLocker lock(m_mutex);
    return m_delegate.lock();
}

bool CaptureDataOutput::takesVideoFrame()
{
    auto delegate = sampleBufferDelegate();
    if (!delegate)
        return false;
    // This only reads the busy flag; deliver is what claims it. The delegate is asked with m_mutex
    // released, so it may call back into this output.
    if ((m_discardLate && m_busy->load()) || !delegate->wantsVideoFrame()) {
        ++m_dropped;
        return false;
    }
    return true;
}

bool CaptureDataOutput::deliver(const SampleBuffer& buffer)
{
    std::weak_ptr<SampleBufferDelegate> delegate;
    std::shared_ptr<pf::DispatchQueue> queue;
    {
        pf::MutexLocker lock(m_mutex);
        delegate = m_delegate;
        queue = m_queue;
    }
    if (!queue || delegate.expired())
        return false;
    bool late = kind() == Kind::videoData && m_discardLate;
    // exchange tests and claims the flag in one step, so of two simultaneous callers only one gets
    // through.
    if (late && m_busy->exchange(true)) {
        ++m_dropped;
        return false;
    }
    // Kept frames queue up while the delegate is slow, but only so far: memory must not grow without end.
    auto queued = m_queued;
    // fetch_add gives the count before adding: with 6 video buffers waiting it returns 6, so the
    // seventh is refused and its count taken back.
    if (kind() == Kind::videoData && queued->fetch_add(1) >= maxQueuedVideoFrames) {
        queued->fetch_sub(1);
        ++m_dropped;
        return false;
    }
    auto busy = m_busy;
    ++m_delivered;
    // The block holds the counters by shared pointer and not the output itself, so it can still
    // run after the output is destroyed.
    queue->async([delegate, buffer, busy, late, queued] {
        if (auto receiver = delegate.lock())
            receiver->captureOutput(buffer);
        if (late)
            busy->store(false);
        queued->fetch_sub(1);
    });
    return true;
}

}
