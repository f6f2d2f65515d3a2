// Sound outputs: the SDL device and the stand-in tests pull by hand.

#include "platform/media/SoundOutput.h"

#include "platform/core/Assert.h"
#include "platform/core/Mutex.h"
#include "platform/media/SdlAudioInternal.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace media {

// Starts SDL audio once and plays sound by letting the device thread call a fill function. A mutex
// covers the fill function and channel count, which the callback reads while other threads open or
// close the output. Players get their output from a replaceable maker, falling back to the SDL
// one; the fake output follows the same open, unpause, pull order, but pulls on its caller's
// thread.
bool sdlAudioReady()
{
    // Initialised on the first call only, so a failed start is remembered and not tried again.
    static const bool ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return ready;
}

SoundOutput::~SoundOutput() = default;

namespace {

constexpr int bufferFrames = 1024;

class SdlSoundOutput final : public SoundOutput {
public:
    ~SdlSoundOutput() override { close(); }

    pf::Result<void> open(int sampleRate, int channels, Fill fill) override
    {
        close();
        if (!sdlAudioReady())
            return pf::Error { pf::ErrorCode::unavailable, std::string("no sound device: ") + SDL_GetError() };
        {
            // The fill function must be in place before the device exists, since the callback
            // reads it as soon as the device is unpaused.
            pf::MutexLocker lock(m_mutex);
            m_fill = std::move(fill);
            m_channels = channels;
        }
        SDL_AudioSpec want {};
        want.freq = sampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = Uint8(channels);
        want.samples = bufferFrames;
        want.callback = &SdlSoundOutput::callback;
        want.userdata = this;
        SDL_AudioSpec have {};
        // No changes allowed: SDL converts to whatever the device takes.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!m_device) {
            // Lets go of whatever the fill function captured, as no callback will ever use it.
            pf::MutexLocker lock(m_mutex);
            m_fill = nullptr;
            return pf::Error { pf::ErrorCode::unavailable,
                std::string("cannot open the sound device: ") + SDL_GetError() };
        }
        // One device buffer's length: 1024 frames at 44100 Hz are about 23 ms.
        m_latency = double(have.samples) / double(have.freq > 0 ? have.freq : sampleRate);
        m_pulledAt = 0;
        return {};
    }

    void close() override
    {
        if (m_device) {
            // Called without the mutex: the callback takes it, so waiting here while holding it
            // would deadlock.
            SDL_CloseAudioDevice(m_device); // Waits for a running callback.
            m_device = 0;
        }
        pf::MutexLocker lock(m_mutex);
        m_fill = nullptr;
    }

    void setPaused(bool paused) override
    {
        if (m_device)
            SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
    }

    double latency() const override { return m_latency; }

    double secondsSincePull() const override
    {
        auto last = m_pulledAt.load();
        if (last == 0)
            return 0;
        double since = double(SDL_GetPerformanceCounter() - last) / double(SDL_GetPerformanceFrequency());
        // Capped at one buffer: with a latency of 23 ms, a pull 50 ms ago still gives 23 ms, so a
        // paused or stalled device does not seem to play on.
        return std::clamp(since, 0.0, m_latency);
    }

private:
    static void callback(void* userdata, Uint8* stream, int bytes)
    {
        auto* self = static_cast<SdlSoundOutput*>(userdata);
        pf::MutexLocker lock(self->m_mutex);
        // 4096 bytes of stereo are 2048 samples, or 1024 frames.
        int frames = bytes / int(sizeof(std::int16_t)) / std::max(1, self->m_channels);
        // Runs with the mutex held, so a fill function must not open or close its own output.
        if (self->m_fill)
            self->m_fill(reinterpret_cast<std::int16_t*>(stream), frames);
        else
            std::memset(stream, 0, std::size_t(bytes));
        self->m_pulledAt = SDL_GetPerformanceCounter();
    }

    SDL_AudioDeviceID m_device { 0 };
    double m_latency { 0 };
    // Performance counter at the last pull, 0 before the first. Atomic, so that reading it never
    // waits for a running fill.
    std::atomic<Uint64> m_pulledAt { 0 };
    pf::Mutex m_mutex;
    Fill m_fill ORV_GUARDED_BY(m_mutex);
    int m_channels ORV_GUARDED_BY(m_mutex) { 1 };
};

SoundOutputMaker& maker()
{
    static SoundOutputMaker shared;
    return shared;
}

}

std::shared_ptr<SoundOutput> createSystemSoundOutput()
{
    return std::make_shared<SdlSoundOutput>();
}

void setSoundOutputMaker(SoundOutputMaker make)
{
    ORV_ASSERT_MAIN_THREAD();
    maker() = std::move(make);
}

std::shared_ptr<SoundOutput> makeSoundOutput()
{
    ORV_ASSERT_MAIN_THREAD();
    // Setting an empty maker brings the system output back.
    if (maker())
        return maker()();
    return createSystemSoundOutput();
}

std::shared_ptr<FakeSoundOutput> FakeSoundOutput::create(double latencySeconds)
{
    return std::shared_ptr<FakeSoundOutput>(new FakeSoundOutput(latencySeconds));
}

pf::Result<void> FakeSoundOutput::open(int sampleRate, int channels, Fill fill)
{
    pf::MutexLocker lock(m_mutex);
    m_fill = std::move(fill);
    m_open = true;
    // Starts paused, as an SDL device does, so pulls stay silent until setPaused(false).
    m_paused = true;
    m_rate = sampleRate;
    m_channels = channels;
    return {};
}

void FakeSoundOutput::close()
{
    pf::MutexLocker lock(m_mutex);
    m_fill = nullptr;
    m_open = false;
}

void FakeSoundOutput::setPaused(bool paused)
{
    pf::MutexLocker lock(m_mutex);
    m_paused = paused;
}

bool FakeSoundOutput::isOpen() const
{
    pf::MutexLocker lock(m_mutex);
    return m_open;
}

bool FakeSoundOutput::isPaused() const
{
    pf::MutexLocker lock(m_mutex);
    return m_paused;
}

int FakeSoundOutput::sampleRate() const
{
    pf::MutexLocker lock(m_mutex);
    return m_rate;
}

int FakeSoundOutput::channels() const
{
    pf::MutexLocker lock(m_mutex);
    return m_channels;
}

std::vector<std::int16_t> FakeSoundOutput::pull(int frames)
{
    pf::MutexLocker lock(m_mutex);
    // Zeroed up front, so a pull that skips the fill returns silence. Before open() the channel
    // count is 0 and counts as one: pull(4) gives four zeros.
    std::vector<std::int16_t> out(std::size_t(std::max(0, frames)) * std::size_t(std::max(1, m_channels)), 0);
    if (m_open && !m_paused && m_fill && frames > 0)
        m_fill(out.data(), frames);
    return out;
}

}
