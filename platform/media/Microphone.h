#pragma once
// Microphone: a sound capture device: the system's default recording device through SDL, or a built-in tone.

#include "platform/media/CaptureDevice.h"

#include <functional>

namespace media {

/// Delivers 16-bit mono sound at 44100 Hz in buffers of about 23 ms, on a thread of its own, while capturing.
/// Thread-safe.
class Microphone : public CaptureDevice {
public:
    using Sink = std::function<void(const SampleBuffer&)>;

    /// The system's default recording device; null when there is none (no sound server, no capture device).
    static std::shared_ptr<Microphone> systemDefault();
    /// A built-in microphone that hears a steady sine tone, for machines without one and for tests.
    static std::shared_ptr<Microphone> createTone(double frequency);

    /// Starts delivering to the sink; fails when the device cannot be opened. A second start replaces the sink.
    virtual pf::Result<void> startCapture(Sink) = 0;
    /// Returns once no more buffers will be delivered.
    virtual void stopCapture() = 0;

protected:
    Microphone(std::string uniqueID, std::string name);
    std::shared_ptr<const gfx::PixelBuffer> renderFrame(double, int, int, const PictureState&) override
    {
        return nullptr;
    }
};

}
