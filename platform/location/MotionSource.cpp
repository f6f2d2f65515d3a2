// The machine's motion sensors through the industrial-I/O subsystem, and the scripted source of tests.
#include "platform/location/MotionSource.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace loc {

MotionSource::~MotionSource() = default;

namespace {

constexpr double standardGravity = 9.80665;

std::optional<double> readNumber(const std::filesystem::path& path)
{
    std::ifstream in(path);
    double value = 0;
    if (!(in >> value))
        return std::nullopt;
    return value;
}

// An IIO accelerometer: in_accel_{x,y,z}_raw times in_accel_scale gives metres per second squared.
class IioMotionSource final : public MotionSource {
public:
    static std::shared_ptr<IioMotionSource> create(const std::string& devicesFolder)
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(devicesFolder, error)) {
            auto dir = entry.path();
            if (std::filesystem::exists(dir / "in_accel_x_raw", error)
                && std::filesystem::exists(dir / "in_accel_scale", error))
                return std::shared_ptr<IioMotionSource>(new IioMotionSource(dir));
        }
        return nullptr;
    }

    ~IioMotionSource() override { stop(MotionSensor::accelerometer); }

    bool isAvailable(MotionSensor sensor) const override { return sensor == MotionSensor::accelerometer; }

    void start(MotionSensor sensor, double intervalSeconds, Handler handler) override
    {
        if (sensor != MotionSensor::accelerometer)
            return;
        stop(sensor);
        std::lock_guard lock(m_mutex);
        m_running = true;
        m_thread
            = std::thread([this, intervalSeconds, handler = std::move(handler)] { run(intervalSeconds, handler); });
    }

    void stop(MotionSensor sensor) override
    {
        if (sensor != MotionSensor::accelerometer)
            return;
        std::thread thread;
        {
            std::lock_guard lock(m_mutex);
            m_running = false;
            thread = std::move(m_thread);
        }
        m_wake.notify_all();
        if (thread.joinable())
            thread.join();
    }

private:
    explicit IioMotionSource(std::filesystem::path dir)
        : m_dir(std::move(dir))
    {
    }

    void run(double intervalSeconds, const Handler& handler)
    {
        auto interval = std::chrono::duration<double>(std::max(intervalSeconds, 0.005));
        std::unique_lock lock(m_mutex);
        while (m_running) {
            lock.unlock();
            auto scale = readNumber(m_dir / "in_accel_scale");
            auto x = readNumber(m_dir / "in_accel_x_raw");
            auto y = readNumber(m_dir / "in_accel_y_raw");
            auto z = readNumber(m_dir / "in_accel_z_raw");
            if (scale && x && y && z && handler)
                handler(
                    { *x * *scale / standardGravity, *y * *scale / standardGravity, *z * *scale / standardGravity });
            lock.lock();
            m_wake.wait_for(lock, interval, [this] { return !m_running; });
        }
    }

    std::filesystem::path m_dir;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex.
    bool m_running { false };
    std::thread m_thread;
};

class NoMotionSource final : public MotionSource {
public:
    bool isAvailable(MotionSensor) const override { return false; }
    void start(MotionSensor, double, Handler) override { }
    void stop(MotionSensor) override { }
};

}

std::shared_ptr<MotionSource> createSystemMotionSource(const std::string& devicesFolder)
{
    if (auto iio = IioMotionSource::create(devicesFolder))
        return iio;
    return std::make_shared<NoMotionSource>();
}

std::shared_ptr<FakeMotionSource> FakeMotionSource::create()
{
    return std::shared_ptr<FakeMotionSource>(new FakeMotionSource);
}

bool FakeMotionSource::isAvailable(MotionSensor sensor) const
{
    std::lock_guard lock(m_mutex);
    return m_streams[static_cast<int>(sensor)].available;
}

void FakeMotionSource::start(MotionSensor sensor, double intervalSeconds, Handler handler)
{
    std::lock_guard lock(m_mutex);
    auto& stream = m_streams[static_cast<int>(sensor)];
    stream.running = true;
    stream.interval = intervalSeconds;
    stream.handler = std::move(handler);
}

void FakeMotionSource::stop(MotionSensor sensor)
{
    std::lock_guard lock(m_mutex);
    auto& stream = m_streams[static_cast<int>(sensor)];
    stream.running = false;
    stream.handler = nullptr;
}

void FakeMotionSource::setAvailable(MotionSensor sensor, bool available)
{
    std::lock_guard lock(m_mutex);
    m_streams[static_cast<int>(sensor)].available = available;
}

void FakeMotionSource::deliver(MotionSensor sensor, Vector3 sample)
{
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        auto& stream = m_streams[static_cast<int>(sensor)];
        if (!stream.running)
            return;
        handler = stream.handler;
    }
    if (handler)
        handler(sample);
}

bool FakeMotionSource::isRunning(MotionSensor sensor) const
{
    std::lock_guard lock(m_mutex);
    return m_streams[static_cast<int>(sensor)].running;
}

double FakeMotionSource::interval(MotionSensor sensor) const
{
    std::lock_guard lock(m_mutex);
    return m_streams[static_cast<int>(sensor)].interval;
}

}
