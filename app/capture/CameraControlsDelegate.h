#pragma once
// CameraControlsDelegate: what the capture controller tells the viewfinder: the device in use, stills and movies saved.

#include <memory>
#include <string>

namespace media {
class CaptureDevice;
}

namespace orv {

/// Called on the main thread.
class CameraControlsDelegate {
public:
    virtual ~CameraControlsDelegate();
    /// At every session start, and 0.1 s after a device-camera switch; the device may be null.
    virtual void didSetVideoDeviceAndInput(const std::shared_ptr<media::CaptureDevice>&) = 0;
    /// A still has been processed and is about to be handed to the gallery.
    virtual void didSaveMedia() = 0;
    /// A finished movie has been handed to the gallery.
    virtual void didSaveMovie() = 0;
    /// Optional: the movie being recorded has begun to leave pictures out, as the encoder cannot keep up; once a take.
    virtual void movieIsDroppingFrames() { }
    /// Optional: the movie being recorded cannot be written (a full disk, say): the recording is to stop; what was
    /// written until then (`kept`: some pictures were) is kept.
    virtual void movieCannotBeWritten(const std::string& /*why*/, bool /*kept*/) { }
    /// Optional: movies are to record sound, but no microphone is capturing, so this one is recorded without; once
    /// a run.
    virtual void movieHasNoSound() { }
    /// Optional: the session has started or stopped running.
    virtual void didStartSessionRunning(const std::shared_ptr<media::CaptureDevice>&) { }
    virtual void didStopSessionRunning(const std::shared_ptr<media::CaptureDevice>&) { }
};

}
