// Microphones: the SDL recording device and the built-in tone.

#include "platform/media/Microphone.h"

#include "platform/core/Thread.h"

#include "platform/core/ConditionVariable.h"
#include "platform/media/CaptureSession.h"
#include "platform/media/SdlAudioInternal.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace media {

namespace {

constexpr int sampleRate = 44100;
// At 44100 Hz, 1024 frames last about 23.2 ms. Both microphones work in buffers of this size.
constexpr int bufferFrames = 1024;

// Records through SDL, which calls callback() on an audio thread of its own. That thread and the
// callers of start and stop meet only in m_device and m_sink, both under m_mutex.
class SdlMicrophone final : public Microphone {
public:
    SdlMicrophone(std::string name)
        : Microphone("sdl:" + name, name)
        , m_deviceName(std::move(name))
    {
    }
    // SDL holds a bare pointer to this object, so the device has to be closed before the members
    // the callback uses are destroyed.
    ~SdlMicrophone() override { stopCapture(); }

    pf::Result<void> startCapture(Sink sink) override
    {
        pf::MutexLocker lock(m_mutex);
        m_sink = std::move(sink);
        // A nonzero handle means recording already runs, and then only the sink has changed; the
        // callback picks the new one up with its next buffer.
        if (m_device)
            return {};
        SDL_AudioSpec want {};
        want.freq = sampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = bufferFrames;
        want.callback = &SdlMicrophone::callback;
        want.userdata = this;
        SDL_AudioSpec have {};
        // The 1 asks for a recording device. The final 0 allows SDL no deviation from `want`, so
        // it converts where the hardware differs and the callback can count on 16-bit mono at
        // 44100 Hz without looking at `have`.
        m_device = SDL_OpenAudioDevice(m_deviceName.c_str(), 1, &want, &have, 0);
        if (!m_device)
            return pf::Error { pf::ErrorCode::unavailable,
                std::string("cannot open the microphone: ") + SDL_GetError() };
        // SDL opens devices paused; no callback comes before this call.
        SDL_PauseAudioDevice(m_device, 0);
        return {};
    }

    void stopCapture() override
    {
        // The handle is taken under the lock but closed after its release: closing waits for a
        // running callback, and that callback may itself be waiting for m_mutex. Setting m_device
        // to 0 makes a second stop do nothing and lets a later start open the device again.
        SDL_AudioDeviceID device;
        {
            pf::MutexLocker lock(m_mutex);
            device = m_device;
            m_device = 0;
        }
        if (device)
            SDL_CloseAudioDevice(device); // Waits for a running callback to end.
    }

private:
    static void callback(void* userdata, Uint8* stream, int length)
    {
        auto* self = static_cast<SdlMicrophone*>(userdata);
        auto samples = std::make_shared<AudioSamples>();
        samples->channels = 1;
        samples->sampleRate = sampleRate;
        // SDL gives the length in bytes, two to a sample: 2048 bytes become 1024 samples.
        samples->samples.resize(std::size_t(length) / 2);
        std::memcpy(samples->samples.data(), stream, samples->samples.size() * 2);
        double duration = double(samples->frameCount()) / sampleRate;
        // The buffer arrives once its last sample is recorded, so its length is taken off the
        // clock to stamp it with the time of its first sample.
        auto buffer = SampleBuffer::audio(samples, Time::seconds(CaptureSession::now() - duration));
        Sink sink;
        {
            // The sink is copied under the lock and called without it, so a slow sink does not
            // block a start that replaces it.
            pf::MutexLocker lock(self->m_mutex);
            sink = self->m_sink;
        }
        if (sink)
            sink(buffer);
    }

    std::string m_deviceName;
    pf::Mutex m_mutex;
    SDL_AudioDeviceID m_device ORV_GUARDED_BY(m_mutex) { 0 };
    Sink m_sink ORV_GUARDED_BY(m_mutex);
};

// Makes its sound on a thread of its own, paced by the steady clock. m_stop ends the loop in
// run(), and m_wake cuts its wait between buffers short.
class ToneMicrophone final : public Microphone {
public:
    explicit ToneMicrophone(double frequency)
        : Microphone("tone", "Built-in Tone")
        , m_frequency(frequency)
    {
    }
    ~ToneMicrophone() override { stopCapture(); }

    pf::Result<void> startCapture(Sink sink) override
    {
        pf::MutexLocker lock(m_mutex);
        m_sink = std::move(sink);
        // A joinable thread means the tone already runs, and run() reads m_sink afresh for each
        // buffer.
        if (m_thread.joinable())
            return {};
        // Cleared before the thread exists, since a flag left over from an earlier stop would end
        // run() at once.
        m_stop = false;
        m_thread = pf::Thread("orv.microphone", [this] { run(); });
        return {};
    }

    void stopCapture() override
    {
        // The thread is moved out under the lock and joined after its release, because run() needs
        // m_mutex to see m_stop and finish. The sink runs on that same thread, so it must not call
        // stopCapture(), which would have the thread join itself.
        pf::Thread thread;
        {
            pf::MutexLocker lock(m_mutex);
            m_stop = true;
            thread = std::move(m_thread);
        }
        m_wake.notifyAll();
        if (thread.joinable())
            thread.join();
    }

private:
    void run()
    {
        long long produced = 0;
        double start = CaptureSession::now();
        auto wakeAt = std::chrono::steady_clock::now();
        pf::MutexLocker lock(m_mutex);
        while (!m_stop) {
            auto samples = std::make_shared<AudioSamples>();
            samples->samples.resize(bufferFrames);
            // The phase counts from `produced`, not from the start of the buffer, so the sine runs
            // on across buffers without a jump. At 441 Hz one period takes 100 samples.
            constexpr double pi = 3.14159265358979323846;
            for (int i = 0; i < bufferFrames; ++i)
                samples->samples[i]
                    = std::int16_t(8000 * std::sin(2 * pi * m_frequency * double(produced + i) / sampleRate));
            // Times follow from the sample count, not from when the thread woke, so buffers adjoin
            // exactly: the second one starts 1024 / 44100 s after the first.
            auto buffer = SampleBuffer::audio(samples, Time::seconds(start + double(produced) / sampleRate));
            produced += bufferFrames;
            Sink sink = m_sink;
            lock.unlock();
            if (sink)
                sink(buffer);
            // Each deadline builds on the one before, here 23219 microseconds later, so time spent
            // in the sink does not add up. After a slow sink the deadline has already passed and
            // the next buffer follows at once.
            wakeAt += std::chrono::microseconds(1000000LL * bufferFrames / sampleRate);
            lock.lock();
            m_wake.waitUntil(lock, wakeAt, [this]() ORV_REQUIRES(m_mutex) { return m_stop; });
        }
    }

    double m_frequency;
    pf::Mutex m_mutex;
    pf::ConditionVariable m_wake;
    bool m_stop ORV_GUARDED_BY(m_mutex) { false };
    Sink m_sink ORV_GUARDED_BY(m_mutex);
    pf::Thread m_thread ORV_GUARDED_BY(m_mutex);
};

}

Microphone::Microphone(std::string uniqueID, std::string name)
    : CaptureDevice(std::move(uniqueID), std::move(name), DeviceType::microphone, DevicePosition::unspecified, {})
{
}

std::shared_ptr<Microphone> Microphone::systemDefault()
{
    if (!sdlAudioReady())
        return nullptr;
    // SDL may answer -1 when it cannot list the devices, which is treated like having none.
    int count = SDL_GetNumAudioDevices(1);
    if (count <= 0)
        return nullptr;
    const char* name = SDL_GetAudioDeviceName(0, 1);
    if (!name)
        return nullptr;
    return std::make_shared<SdlMicrophone>(name);
}

std::shared_ptr<Microphone> Microphone::createTone(double frequency)
{
    return std::make_shared<ToneMicrophone>(frequency);
}

}
