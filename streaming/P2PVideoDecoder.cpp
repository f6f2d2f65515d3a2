/*
 * Wraps each payload in a sample buffer with the stored format description and a clock of its own,
 * and hands it to the delegate before decodeData returns. The running flag is atomic and changes
 * only on the serial queue; the description, the delegate and the clock share one mutex. A payload
 * that arrives before a queued start has run is dropped without notice.
 */
#include "streaming/P2PVideoDecoder.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Mutex.h"

namespace nearcast {

std::shared_ptr<P2PVideoDecoder> P2PVideoDecoder::create(std::shared_ptr<const VideoFormatDescription> description)
{
    // std::make_shared cannot reach the protected constructor. The object needs a shared owner,
    // because startRunning and stopRunning rely on weak_from_this.
    return std::shared_ptr<P2PVideoDecoder>(new P2PVideoDecoder(std::move(description)));
}

P2PVideoDecoder::P2PVideoDecoder(std::shared_ptr<const VideoFormatDescription> description)
    : m_lockQueue(pf::DispatchQueue::createSerial("org.orvane.Nearcast.P2PVideoDecoder"))
    , m_formatDescription(std::move(description))
{
}

P2PVideoDecoder::~P2PVideoDecoder() = default;

std::shared_ptr<const VideoFormatDescription> P2PVideoDecoder::formatDescription() const
{
    pf::MutexLocker lock(m_mutex);
    return m_formatDescription;
}

void P2PVideoDecoder::setFormatDescription(std::shared_ptr<const VideoFormatDescription> description)
{
    pf::MutexLocker lock(m_mutex);
    m_formatDescription = std::move(description);
}

void P2PVideoDecoder::setDelegate(std::weak_ptr<P2PVideoDecoderDelegate> delegate)
{
    pf::MutexLocker lock(m_mutex);
    m_delegate = std::move(delegate);
}

void P2PVideoDecoder::decodeData(std::span<const uint8_t> data)
{
    // This check only spares the copy while stopped; the vector overload checks again for itself.
    if (m_isRunning.load())
        decodeData(std::vector<uint8_t>(data.begin(), data.end()));
}

void P2PVideoDecoder::decodeData(std::vector<uint8_t>&& data)
{
    if (!m_isRunning.load())
        return;
    auto sample = std::make_shared<SampleBuffer>();
    std::shared_ptr<P2PVideoDecoderDelegate> delegate;
    {
        pf::MutexLocker lock(m_mutex);
        // The clock counts wrapped payloads, not elapsed time, and carries on from its old value
        // after a stop and a new start.
        m_videoTimestamp += timestamp;
        // The sum is in seconds on a millisecond timescale, so the value steps once a second; the frame is shown
        // at once whatever its time.
        sample->presentationTime = MediaTime { int64_t(m_videoTimestamp), 1000 };
        sample->formatDescription = m_formatDescription;
        delegate = m_delegate.lock();
    }
    sample->duration = MediaTime { 0, 1000 };
    sample->decodeTime = MediaTime {};
    sample->data = std::move(data);
    sample->displayImmediately = true;
    // Called with the mutex released, so the delegate may call back into the setters.
    if (delegate)
        delegate->videoDecoderDidFinishDecodingVideo(sample);
}

void P2PVideoDecoder::startRunning()
{
    // The weak reference keeps a queued start from prolonging the decoder's life. The queue is
    // serial, so starts and stops apply in the order they were asked for.
    m_lockQueue->async([weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->m_isRunning.store(true);
    });
}

void P2PVideoDecoder::stopRunning()
{
    m_lockQueue->async([weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->m_isRunning.store(false);
    });
}

}
