// The capture controller.

#include "app/capture/CaptureManager.h"

#include "app/capture/CameraControlsDelegate.h"
#include "app/capture/CameraDeviceType.h"
#include "app/capture/CaptureGallery.h"
#include "app/capture/FilterManagerCustom.h"
#include "app/capture/MetalCamera.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/ImageHelpers.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/Date.h"
#include "platform/core/DispatchQueue.h"
#include "platform/media/CaptureDeviceDiscovery.h"

#include <cmath>

namespace orv {

// Joins the camera, the filter manager and the gallery. Setup makes the filter manager the
// receiver of both video and audio buffers and must come first, since starting, recording and
// stills return early without what it creates. Starting sets up the filters, runs the session and
// then moves to the device camera the lens wants. Lens switches and plugged devices share the
// current camera kind and end in the same delayed report to the delegate. Ordinary stills are
// processed in the photo callback and return to the main thread for the delegate and the gallery.
media::DeviceType deviceTypeFor(shell::CameraType type)
{
    switch (type) {
    case shell::CameraType::telephoto:
        return media::DeviceType::builtInTelephotoCamera;
    case shell::CameraType::superWideAngle:
        return media::DeviceType::builtInUltraWideCamera;
    case shell::CameraType::wideAngle:
        break;
    }
    return media::DeviceType::builtInWideAngleCamera;
}

std::shared_ptr<CaptureManager> CaptureManager::create(CaptureEnvironment environment)
{
    return std::shared_ptr<CaptureManager>(new CaptureManager(std::move(environment)));
}

CaptureManager::CaptureManager(CaptureEnvironment environment)
    : m_environment(std::move(environment))
{
}

CaptureManager::~CaptureManager() = default;

void CaptureManager::setDelegate(std::weak_ptr<CameraControlsDelegate> delegate)
{
    ORV_ASSERT_MAIN_THREAD();
    m_delegate = std::move(delegate);
}

std::string CaptureManager::fileNameWithTail() const
{
    return m_currentFileName + ".m4v";
}

void CaptureManager::setupAVCaptureSession(std::shared_ptr<GpuImageView> view)
{
    ORV_ASSERT_MAIN_THREAD();
    m_previewView = std::move(view);
    m_filterManager = FilterManagerCustom::create(weak_from_this(), m_environment);
    m_videoCamera = MetalCamera::create(media::SessionPreset::photo, media::DevicePosition::back);
    // Without a back camera no queue, output or watch is made and m_videoCamera stays null, which
    // the methods that use the camera test for.
    if (!m_videoCamera)
        return;
    m_videoQueue = pf::DispatchQueue::createSerial("com.zentrova.videoCallback");
    m_audioQueue = pf::DispatchQueue::createSerial("com.zentrova.audioCallBack");
    m_videoCamera->enableVideoDataOutputWithSampleBufferDelegate(m_filterManager, m_videoQueue);
    m_videoCamera->enableAudioDataOutputWithSampleBufferDelegate(m_filterManager, m_audioQueue);
    // Weak, because the controller keeps the tokens of both watches itself; a strong pointer in
    // its own observers could keep it alive for good.
    std::weak_ptr<CaptureManager> weak = weak_from_this();
    m_deviceWatch = pf::NotificationCenter::defaultCenter().addObserver(
        media::CaptureDeviceDiscovery::devicesChangedNotification, [weak](const pf::Notification&) {
            if (auto self = weak.lock())
                self->followDeviceChange();
        });
    // A look put in use from anywhere (the looks screen, a file opened with the program) grades the next picture.
    m_lookWatch = pf::NotificationCenter::defaultCenter().addObserver(
        shell::lookInUseChangedNotification, [weak](const pf::Notification&) {
            auto self = weak.lock();
            if (self && self->m_filterManager)
                self->m_filterManager->setUpIntialFilters();
        });
}

void CaptureManager::followDeviceChange()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_videoCamera)
        return;
    auto device = media::CaptureDeviceDiscovery::defaultDevice(
        deviceTypeFor(m_currentCameraType), media::MediaType::video, media::DevicePosition::back);
    // A notification that leaves the same device on offer must not disturb the session; with no
    // device on offer, the present one is kept.
    if (!device || device == m_videoCamera->videoCaptureDevice())
        return;
    pf::console("The camera is now " + device->localizedName());
    m_videoCamera->changeCamera(device);
    deviceChanged();
}

// Can run again after a stop or through resetFilters. The delegate hears of the device and the
// filters are set up before the session is started.
void CaptureManager::startAVCaptureSession()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_videoCamera || !m_filterManager)
        return;
    if (auto receiver = delegate())
        receiver->didSetVideoDeviceAndInput(m_videoCamera->videoCaptureDevice());
    m_recordingVideo = false;
    m_filterManager->setUpIntialFilters();
    m_videoCamera->startRunningCaptureSession();
    // Last, so the session starts on the device it has and changes only if the lens wants another
    // kind; a change brings the delegate a second report 0.1 s later.
    switchCamera();
}

void CaptureManager::stopAndTearDownCaptureSession()
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_videoCamera)
        m_videoCamera->stopRunningCaptureSession();
}

void CaptureManager::switchCamera()
{
    if (!pf::DispatchQueue::main().isCurrent()) {
        // The model and the settings belong to the main thread.
        std::weak_ptr<CaptureManager> weak = weak_from_this();
        // The queued call holds the controller weakly and does nothing once it is gone.
        mainThread([weak] {
            if (auto self = weak.lock())
                self->switchCamera();
        });
        return;
    }
    // An unset wantedCameraType counts as wideAngle, the kind the controller begins with, so such
    // an environment never causes a switch.
    auto wanted = m_environment.wantedCameraType ? m_environment.wantedCameraType() : shell::CameraType::wideAngle;
    if (wanted == m_currentCameraType)
        return;
    auto device = media::CaptureDeviceDiscovery::defaultDevice(
        deviceTypeFor(wanted), media::MediaType::video, media::DevicePosition::back);
    // The stored kind is left as it was, so the next call tries the wanted kind again and
    // followDeviceChange goes on asking for the kind in use.
    if (!device) {
        pf::console("No " + shell::title(wanted) + " camera: the current one stays");
        return;
    }
    m_currentCameraType = wanted;
    if (m_videoCamera)
        m_videoCamera->changeCamera(device);
    deviceChanged();
}

// Reads the camera when the delay ends, not when it is asked for, so two quick changes both report
// the later device. The strong self keeps the controller alive until then.
void CaptureManager::deviceChanged()
{
    auto self = shared_from_this();
    delay(0.1, [self] {
        if (auto receiver = self->delegate())
            receiver->didSetVideoDeviceAndInput(
                self->m_videoCamera ? self->m_videoCamera->videoCaptureDevice() : nullptr);
        if (self->m_filterManager)
            self->m_filterManager->updateFilterScale();
    });
}

void CaptureManager::resetFilters()
{
    // The movie is ended first, because startAVCaptureSession clears m_recordingVideo without
    // stopping the filter manager's recording.
    ORV_ASSERT_MAIN_THREAD();
    if (m_filterManager)
        m_filterManager->stopRecording();
    startAVCaptureSession();
}

std::filesystem::path CaptureManager::currentMovieName() const
{
    // With no folder source the path is the bare file name, relative to the working directory.
    auto folder = m_environment.currentFolder ? m_environment.currentFolder() : std::filesystem::path {};
    return folder / fileNameWithTail();
}

void CaptureManager::startRecordingVideo()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_filterManager)
        return;
    m_recordingVideo = true;
    auto gallery = m_environment.gallery ? m_environment.gallery() : nullptr;
    // Without a gallery the movie is named by its start time, as the gallery names its shots.
    m_currentFileName
        = gallery ? gallery->createNewVideoMetaData() : std::to_string(std::llround(pf::Date::now().secondsSince1970));
    // Built from m_currentFileName, so the name must be set first. Without a gallery, a start time
    // of 1700000000.6 rounds to 1700000001.m4v in the current folder.
    auto url = currentMovieName();
    if (gallery)
        gallery->setCurrentFileName(m_currentFileName);
    m_filterManager->recordMovieAtLocation(url);
}

void CaptureManager::stopRecording()
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_filterManager)
        m_filterManager->stopRecording();
    m_recordingVideo = false;
}

// Goes from the main thread to the background, then through the photo callback back to the main
// thread. The filters are prepared before the first hop, so that is done by the time processPhoto
// runs.
void CaptureManager::stillImageCapture()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_videoCamera || !m_filterManager)
        return;
    m_filterManager->prepareStill();
    std::weak_ptr<CaptureManager> weak = weak_from_this();
    // The background block owns the camera itself, so the capture can be asked for even if the
    // controller goes away; the callbacks hold the controller weakly and then save nothing.
    auto camera = m_videoCamera;
    backGroundThread(0, [camera, weak] {
        camera->capturePhoto(
            [weak](const gfx::Image& photo) {
                auto self = weak.lock();
                if (!self)
                    return;
                // The locked self keeps the filter manager alive while the photo is processed.
                auto processed = self->m_filterManager->processPhoto(photo);
                mainThread([weak, processed, photo] {
                    auto owner = weak.lock();
                    if (!owner)
                        return;
                    // Told before the result is checked, so a photo that fails to process, or
                    // finds no gallery, still gives the shutter its answer.
                    if (auto receiver = owner->delegate())
                        receiver->didSaveMedia();
                    if (!processed) {
                        pf::console("The photo could not be processed; nothing was saved");
                        return;
                    }
                    // The gallery and the environment's functions are main thread only, so they
                    // are asked here and not in the photo callback.
                    auto gallery = owner->m_environment.gallery ? owner->m_environment.gallery() : nullptr;
                    if (!gallery) {
                        pf::console("No gallery to save the still to");
                        return;
                    }
                    gallery->saveImage(*processed, photo,
                        owner->m_environment.safePlaceToSaveMedia ? owner->m_environment.safePlaceToSaveMedia()
                                                                  : shell::WhereToSaveMedia::save_Orvane_Gallery);
                });
            },
            [weak](const std::string& reason) {
                // The shutter waits for this answer: without it, it would stay locked.
                mainThread([weak, reason] {
                    pf::console("The photo could not be taken: " + reason);
                    auto owner = weak.lock();
                    if (auto receiver = owner ? owner->delegate() : nullptr)
                        receiver->didSaveMedia();
                });
            });
    });
}

// The completion runs only when a processed picture came out; without a camera or filter manager,
// or with the controller gone or an empty result, the work ends without a call. The controller is
// held strongly through the delay and weakly while the photo is taken.
void CaptureManager::grabStitchStill(std::function<void(const gfx::Image&)> completion)
{
    auto self = shared_from_this();
    delay(0.1, [self, completion = std::move(completion)] {
        if (!self->m_videoCamera || !self->m_filterManager)
            return;
        self->m_filterManager->prepareStill();
        std::weak_ptr<CaptureManager> weak = self;
        self->m_videoCamera->capturePhoto([weak, completion](const gfx::Image& photo) {
            auto owner = weak.lock();
            if (!owner)
                return;
            // The orientation is fixed before the chain sees the picture, whereas
            // stillImageCapture hands its photo over as it came.
            auto processed = owner->m_filterManager->processStitchPhoto(fixOrientationOrvane(photo));
            if (processed && completion)
                completion(*processed);
        });
    });
}

void CaptureManager::processStitchedImage(const gfx::Image&)
{
    // Stitched stills are not used further.
}

}
