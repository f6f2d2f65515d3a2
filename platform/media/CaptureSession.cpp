// The capture session: inputs and outputs, the frame thread and the microphone.

#include "platform/media/CaptureSession.h"

#include "platform/core/Console.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/CaptureDataOutput.h"
#include "platform/media/Microphone.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

namespace media {

namespace {

// Runs a capture session: a frame thread pulls pictures from the camera and delivers them to the
// video output, while a microphone pushes sound to the audio output through a callback. Inputs,
// outputs and the running state change under m_mutex; once it is released, refreshConnections()
// and updateAudio() bring the connections and the microphone into line. Frames are made and
// delivered outside that lock, from copied shared pointers. The frame thread holds the session
// only while it works on a frame, and stopRunning() wakes it through a PumpStop that both share.
std::shared_ptr<const gfx::PixelBuffer> mirrored(const gfx::PixelBuffer& frame)
{
    auto flipped = gfx::PixelBuffer::create(frame.width(), frame.height(), frame.format(), frame.yuvRange());
    if (!flipped)
        return nullptr;
    // Each plane is flipped by its own width and height, since planes of one frame can differ in
    // size.
    for (int p = 0; p < frame.planeCount(); ++p) {
        const int units = frame.planeWidth(p), unit = frame.bytesPerUnit(p);
        for (int y = 0; y < frame.planeHeight(p); ++y) {
            // The two buffers may pad their rows differently, so each row is found with its own
            // buffer's stride.
            const std::uint8_t* from = frame.planeData(p) + std::ptrdiff_t(y) * frame.bytesPerRow(p);
            std::uint8_t* to = flipped->planeData(p) + std::ptrdiff_t(y) * flipped->bytesPerRow(p);
            for (int x = 0; x < units; ++x) {
                // With 4 units in a row, unit 0 lands in place 3 and unit 3 in place 0. Units are
                // copied whole to keep their byte order. A packed 4:2:2 unit holds two pixels, so
                // its bytes a b c d must end as c b a d.
                std::uint8_t* at = to + std::ptrdiff_t(units - 1 - x) * unit;
                std::memcpy(at, from + std::ptrdiff_t(x) * unit, std::size_t(unit));
                if (frame.format() == gfx::PixelFormat::yuv422Packed)
                    std::swap(at[0], at[2]); // The pair's two luma bytes change places too.
            }
        }
    }
    return flipped;
}

}

pf::Result<std::shared_ptr<CaptureDeviceInput>> CaptureDeviceInput::create(std::shared_ptr<CaptureDevice> device)
{
    if (!device)
        return pf::Error { pf::ErrorCode::notFound, "no device to make an input of" };
    return std::shared_ptr<CaptureDeviceInput>(new CaptureDeviceInput(std::move(device)));
}

std::shared_ptr<CaptureSession> CaptureSession::create()
{
    return std::shared_ptr<CaptureSession>(new CaptureSession);
}

CaptureSession::~CaptureSession()
{
    // The frame thread holds the session only weakly between frames, so the session can be
    // destroyed while still running. This may happen on the frame thread itself, when it drops the
    // last reference.
    stopRunning();
}

double CaptureSession::now()
{
    using namespace std::chrono;
    // pumpFrames() turns these seconds back into a steady_clock time point, so both must use the
    // same clock and epoch.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

SessionPreset CaptureSession::sessionPreset() const
{
    pf::MutexLocker lock(m_mutex);
    return m_preset;
}

void CaptureSession::setSessionPreset(SessionPreset preset)
{
    pf::MutexLocker lock(m_mutex);
    m_preset = preset;
}

void CaptureSession::beginConfiguration()
{
    pf::MutexLocker lock(m_mutex);
    ++m_configurationDepth;
}

void CaptureSession::commitConfiguration()
{
    {
        pf::MutexLocker lock(m_mutex);
        // A commit without a matching begin leaves the depth at 0 and still refreshes the
        // connections and sound.
        if (m_configurationDepth > 0)
            --m_configurationDepth;
    }
    refreshConnections();
    updateAudio();
}

bool CaptureSession::canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const
{
    if (!input)
        return false;
    pf::MutexLocker lock(m_mutex);
    // A session takes one input per media type: to change cameras, the old input must be removed
    // before the new one is added.
    return std::none_of(m_inputs.begin(), m_inputs.end(), [&](const auto& existing) {
        return existing == input || existing->device()->mediaType() == input->device()->mediaType();
    });
}

void CaptureSession::addInput(std::shared_ptr<CaptureDeviceInput> input)
{
    if (!canAddInput(input))
        return;
    {
        pf::MutexLocker lock(m_mutex);
        m_inputs.push_back(std::move(input));
    }
    // The lock is released first, because both calls take m_mutex themselves.
    refreshConnections();
    updateAudio();
}

void CaptureSession::removeInput(const std::shared_ptr<CaptureDeviceInput>& input)
{
    {
        pf::MutexLocker lock(m_mutex);
        m_inputs.erase(std::remove(m_inputs.begin(), m_inputs.end(), input), m_inputs.end());
    }
    refreshConnections();
    updateAudio();
}

std::vector<std::shared_ptr<CaptureDeviceInput>> CaptureSession::inputs() const
{
    pf::MutexLocker lock(m_mutex);
    return m_inputs;
}

bool CaptureSession::canAddOutput(const std::shared_ptr<CaptureOutput>& output) const
{
    // An output that is still attached to a live session, this one included, is refused.
    if (!output || output->session())
        return false;
    pf::MutexLocker lock(m_mutex);
    return std::none_of(
        m_outputs.begin(), m_outputs.end(), [&](const auto& existing) { return existing->kind() == output->kind(); });
}

void CaptureSession::addOutput(std::shared_ptr<CaptureOutput> output)
{
    if (!canAddOutput(output))
        return;
    {
        pf::MutexLocker lock(m_mutex);
        m_outputs.push_back(output);
    }
    refreshConnections();
    updateAudio();
}

void CaptureSession::removeOutput(const std::shared_ptr<CaptureOutput>& output)
{
    bool removed = false;
    {
        pf::MutexLocker lock(m_mutex);
        auto found = std::find(m_outputs.begin(), m_outputs.end(), output);
        if (found != m_outputs.end()) {
            m_outputs.erase(found);
            removed = true;
        }
    }
    // Only an output found here is detached; one that belongs to another session keeps its link.
    // Clearing the session lets the output be added elsewhere.
    if (removed)
        output->attach({}, nullptr);
    updateAudio();
}

std::vector<std::shared_ptr<CaptureOutput>> CaptureSession::outputs() const
{
    pf::MutexLocker lock(m_mutex);
    return m_outputs;
}

std::shared_ptr<CaptureDevice> CaptureSession::videoDevice() const
{
    pf::MutexLocker lock(m_mutex);
    for (const auto& input : m_inputs)
        if (input->device()->mediaType() == MediaType::video)
            return input->device();
    return nullptr;
}

void CaptureSession::refreshConnections()
{
    std::vector<std::shared_ptr<CaptureOutput>> outputs;
    bool hasVideo = false, hasAudio = false;
    {
        pf::MutexLocker lock(m_mutex);
        // The outputs are copied so that attach(), which takes each output's own mutex, runs
        // without m_mutex held.
        outputs = m_outputs;
        for (const auto& input : m_inputs)
            (input->device()->mediaType() == MediaType::video ? hasVideo : hasAudio) = true;
    }
    for (const auto& output : outputs) {
        MediaType wanted = output->kind() == CaptureOutput::Kind::audioData ? MediaType::audio : MediaType::video;
        bool present = wanted == MediaType::video ? hasVideo : hasAudio;
        // An existing connection is kept, so its orientation and mirroring survive unrelated
        // changes. Removing the camera drops the connection, and adding another makes a new one
        // with default settings, so callers must set mirroring again after a switch. Without a
        // matching input the output still belongs to the session, but has no connection.
        auto existing = output->connection(wanted);
        if (present && !existing)
            output->attach(weak_from_this(), CaptureConnection::create(wanted));
        else if (!present)
            output->attach(weak_from_this(), nullptr);
    }
}

void CaptureSession::startRunning()
{
    {
        pf::MutexLocker lock(m_mutex);
        if (m_running)
            return;
        m_running = true;
        m_framesSinceStart = false;
        // Each run has its own stop flag, so a thread left over from an earlier run still sees its
        // stop after a restart.
        m_pumpStop = std::make_shared<PumpStop>();
        // The thread gets a weak reference; a strong one would keep the session alive for as long
        // as it runs.
        m_pump = pf::Thread("orv.frames", [weak = weak_from_this(), stop = m_pumpStop] { pumpFrames(weak, stop); });
    }
    updateAudio();
}

void CaptureSession::stopRunning()
{
    pf::Thread pump;
    {
        pf::MutexLocker lock(m_mutex);
        if (!m_running)
            return;
        m_running = false;
        // The thread is moved out under the lock and joined after it, because the frame thread
        // takes m_mutex for each frame and a join under the lock could wait forever.
        pump = std::move(m_pump);
        if (auto stop = std::exchange(m_pumpStop, nullptr)) {
            pf::MutexLocker stopping(stop->mutex);
            // Set under the mutex the frame thread waits with, so the stop cannot slip in between
            // its check and its sleep.
            stop->stopped = true;
            stop->wake.notifyAll();
        }
    }
    // The last owner let go from a frame thread callback: the thread is let go, to be joined once it returns.
    if (!pump.isCurrent())
        pump.join();
    updateAudio();
}

bool CaptureSession::isRunning() const
{
    pf::MutexLocker lock(m_mutex);
    return m_running;
}

bool CaptureSession::isCapturingSound() const
{
    pf::MutexLocker lock(m_mutex);
    return m_capturingMicrophone != nullptr;
}

void CaptureSession::updateAudio()
{
    // Held through the whole change, so that concurrent callers start and stop microphones one
    // after another. It is taken before m_mutex, and that order must be kept.
    pf::MutexLocker order(m_audioMutex);
    std::shared_ptr<Microphone> wanted;
    std::shared_ptr<CaptureDataOutput> output;
    std::shared_ptr<Microphone> current;
    {
        pf::MutexLocker lock(m_mutex);
        for (const auto& o : m_outputs)
            if (o->kind() == CaptureOutput::Kind::audioData)
                output = std::static_pointer_cast<CaptureDataOutput>(o);
        // The wanted microphone stays null unless the session runs and has an audio output, so
        // stopping the session or removing that output ends the capture below.
        if (m_running && output)
            for (const auto& input : m_inputs)
                if (auto microphone = std::dynamic_pointer_cast<Microphone>(input->device()))
                    wanted = microphone;
        current = m_capturingMicrophone;
        if (current == wanted)
            return;
        // Recorded before the capture starts, so isCapturingSound() can already be true while the
        // microphone is starting.
        m_capturingMicrophone = wanted;
    }
    if (current)
        current->stopCapture();
    if (wanted) {
        // A weak reference keeps the microphone's callback from holding a removed output alive.
        std::weak_ptr<CaptureDataOutput> weakOutput = output;
        auto started = wanted->startCapture([weakOutput](const SampleBuffer& buffer) {
            if (auto target = weakOutput.lock())
                target->deliver(buffer);
        });
        if (started.isError()) {
            pf::console(wanted->localizedName() + " cannot be used: " + started.error().message);
            pf::MutexLocker lock(m_mutex);
            // Forgetting the failed microphone makes isCapturingSound() false and lets the next
            // updateAudio() try it again, rather than find it already current.
            m_capturingMicrophone.reset();
        }
    }
}

void CaptureSession::countMissedFrames(int count)
{
    std::shared_ptr<CaptureDataOutput> output;
    {
        pf::MutexLocker lock(m_mutex);
        for (const auto& o : m_outputs)
            if (o->kind() == CaptureOutput::Kind::videoData)
                output = std::static_pointer_cast<CaptureDataOutput>(o);
    }
    // Only pictures someone wanted were missed.
    auto delegate = output ? output->sampleBufferDelegate() : nullptr;
    if (delegate && delegate->wantsVideoFrame())
        output->countMissedFrames(count);
}

bool CaptureSession::pumpOneFrame(double& interval, double& takenAt)
{
    std::shared_ptr<CaptureDevice> device;
    std::shared_ptr<CaptureDataOutput> output;
    {
        pf::MutexLocker lock(m_mutex);
        // False ends the frame thread; a session that merely lacks a camera or video output
        // returns true and is asked again an interval later.
        if (!m_running)
            return false;
        for (const auto& input : m_inputs)
            if (input->device()->mediaType() == MediaType::video)
                device = input->device();
        for (const auto& o : m_outputs)
            if (o->kind() == CaptureOutput::Kind::videoData)
                output = std::static_pointer_cast<CaptureDataOutput>(o);
    }
    interval = 1.0 / 30;
    if (device) {
        double asked = device->activeMinFrameDuration();
        if (asked > 0)
            interval = asked;
    }
    if (device && output && output->takesVideoFrame()) {
        double time = now();
        // Set before the camera is asked, so the pacing counts from the start of the attempt, even
        // if no frame comes back.
        takenAt = time;
        bool first = false;
        {
            pf::MutexLocker lock(m_mutex);
            // The exchange gives false once per run, so only the first request after
            // startRunning() is marked firstOfRun.
            first = !std::exchange(m_framesSinceStart, true);
        }
        // The same time goes to the camera and into the sample buffer, so the time stamp does not
        // include how long the frame took to make.
        if (auto frame = device->nextVideoFrame(time, first ? FrameUse::firstOfRun : FrameUse::any)) {
            auto connection = output->connection(MediaType::video);
            // A mirrored copy that cannot be made is null, and the frame is then dropped.
            if (connection && connection->isVideoMirrored())
                frame = mirrored(*frame);
            if (frame)
                output->deliver(SampleBuffer::video(frame, Time::seconds(time), Time::seconds(interval)));
        }
    }
    return true;
}

// Static, and touching only its own arguments once the session is released, so it can finish after
// the session is gone.
void CaptureSession::pumpFrames(std::weak_ptr<CaptureSession> weakSession, std::shared_ptr<PumpStop> stop)
{
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    // The session is held only for one frame at a time, so its owner can let it go while it runs.
    auto seconds = [](double value) {
        return std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(value));
    };
    while (true) {
        double interval = 1.0 / 30;
        double takenAt = -1; // When the picture was taken, on the steady clock; none without one.
        {
            auto session = weakSession.lock();
            if (!session || !session->pumpOneFrame(interval, takenAt))
                return;
        }
        // The due time advances from the last due time, not from now, so small delays do not add
        // up.
        next += seconds(interval);
        auto current = clock::now();
        if (next < current) {
            // Behind (the thread slept too long, the machine is busy): no burst of catch-up pictures, and the
            // pictures the camera made meanwhile count as missed. The next is taken a frame after the one just
            // taken, at once when that time has passed: never two pictures a moment apart.
            int missed = int(std::chrono::duration<double>(current - next).count() / interval);
            // With a 0.1 s interval, a picture due at 1.0 but taken at 1.3 and finished at 1.35
            // makes the next due at 1.1. That is 0.25 s behind, so 2 are missed, and the next is
            // taken at 1.4.
            if (auto session = weakSession.lock(); session && missed > 0)
                session->countMissedFrames(missed);
            next = current;
            if (takenAt >= 0)
                next = std::max(next, clock::time_point(seconds(takenAt + interval)));
        } else if (takenAt >= 0) {
            // A picture taken late keeps the rate, but the next is never less than half a frame after it.
            next = std::max(next, clock::time_point(seconds(takenAt + interval / 2)));
        }
        // Until the next picture is due, or at once when the session stops.
        pf::MutexLocker waiting(stop->mutex);
        // The flag is checked under the mutex, so a stop made before the wait begins also ends the
        // thread.
        if (stop->wake.waitUntil(waiting, next, [&]() ORV_REQUIRES(stop->mutex) { return stop->stopped; }))
            return;
    }
}

}
