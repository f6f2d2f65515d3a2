#pragma once
// CaptureOutput: what a capture session delivers to (video frames, sound, photos), and its connection.

#include "platform/core/Mutex.h"
#include "platform/media/CaptureDeviceFormat.h"
#include "platform/media/SampleBuffer.h"

#include <memory>

namespace media {

class CaptureSession;

enum class VideoOrientation {
    portrait,
    portraitUpsideDown,
    landscapeRight,
    landscapeLeft,
};

enum class VideoStabilizationMode {
    off,
    standard,
    cinematic,
    automatic,
};

/// The link between a session's input and one output: which way frames are turned and whether they are mirrored.
/// Frames come from the camera in landscape; only mirroring changes their pixels. Thread-safe.
class CaptureConnection {
public:
    static std::shared_ptr<CaptureConnection> create(MediaType);

    MediaType mediaType() const { return m_mediaType; }
    VideoOrientation videoOrientation() const;
    void setVideoOrientation(VideoOrientation);
    bool isVideoMirrored() const;
    void setVideoMirrored(bool);
    bool isVideoStabilizationSupported() const { return m_mediaType == MediaType::video; }
    VideoStabilizationMode preferredVideoStabilizationMode() const;
    void setPreferredVideoStabilizationMode(VideoStabilizationMode);

private:
    explicit CaptureConnection(MediaType type)
        : m_mediaType(type)
    {
    }
    MediaType m_mediaType;
    mutable pf::Mutex m_mutex;
    VideoOrientation m_orientation ORV_GUARDED_BY(m_mutex) { VideoOrientation::landscapeRight };
    bool m_mirrored ORV_GUARDED_BY(m_mutex) { false };
    VideoStabilizationMode m_stabilization ORV_GUARDED_BY(m_mutex) { VideoStabilizationMode::off };
};

/// Receives the sample buffers of a video or audio data output on the output's queue.
class SampleBufferDelegate {
public:
    virtual ~SampleBufferDelegate();
    virtual void captureOutput(const SampleBuffer&) = 0;
    /// Whether a video frame made now would be used; while not, the session makes none (a frame that would only be
    /// dropped costs the camera's time all the same). Any thread.
    virtual bool wantsVideoFrame() const { return true; }
};

/// Something a session delivers to. Belongs to at most one session. Thread-safe.
class CaptureOutput : public std::enable_shared_from_this<CaptureOutput> {
public:
    enum class Kind {
        videoData,
        audioData,
        photo,
    };
    virtual ~CaptureOutput();
    CaptureOutput(const CaptureOutput&) = delete;
    CaptureOutput& operator=(const CaptureOutput&) = delete;

    Kind kind() const { return m_kind; }
    /// The connection carrying the given media, present while the output is in a session that has an input of it.
    std::shared_ptr<CaptureConnection> connection(MediaType) const;
    std::shared_ptr<CaptureSession> session() const;

    /// Called by the session as the output joins or leaves it.
    void attach(std::weak_ptr<CaptureSession>, std::shared_ptr<CaptureConnection>);

protected:
    explicit CaptureOutput(Kind kind)
        : m_kind(kind)
    {
    }

private:
    Kind m_kind;
    mutable pf::Mutex m_attachMutex;
    std::weak_ptr<CaptureSession> m_session ORV_GUARDED_BY(m_attachMutex);
    std::shared_ptr<CaptureConnection> m_connection ORV_GUARDED_BY(m_attachMutex);
};

}
