// Finding the cameras and the microphone.

#include "platform/media/CaptureDeviceDiscovery.h"

#include "platform/core/Console.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Mutex.h"
#include "platform/core/NotificationCenter.h"
#include "platform/media/CameraControls.h"
#include "platform/media/Microphone.h"
#include "platform/media/StreamCamera.h"
#include "platform/media/SyntheticCamera.h"

#include <algorithm>
#include <cstdlib>

namespace media {

namespace {

struct Registry {
    pf::Mutex mutex;
    CameraSource source ORV_GUARDED_BY(mutex) { CameraSource::standard() };
    bool made ORV_GUARDED_BY(mutex) { false };
    std::vector<std::shared_ptr<CaptureDevice>> cameras ORV_GUARDED_BY(mutex);
    std::shared_ptr<CaptureDevice> microphone ORV_GUARDED_BY(mutex);
    bool microphoneLooked ORV_GUARDED_BY(mutex) { false };
    std::vector<VideoNode> nodes ORV_GUARDED_BY(mutex);
    std::string nodeInUse ORV_GUARDED_BY(mutex);
    std::unique_ptr<VideoNodeWatch> watch ORV_GUARDED_BY(mutex);
    bool watchTried ORV_GUARDED_BY(mutex) { false };
};

// Built at the first call, which is also when CameraSource::standard() reads the environment.
// standard() must therefore never call registry(), as that would re-enter the static's
// initialisation.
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

void devicesChanged();

void watchNodes(Registry& r) ORV_REQUIRES(r.mutex)
{
    // One attempt per source: after a failure the flag stays set, so rebuilding the list neither
    // retries nor repeats the message. setCameraSource clears it.
    if (r.watchTried)
        return;
    r.watchTried = true;
    auto watch = VideoNodeWatch::start(r.source.deviceFolder, devicesChanged);
    if (watch.isError())
        pf::console("Cameras plugged in later will not be seen: " + watch.error().message);
    else
        r.watch = std::move(watch.value());
}

// Used when the source brings no openCamera of its own. An error goes back to openV4l2Camera,
// which reports it and tries the next node.
pf::Result<std::shared_ptr<CaptureDevice>> openStreamCamera(const VideoNode& node)
{
    auto camera = StreamCamera::openV4l2(node.path);
    if (camera.isError())
        return camera.error();
    return std::shared_ptr<CaptureDevice>(camera.value());
}

// The V4L2 camera of the node chosen, else of the first that opens; the one made before for the same node is kept.
bool openV4l2Camera(Registry& r, const std::vector<std::shared_ptr<CaptureDevice>>& before) ORV_REQUIRES(r.mutex)
{
    auto opener = r.source.openNode ? r.source.openNode : V4l2Opener(openV4l2Driver);
    r.nodes = listVideoNodes(r.source.deviceFolder, opener);
    // Points into r.nodes, so that vector must not change while the order is in use. With nodes A,
    // B, C and B chosen, the order is B, A, C.
    std::vector<const VideoNode*> order;
    const VideoNode* chosen = findVideoNode(r.nodes, r.source.chosenDevice);
    if (!r.source.chosenDevice.empty() && !chosen)
        pf::console("The camera " + r.source.chosenDevice + " is not plugged in: another is used");
    if (chosen)
        order.push_back(chosen);
    // Compares addresses, not paths: this relies on findVideoNode returning a pointer into
    // r.nodes.
    for (const auto& node : r.nodes)
        if (&node != chosen)
            order.push_back(&node);
    for (const auto* node : order) {
        // A camera from the previous list is matched by its ID, for example "v4l2:/dev/video0",
        // and handed on with its settings instead of being opened a second time. The test is made
        // node by node, so an earlier node that opens still wins over a kept camera further down.
        auto kept = std::find_if(before.begin(), before.end(),
            [node](const auto& camera) { return camera->uniqueID() == "v4l2:" + node->path; });
        if (kept != before.end()) {
            r.cameras.push_back(*kept);
            r.nodeInUse = node->path;
            return true;
        }
        auto camera = r.source.openCamera ? r.source.openCamera(*node) : openStreamCamera(*node);
        if (!camera.isError()) {
            r.cameras.push_back(camera.value());
            r.nodeInUse = node->path;
            return true;
        }
        pf::console("The camera " + node->name + " (" + node->path + ") cannot be used: " + camera.error().message);
    }
    return false;
}

void makeCameras(Registry& r) ORV_REQUIRES(r.mutex)
{
    if (r.made)
        return;
    r.made = true;
    auto before = std::move(r.cameras);
    r.cameras.clear();
    r.nodeInUse.clear();
    // A file that opens is the only camera: nodes are neither watched nor listed. One that fails
    // falls through to the real cameras.
    if (!r.source.videoFile.empty()) {
        auto file = StreamCamera::openFile(r.source.videoFile);
        if (!file.isError()) {
            r.cameras.push_back(file.value());
            return;
        }
        pf::console("The stand-in video cannot be used: " + file.error().message);
    }
    if (!r.source.syntheticOnly) {
        // Watching starts before the folder is listed, so a change during the listing can still be
        // reported.
        watchNodes(r);
        if (openV4l2Camera(r, before))
            return;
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

void devicesChanged()
{
    {
        auto& r = registry();
        pf::MutexLocker lock(r.mutex);
        // The cameras themselves stay in the registry, because openV4l2Camera looks among them for
        // one to keep.
        r.made = false; // Found again at the next ask, keeping the cameras still plugged in.
    }
    // Posted outside the lock, since an observer that asks for devices takes the same mutex.
    pf::NotificationCenter::defaultCenter().post(CaptureDeviceDiscovery::devicesChangedNotification);
}

}

CameraSource CameraSource::standard()
{
    CameraSource source;
    auto profile = pf::currentDeviceProfile();
    source.telephoto = profile.hasBackCamera(pf::BackCamera::telephoto);
    source.ultraWide = profile.hasBackCamera(pf::BackCamera::ultraWide);
    // A variable set to an empty string counts as not set.
    if (const char* file = std::getenv("ORVANE_VIDEO_CAMERA"); file && *file)
        source.videoFile = file;
    if (const char* device = std::getenv("ORVANE_VIDEO_DEVICE"); device && *device)
        source.chosenDevice = device;
    return source;
}

// Nothing is carried over from the old source, not even an open camera, though callers still
// holding a device keep it alive. No notification is posted.
void CaptureDeviceDiscovery::setCameraSource(CameraSource source)
{
    auto& r = registry();
    pf::MutexLocker lock(r.mutex);
    r.source = std::move(source);
    r.made = false;
    r.cameras.clear();
    r.nodes.clear();
    r.nodeInUse.clear();
    r.watch.reset();
    r.watchTried = false;
    r.microphone.reset();
    r.microphoneLooked = false;
}

std::vector<std::shared_ptr<CaptureDevice>> CaptureDeviceDiscovery::devices(
    const std::vector<DeviceType>& types, MediaType mediaType, DevicePosition position)
{
    std::vector<std::shared_ptr<CaptureDevice>> found;
    // Answered before the lock is taken, because defaultAudioDevice locks the same mutex. Types
    // and position play no part for audio.
    if (mediaType == MediaType::audio) {
        if (auto microphone = defaultAudioDevice())
            found.push_back(microphone);
        return found;
    }
    auto& r = registry();
    pf::MutexLocker lock(r.mutex);
    makeCameras(r);
    for (const auto& camera : r.cameras) {
        // An empty list of types matches no camera.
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
    pf::MutexLocker lock(r.mutex);
    if (!r.microphoneLooked) {
        // Remembers that the search was made, not that it succeeded: a null microphone is returned
        // again without another look until the source is replaced.
        r.microphoneLooked = true;
        // noMicrophone wins when toneMicrophone is set too.
        if (r.source.noMicrophone)
            r.microphone = nullptr;
        else if (r.source.toneMicrophone)
            r.microphone = Microphone::createTone(440);
        else
            r.microphone = Microphone::systemDefault();
    }
    return r.microphone;
}

std::vector<VideoNode> CaptureDeviceDiscovery::videoNodes()
{
    auto& r = registry();
    pf::MutexLocker lock(r.mutex);
    // Builds the list first, as that is what fills the nodes. They stay empty when a video file
    // serves as the camera or the source is synthetic only.
    makeCameras(r);
    return r.nodes;
}

std::string CaptureDeviceDiscovery::videoNodeInUse()
{
    auto& r = registry();
    pf::MutexLocker lock(r.mutex);
    makeCameras(r);
    return r.nodeInUse;
}

void CaptureDeviceDiscovery::chooseVideoDevice(std::string choice)
{
    {
        auto& r = registry();
        pf::MutexLocker lock(r.mutex);
        // Choosing the same device again neither rebuilds the list nor notifies anyone.
        if (r.source.chosenDevice == choice)
            return;
        r.source.chosenDevice = std::move(choice);
        r.made = false;
    }
    // Goes through the main queue after the lock is released, so observers run there and not
    // inside this call.
    pf::DispatchQueue::main().async(
        [] { pf::NotificationCenter::defaultCenter().post(CaptureDeviceDiscovery::devicesChangedNotification); });
}

}
