// The camera owner: session set-up on its queue, device changes, guarded configuration, reports and photos.

#include "app/capture/MetalCamera.h"

#include "app/capture/MetalCameraProtocol.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Permissions.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/Image.h"
#include "platform/media/CaptureDataOutput.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "platform/media/CapturePhotoOutput.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// Forwards the photo output's delivery to the camera, which may be gone by then.
class PhotoForwarder final : public media::PhotoCaptureDelegate {
public:
    // Holds the camera weakly, so a photo still under way does not keep a discarded camera alive;
    // its delivery is then dropped.
    explicit PhotoForwarder(std::weak_ptr<MetalCamera> camera)
        : m_camera(std::move(camera))
    {
    }
    void photoOutput(media::CapturePhotoOutput&, const media::CapturePhoto* photo, const pf::Error* error) override
    {
        // The two nullable pointers become plain values: no photo gives empty bytes and no error
        // gives an empty message. photoOutput() tells success from failure by these alone.
        if (auto camera = m_camera.lock())
            camera->photoOutput(photo ? photo->fileDataRepresentation : std::vector<std::uint8_t> {},
                error ? error->message : std::string());
    }

private:
    std::weak_ptr<MetalCamera> m_camera;
};

}

MetalCamera::MetalCamera()
    : m_captureSession(media::CaptureSession::create())
    , m_serial(pf::DispatchQueue::createSerial("videoStuff"))
{
}

MetalCamera::~MetalCamera()
{
    // No observation may outlive the camera: drop every registration on the device it was made on.
    for (auto& registration : m_registrations)
        if (auto device = registration.device.lock())
            for (int token : registration.tokens)
                device->removeObserver(token);
    // No session task can be halfway through at this point, since each holds a strong reference
    // while it works. For the same reason the last reference may be dropped on the session queue,
    // so this must not wait for that queue.
    m_captureSession->stopRunning();
}

// Returns before the session is set up: the preset and the first device are applied by a task on
// the serial queue, so videoCaptureDevice() can be null for a while. Output and start requests
// made afterwards queue behind that task and find its work done. The task holds the camera weakly,
// so dropping the camera early cancels the set-up.
std::shared_ptr<MetalCamera> MetalCamera::create(media::SessionPreset preset, media::DevicePosition cameraPosition)
{
    std::shared_ptr<MetalCamera> camera(new MetalCamera);
    std::weak_ptr<MetalCamera> weak = camera;
    camera->m_serial->async([weak, preset, cameraPosition] {
        auto self = weak.lock();
        if (!self)
            return;
        auto& session = *self->m_captureSession;
        session.beginConfiguration();
        // A preset the session refuses is passed over, and the session keeps the one it had.
        if (session.canSetSessionPreset(preset))
            session.setSessionPreset(preset);
        session.commitConfiguration();
        self->useVideoCaptureDeviceAtPosition(cameraPosition);
    });
    return camera;
}

// The session queue replaces these members while other threads read them, so each getter hands out
// its own shared pointer, copied under the mutex. The mutex is free again on return; code already
// holding it must not call a getter.
std::shared_ptr<media::CaptureDevice> MetalCamera::videoCaptureDevice() const
{
    pf::MutexLocker lock(m_mutex);
    return m_videoCaptureDevice;
}

std::shared_ptr<media::CaptureDeviceInput> MetalCamera::videoCaptureDeviceInput() const
{
    pf::MutexLocker lock(m_mutex);
    return m_videoCaptureDeviceInput;
}

std::shared_ptr<media::CaptureDataOutput> MetalCamera::videoDataOuput() const
{
    pf::MutexLocker lock(m_mutex);
    return m_videoDataOuput;
}

std::shared_ptr<media::CaptureDataOutput> MetalCamera::audioDataOuput() const
{
    pf::MutexLocker lock(m_mutex);
    return m_audioDataOuput;
}

std::shared_ptr<media::CaptureDeviceInput> MetalCamera::audioInput() const
{
    pf::MutexLocker lock(m_mutex);
    return m_audioInput;
}

std::shared_ptr<media::CapturePhotoOutput> MetalCamera::stillImageOutput() const
{
    pf::MutexLocker lock(m_mutex);
    return m_stillImageOutput;
}

// Gives a strong reference for the length of a call, or null once the receiver is gone.
std::shared_ptr<MetalCameraProtocol> MetalCamera::cameraDelegate() const
{
    pf::MutexLocker lock(m_mutex);
    return m_cameraDelegate.lock();
}

void MetalCamera::setCameraDelegate(std::weak_ptr<MetalCameraProtocol> delegate)
{
    pf::MutexLocker lock(m_mutex);
    m_cameraDelegate = std::move(delegate);
}

bool MetalCamera::whiteBalanceObserver() const
{
    pf::MutexLocker lock(m_mutex);
    return m_whiteBalanceObserver;
}

bool MetalCamera::soundAdded() const
{
    pf::MutexLocker lock(m_mutex);
    return m_soundAdded;
}

// Takes the last entry of the active format's list, the same choice capturePhoto() makes for high
// resolution. With an empty list the output keeps its present limit.
void MetalCamera::setMaxPhotoDimensionsFromDevice(media::CapturePhotoOutput& output, media::CaptureDevice& device)
{
    auto stills = device.activeFormat().supportedMaxPhotoDimensions;
    if (stills.empty())
        pf::console("no max");
    else
        output.setMaxPhotoDimensions(stills.back());
}

// Expected on the session queue, where create() runs it. Without a camera at this position it
// leaves everything as it was. Otherwise it publishes the device and a new photo output, then
// swaps the input and adds the output in one configuration block.
void MetalCamera::useVideoCaptureDeviceAtPosition(media::DevicePosition position)
{
    auto device = media::CaptureDeviceDiscovery::defaultDevice(
        media::DeviceType::builtInWideAngleCamera, media::MediaType::video, position);
    if (!device) {
        pf::console("Failed to get the camera device");
        return;
    }
    auto photos = media::CapturePhotoOutput::create();
    {
        // This scope ends before autoFocus(), which reads the device through getters that take the
        // same mutex.
        pf::MutexLocker lock(m_mutex);
        m_stillImageOutput = photos;
        m_videoCaptureDevice = device;
    }
    autoFocus();

    auto& session = *m_captureSession;
    session.beginConfiguration();
    auto input = media::CaptureDeviceInput::create(device);
    // The old input goes first, so that canAddInput() judges the new one against a session without
    // a camera.
    if (auto current = videoCaptureDeviceInput())
        session.removeInput(current);
    if (!input.isError() && session.canAddInput(input.value())) {
        session.addInput(input.value());
        pf::MutexLocker lock(m_mutex);
        m_videoCaptureDeviceInput = input.value();
    }
    if (session.canAddOutput(photos)) {
        session.addOutput(photos);
        photos->setMaxPhotoQualityPrioritization(media::PhotoQualityPrioritization::quality);
        // Comes after the input and output have joined the session; the limit is read from the
        // device's active format.
        setMaxPhotoDimensionsFromDevice(*photos, *device);
    }
    session.commitConfiguration();
}

// Replaces the video output as one task on the session queue, so it cannot interleave with a
// camera change or a start. Calling it again is fine: the previous output is removed first, and
// only an output the session accepted is stored.
void MetalCamera::enableVideoDataOutputWithSampleBufferDelegate(
    std::weak_ptr<media::SampleBufferDelegate> delegate, std::shared_ptr<pf::DispatchQueue> queue)
{
    std::weak_ptr<MetalCamera> weak = weak_from_this();
    m_serial->async([weak, delegate = std::move(delegate), queue = std::move(queue)] {
        auto self = weak.lock();
        if (!self)
            return;
        auto& session = *self->m_captureSession;
        session.beginConfiguration();
        if (auto existing = self->videoDataOuput()) {
            session.removeOutput(existing);
            pf::MutexLocker lock(self->m_mutex);
            self->m_videoDataOuput.reset();
        }
        auto output = media::CaptureDataOutput::createVideo();
        output->setSampleBufferDelegate(delegate, queue);
        // Frames that arrive while the delegate is still busy are dropped instead of queued, so a
        // slow filter chain costs frames and does not build up delay.
        output->setAlwaysDiscardsLateVideoFrames(true);
        if (session.canAddOutput(output)) {
            session.addOutput(output);
            pf::MutexLocker lock(self->m_mutex);
            self->m_videoDataOuput = output;
        }
        // What the chain renders is BGRA; it reads the camera's own frames, BGRA or YUV, as they come.
        output->setVideoPixelFormat(gfx::PixelFormat::bgra32);
        session.commitConfiguration();
        // The connection is set up in a turn of its own, after this configuration has been
        // committed. The weak reference is locked again, because the camera may go between the two
        // tasks.
        self->m_serial->async([weak] {
            if (auto again = weak.lock())
                again->configureVideoConnection();
        });
    });
}

// Follows the same steps as the video output, but needs no connection set-up afterwards. The
// microphone itself is added separately by setUpAudio().
void MetalCamera::enableAudioDataOutputWithSampleBufferDelegate(
    std::weak_ptr<media::SampleBufferDelegate> delegate, std::shared_ptr<pf::DispatchQueue> queue)
{
    std::weak_ptr<MetalCamera> weak = weak_from_this();
    m_serial->async([weak, delegate = std::move(delegate), queue = std::move(queue)] {
        auto self = weak.lock();
        if (!self)
            return;
        auto& session = *self->m_captureSession;
        session.beginConfiguration();
        if (auto existing = self->audioDataOuput()) {
            session.removeOutput(existing);
            pf::MutexLocker lock(self->m_mutex);
            self->m_audioDataOuput.reset();
        }
        auto output = media::CaptureDataOutput::createAudio();
        if (session.canAddOutput(output)) {
            session.addOutput(output);
            pf::MutexLocker lock(self->m_mutex);
            self->m_audioDataOuput = output;
        }
        output->setSampleBufferDelegate(delegate, queue);
        session.commitConfiguration();
    });
}

// Applies what belongs to the connection and not to the output object: orientation, stabilisation,
// mirroring and rate. It must run again for each new output, since that brings a new connection,
// and it does nothing while there is none.
void MetalCamera::configureVideoConnection()
{
    auto connection = videoCaptureConnection();
    if (!connection)
        return;
    connection->setVideoOrientation(media::VideoOrientation::landscapeRight);
    if (connection->isVideoStabilizationSupported())
        connection->setPreferredVideoStabilizationMode(media::VideoStabilizationMode::standard);
    auto device = videoCaptureDevice();
    if (!device)
        return;
    if (device->position() == media::DevicePosition::front)
        connection->setVideoMirrored(true);
    auto ranges = device->activeFormat().videoSupportedFrameRateRanges;
    // The rate is capped at 24: a format that reaches 60 is asked for 24, one that reaches only 15
    // is asked for 15. setFrameRate() then fits the request to the format's lowest rate as well.
    if (!ranges.empty())
        setFrameRate(std::min(ranges.back().maxFrameRate, 24.0));
}

std::shared_ptr<media::CaptureConnection> MetalCamera::videoCaptureConnection() const
{
    auto output = videoDataOuput();
    return output ? output->connection(media::MediaType::video) : nullptr;
}

// Whether the session runs is asked on the session queue, in turn: asked at the call, a stop still waiting there
// would make a start that follows it do nothing, and the camera would stay off.
void MetalCamera::startRunningCaptureSession()
{
    std::weak_ptr<MetalCamera> weak = weak_from_this();
    m_serial->async([weak] {
        auto self = weak.lock();
        if (!self || self->m_captureSession->isRunning())
            return;
        self->m_captureSession->commitConfiguration();
        self->m_captureSession->startRunning();
        // The connection's rate is asked of the device only while the session runs: an output set up before the
        // start would otherwise leave the camera at whatever rate it had.
        self->configureVideoConnection();
    });
}

// Whether the session runs is decided in the task's turn, so a start and a stop requested one
// after the other take effect in that order.
void MetalCamera::stopRunningCaptureSession()
{
    std::weak_ptr<MetalCamera> weak = weak_from_this();
    m_serial->async([weak] {
        auto self = weak.lock();
        if (self && self->m_captureSession->isRunning())
            self->m_captureSession->stopRunning();
    });
}

// Null and the device already in use are ignored. The swap happens on the session queue inside one
// configuration block: either the new input is accepted and both stored members move to the new
// device, or the old input is put back and both stay as they were.
void MetalCamera::changeCamera(std::shared_ptr<media::CaptureDevice> device)
{
    if (!device || device == videoCaptureDevice())
        return;
    std::weak_ptr<MetalCamera> weak = weak_from_this();
    m_serial->async([weak, device] {
        auto self = weak.lock();
        if (!self)
            return;
        auto input = media::CaptureDeviceInput::create(device);
        auto& session = *self->m_captureSession;
        session.beginConfiguration();
        auto oldInput = self->videoCaptureDeviceInput();
        // Removed before canAddInput() is asked, so the outgoing camera cannot be the reason the
        // new one is refused. The pointer is kept for putting it back on failure.
        if (oldInput)
            session.removeInput(oldInput);
        if (!input.isError() && session.canAddInput(input.value())) {
            session.addInput(input.value());
            {
                pf::MutexLocker lock(self->m_mutex);
                self->m_videoCaptureDeviceInput = input.value();
            }
            auto old = self->videoCaptureDevice();
            if (self->isSafe() && old) {
                // Failing to lock the device skips only the carrying over of settings; the switch
                // itself still goes through.
                if (device->lockForConfiguration().isError()) {
                    pf::console("Error");
                } else {
                    device->setExposureMode(old->exposureMode());
                    if (device->isFocusModeSupported(old->focusMode())) {
                        device->setFocusMode(media::FocusMode::continuousAutoFocus);
                        device->setAutoFocusRangeRestriction(media::AutoFocusRangeRestriction::none);
                    }
                    device->unlockForConfiguration();
                }
            }
            // The stored device changes last, because the lines above still need the outgoing one
            // to read its exposure and focus modes.
            pf::MutexLocker lock(self->m_mutex);
            self->m_videoCaptureDevice = device;
        } else {
            if (oldInput)
                session.addInput(oldInput);
            if (auto photos = self->stillImageOutput()) {
                // The photo output is taken out and added again around the restored input, with
                // its size limit set from the device still in use.
                session.removeOutput(photos);
                if (session.canAddOutput(photos)) {
                    if (auto current = self->videoCaptureDevice())
                        self->setMaxPhotoDimensionsFromDevice(*photos, *current);
                    session.addOutput(photos);
                }
            }
        }
        session.commitConfiguration();
    });
}

// True only with a device chosen and the session running. lockConfig() depends on it, so a setting
// requested while the session is stopped is dropped, not remembered; it has to be requested again
// after the start.
bool MetalCamera::isSafe() const
{
    return videoCaptureDevice() && m_captureSession->isRunning();
}

// The one path for single device settings: it checks isSafe(), takes the device's configuration
// lock, runs the change and unlocks. The change runs synchronously on the calling thread, and must
// return normally, since the unlock is a plain call after it. Callers get no result when the
// change is skipped.
void MetalCamera::lockConfig(const std::function<void(media::CaptureDevice&)>& change)
{
    if (!isSafe())
        return;
    auto device = videoCaptureDevice();
    if (device->lockForConfiguration().isError()) {
        pf::console("Error");
        return;
    }
    change(*device);
    device->unlockForConfiguration();
}

void MetalCamera::autoFocus()
{
    lockConfig([](media::CaptureDevice& device) {
        if (device.isFocusModeSupported(media::FocusMode::continuousAutoFocus))
            device.setFocusMode(media::FocusMode::continuousAutoFocus);
        if (device.isLowLightBoostSupported())
            device.setAutomaticallyEnablesLowLightBoostWhenAvailable(true);
        device.setAutomaticallyAdjustsVideoHDREnabled(true);
    });
}

// Rejects NaN, infinities and rates outside 1 to 1000 before the cast to an integer, which would
// be undefined for values that do not fit. Fractions are cut off, so 29.97 asks for 29.
void MetalCamera::setFrameRate(double fps)
{
    if (!std::isfinite(fps) || fps < 1 || fps > 1000)
        return;
    double rate = double(std::int32_t(fps));
    lockConfig([rate](media::CaptureDevice& device) {
        // A device runs only at the rates its format has: a movie or a plugged-in camera at its own one.
        auto ranges = device.activeFormat().videoSupportedFrameRateRanges;
        // Fitted to the last listed range: for a source that offers only 30, a request for 24
        // becomes 30. Without a usable range the request stands.
        double taken = rate;
        if (!ranges.empty() && ranges.back().maxFrameRate > 0)
            taken = std::clamp(rate, ranges.back().minFrameRate, ranges.back().maxFrameRate);
        // Durations are the inverse of rates. Setting the longest and the shortest to the same
        // value fixes the rate: at 24 both are 1/24 of a second.
        device.setActiveMaxFrameDuration(1 / taken);
        device.setActiveMinFrameDuration(1 / taken);
    });
}

bool MetalCamera::haveAudioPermission() const
{
    return shell::authorizationStatus(shell::Permission::microphone) == shell::AuthorizationStatus::authorized;
}

// Does nothing when sound was already added or the microphone is not authorised, so it can be
// called again after permission is granted.
void MetalCamera::setUpAudio()
{
    if (soundAdded() || !haveAudioPermission())
        return;
    auto& session = *m_captureSession;
    session.beginConfiguration();
    if (auto microphone = media::CaptureDeviceDiscovery::defaultAudioDevice()) {
        auto input = media::CaptureDeviceInput::create(microphone);
        std::shared_ptr<media::CaptureDeviceInput> made = input.isError() ? nullptr : input.value();
        {
            pf::MutexLocker lock(m_mutex);
            m_soundAdded = true;
            m_audioInput = made;
        }
        if (made && session.canAddInput(made))
            session.addInput(made);
    }
    session.commitConfiguration();
}

bool MetalCamera::capturesSound() const
{
    return m_captureSession->isCapturingSound();
}

// Clearing the flag is what lets a later setUpAudio() add the microphone again. The configuration
// block is closed even when there is no input to remove.
void MetalCamera::removeAudioInput()
{
    auto& session = *m_captureSession;
    session.beginConfiguration();
    if (auto input = audioInput()) {
        {
            pf::MutexLocker lock(m_mutex);
            m_soundAdded = false;
        }
        session.removeInput(input);
    }
    session.commitConfiguration();
}

void MetalCamera::setExposureTargetBias(float stops)
{
    lockConfig([stops](media::CaptureDevice& device) {
        device.setExposureMode(media::ExposureMode::locked);
        // Held within the device's own range: with limits of -8 and 8, a request for 10 becomes 8.
        double clamped
            = std::max(device.minExposureTargetBias(), std::min(double(stops), device.maxExposureTargetBias()));
        device.setExposureTargetBias(clamped);
    });
}

void MetalCamera::setAutoExposure()
{
    pf::console("auto exposure");
    lockConfig([](media::CaptureDevice& device) {
        device.setExposureMode(media::ExposureMode::continuousAutoExposure);
        if (!device.isExposurePointOfInterestSupported()) {
            // The camera meters as it always does, which the user hears about once.
            static bool said = false;
            if (!said)
                pf::console("This camera meters the whole picture: it takes no exposure point");
            said = true;
        }
        device.setExposurePointOfInterest(0.5, 0.5);
    });
}

// Support is checked before the configuration lock is taken, so a camera with fixed focus is left
// untouched.
void MetalCamera::setFocus(float lensPosition)
{
    auto device = videoCaptureDevice();
    if (!device || !device->isFocusModeSupported(media::FocusMode::locked))
        return;
    lockConfig([lensPosition](media::CaptureDevice& d) { d.setFocusModeLocked(lensPosition); });
}

// Registers three observers on the current device: white balance gains, lens position and exposure
// offset. The tokens are kept with a weak reference to that device, because after changeCamera()
// they must still be removed from the device that issued them. The callbacks hold the camera
// weakly, so observing does not keep it alive.
void MetalCamera::addWhiteBalanceObserver()
{
    auto device = videoCaptureDevice();
    std::weak_ptr<MetalCamera> weak = weak_from_this();
    Registration registration;
    registration.device = device;
    if (device) {
        registration.tokens.push_back(device->addObserver(media::DeviceKey::deviceWhiteBalanceGains, [weak] {
            if (auto self = weak.lock())
                self->updateWhiteBalance();
        }));
        registration.tokens.push_back(device->addObserver(media::DeviceKey::lensPosition, [weak] {
            if (auto self = weak.lock())
                self->updateFocus();
        }));
        registration.tokens.push_back(device->addObserver(media::DeviceKey::exposureTargetOffset, [weak] {
            if (auto self = weak.lock())
                self->updateExposure();
        }));
    }
    // Taken only after the observers are in place: their callbacks read the camera through getters
    // that need this mutex.
    pf::MutexLocker lock(m_mutex);
    m_whiteBalanceObserver = true;
    if (device)
        m_registrations.push_back(std::move(registration));
}

// Undoes the latest registration only; earlier ones stay until their own removal or the
// destructor. The entry is moved out under the mutex and the device is called after its release.
void MetalCamera::removeWhiteBalanceObserver()
{
    Registration latest;
    {
        pf::MutexLocker lock(m_mutex);
        if (!m_whiteBalanceObserver || m_registrations.empty())
            return;
        latest = std::move(m_registrations.back());
        m_registrations.pop_back();
        m_whiteBalanceObserver = false;
    }
    if (auto device = latest.device.lock())
        for (int token : latest.tokens)
            device->removeObserver(token);
}

// Reports nothing while white balance is locked. The reading is taken later, on the session queue,
// so it comes from whichever device is current then and may be newer than the change that caused
// the call. The delegate is therefore called on that queue, not on the main thread.
void MetalCamera::updateWhiteBalance()
{
    auto device = videoCaptureDevice();
    if (!isSafe() || !device || device->whiteBalanceMode() == media::WhiteBalanceMode::locked)
        return;
    std::weak_ptr<MetalCamera> weak = weak_from_this();
    m_serial->async([weak] {
        auto self = weak.lock();
        auto current = self ? self->videoCaptureDevice() : nullptr;
        if (!current)
            return;
        auto gains = current->deviceWhiteBalanceGains();
        double most = current->maxWhiteBalanceGain();
        // Gains are brought into the range from 1 to the device's maximum before conversion: with
        // a maximum of 4, a gain of 0.8 becomes 1 and 5 becomes 4.
        auto clampGain = [most](double g) { return std::max(1.0, std::min(g, most)); };
        gains = { clampGain(gains.redGain), clampGain(gains.greenGain), clampGain(gains.blueGain) };
        auto values = current->temperatureAndTintValues(gains);
        if (auto delegate = self->cameraDelegate())
            delegate->updateWhiteBalance(float(values.temperature), float(values.tint));
    });
}

void MetalCamera::updateFocus()
{
    std::weak_ptr<MetalCamera> weak = weak_from_this();
    m_serial->async([weak] {
        auto self = weak.lock();
        auto device = self ? self->videoCaptureDevice() : nullptr;
        if (!device)
            return;
        if (auto delegate = self->cameraDelegate())
            delegate->updateFocus(float(device->lensPosition()));
    });
}

void MetalCamera::updateExposure()
{
    std::weak_ptr<MetalCamera> weak = weak_from_this();
    m_serial->async([weak] {
        auto self = weak.lock();
        auto device = self ? self->videoCaptureDevice() : nullptr;
        if (!device)
            return;
        if (auto delegate = self->cameraDelegate())
            delegate->updateExposure(float(device->exposureTargetOffset()));
    });
}

// The answer comes later through one of the two callbacks, on a background queue. There is room
// for a single pair, so a caller should wait for one answer before asking for the next photo.
void MetalCamera::capturePhoto(PhotoClosure closure, std::function<void(const std::string&)> failed)
{
    media::PhotoSettings settings;
    if (!settings.availablePreviewPhotoPixelFormatTypes.empty())
        settings.previewPhotoFormat
            = media::PreviewPhotoFormat { settings.availablePreviewPhotoPixelFormatTypes.front(), 160, 160 };
    auto output = stillImageOutput();
    auto device = videoCaptureDevice();
    if (shell::GlobalSettingsiCloud::highRez().get() && device) {
        auto stills = device->activeFormat().supportedMaxPhotoDimensions;
        if (stills.empty()) {
            pf::console("no max");
        } else {
            if (output)
                output->setMaxPhotoDimensions(stills.back());
            settings.maxPhotoDimensions = stills.back();
        }
    }
    {
        // The callbacks are stored before the capture is requested, because the delivery may
        // arrive on another thread at once.
        pf::MutexLocker lock(m_mutex);
        m_photoClosure = std::move(closure);
        m_photoFailed = std::move(failed);
    }
    if (!output) {
        // Takes the same route as a camera failure, so the caller hears of it asynchronously here
        // too.
        photoOutput({}, "there is no photo output");
        return;
    }
    output->capturePhoto(settings, std::make_shared<PhotoForwarder>(weak_from_this()));
}

// Decoding is moved to a global queue to keep the delivering thread free. Success needs an empty
// failure text, some bytes and a decodable picture; anything else ends in the failure callback
// with a reason. If the camera is gone by then, neither callback runs.
void MetalCamera::photoOutput(const std::vector<std::uint8_t>& fileData, std::string failure)
{
    std::weak_ptr<MetalCamera> weak = weak_from_this();
    pf::DispatchQueue::global().async([weak, fileData, failure] {
        auto self = weak.lock();
        if (!self)
            return;
        PhotoClosure closure;
        std::function<void(const std::string&)> failed;
        {
            pf::MutexLocker lock(self->m_mutex);
            // Both callbacks are taken out under the mutex and cleared, so each runs at most once,
            // and they are called after its release so that they may use the camera freely.
            closure = std::move(self->m_photoClosure);
            failed = std::move(self->m_photoFailed);
            self->m_photoClosure = nullptr;
            self->m_photoFailed = nullptr;
        }
        std::string reason = failure;
        if (reason.empty() && fileData.empty())
            reason = "the camera gave no picture";
        if (reason.empty()) {
            auto image = gfx::Image::decode(fileData);
            if (!image.isError()) {
                if (closure)
                    closure(image.value());
                return;
            }
            reason = image.error().message;
        }
        if (failed)
            failed(reason);
    });
}

}

namespace orv {

// Maps a tap on the visible layer to a point in fractions of the whole camera picture, of which
// the layer shows the middle. Unusable numbers give the centre.
gfx::Point focusPointForTap(gfx::Point tapped, gfx::Size layer, gfx::Size crop, double scale)
{
    bool usable = crop.width > 0 && crop.height > 0 && scale > 0 && std::isfinite(scale) && layer.width > 0
        && layer.height > 0 && std::isfinite(tapped.x) && std::isfinite(tapped.y);
    if (!usable)
        return { 0.5, 0.5 };
    // The size the whole picture would have at the layer's scale: a layer 300 wide showing a crop
    // of 0.5 at scale 1 belongs to a picture 600 wide.
    double wholeWidth = layer.width / crop.width * scale;
    double wholeHeight = layer.height / crop.height * scale;
    // Half of the hidden width lies left of the layer. In that example it is 150, so a tap at 0
    // gives 150/600 = 0.25 and a tap at 300 gives 0.75.
    double x = ((wholeWidth - layer.width) / 2 + tapped.x) / wholeWidth;
    double y = ((wholeHeight - layer.height) / 2 + tapped.y) / wholeHeight;
    // Below full scale the picture is smaller than the layer, and taps beside it would fall
    // outside 0 to 1. With a layer of 300 and a picture of 150, a tap at 0 gives -0.5, which
    // becomes 0.
    return { std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0) };
}

}
