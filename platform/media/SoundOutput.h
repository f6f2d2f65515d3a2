#pragma once
// SoundOutput: where played sound goes: the machine's sound device through SDL, or a stand-in that tests pull.

#include "platform/core/Mutex.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace media {

/// Pulls 16-bit interleaved sound from a fill function on its own thread while it runs. Thread-safe.
class SoundOutput {
public:
    /// Writes `frames` frames of the output's channel count; called on the output's thread, never the main thread.
    using Fill = std::function<void(std::int16_t* samples, int frames)>;

    virtual ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    /// Opens the output for sound of this rate and channel count, paused. The output resamples nothing: a device
    /// that takes another rate is converted to by the device layer.
    virtual pf::Result<void> open(int sampleRate, int channels, Fill) = 0;
    /// Stops pulling; the fill function is let go before this returns.
    virtual void close() = 0;
    virtual void setPaused(bool) = 0;
    /// Seconds between a sample being pulled and its being heard.
    virtual double latency() const = 0;
    /// Seconds since the last pull, within one pull's length: what was pulled last has been playing that long.
    virtual double secondsSincePull() const { return 0; }

protected:
    SoundOutput() = default;
};

/// The machine's default sound device (SDL audio); its open fails with unavailable where there is none.
std::shared_ptr<SoundOutput> createSystemSoundOutput();

/// Makes the sound outputs players use; tests and the headless host put in their own. Main thread only.
using SoundOutputMaker = std::function<std::shared_ptr<SoundOutput>()>;
void setSoundOutputMaker(SoundOutputMaker);
/// An output from the maker in place, else the system's.
std::shared_ptr<SoundOutput> makeSoundOutput();

/// An output that pulls only when a test asks, with a latency the test chooses. Thread-safe.
class FakeSoundOutput final : public SoundOutput {
public:
    static std::shared_ptr<FakeSoundOutput> create(double latencySeconds = 0);

    pf::Result<void> open(int sampleRate, int channels, Fill) override;
    void close() override;
    void setPaused(bool) override;
    double latency() const override { return m_latency; }

    bool isOpen() const;
    bool isPaused() const;
    int sampleRate() const;
    int channels() const;
    /// Pulls `frames` frames as the device would when running (silence and no call while paused or closed).
    std::vector<std::int16_t> pull(int frames);

private:
    explicit FakeSoundOutput(double latency)
        : m_latency(latency)
    {
    }
    double m_latency;
    mutable pf::Mutex m_mutex;
    Fill m_fill ORV_GUARDED_BY(m_mutex);
    bool m_open ORV_GUARDED_BY(m_mutex) { false };
    bool m_paused ORV_GUARDED_BY(m_mutex) { true };
    int m_rate ORV_GUARDED_BY(m_mutex) { 0 };
    int m_channels ORV_GUARDED_BY(m_mutex) { 0 };
};

}
