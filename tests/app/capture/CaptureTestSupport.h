#pragma once
// Fakes of the gallery and the viewfinder, a test environment and a way to wait for the capture threads.

#include "app/capture/CameraControlsDelegate.h"
#include "app/capture/CaptureEnvironment.h"
#include "app/capture/CaptureGallery.h"
#include "app/capture/GpuImageView.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace test {

struct FakeGallery final : orv::CaptureGallery {
    /// The first movie's stem is the capture time of the tests; later ones count on.
    std::string createNewVideoMetaData() override
    {
        return ++videoCount == 1 ? "2026-12-19 06-40-00" : "2026-12-19 06-40-0" + std::to_string(videoCount);
    }
    int videoCount { 0 };
    void setCurrentFileName(const std::string& name) override { currentFileName = name; }
    void saveImage(const gfx::Image& processed, const gfx::Image& original, shell::WhereToSaveMedia) override
    {
        stills.push_back(processed);
        originals.push_back(original);
        events.push_back("saveImage");
    }
    void saveMovie(const std::filesystem::path& path, shell::WhereToSaveMedia, std::function<void()> saved) override
    {
        movies.push_back(path);
        events.push_back("saveMovie");
        if (saved)
            saved();
    }
    std::string currentFileName;
    std::vector<gfx::Image> stills, originals;
    std::vector<std::filesystem::path> movies;
    std::vector<std::string> events;
};

struct FakeViewfinder final : orv::CameraControlsDelegate {
    explicit FakeViewfinder(std::shared_ptr<FakeGallery> gallery)
        : gallery(std::move(gallery))
    {
    }
    void didSetVideoDeviceAndInput(const std::shared_ptr<media::CaptureDevice>& device) override
    {
        devices.push_back(device);
    }
    void didSaveMedia() override { gallery->events.push_back("didSaveMedia"); }
    void didSaveMovie() override { gallery->events.push_back("didSaveMovie"); }
    void movieIsDroppingFrames() override { ++droppingFramesTold; }
    std::shared_ptr<FakeGallery> gallery;
    int droppingFramesTold { 0 };
    std::vector<std::shared_ptr<media::CaptureDevice>> devices;
};

/// A settings-free environment: every value the test may change lives here.
struct Settings {
    double lensScale { 1 };
    std::optional<double> aspect { 16.0 / 9 };
    std::optional<gfx::Image> look;
    double filterMix { 1 };
    bool recordSound { false };
    bool highRez { true };
    bool showSilhouette { false };
    bool frameMarkings { false };
    bool widerThanWidest { false };
    double savedSize { 2000 };
    gfx::Image overlay;
    gfx::Image backArrows;
    shell::CameraType camera { shell::CameraType::wideAngle };
    std::filesystem::path folder;
    std::shared_ptr<FakeGallery> gallery { std::make_shared<FakeGallery>() };

    orv::CaptureEnvironment environment()
    {
        orv::CaptureEnvironment e;
        e.lensScale = [this] { return lensScale; };
        e.sensorAspectRatio = [this] { return aspect; };
        e.chosenLookImage = [this] { return look; };
        e.filterMix = [this] { return filterMix; };
        e.recordSound = [this] { return recordSound; };
        e.setRecordSound = [this](bool on) { recordSound = on; };
        e.highRez = [this] { return highRez; };
        e.showSilhouette = [this] { return showSilhouette; };
        e.thereAreFrameMarkings = [this] { return frameMarkings; };
        e.widerThanWidest = [this] { return widerThanWidest; };
        e.universalSavedImageSize = [this] { return savedSize; };
        e.currentOverlay = [this] { return overlay; };
        e.backArrows = [this] { return backArrows; };
        e.wantedCameraType = [this] { return camera; };
        e.safePlaceToSaveMedia = [] { return shell::WhereToSaveMedia::save_Orvane_Gallery; };
        e.currentFolder = [this] { return folder; };
        e.gallery = [this] { return gallery; };
        return e;
    }
};

/// Synthetic cameras (wide and telephoto) and the tone microphone for one test.
struct SyntheticDevices {
    SyntheticDevices()
    {
        media::CameraSource source;
        source.syntheticOnly = true;
        source.telephoto = true;
        source.toneMicrophone = true;
        media::CaptureDeviceDiscovery::setCameraSource(source);
    }
    ~SyntheticDevices() { media::CaptureDeviceDiscovery::setCameraSource(media::CameraSource::standard()); }
};

/// Runs the main queue until the condition holds; the capture threads run meanwhile. False after `seconds` of
/// real time, so a broken pipeline fails the test instead of hanging it.
inline bool pumpUntil(ManualRunLoop& loop, const std::function<bool()>& condition, double seconds = 20)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (loop.runUntilIdle() == 0)
            std::this_thread::yield();
    }
    return true;
}

/// An encoder a test holds back (a recorder's `beforeEncoding`): each picture waits at the gate until it is opened, and
/// the test can wait until
// a number of pictures have reached it.
struct EncoderGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open { false };
    int reached { 0 };

    void pass()
    {
        std::unique_lock lock(mutex);
        ++reached;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
    }
    void openUp()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    void waitUntilReached(int count)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return reached >= count; });
    }
};

}
