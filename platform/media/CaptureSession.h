#pragma once
// CaptureSession: joins a camera and a microphone to data and photo outputs and runs them.

#include "platform/core/ConditionVariable.h"
#include "platform/core/Result.h"
#include "platform/core/Thread.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/CaptureOutput.h"

#include <memory>
#include <thread>
#include <vector>

namespace media {

class Microphone;

/// A device as a session's input. Immutable; any thread.
class CaptureDeviceInput {
public:
    /// Refuses an empty device.
    static pf::Result<std::shared_ptr<CaptureDeviceInput>> create(std::shared_ptr<CaptureDevice>);
    const std::shared_ptr<CaptureDevice>& device() const { return m_device; }

private:
    explicit CaptureDeviceInput(std::shared_ptr<CaptureDevice> device)
        : m_device(std::move(device))
    {
    }
    std::shared_ptr<CaptureDevice> m_device;
};

enum class SessionPreset {
    photo,
    high,
    medium,
    low,
};

/// At most one video input, one audio input and one output of each kind. While it runs, a thread of the session's
/// own pulls frames from the video device at its frame rate and hands them to the video output; the microphone
/// delivers on its own thread. Presentation times of both are seconds of the steady clock. Thread-safe.
class CaptureSession : public std::enable_shared_from_this<CaptureSession> {
public:
    static std::shared_ptr<CaptureSession> create();
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    bool canSetSessionPreset(SessionPreset) const { return true; }
    SessionPreset sessionPreset() const;
    void setSessionPreset(SessionPreset);

    /// Changes between the two take effect together at the commit.
    void beginConfiguration();
    void commitConfiguration();

    bool canAddInput(const std::shared_ptr<CaptureDeviceInput>&) const;
    void addInput(std::shared_ptr<CaptureDeviceInput>);
    void removeInput(const std::shared_ptr<CaptureDeviceInput>&);
    std::vector<std::shared_ptr<CaptureDeviceInput>> inputs() const;
    bool canAddOutput(const std::shared_ptr<CaptureOutput>&) const;
    void addOutput(std::shared_ptr<CaptureOutput>);
    void removeOutput(const std::shared_ptr<CaptureOutput>&);
    std::vector<std::shared_ptr<CaptureOutput>> outputs() const;

    void startRunning();
    /// Returns once the frame thread has ended; a frame already handed to a queue may still arrive.
    void stopRunning();
    bool isRunning() const;

    /// The session's camera, if it has one.
    std::shared_ptr<CaptureDevice> videoDevice() const;
    /// Whether a microphone of the session's is capturing now: it is an input, there is an audio output, the
    /// session runs and the device opened.
    bool isCapturingSound() const;
    /// Seconds of the clock presentation times are measured on.
    static double now();

private:
    CaptureSession() = default;
    /// What ends the frame thread's wait for its next picture at once: set when the session stops.
    struct PumpStop {
        pf::Mutex mutex;
        pf::ConditionVariable wake;
        bool stopped ORV_GUARDED_BY(mutex) { false };
    };
    static void pumpFrames(std::weak_ptr<CaptureSession>, std::shared_ptr<PumpStop>);
    /// Takes one picture when the output wants it; `takenAt` is then its time (now()).
    bool pumpOneFrame(double& interval, double& takenAt);
    void countMissedFrames(int count);
    void updateAudio(); // Starts or stops the microphone to match inputs, outputs and running.
    void refreshConnections();

    /// Held through updateAudio(), so microphone starts and stops from different threads happen in order.
    pf::Mutex m_audioMutex;
    mutable pf::Mutex m_mutex;
    SessionPreset m_preset ORV_GUARDED_BY(m_mutex) { SessionPreset::high };
    std::vector<std::shared_ptr<CaptureDeviceInput>> m_inputs ORV_GUARDED_BY(m_mutex);
    std::vector<std::shared_ptr<CaptureOutput>> m_outputs ORV_GUARDED_BY(m_mutex);
    bool m_running ORV_GUARDED_BY(m_mutex) { false };
    bool m_framesSinceStart ORV_GUARDED_BY(
        m_mutex) { false }; // Whether a video frame was asked of the device since the session started.
    int m_configurationDepth ORV_GUARDED_BY(m_mutex) { 0 };
    std::shared_ptr<Microphone> m_capturingMicrophone ORV_GUARDED_BY(m_mutex);
    pf::Thread m_pump ORV_GUARDED_BY(m_mutex);
    std::shared_ptr<PumpStop> m_pumpStop ORV_GUARDED_BY(m_mutex);
};

}
