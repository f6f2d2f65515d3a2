/*
 * Holds the chosen camera, lens bag, match camera and extender together and derives angles of
 * view, squeeze and label texts from them. Ids stored in the settings are turned back into objects
 * through the two services, and changes are written back as ids. A new camera is first parked and
 * comes into use when loadLenses is called with a series. saveSnapShot records whatever is
 * current, so it has to run before a camera or bag is replaced if the old set-up is to be kept.
 */
#include "app/cameradata/CurrentCameraPackage.h"

#include "app/cameradata/Camera.h"
#include "app/cameradata/CameraPackage.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CustomCamera.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/LensCollection.h"
#include "app/cameradata/RangeExtender.h"
#include "app/cameradata/SetupSettings.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "app/foundation/NumberTexts.h"
#include "app/shell/AppConstants.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/LensScale.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"

#include <cmath>
#include <numbers>

namespace orv {

namespace {

double radiansToDegrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}
double degreesToRadians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

}

CurrentCameraPackageServices CurrentCameraPackageServices::standard()
{
    return { StaticCameraServiceAndUpdate::create(), CameraServiceAndUpdate::create(), SetupSettings::create(), {}, {},
        {} };
}

std::shared_ptr<CurrentCameraPackage> CurrentCameraPackage::create(CurrentCameraPackageServices services)
{
    return std::shared_ptr<CurrentCameraPackage>(new CurrentCameraPackage(std::move(services)));
}

CurrentCameraPackage::CurrentCameraPackage(CurrentCameraPackageServices services)
    : m_services(std::move(services))
{
    ORV_ASSERT(m_services.reference && m_services.user, "the set-up in use needs both database services");
    // Settings may be left out; making them here lets the other methods dereference them without a
    // test.
    if (!m_services.settings)
        m_services.settings = SetupSettings::create();
}

CurrentCameraPackage::~CurrentCameraPackage() = default;

void CurrentCameraPackage::setRangeExtender(std::shared_ptr<RangeExtender> extender)
{
    m_rangeExtender = std::move(extender);
    save();
}

void CurrentCameraPackage::initialLoad()
{
    loadCurrentCameraAndLensesFromUserDefaults();
    if (shell::orvanePro()) {
        loadExtender(m_services.settings->savedCurrentExtenderID());
        if (m_lensBag && m_services.widestAngleWeCanShow)
            m_lensBag->updateForOrvane(static_cast<float>(m_services.widestAngleWeCanShow()));
    }
}

void CurrentCameraPackage::loadCurrentCameraAndLensesFromUserDefaults()
{
    if (auto camera = returnValidCameraForid(m_services.settings->savedCurrentCamera())) {
        m_currentCamera = std::move(camera);
    } else {
        // The start-up camera is only put in memory; the unresolved id stays in the settings until
        // a later save or switch.
        auto startup = m_services.reference->fetchCameraWith(shell::startupCameraID);
        m_currentCamera = OrvaneCamera(startup.get());
    }
    loadCameraMatch(m_services.settings->savedCurrentCameraMatchID());
    // loadLenses would not do here: it calls save(), which would store an empty extender id before
    // initialLoad has read the saved one.
    switchLensBag(m_services.settings->savedlensSeries());
}

std::optional<OrvaneCamera> CurrentCameraPackage::returnValidCameraForid(const std::string& id)
{
    // The user's cameras are asked first, so an id known to both services gives the custom one.
    if (auto custom = m_services.user->fetchCustomCameraWith(id))
        return OrvaneCamera(*custom);
    if (auto camera = m_services.reference->fetchCameraWith(id))
        return OrvaneCamera(camera.get());
    return std::nullopt;
}

std::shared_ptr<LensBag> CurrentCameraPackage::returnValidLensBag(const std::string& series)
{
    auto name
        = m_services.reference->fetchLensCollectionForSeries(series) ? series : std::string(shell::defaultLensSeries);
    auto bag = m_services.user->returnNeworExistingBagForSeries(name);
    bag->setReferenceService(m_services.reference);
    return bag;
}

std::string CurrentCameraPackage::cameraFullTitle() const
{
    return m_currentCamera ? m_currentCamera->fullTitle() : OrvaneCamera().fullTitle();
}

double CurrentCameraPackage::cameraHSize() const
{
    return m_currentCamera ? m_currentCamera->horozontalSize : OrvaneCamera().horozontalSize;
}

double CurrentCameraPackage::cameraVSize() const
{
    return m_currentCamera ? m_currentCamera->verticalSize : OrvaneCamera().verticalSize;
}

bool CurrentCameraPackage::usingCustomCamera() const
{
    return m_currentCamera && m_currentCamera->customCamera;
}

void CurrentCameraPackage::switchCustomCamera(const CustomCamera& camera)
{
    m_creatingNewCamera = true;
    m_newCameraChosen = OrvaneCamera(camera);
}

// With newCamera the choice is only parked and takes effect in loadLenses, once a series is known.
// Otherwise the camera changes at once, its id is stored and the lens bag stays as it is.
void CurrentCameraPackage::switchCamera(const Camera& camera, bool newCamera)
{
    m_creatingNewCamera = newCamera;
    if (newCamera)
        m_newCameraChosen = OrvaneCamera(&camera);
    else
        switchCurrentCamera(OrvaneCamera(&camera));
}

void CurrentCameraPackage::switchCurrentCamera(const OrvaneCamera& camera)
{
    m_services.settings->setSavedCurrentCamera(camera.uuid);
    m_currentCamera = camera;
}

void CurrentCameraPackage::updateCameraPackage()
{
    if (!m_newCameraChosen)
        return;
    auto chosen = *m_newCameraChosen;
    switchCurrentCamera(chosen);
    m_newCameraChosen.reset();
}

// The order matters: the old bag is saved, then, when a new camera is waiting, the old set-up is
// recorded before updateCameraPackage replaces its camera. Only after the bag is switched are the
// new camera and series recorded and saved.
void CurrentCameraPackage::loadLenses(const std::string& series)
{
    if (m_lensBag)
        m_lensBag->saveBag();
    if (m_creatingNewCamera) {
        saveSnapShot();
        updateCameraPackage();
    }
    switchLensBag(series);
    saveSnapShot();
    save();
}

void CurrentCameraPackage::switchLensBag(const std::string& series)
{
    m_lensBag = returnValidLensBag(series);
    m_lensBag->updateLenses(series);
    if (m_services.widestAngleWeCanShow)
        m_lensBag->updateForOrvane(static_cast<float>(m_services.widestAngleWeCanShow()));
}

void CurrentCameraPackage::jumpToFirstMeaningfulLens()
{
    if (m_lensBag && m_services.widestAngleWeCanShow)
        m_lensBag->selectFirstLens(static_cast<float>(m_services.widestAngleWeCanShow()));
}

// An absent id changes nothing; clearing the match takes removeCameraMatch.
void CurrentCameraPackage::loadCameraMatch(const std::optional<std::string>& id)
{
    if (!id)
        return;
    if (auto camera = returnValidCameraForid(*id))
        switchCameraMatch(*camera);
}

void CurrentCameraPackage::removeCameraMatch()
{
    m_services.settings->setSavedCurrentCameraMatchID(std::nullopt);
    m_cameraMatch.reset();
}

void CurrentCameraPackage::switchCameraMatch(const OrvaneCamera& camera)
{
    m_cameraMatch = camera;
    m_services.settings->setSavedCurrentCameraMatchID(camera.uuid);
}

// When orvanePro() is false or the id is absent, the extender stays untouched; clearing it takes
// removeExtender.
void CurrentCameraPackage::loadExtender(const std::optional<std::string>& id)
{
    if (!shell::orvanePro() || !id)
        return;
    if (auto extender = m_services.reference->fetchRangeExtenderWith(*id))
        setRangeExtender(extender);
}

void CurrentCameraPackage::removeExtender()
{
    setRangeExtender(nullptr);
    save();
}

// The match camera is left out, since its own methods store its id as it changes. A bag without a
// collection keeps the stored series, while the extender id is written each time, also as none.
void CurrentCameraPackage::save()
{
    auto& settings = *m_services.settings;
    if (m_currentCamera)
        settings.setSavedCurrentCamera(m_currentCamera->uuid);
    if (m_lensBag && m_lensBag->lensCollection())
        settings.setSavedlensSeries(m_lensBag->lensCollection()->lensSeries());
    settings.setSavedCurrentExtenderID(m_rangeExtender ? std::optional(m_rangeExtender->uuid()) : std::nullopt);
    if (m_lensBag)
        settings.setSavedCurrentLens(m_lensBag->currentLensMM());
}

// Records nothing while the start-up camera is in use. The critic is told last, when the package
// has already been updated.
void CurrentCameraPackage::saveSnapShot()
{
    if (!m_currentCamera || !m_lensBag || m_currentCamera->uuid == shell::startupCameraID)
        return;
    m_lensBag->saveBag();
    quickCameraPackage();
    if (m_services.tellCriticAboutCamera)
        m_services.tellCriticAboutCamera();
}

// Unlike saveSnapShot this does not leave out the start-up camera. The series name comes from the
// collection, or from the bag itself while it has none.
std::shared_ptr<CameraPackage> CurrentCameraPackage::quickCameraPackage()
{
    if (!m_currentCamera || !m_lensBag)
        return nullptr;
    auto series = m_lensBag->lensCollection() ? m_lensBag->lensCollection()->lensSeries() : m_lensBag->seriesName();
    auto package = m_services.user->similarCameraPackageAndCreateNewOne(series, *m_currentCamera);
    package->updatePreviousCamera(
        *m_lensBag, *m_currentCamera, m_rangeExtender.get(), m_services.user->returnCurrentFrameMarkings());
    return package;
}

// Both ids and the camera are checked before anything changes, so false means the present set-up
// is untouched. The package must not be null.
bool CurrentCameraPackage::switchCameraPackage(const std::shared_ptr<CameraPackage>& package)
{
    pf::console("camera package");
    auto cameraID = package->cameraID();
    auto seriesID = package->lensSeriesID();
    if (!cameraID || !seriesID)
        return false;
    auto camera = returnValidCameraForid(*cameraID);
    if (!camera)
        return false;
    // The outgoing set-up has to be recorded before its camera and bag are replaced.
    saveSnapShot();
    m_currentCamera = std::move(camera);
    m_lensBag = returnValidLensBag(*seriesID);
    // Hiding comes first; the other way round the package's own frame lines would be hidden again.
    m_services.user->hideAllCurrentFrameLines();
    package->showAllCurrentFrameLines();
    loadCameraMatch(package->cameraMatchID());
    m_lensBag->updateFromSavedPackage(*package);
    loadExtender(package->extenderID());
    // loadExtender saves only when it finds an extender, so the new camera and series need this
    // call.
    save();
    return true;
}

// Compares only camera and lens series; a different extender, match camera or current lens still
// counts as the same.
bool CurrentCameraPackage::isSamePackage(const CameraPackage& package) const
{
    auto cameraID = package.cameraID();
    auto seriesID = package.lensSeriesID();
    if (!cameraID || !seriesID || !m_currentCamera || !m_lensBag || !m_lensBag->lensCollection())
        return false;
    return *cameraID == m_currentCamera->uuid && *seriesID == m_lensBag->lensCollection()->lensSeries();
}

double CurrentCameraPackage::extenderFactor() const
{
    return m_rangeExtender ? m_rangeExtender->magnification() : 1.0;
}

double CurrentCameraPackage::extenderSqueeze() const
{
    return m_rangeExtender ? m_rangeExtender->squeeze() : 1.0;
}

// A 50 mm lens with an extender factor of 1.4 counts as 70 mm.
double CurrentCameraPackage::effectiveLensMM() const
{
    double lens = m_lensBag ? m_lensBag->currentLensMM() : LensBag::fallbackFocalLength;
    return lens * extenderFactor();
}

double CurrentCameraPackage::effectiveLensmmWidestZoomLens() const
{
    if (!m_lensBag || m_lensBag->lenses().empty())
        return LensBag::fallbackFocalLength * extenderFactor();
    return m_lensBag->lensesInOrder().front() * extenderFactor();
}

double CurrentCameraPackage::effectiveSqueeze() const
{
    double lensSqueeze = m_lensBag ? m_lensBag->squeezeRatio() : 1.0;
    return lensSqueeze * extenderSqueeze();
}

// With orvaneTessel() the extender's squeeze is left out and only the lens counts.
double CurrentCameraPackage::squeezeRatio() const
{
    if (shell::orvaneTessel())
        return m_lensBag ? m_lensBag->squeezeRatio() : 1.0;
    return effectiveSqueeze();
}

std::string CurrentCameraPackage::currentLenses() const
{
    return m_lensBag ? m_lensBag->allLensesAsJoinedString() : "";
}

// Expects a focal length with the extender already counted in, as currentHFOV passes it; only the
// squeeze is added here.
double CurrentCameraPackage::horozontalFieldOfViewForCurrentCamera(double focalLength) const
{
    return shell::horizontalFieldOfView(cameraHSize(), focalLength, squeezeRatio());
}

// Squeeze is counted in the horizontal view only, so it plays no part here. A sensor 24 mm high at
// 50 mm gives 2 * atan(0.24), about 27 degrees.
double CurrentCameraPackage::verticalFieldOfViewForCurrentCamera(double focalLength) const
{
    return radiansToDegrees(2 * std::atan(cameraVSize() / 2 / focalLength));
}

double CurrentCameraPackage::widthAtFixedDistance(double focalLength) const
{
    return shell::widthAtFixedDistance(horozontalFieldOfViewForCurrentCamera(focalLength));
}

// Solves the angle formula for the focal length: a match sensor 36 mm wide and a current angle of
// 90 degrees give 36 / (2 * tan 45°) = 18 mm. The match camera is taken without squeeze.
double CurrentCameraPackage::cameraMatchLens() const
{
    if (!m_cameraMatch)
        return 0;
    return m_cameraMatch->horozontalSize / (2 * std::tan(degreesToRadians(currentHFOV()) / 2));
}

double CurrentCameraPackage::rawAspectRatio() const
{
    return m_currentCamera ? m_currentCamera->sensorAspectRatio() : OrvaneCamera().sensorAspectRatio();
}

// A 4:3 sensor with a squeeze of 2 gives 1.33 * 2, about 2.67.
double CurrentCameraPackage::sensorAspectRatio() const
{
    return rawAspectRatio() * squeezeRatio();
}

std::string CurrentCameraPackage::rawExtender() const
{
    if (!m_rangeExtender)
        return "";
    return "(" + roundTo(m_rangeExtender->squeeze(), 2) + "mm)";
}

std::string CurrentCameraPackage::extenderMM() const
{
    if (!m_rangeExtender)
        return "";
    if (m_rangeExtender->squeeze() > 1.0)
        return "(" + roundTo(m_rangeExtender->squeeze(), 2) + "mm)";
    return "(" + roundTo(effectiveLensMM(), 1) + "mm)";
}

// Without a bag the text falls back to the same focal length as effectiveLensMM, so label and
// angles agree.
std::string CurrentCameraPackage::extenderString() const
{
    auto lens = m_lensBag ? m_lensBag->lensMMString() : roundTo(LensBag::fallbackFocalLength, 2) + "mm";
    return m_rangeExtender ? lens + " " + extenderMM() : lens;
}

}
