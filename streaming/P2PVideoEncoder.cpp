/*
 * Feeds pixel buffers to a compression session that is made on demand and replaced after a change
 * of size or a return to the foreground. Those events only raise a flag; encodeBuffer acts on it
 * at the next frame, chooses the session and the frame under the mutex, and encodes with the mutex
 * released. Starts, stops and bit-rate changes run on a serial queue, in the order asked. Encoded
 * frames come back through sessionOutput, which passes them to the delegate.
 */
#include "streaming/P2PVideoEncoder.h"

#include "streaming/CompressionSession.h"

#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/ui/Application.h"

#include <fmt/core.h>

namespace nearcast {

std::shared_ptr<P2PVideoEncoder> P2PVideoEncoder::create(VideoQuality quality, float aspectRatio)
{
    return std::shared_ptr<P2PVideoEncoder>(new P2PVideoEncoder(quality, aspectRatio));
}

P2PVideoEncoder::P2PVideoEncoder(VideoQuality quality, float aspectRatio)
    : m_lockQueue(pf::DispatchQueue::createSerial("org.orvane.Nearcast.P2PVideoEncoder"))
    , m_videoQuality(quality)
    , m_frameAspectRatio(aspectRatio)
{
}

P2PVideoEncoder::~P2PVideoEncoder()
{
    // Runs without the mutex: the last shared owner is gone, and the encoder's own queued blocks
    // hold weak references that can no longer be locked.
    if (m_session)
        m_session->invalidate();
}

VideoQuality P2PVideoEncoder::videoQuality() const
{
    pf::MutexLocker lock(m_mutex);
    return m_videoQuality;
}

void P2PVideoEncoder::setVideoQuality(VideoQuality quality)
{
    {
        pf::MutexLocker lock(m_mutex);
        m_videoQuality = quality;
    }
    // updateSize takes the mutex itself, so it is called after the scope above has released it.
    updateSize();
}

float P2PVideoEncoder::frameAspectRatio() const
{
    pf::MutexLocker lock(m_mutex);
    return m_frameAspectRatio;
}

void P2PVideoEncoder::setFrameAspectRatio(float ratio)
{
    {
        pf::MutexLocker lock(m_mutex);
        if (ratio == m_frameAspectRatio)
            return;
        m_frameAspectRatio = ratio;
    }
    updateSize();
}

bool P2PVideoEncoder::isMuted() const
{
    pf::MutexLocker lock(m_mutex);
    return m_muted;
}

void P2PVideoEncoder::setMuted(bool muted)
{
    pf::MutexLocker lock(m_mutex);
    m_muted = muted;
}

void P2PVideoEncoder::setDelegate(std::weak_ptr<P2PVideoEncoderDelegate> delegate)
{
    pf::MutexLocker lock(m_mutex);
    m_delegate = std::move(delegate);
}

bool P2PVideoEncoder::isRunning() const
{
    pf::MutexLocker lock(m_mutex);
    return m_isRunning;
}

int32_t P2PVideoEncoder::width() const
{
    pf::MutexLocker lock(m_mutex);
    return m_width;
}

int32_t P2PVideoEncoder::height() const
{
    pf::MutexLocker lock(m_mutex);
    return m_height;
}

uint32_t P2PVideoEncoder::bitrate() const
{
    pf::MutexLocker lock(m_mutex);
    return m_bitrate;
}

uint64_t P2PVideoEncoder::sessionsCreated() const
{
    pf::MutexLocker lock(m_mutex);
    return m_sessionsCreated;
}

void P2PVideoEncoder::updateSize()
{
    pf::MutexLocker lock(m_mutex);
    int32_t width = videoQualityWidth(m_videoQuality, m_frameAspectRatio);
    int32_t height = videoQualityHeight(m_videoQuality, m_frameAspectRatio);
    // The running session is left alone here. The flag stays raised until obtainSessionLocked has
    // made a session with the new size.
    if (width != m_width || height != m_height)
        m_invalidateSession = true;
    m_width = width;
    m_height = height;
    uint32_t bitrate = videoQualityBitrate(m_videoQuality);
    if (bitrate != m_bitrate) {
        m_bitrate = bitrate;
        // The session is looked up when the block runs, not now. If there is none by then, nothing
        // is lost: the next one reads m_bitrate when it is made. Two quick changes apply in order,
        // so the later rate wins.
        m_lockQueue->async([weak = weak_from_this(), bitrate] {
            auto self = weak.lock();
            if (!self)
                return;
            pf::MutexLocker lock(self->m_mutex);
            if (self->m_session)
                self->m_session->setAverageBitRate(bitrate);
        });
    }
}

// Returns the current session or makes one from the current size and bit rate. On failure it
// returns null and leaves the flag and the count as they were, so the next frame tries again.
std::shared_ptr<CompressionSession> P2PVideoEncoder::obtainSessionLocked()
{
    if (m_session)
        return m_session;
    CompressionSettings settings;
    settings.width = m_width;
    settings.height = m_height;
    settings.bitrate = m_bitrate;
    settings.expectedFPS = expectedFPS;
    settings.maxKeyFrameIntervalDuration = maxKeyFrameIntervalDuration;
    // The session is given a weak reference, so this argument makes no ownership cycle with
    // m_session.
    auto made = CompressionSession::create(settings, weak_from_this());
    if (made.isError())
        return nullptr;
    m_invalidateSession = false;
    m_session = made.value();
    ++m_sessionsCreated;
    return m_session;
}

void P2PVideoEncoder::encodeBuffer(const std::shared_ptr<const gfx::PixelBuffer>& buffer, MediaTime timestamp)
{
    if (!buffer)
        return;
    std::shared_ptr<CompressionSession> session;
    std::shared_ptr<const gfx::PixelBuffer> frame;
    {
        pf::MutexLocker lock(m_mutex);
        if (!m_isRunning)
            return;
        // The old session must be dropped here, because obtainSessionLocked returns any session it
        // finds. A raised flag without a session is the normal state before the first frame.
        if (m_invalidateSession && m_session) {
            m_session->invalidate();
            m_session.reset();
        }
        session = obtainSessionLocked();
        if (!session)
            return;
        // A muted encoder with no earlier frame lets the first one through, and that frame is then
        // the one repeated. Repeated frames still carry the new timestamp.
        bool repeatLast = m_muted && m_lastBuffer;
        frame = repeatLast ? m_lastBuffer : buffer;
        if (!repeatLast)
            m_lastBuffer = buffer;
    }
    // The session may deliver its output on this thread, and sessionOutput takes the mutex, so the
    // lock has to be gone by now. The local pointer keeps the session alive if a stop drops it
    // meanwhile.
    session->encodeFrame(std::move(frame), timestamp);
}

void P2PVideoEncoder::startRunning()
{
    m_lockQueue->async([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self)
            return;
        // The observer is added before the mutex is taken, and its callback holds the encoder
        // weakly, so the registration does not keep the encoder alive.
        auto token = pf::NotificationCenter::defaultCenter().addObserver(
            ui::applicationWillEnterForegroundNotification, [weak](const pf::Notification&) {
                if (auto encoder = weak.lock())
                    encoder->applicationWillEnterForeground();
            });
        pf::MutexLocker lock(self->m_mutex);
        self->m_isRunning = true;
        self->m_foregroundObserver = std::move(token);
    });
}

void P2PVideoEncoder::stopRunning()
{
    m_lockQueue->async([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self)
            return;
        // Declared before the lock so that it is destroyed after it: the observer token is let go
        // with the mutex already released.
        pf::ObserverToken token;
        pf::MutexLocker lock(self->m_mutex);
        if (self->m_session) {
            self->m_session->invalidate();
            self->m_session.reset();
        }
        // Without this, an encoder started again while muted would repeat a picture from the
        // earlier run.
        self->m_lastBuffer.reset();
        token = std::move(self->m_foregroundObserver);
        self->m_isRunning = false;
    });
}

void P2PVideoEncoder::performAfterPendingChanges(std::function<void()> closure)
{
    // The serial queue gives the ordering. Nothing here checks that the encoder still exists when
    // the closure runs, so the closure must hold what it uses.
    m_lockQueue->async(std::move(closure));
}

void P2PVideoEncoder::applicationWillEnterForeground()
{
    pf::MutexLocker lock(m_mutex);
    m_invalidateSession = true;
}

void P2PVideoEncoder::sessionOutput(int status, std::shared_ptr<const SampleBuffer> sample)
{
    // A zero status without a sample counts as a dropped frame too and prints 0. The delegate is
    // not told in either case.
    if (status != 0 || !sample) {
        pf::console(fmt::format("Encoding Status: {}", status));
        return;
    }
    std::shared_ptr<P2PVideoEncoderDelegate> delegate;
    {
        pf::MutexLocker lock(m_mutex);
        delegate = m_delegate.lock();
    }
    // Called outside the mutex, so the delegate can read width() or sessionsCreated(), which lock
    // it.
    if (delegate)
        delegate->videoEncoderDidFinishEncodingVideo(*this, sample);
}

}
