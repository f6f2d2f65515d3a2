// Finding the cameras and the microphone.

#include "platform/media/CaptureDeviceDiscovery.h"

#include "platform/core/Console.h"
#include "platform/core/DeviceProfile.h"
#include "platform/media/Microphone.h"
#include "platform/media/StreamCamera.h"
#include "platform/media/SyntheticCamera.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace media {

namespace {

struct Registry {
    std::mutex mutex;
    CameraSource source { CameraSource::standard() }; // Guarded by mutex.
    bool made { false }; // Guarded by mutex.
    std::vector<std::shared_ptr<CaptureDevice>> cameras; // Guarded by mutex.
    std::shared_ptr<CaptureDevice> microphone; // Guarded by mutex.
    bool microphoneLooked { false }; // Guarded by mutex.
};

Registry& registry()
{
    static Registry r;
    return r;
}

// The angles of view of the synthetic cameras where the device profile gives none, as a current phone's back cameras
// have them.
constexpr double wideAngle = 69.4;
constexpr double telephotoAngle = 28.0;
constexpr double ultraWideAngle = 106.0;

/// The stand-in for one of the profile's cameras draws its picture at the angle that camera's picture spans.
std::shared_ptr<CaptureDevice> standIn(
    const pf::DeviceProfile& profile, pf::BackCamera camera, DeviceType type, DevicePosition position, double otherwise)
{
    return SyntheticCamera::create(type, position, profile.pictureFieldOfView(camera).value_or(otherwise));
}

void makeCameras(Registry& r)
{
    if (r.made)
        return;
    r.made = true;
    if (!r.source.videoFile.empty()) {
        auto file = StreamCamera::openFile(r.source.videoFile);
        if (!file.isError()) {
            r.cameras.push_back(file.value());
            return;
        }
        pf::console("The stand-in video cannot be used: " + file.error().message);
    }
    if (!r.source.syntheticOnly) {
        std::error_code error;
        for (int index = 0; index < 4; ++index) {
            std::string path = "/dev/video" + std::to_string(index);
            if (!std::filesystem::exists(path, error))
                continue;
            auto camera = StreamCamera::openV4l2(path);
            if (!camera.isError()) {
                r.cameras.push_back(camera.value());
                return;
            }
        }
    }
    auto profile = pf::currentDeviceProfile();
    using enum pf::BackCamera;
    r.cameras.push_back(standIn(profile, wide, DeviceType::builtInWideAngleCamera, DevicePosition::back, wideAngle));
    if (r.source.telephoto)
        r.cameras.push_back(
            standIn(profile, telephoto, DeviceType::builtInTelephotoCamera, DevicePosition::back, telephotoAngle));
    if (r.source.ultraWide)
        r.cameras.push_back(
            standIn(profile, ultraWide, DeviceType::builtInUltraWideCamera, DevicePosition::back, ultraWideAngle));
    r.cameras.push_back(standIn(profile, wide, DeviceType::builtInWideAngleCamera, DevicePosition::front, wideAngle));
}

}

CameraSource CameraSource::standard()
{
    CameraSource source;
    auto profile = pf::currentDeviceProfile();
    source.telephoto = profile.hasBackCamera(pf::BackCamera::telephoto);
    source.ultraWide = profile.hasBackCamera(pf::BackCamera::ultraWide);
    if (const char* file = std::getenv("ORVANE_VIDEO_CAMERA"); file && *file)
        source.videoFile = file;
    return source;
}

void CaptureDeviceDiscovery::setCameraSource(CameraSource source)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.source = std::move(source);
    r.made = false;
    r.cameras.clear();
    r.microphone.reset();
    r.microphoneLooked = false;
}

std::vector<std::shared_ptr<CaptureDevice>> CaptureDeviceDiscovery::devices(
    const std::vector<DeviceType>& types, MediaType mediaType, DevicePosition position)
{
    std::vector<std::shared_ptr<CaptureDevice>> found;
    if (mediaType == MediaType::audio) {
        if (auto microphone = defaultAudioDevice())
            found.push_back(microphone);
        return found;
    }
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    makeCameras(r);
    for (const auto& camera : r.cameras) {
        bool typeMatches = std::find(types.begin(), types.end(), camera->deviceType()) != types.end();
        bool positionMatches = position == DevicePosition::unspecified || camera->position() == position;
        if (typeMatches && positionMatches)
            found.push_back(camera);
    }
    return found;
}

std::shared_ptr<CaptureDevice> CaptureDeviceDiscovery::defaultDevice(
    DeviceType type, MediaType mediaType, DevicePosition position)
{
    auto found = devices({ type }, mediaType, position);
    return found.empty() ? nullptr : found.front();
}

std::shared_ptr<CaptureDevice> CaptureDeviceDiscovery::defaultAudioDevice()
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (!r.microphoneLooked) {
        r.microphoneLooked = true;
        if (r.source.toneMicrophone)
            r.microphone = Microphone::createTone(440);
        else
            r.microphone = Microphone::systemDefault();
    }
    return r.microphone;
}

}
