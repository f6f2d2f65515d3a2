/*
 * Builds and hands out the one shared model, and answers its questions about lens scale, device
 * camera choice and overlay pictures. Services are installed first; the first shared read copies
 * them and constructs the model, and loadCameraSettings() then supplies the camera package that
 * the scale and overlay calculations read. Until a package exists those calculations fall back to
 * neutral answers such as scale 1 or an empty size. Results are computed anew on request, except
 * the overlay and back-arrow images, which are cached and have to be refreshed or let go
 * explicitly. A mutex guards the shared instance and its services, while reachability is a
 * separate atomic flag.
 */
#include "app/shell/Model.h"

#include "app/foundation/LaunchHooks.h"

#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/NumberTexts.h"
#include "app/shell/AppConstants.h"
#include "app/shell/CameraSetup.h"
#include "app/shell/DeviceCameraAngles.h"
#include "app/shell/FeedbackReporter.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/LensScale.h"
#include "app/shell/ServiceKeys.h"
#include "app/shell/TesselVersion.h"
#include "platform/core/Assert.h"
#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Mutex.h"
#include "platform/net/Reachability.h"

#include <sys/utsname.h>

#include <atomic>
#include <cmath>

namespace shell {

namespace {

// Kept outside Model so that the reachability callback can still record a status when the model it
// was started for is gone.
std::atomic<bool> s_isReachable { false };

// `made` is not the same as `instance` being set: it turns true as soon as the services are copied
// for construction, while `instance` is still null, so services can no longer be swapped during
// that gap.
struct Shared {
    pf::Mutex mutex;
    ModelServices services ORV_GUARDED_BY(mutex);
    bool made ORV_GUARDED_BY(mutex) = false;
    std::shared_ptr<Model> instance ORV_GUARDED_BY(mutex);
};

// The function-local static is constructed at first use, so code running during static
// initialisation can reach it whatever the order of the translation units.
Shared& shared()
{
    static Shared s_shared;
    return s_shared;
}

// The simulator reports this angle for every kind of camera.
constexpr double simulatorFieldOfView = 50;

}

// These destructors are defined out of line to give each abstract class's vtable a single home
// here.
GalleryLoading::~GalleryLoading() = default;
StreamPeer::~StreamPeer() = default;
StreamManaging::~StreamManaging() = default;

bool isReachable()
{
    return s_isReachable.load();
}

void setIsReachable(bool reachable)
{
    s_isReachable.store(reachable);
}

namespace {

// The makers the program must give the shared model: reachability and the maps key may stay empty (this machine's
// routing tables; no maps key is needed by the tile servers here).
[[maybe_unused]] const bool modelServicesHook = [] {
    // `member` points to one std::function field of ModelServices, and the check is true when that
    // field is filled. Running a check reads the shared model, which creates it if need be, so
    // setSharedServices() must have been called before then.
    auto hook = [](const char* name, auto member) {
        return orv::registerLaunchHook(std::string("ModelServices: ") + name, [member] {
            auto model = Model::sharedInstance();
            return model && bool(model->services().*member);
        });
    };
    hook("makeCameraPackage", &ModelServices::makeCameraPackage);
    hook("makeGalleryHandler", &ModelServices::makeGalleryHandler);
    hook("makeDeviceCameraAngles", &ModelServices::makeDeviceCameraAngles);
    hook("makeStreamManager", &ModelServices::makeStreamManager);
    hook("paintBackArrows", &ModelServices::paintBackArrows);
    hook("paintOverlay", &ModelServices::paintOverlay);
    return hook("playClick", &ModelServices::playClick);
}();

}

// Takes the lock twice: once to look for an instance and copy the services, and again to store the
// new model.
std::shared_ptr<Model> Model::sharedInstance()
{
    auto& state = shared();
    ModelServices services;
    {
        pf::MutexLocker lock(state.mutex);
        if (state.instance)
            return state.instance;
        // Set under the same lock as the copy, so no installation can slip in between. The
        // services are copied, not moved, so they remain available if the instance is later set to
        // null and has to be made again.
        state.made = true;
        services = state.services;
    }
    // Made outside the lock: the model's construction may itself ask for the shared model.
    auto made = create(std::move(services));
    pf::MutexLocker lock(state.mutex);
    // Another thread may have stored a model while the lock was open; the stored one is kept, so
    // both callers receive the same object.
    if (!state.instance)
        state.instance = std::move(made);
    return state.instance;
}

// Also closes setSharedServices(), since services installed afterwards would not reach the model
// given here. A null argument makes the next sharedInstance() build a new model from the installed
// services.
void Model::setSharedInstance(std::shared_ptr<Model> model)
{
    auto& state = shared();
    pf::MutexLocker lock(state.mutex);
    state.made = true;
    state.instance = std::move(model);
}

void Model::setSharedServices(ModelServices services)
{
    auto& state = shared();
    pf::MutexLocker lock(state.mutex);
    ORV_ASSERT(!state.made, "the shared model's services are installed before its first read");
    state.services = std::move(services);
}

// The constructor is protected, which rules out std::make_shared, so `new` is used inside the
// class. The model must be owned by a shared_ptr because initialLoad() and listenForReachability()
// rely on weak_from_this().
std::shared_ptr<Model> Model::create(ModelServices services)
{
    return std::shared_ptr<Model>(new Model(std::move(services)));
}

Model::Model(ModelServices services)
    : m_services(std::move(services))
{
    m_net = m_services.makeReachability ? m_services.makeReachability() : net::Reachability::create();
    m_deviceType = m_services.makeDeviceCameraAngles ? m_services.makeDeviceCameraAngles()
                                                     : DeviceCameraAngles::createForCurrentDevice();
    // Covers a maker that is installed but returns null; the other methods dereference
    // m_deviceType without testing it.
    if (!m_deviceType)
        m_deviceType = DeviceCameraAngles::createForCurrentDevice();

    // A stored edition outside the known ones (another version wrote it) restores the default edition and is not
    // written back; only later assignments are persisted.
    setTesselVersionPersistence({});
    // The clamp works on 64 bits before the value is narrowed to int, so a huge stored number
    // cannot wrap onto a known edition: 4294967297 becomes 4, where a bare cast could give 1.
    restoreTesselVersion(static_cast<int>(std::clamp<int64_t>(GlobalSettings::tesselVersion().get(), -1, 4)));
    setTesselVersionPersistence([](int raw) { GlobalSettings::tesselVersion().set(raw); });
}

Model::~Model()
{
    setTesselVersionPersistence({});
}

// Only a non-null result is remembered, so a maker that returned null is asked again at the next
// call.
std::shared_ptr<GalleryLoading> Model::galleryHandler()
{
    if (!m_galleryHandler && m_services.makeGalleryHandler)
        m_galleryHandler = m_services.makeGalleryHandler();
    return m_galleryHandler;
}

void Model::setScriptationRequest(std::optional<ScriptationRequest> request)
{
    ORV_ASSERT_MAIN_THREAD();
    m_scriptationRequest = std::move(request);
}

void Model::setCouldNotFindExactDevice(bool value)
{
    ORV_ASSERT_MAIN_THREAD();
    m_couldNotFindExactDevice = value;
}

bool Model::useTelephotoLens() const
{
    return m_deviceType->iphoneCameraType() == CameraType::telephoto;
}

bool Model::useSuperWideLens() const
{
    return m_deviceType->iphoneCameraType() == CameraType::superWideAngle;
}

// Clears the stored values only; a package already held in m_currentCameraPackage is not touched
// here.
void Model::resetAllSavedCameras()
{
    GlobalSettingsiCloud::savedCurrentLens().set(std::nullopt);
    GlobalSettingsiCloud::savedCurrentlenses().set(std::nullopt);
}

// The order matters: the package must restore its lens before bestDeviceCameraForCurrentLens() can
// compare that lens with the device cameras. A repeated call replaces the earlier package, even
// with none when no maker is installed.
void Model::loadCameraSettings()
{
    ORV_ASSERT_MAIN_THREAD();
    m_currentCameraPackage = m_services.makeCameraPackage ? m_services.makeCameraPackage() : nullptr;
    if (!m_currentCameraPackage) {
        pf::console("No camera set-up is available: the picture is shown as the device camera sees it.");
        return;
    }
    m_currentCameraPackage->initialLoad();
    m_deviceType->setIphoneCameraType(bestDeviceCameraForCurrentLens());
    // Despite its name, widestAngleWeCanShow() hands over a focal length, the shortest one the
    // device can show, or 0 when that is unknown.
    if (m_couldNotFindExactDevice)
        m_currentCameraPackage->jumpToFirstMeaningfulLens(widestAngleWeCanShow());
}

void Model::initialLoad()
{
    ORV_ASSERT_MAIN_THREAD();
    if (auto gallery = galleryHandler())
        gallery->firstLoad();
    // The delayed call holds a weak pointer, so it does not prolong the model's life and does
    // nothing if the model has gone within the second.
    std::weak_ptr<Model> weak = weak_from_this();
    orv::delay(1.0, [weak] {
        if (auto self = weak.lock())
            self->listenForReachability();
    });
}

void Model::listenForReachability()
{
    if (!m_net)
        return;
    // The model owns m_net, so a strong pointer inside the callback it keeps would form a cycle
    // and neither would be released.
    std::weak_ptr<Model> weak = weak_from_this();
    m_net->startListening([weak](net::NetworkStatus status) {
        setIsReachable(status == net::NetworkStatus::reachable);
        auto self = weak.lock();
        if (!self || !self->m_services.registerMapsKey)
            return;
        // The key is handed over, never printed; without one the maps service stays unconfigured.
        if (auto key = serviceKey(OutsideService::maps); !key.empty())
            self->m_services.registerMapsKey(key);
    });
}

std::optional<double> Model::deviceAngle(CameraType type) const
{
    return usableAngle(m_deviceType->appropriateHAngle(type));
}

// The flag is mutable so that the const scale methods can report, and it is never reset: the scale
// is asked for repeatedly, but one model prints this line once.
void Model::reportUnknownAngle() const
{
    if (m_reportedUnknownAngle)
        return;
    m_reportedUnknownAngle = true;
    pf::console("The angle of view of the device camera is unknown: the picture is shown unscaled.");
}

bool Model::deviceAngleKnown() const
{
    return deviceAngle(m_deviceType->iphoneCameraType()).has_value();
}

// The package is tested before the angle, so a call made before the set-up is loaded does not use
// up the single message about an unknown angle.
double Model::calculateRawScaleForOrvane() const
{
    if (!m_currentCameraPackage)
        return 1.0;
    auto angle = deviceAngle(m_deviceType->iphoneCameraType());
    if (!angle) {
        reportUnknownAngle();
        return 1.0;
    }
    const auto& setup = *m_currentCameraPackage;
    return rawScale(
        angle, cameraWidthAtFixedDistance(setup.cameraHSize(), setup.effectiveLensMM(), setup.squeezeRatio()));
}

// The adapter's factor multiplies the raw ratio: 0.8 with a factor of 1.25 gives 1.0.
double Model::orvaneProScale() const
{
    return calculateRawScaleForOrvane() * GlobalSettingsiCloud::supplementaryLensScalingFactor();
}

double Model::pictureScale() const
{
    double aspect = m_currentCameraPackage ? m_currentCameraPackage->sensorAspectRatio() : 0;
    // The qualification is needed because the member of the same name hides the free function that
    // takes two arguments.
    return shell::pictureScale(scale(), cropRegion(aspect));
}

double Model::calculateScaleForExterernalCamera(double fov) const
{
    if (!m_currentCameraPackage)
        return 1.0;
    const auto& setup = *m_currentCameraPackage;
    double result
        = rawScale(fov, cameraWidthAtFixedDistance(setup.cameraHSize(), setup.effectiveLensMM(), setup.squeezeRatio()));
    double currentHFOV = horizontalFieldOfView(setup.cameraHSize(), setup.effectiveLensMM(), setup.squeezeRatio());
    // Prints two figures for comparison: the ratio based on widths, which is returned, and the
    // plain quotient of the angles, which is not. With `fov` 60 and a set-up angle of 40 the
    // second is 1.5.
    pf::console(orv::roundTo(result, 4));
    pf::console(orv::roundTo(fov / currentHFOV, 4));
    return result;
}

std::optional<double> Model::widestFocalLength(CameraType type) const
{
    if (!m_currentCameraPackage)
        return std::nullopt;
    // Uses the angle the device reports, whereas deviceAngle() uses appropriateHAngle(), so the
    // limits here and the scale can rest on different figures for the same camera.
    std::optional<double> angle
        = orv::isSimulator() ? std::optional(simulatorFieldOfView) : m_deviceType->reportedFieldOfView(type);
    const auto& setup = *m_currentCameraPackage;
    return shell::widestFocalLength(setup.cameraHSize(), setup.squeezeRatio(), angle);
}

double Model::widestAngleWeCanShow(CameraType type) const
{
    return widestFocalLength(type).value_or(0);
}

// Takes the widest camera the device has, since that one sets the limit for the whole device.
double Model::widestAngleWeCanShow() const
{
    return widestAngleWeCanShow(
        m_deviceType->hasCamera(CameraType::superWideAngle) ? CameraType::superWideAngle : CameraType::wideAngle);
}

// With a limit of 18 mm, a 16 mm lens gives true and an 18 mm lens false. An unknown angle makes
// the limit 0, which no positive focal length falls below.
bool Model::widerThanWidest() const
{
    return m_currentCameraPackage && m_currentCameraPackage->effectiveLensMM() < widestAngleWeCanShow();
}

// A supplementary lens forces the wide camera before anything else is considered. Otherwise, if
// the telephoto shows lenses from 50 mm and the wide camera from 24 mm, an 85 mm lens picks
// telephoto, 35 mm stays on wide and 18 mm picks super wide. A lens exactly at a limit stays on
// wide, and if both tests hold the super-wide one, made last, wins.
CameraType Model::bestDeviceCameraForCurrentLens() const
{
    if (usingSupplementarylens(GlobalSettingsiCloud::currentSupplimentaryLens().get()))
        return CameraType::wideAngle;
    CameraType answer = CameraType::wideAngle;
    if (!m_currentCameraPackage)
        return answer;
    // A camera whose angle is unknown gives no reason to switch to it.
    double lens = m_currentCameraPackage->effectiveLensMM();
    if (m_deviceType->hasCamera(CameraType::telephoto)) {
        if (auto shortest = widestFocalLength(CameraType::telephoto); shortest && lens > *shortest)
            answer = CameraType::telephoto;
    }
    if (m_deviceType->hasCamera(CameraType::superWideAngle)) {
        if (auto shortest = widestFocalLength(CameraType::wideAngle); shortest && lens < *shortest)
            answer = CameraType::superWideAngle;
    }
    return answer;
}

std::string Model::fieldsOfView() const
{
    // A missing angle is written as "unknown", so a reader of the report does not take it for a
    // measured value.
    auto text = [](std::optional<double> angle) { return angle ? orv::roundTo(*angle, 2) : std::string("unknown"); };
    if (orv::isSimulator())
        return "Reported FOV Wide: " + orv::roundTo(54.5, 2);
    std::string result = "Reported FOV Wide: " + text(m_deviceType->reportedFieldOfView(CameraType::wideAngle));
    if (m_deviceType->hasCamera(CameraType::telephoto))
        result += ",   Tele: " + text(m_deviceType->reportedFieldOfView(CameraType::telephoto));
    if (m_deviceType->hasCamera(CameraType::superWideAngle))
        result += ",   S. Wide: " + text(m_deviceType->reportedFieldOfView(CameraType::superWideAngle));
    return result;
}

std::string Model::appNameAndVersionNumberDisplayString() const
{
    auto bundle = pf::Bundle::main();
    auto info = [&](std::string_view key) { return bundle->infoString(key).value_or(""); };
    struct utsname system { };
    // uname() supplies the kernel's release, which can differ from the version number the system
    // shows its users.
    std::string systemVersion = ::uname(&system) == 0 ? std::string(system.release) : std::string("unknown");
    auto profile = pf::currentDeviceProfile();
    std::string device = "Device, " + profile.modelIdentifier;
    std::string screen = "Screen Size " + orv::roundTo(orv::longestLengthOfScreen(), 0) + " x "
        + orv::roundTo(orv::shortestLengthOfScreen(), 0) + ", " + orv::roundTo(profile.screenDiagonalInches, 1);
    // This is the angle the scale works from; the line added by fieldsOfView() shows the reported
    // one, so the two wide figures in the text may differ.
    auto wide = m_deviceType->appropriateHAngle(CameraType::wideAngle);
    std::string angle = wide ? orv::roundTo(*wide, 1) : std::string("unknown");
    return info("CFBundleName") + ", Version " + info("CFBundleShortVersionString") + " (" + info("CFBundleVersion")
        + "), OS Version " + systemVersion + " " + device + " FOV " + angle + "\n" + fieldsOfView() + ", " + screen;
}

void Model::startCritic()
{
    auto& reporter = FeedbackReporter::shared();
    reporter.start(serviceKey(OutsideService::feedback));
    reporter.setShakeToReportEnabled(false);
    reporter.setCapturesConsoleLog(false);
}

void Model::tellCriticAboutCamera()
{
    FeedbackReporter::Metadata camera;
    camera["Camera"] = m_currentCameraPackage ? m_currentCameraPackage->currentCameraSensorName() : std::string();
    camera["Ratio"] = m_currentCameraPackage ? m_currentCameraPackage->currentCameraAspectRatio() : std::string();
    // This may be the first read of the gallery and so create it. Without a package or gallery the
    // entries are still sent, as empty strings.
    auto gallery = galleryHandler();
    camera["Lenses"] = gallery ? gallery->lensManufacturerDescription() : std::string();
    FeedbackReporter::shared().setProductMetadata("cameraParam", std::move(camera));
    startCritic();
    pf::console("tell critic about camera");
}

void Model::click()
{
    if (m_services.playClick)
        m_services.playClick();
}

bool Model::isStreaming() const
{
    return m_streamManager && m_streamManager->isStreaming();
}

void Model::loadStreamingManager()
{
    ORV_ASSERT_MAIN_THREAD();
    // The earlier manager is dropped even when no new one can be made, so isStreaming() then
    // answers false.
    m_streamManager = m_services.makeStreamManager ? m_services.makeStreamManager() : nullptr;
    if (!m_streamManager)
        pf::console("Remote viewing is not available in this build.");
}

void Model::setStreamManager(std::shared_ptr<StreamManaging> manager)
{
    ORV_ASSERT_MAIN_THREAD();
    m_streamManager = std::move(manager);
}

void Model::setStreamToEveryone(bool value)
{
    ORV_ASSERT_MAIN_THREAD();
    m_streamToEveryone = value;
}

void Model::setExpectingPicture(bool value)
{
    ORV_ASSERT_MAIN_THREAD();
    m_expectingPicture = value;
}

// Held weakly, so a pending request does not keep the peer's session alive; the approved devices,
// by contrast, are held strongly.
void Model::setRequestingSession(std::weak_ptr<StreamPeer> session)
{
    ORV_ASSERT_MAIN_THREAD();
    m_requestingSession = std::move(session);
}

void Model::setApprovedDevices(std::vector<std::shared_ptr<StreamPeer>> devices)
{
    ORV_ASSERT_MAIN_THREAD();
    m_approvedDevices = std::move(devices);
}

bool Model::shouldAddOverlay() const
{
    // One reason is enough; the scale comes last because it has to be computed, and is skipped
    // when an earlier test is already true.
    return GlobalSettingsiCloud::showSilhouette().get() || thereAreFrameMarkings() || pictureScale() < 1;
}

// With a saved width of 2000, a ratio of 2.5 gives 2000 by 800. A ratio that is zero, negative or
// not finite gives an empty size, and so does one so extreme that the height is infinite or under
// one point, such as 4000, which would give 0.5.
gfx::Size Model::overlaySize() const
{
    double ratio = m_currentCameraPackage ? m_currentCameraPackage->sensorAspectRatio() : 0;
    if (!std::isfinite(ratio) || ratio <= 0)
        return {};
    double width = universalSavedImageSize();
    double height = width / ratio;
    if (!std::isfinite(height) || height < 1)
        return {};
    return { width, height };
}

void Model::addBackArrows()
{
    ORV_ASSERT_MAIN_THREAD();
    gfx::Size size = overlaySize();
    // Written as a negated comparison so that a scale that is not a number also builds nothing.
    if (!orvanePro() || !(pictureScale() < 1) || size == gfx::Size {} || !m_services.paintBackArrows)
        return;
    std::pair key { size.width, size.height };
    if (m_backArrows.contains(key))
        return;
    gfx::Image pattern = m_services.paintBackArrows(size);
    // A null picture is not stored, so the next call tries again instead of finding an empty
    // entry.
    if (pattern.isNull())
        return;
    m_backArrows.emplace(key, std::move(pattern));
    pf::console("adding back arrows");
}

gfx::Image Model::backArrows()
{
    addBackArrows();
    gfx::Size size = overlaySize();
    // find() leaves the map unchanged; operator[] would insert a null image that addBackArrows()
    // would then take for a pattern already built.
    auto found = m_backArrows.find({ size.width, size.height });
    return found == m_backArrows.end() ? gfx::Image() : found->second;
}

// Rebuilds only after letGoOfOverlayImages(); when settings or the format change,
// updateImageOverlays() has to be called for the new picture to appear. The reference is to the
// member itself, so its content changes with the next update.
const gfx::Image& Model::currentOverlay()
{
    if (m_overlayLetGo)
        updateImageOverlays();
    return m_currentOverlay;
}

void Model::letGoOfOverlayImages()
{
    ORV_ASSERT_MAIN_THREAD();
    m_currentOverlay = {};
    // A null image alone could also mean that no overlay is needed; the flag tells the two apart.
    m_overlayLetGo = true;
    m_backArrows.clear();
}

void Model::updateImageOverlays()
{
    ORV_ASSERT_MAIN_THREAD();
    // Cleared before the early returns, so a rebuild that ends with no picture also counts as done
    // and currentOverlay() does not repeat it at each read.
    m_overlayLetGo = false;
    if (!shouldAddOverlay()) {
        m_currentOverlay = {};
        return;
    }
    pf::console("update overlays");
    gfx::Size size = overlaySize();
    // The old image is cleared here too, otherwise an overlay painted for an earlier format would
    // remain in use.
    if (size == gfx::Size {} || !m_services.paintOverlay) {
        m_currentOverlay = {};
        return;
    }
    m_currentOverlay = m_services.paintOverlay(size);
}

}
