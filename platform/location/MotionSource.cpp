// The machine's motion sensors through the industrial-I/O subsystem, and the scripted source of tests.
#include "platform/location/MotionSource.h"

#include "platform/core/ConditionVariable.h"
#include "platform/core/Thread.h"

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace loc {

// Reads motion sensors from IIO files at an interval and hands the samples, raw or fused, to the
// caller's handlers. createSystemMotionSource looks for one channel per sensor in the device
// folders; each stream then has a Ticker whose thread reads the files, scales the values and calls
// the handler. Device motion runs on a further Ticker that feeds its own MotionFusion from
// channels copied at the start. FakeMotionSource keeps its stream state under one mutex and has no
// thread: a sample moves when deliver or deliverMotion is called.
MotionSource::~MotionSource() = default;

bool MotionSource::isDeviceMotionAvailable() const
{
    // The accelerometer is required: the IIO device-motion work reads that channel without a test
    // of its own, while it checks the other two on each tick.
    return isAvailable(MotionSensor::accelerometer)
        && (isAvailable(MotionSensor::gyroscope) || isAvailable(MotionSensor::magnetometer));
}

namespace {

constexpr double standardGravity = 9.80665;

// The extraction fails both for a file that does not open and for text that does not begin with a
// number, so either gives nullopt.
std::optional<double> readNumber(const std::filesystem::path& path)
{
    std::ifstream in(path);
    double value = 0;
    if (!(in >> value))
        return std::nullopt;
    return value;
}

/// One IIO sensor: the folder and the file prefix of its channels ("in_accel", "in_anglvel", "in_magn").
struct IioChannel {
    std::filesystem::path dir;
    std::string prefix;
    double unit { 1 }; // From the IIO unit (after scale) to ours.

    /// One sample; none when a file is missing or does not read.
    std::optional<Vector3> read() const
    {
        auto common = readNumber(dir / (prefix + "_scale"));
        auto commonOffset = readNumber(dir / (prefix + "_offset"));
        double values[3];
        const char* axes[3] = { "x", "y", "z" };
        for (int i = 0; i < 3; ++i) {
            std::string axis = prefix + "_" + axes[i];
            auto raw = readNumber(dir / (axis + "_raw"));
            auto scale = readNumber(dir / (axis + "_scale"));
            auto offset = readNumber(dir / (axis + "_offset"));
            // An axis needs its raw value and a scale, its own or the shared one. One bad axis
            // drops the whole sample; a missing offset just counts as 0.
            if (!raw || !(scale || common))
                return std::nullopt;
            // The axis's own offset and scale win over the shared ones. For an accelerometer with
            // raw 1000, no offset, scale 0.00980665 and unit 1 / 9.80665, this gives 1000 *
            // 0.00980665 / 9.80665 = 1 g.
            values[i] = (*raw + offset.value_or(commonOffset.value_or(0))) * scale.value_or(common.value_or(1)) * unit;
        }
        return Vector3 { values[0], values[1], values[2] };
    }
};

// Returns the first folder that has an x channel and a scale for it. The order of a directory walk
// is unspecified, so between two matching devices the file system decides.
std::optional<IioChannel> findChannel(const std::string& devicesFolder, const std::string& prefix, double unit)
{
    std::error_code error;
    // The error_code form turns a folder that cannot be opened into an empty walk instead of an
    // exception, so a machine without IIO just finds nothing.
    for (const auto& entry : std::filesystem::directory_iterator(devicesFolder, error)) {
        auto dir = entry.path();
        bool scaled = std::filesystem::exists(dir / (prefix + "_scale"), error)
            || std::filesystem::exists(dir / (prefix + "_x_scale"), error);
        if (std::filesystem::exists(dir / (prefix + "_x_raw"), error) && scaled)
            return IioChannel { dir, prefix, unit };
    }
    return std::nullopt;
}

/// A thread that calls its work at an interval until stopped. The thread keeps its own share of the state, so one
/// stopped from its own work (and so left to end by itself) never touches a ticker that is gone.
class Ticker {
public:
    ~Ticker() { stop(); }
    // Stops the old thread, then sets up a new generation under the mutex. The new thread locks
    // the same mutex before its first test, so it sees the state as set here. Its first call of
    // the work comes at once, not after an interval.
    void start(double intervalSeconds, std::function<void()> work)
    {
        stop();
        pf::MutexLocker lock(m_state->mutex);
        m_state->running = true;
        // The running flag alone cannot end an old thread: one still in its work while stop() and
        // start() go by would find it true again. With 1 in the old thread and 2 in the state,
        // mine() is false and it leaves.
        auto generation = ++m_state->generation;
        m_thread = pf::Thread("orv.motion", [state = m_state, generation, intervalSeconds, work = std::move(work)] {
            // The floor of 5 ms keeps an interval of 0 from becoming a busy loop. The wait begins
            // after the work, so 0.02 s with 3 ms of work makes a period of about 23 ms.
            auto interval = std::chrono::duration<double>(std::max(intervalSeconds, 0.005));
            auto mine = [&]() ORV_REQUIRES(state->mutex) { return state->running && state->generation == generation; };
            pf::MutexLocker lock(state->mutex);
            while (mine()) {
                // The work runs without the mutex, so it can itself call stop() on this ticker,
                // and a slow read holds nobody up.
                lock.unlock();
                work();
                lock.lock();
                state->wake.waitFor(lock, interval, [&]() ORV_REQUIRES(state->mutex) { return !mine(); });
            }
        });
    }
    void stop()
    {
        // Declared outside the block so that it is let go after the mutex is released: the thread
        // needs that mutex to see that it should end, and a join inside the block would deadlock.
        pf::Thread thread;
        {
            pf::MutexLocker lock(m_state->mutex);
            m_state->running = false;
            thread = std::move(m_thread);
        }
        m_state->wake.notifyAll();
        // Stopped from its own work (a single reading that ends its stream), it ends when the work returns and is
        // joined later; otherwise it is joined here.
    }

private:
    struct State {
        pf::Mutex mutex;
        pf::ConditionVariable wake;
        bool running ORV_GUARDED_BY(mutex) { false };
        std::uint64_t generation ORV_GUARDED_BY(mutex) { 0 }; // A thread runs while its generation is the current one.
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
    pf::Thread m_thread;
};

// The IIO sensors, each read by its own thread while its stream runs, and all three by the device-motion thread.
class IioMotionSource final : public MotionSource {
public:
    static std::shared_ptr<IioMotionSource> create(const std::string& devicesFolder)
    {
        auto source = std::shared_ptr<IioMotionSource>(new IioMotionSource);
        // IIO gives m/s², rad/s and gauss.
        source->m_channels[0] = findChannel(devicesFolder, "in_accel", 1 / standardGravity);
        source->m_channels[1] = findChannel(devicesFolder, "in_anglvel", 1);
        // For example, 0.5 gauss * 100 = 50 µT.
        source->m_channels[2] = findChannel(devicesFolder, "in_magn", 100);
        if (!source->m_channels[0] && !source->m_channels[1] && !source->m_channels[2])
            return nullptr;
        return source;
    }

    ~IioMotionSource() override
    {
        stopDeviceMotion();
        for (auto& ticker : m_tickers)
            ticker.stop();
    }

    bool isAvailable(MotionSensor sensor) const override { return m_channels[int(sensor)].has_value(); }

    void start(MotionSensor sensor, double intervalSeconds, Handler handler) override
    {
        if (!isAvailable(sensor))
            return;
        // The work carries its own copies of the channel and the handler and uses nothing of the
        // source. A sample that cannot be read is skipped, and the stream goes on at the next
        // tick.
        m_tickers[int(sensor)].start(
            intervalSeconds, [channel = *m_channels[int(sensor)], handler = std::move(handler)] {
                if (auto sample = channel.read(); sample && handler)
                    handler(*sample);
            });
    }

    void stop(MotionSensor sensor) override { m_tickers[int(sensor)].stop(); }

    void startDeviceMotion(double intervalSeconds, MotionHandler handler) override
    {
        if (!isDeviceMotionAvailable())
            return;
        // The work holds copies of what it reads, so it needs nothing of the source while it finishes.
        auto fusion = std::make_shared<MotionFusion>();
        auto channels = std::make_shared<std::array<std::optional<IioChannel>, 3>>();
        for (int i = 0; i < 3; ++i)
            (*channels)[std::size_t(i)] = m_channels[i];
        // Empty until the first tick, which therefore passes 0 seconds; later ticks pass the
        // measured time, not the nominal interval. It sits behind a pointer because the lambda's
        // own captures are const.
        auto last = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
        m_motion.start(intervalSeconds, [fusion, channels, last, handler = std::move(handler)] {
            auto now = std::chrono::steady_clock::now();
            double seconds = *last ? std::chrono::duration<double>(now - **last).count() : 0;
            *last = now;
            auto& [accelerometer, gyroscope, magnetometer] = *channels;
            if (gyroscope)
                if (auto rate = gyroscope->read())
                    fusion->addGyroscope(*rate, seconds);
            if (magnetometer)
                if (auto field = magnetometer->read())
                    fusion->addMagnetometer(*field);
            // The accelerometer decides whether a tick has a result: without its sample the
            // handler is not called, though gyroscope and magnetometer readings already added stay
            // in the fusion.
            auto acceleration = accelerometer->read();
            if (!acceleration)
                return;
            fusion->addAccelerometer(*acceleration);
            if (handler)
                handler(fusion->current());
        });
    }

    void stopDeviceMotion() override { m_motion.stop(); }

private:
    IioMotionSource() = default;

    // Indexed by int(MotionSensor), as are the tickers, so the order in create() must follow the
    // enum.
    std::optional<IioChannel> m_channels[3];
    Ticker m_tickers[3];
    Ticker m_motion;
};

class NoMotionSource final : public MotionSource {
public:
    bool isAvailable(MotionSensor) const override { return false; }
    void start(MotionSensor, double, Handler) override { }
    void stop(MotionSensor) override { }
    void startDeviceMotion(double, MotionHandler) override { }
    void stopDeviceMotion() override { }
};

}

std::shared_ptr<MotionSource> createSystemMotionSource(const std::string& devicesFolder)
{
    if (auto iio = IioMotionSource::create(devicesFolder))
        return iio;
    // The fallback ignores each start, so the caller gets an object and not null even without
    // sensors.
    return std::make_shared<NoMotionSource>();
}

std::shared_ptr<FakeMotionSource> FakeMotionSource::create()
{
    return std::shared_ptr<FakeMotionSource>(new FakeMotionSource);
}

bool FakeMotionSource::isAvailable(MotionSensor sensor) const
{
    pf::MutexLocker lock(m_mutex);
    return m_streams[static_cast<int>(sensor)].available;
}

void FakeMotionSource::start(MotionSensor sensor, double intervalSeconds, Handler handler)
{
    pf::MutexLocker lock(m_mutex);
    auto& stream = m_streams[static_cast<int>(sensor)];
    stream.running = true;
    stream.interval = intervalSeconds;
    stream.handler = std::move(handler);
}

void FakeMotionSource::stop(MotionSensor sensor)
{
    pf::MutexLocker lock(m_mutex);
    auto& stream = m_streams[static_cast<int>(sensor)];
    // The interval is kept, so it can still be read after the stop.
    stream.running = false;
    stream.handler = nullptr;
}

void FakeMotionSource::setAvailable(MotionSensor sensor, bool available)
{
    pf::MutexLocker lock(m_mutex);
    m_streams[static_cast<int>(sensor)].available = available;
}

void FakeMotionSource::deliver(MotionSensor sensor, Vector3 sample)
{
    Handler handler;
    {
        pf::MutexLocker lock(m_mutex);
        auto& stream = m_streams[static_cast<int>(sensor)];
        if (!stream.running)
            return;
        // Copied under the mutex and called after its release, so a handler may start or stop
        // streams of this source while it runs.
        handler = stream.handler;
    }
    if (handler)
        handler(sample);
}

bool FakeMotionSource::isRunning(MotionSensor sensor) const
{
    pf::MutexLocker lock(m_mutex);
    return m_streams[static_cast<int>(sensor)].running;
}

double FakeMotionSource::interval(MotionSensor sensor) const
{
    pf::MutexLocker lock(m_mutex);
    return m_streams[static_cast<int>(sensor)].interval;
}

void FakeMotionSource::startDeviceMotion(double intervalSeconds, MotionHandler handler)
{
    pf::MutexLocker lock(m_mutex);
    // Written out because isDeviceMotionAvailable() goes through isAvailable(), which would lock
    // m_mutex a second time on this thread. A refused start leaves an earlier stream as it was.
    if (!m_streams[0].available || (!m_streams[1].available && !m_streams[2].available))
        return;
    m_motionRunning = true;
    m_motionInterval = intervalSeconds;
    m_motionHandler = std::move(handler);
    // Each accepted start begins with a fresh fusion, so readings of an earlier run do not carry
    // over.
    m_fusion.reset();
}

void FakeMotionSource::stopDeviceMotion()
{
    pf::MutexLocker lock(m_mutex);
    m_motionRunning = false;
    m_motionHandler = nullptr;
}

void FakeMotionSource::deliverMotion(Vector3 acceleration, Vector3 rotationRate, Vector3 magneticField, double seconds)
{
    MotionHandler handler;
    DeviceMotion motion;
    {
        pf::MutexLocker lock(m_mutex);
        if (!m_motionRunning)
            return;
        // The order is that of the IIO tick: gyroscope, magnetometer, accelerometer, then the
        // result. Values for a sensor marked unavailable are ignored, whatever the caller passed.
        if (m_streams[1].available)
            m_fusion.addGyroscope(rotationRate, seconds);
        if (m_streams[2].available)
            m_fusion.addMagnetometer(magneticField);
        m_fusion.addAccelerometer(acceleration);
        motion = m_fusion.current();
        handler = m_motionHandler;
    }
    if (handler)
        handler(motion);
}

bool FakeMotionSource::isDeviceMotionRunning() const
{
    pf::MutexLocker lock(m_mutex);
    return m_motionRunning;
}

double FakeMotionSource::deviceMotionInterval() const
{
    pf::MutexLocker lock(m_mutex);
    return m_motionInterval;
}

}
