// Connections and the outputs' shared part.

#include "platform/media/CaptureOutput.h"

#include "platform/core/Mutex.h"

namespace media {

// Holds a connection's settings and the link from an output to its session. Each changeable
// setting is read and written under the connection's own mutex, so the frame thread can read
// mirroring while another thread sets it. An output keeps its session weakly and its connection
// strongly, and attach() replaces both under one lock.
std::shared_ptr<CaptureConnection> CaptureConnection::create(MediaType type)
{
    return std::shared_ptr<CaptureConnection>(new CaptureConnection(type));
}

VideoOrientation CaptureConnection::videoOrientation() const
{
    pf::MutexLocker lock(m_mutex);
    return m_orientation;
}

void CaptureConnection::setVideoOrientation(VideoOrientation orientation)
{
    pf::MutexLocker lock(m_mutex);
    m_orientation = orientation;
}

bool CaptureConnection::isVideoMirrored() const
{
    pf::MutexLocker lock(m_mutex);
    return m_mirrored;
}

void CaptureConnection::setVideoMirrored(bool mirrored)
{
    pf::MutexLocker lock(m_mutex);
    m_mirrored = mirrored;
}

VideoStabilizationMode CaptureConnection::preferredVideoStabilizationMode() const
{
    pf::MutexLocker lock(m_mutex);
    return m_stabilization;
}

void CaptureConnection::setPreferredVideoStabilizationMode(VideoStabilizationMode mode)
{
    pf::MutexLocker lock(m_mutex);
    m_stabilization = mode;
}

SampleBufferDelegate::~SampleBufferDelegate() = default;

CaptureOutput::~CaptureOutput() = default;

std::shared_ptr<CaptureConnection> CaptureOutput::connection(MediaType type) const
{
    pf::MutexLocker lock(m_attachMutex);
    // A video output asked for its audio connection gets null, as does an output whose session has
    // no input of its media.
    return m_connection && m_connection->mediaType() == type ? m_connection : nullptr;
}

std::shared_ptr<CaptureSession> CaptureOutput::session() const
{
    pf::MutexLocker lock(m_attachMutex);
    // Null once the session has been destroyed, so the output can then join another one.
    return m_session.lock();
}

void CaptureOutput::attach(std::weak_ptr<CaptureSession> session, std::shared_ptr<CaptureConnection> connection)
{
    pf::MutexLocker lock(m_attachMutex);
    m_session = std::move(session);
    m_connection = std::move(connection);
}

}
