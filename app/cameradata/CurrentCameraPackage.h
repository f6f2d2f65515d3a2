#pragma once
// CurrentCameraPackage: the set-up in use (camera, match camera, lens bag, extender), its field-of-view maths and
// the shared set-up files it is written to and taken over from.

#include "app/cameradata/OrvaneCamera.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orv {

class CameraPackage;
class CameraServiceAndUpdate;
class Camera;
class CustomCamera;
class LensBag;
class RangeExtender;
class SetupSettings;
class StaticCameraServiceAndUpdate;

/// What the package works with; the two services are required.
struct CurrentCameraPackageServices {
    /// The shared reference and user services and in-memory settings; no device answers.
    static CurrentCameraPackageServices standard();

    std::shared_ptr<StaticCameraServiceAndUpdate> reference;
    std::shared_ptr<CameraServiceAndUpdate> user;
    std::shared_ptr<SetupSettings> settings;
    /// The shortest focal length the device's widest camera can show for the current camera.
    std::function<double()> widestAngleWeCanShow;
    /// Told after a set-up was recorded, so the feedback metadata can follow.
    std::function<void()> tellCriticAboutCamera;
    /// Told after a shared set-up file was applied, so the screen shown can refresh.
    std::function<void()> refreshScreen;
};

/// The one set-up in use. After `initialLoad()` it always has a current camera and a lens bag. Ids that no longer
/// resolve are never reported: the camera falls back to the start-up camera, the series to the default series,
/// and the match camera and extender stay as they were. Main thread only.
class CurrentCameraPackage : public std::enable_shared_from_this<CurrentCameraPackage> {
public:
    static std::shared_ptr<CurrentCameraPackage> create(CurrentCameraPackageServices);
    /// What the package was made with.
    const CurrentCameraPackageServices& services() const { return m_services; }
    ~CurrentCameraPackage();
    CurrentCameraPackage(const CurrentCameraPackage&) = delete;
    CurrentCameraPackage& operator=(const CurrentCameraPackage&) = delete;

    const std::optional<OrvaneCamera>& cameraMatch() const { return m_cameraMatch; }
    const std::optional<OrvaneCamera>& currentCamera() const { return m_currentCamera; }
    const std::optional<OrvaneCamera>& newCameraChosen() const { return m_newCameraChosen; }
    const std::shared_ptr<LensBag>& lensBag() const { return m_lensBag; }
    bool creatingNewCamera() const { return m_creatingNewCamera; }
    const std::shared_ptr<RangeExtender>& rangeExtender() const { return m_rangeExtender; }
    /// Every assignment, also of none, saves the set-up to the settings afterwards.
    void setRangeExtender(std::shared_ptr<RangeExtender>);

    // Restore and look-up.
    void initialLoad();
    void loadCurrentCameraAndLensesFromUserDefaults();
    std::optional<OrvaneCamera> returnValidCameraForid(const std::string&);
    std::shared_ptr<LensBag> returnValidLensBag(const std::string& series);

    // The current camera's values; they need `initialLoad()` first.
    std::string cameraFullTitle() const;
    double cameraHSize() const;
    double cameraVSize() const;
    double verticalSize() const { return cameraVSize(); }
    bool usingCustomCamera() const;

    // Choosing a camera and a series.
    void switchCustomCamera(const CustomCamera&);
    void switchCamera(const Camera&, bool newCamera);
    void switchCurrentCamera(const OrvaneCamera&);
    void updateCameraPackage();
    void loadLenses(const std::string& series);
    void switchLensBag(const std::string& series);
    void jumpToFirstMeaningfulLens();

    // Match camera and extender.
    void loadCameraMatch(const std::optional<std::string>& id);
    void removeCameraMatch();
    bool showCameraMatch() const { return m_cameraMatch.has_value(); }
    void switchCameraMatch(const OrvaneCamera&);
    void loadExtender(const std::optional<std::string>& id);
    bool usingExtender() const { return m_rangeExtender != nullptr; }
    void removeExtender();

    // Settings and saved set-ups.
    void save();
    void saveSnapShot();
    std::shared_ptr<CameraPackage> quickCameraPackage();
    bool switchCameraPackage(const std::shared_ptr<CameraPackage>&);
    bool isSamePackage(const CameraPackage&) const;

    // Field of view and lens maths. Focal lengths and sizes in millimetres, angles in degrees.
    double extenderFactor() const;
    double extenderSqueeze() const;
    double effectiveLensForMM(double focalLength) const { return focalLength * extenderFactor(); }
    double effectiveLensMM() const;
    /// The shortest focal length of the bag through the extender; the fixed 50 mm of an empty bag.
    double effectiveLensmmWidestZoomLens() const;
    double effectiveSqueeze() const;
    bool isAnamorphic() const { return effectiveSqueeze() > 1.0; }
    /// The squeeze the picture is desqueezed by: the lens and extender together in this edition.
    double squeezeRatio() const;
    std::string currentLenses() const;
    double horozontalFieldOfViewForCurrentCamera(double focalLength) const;
    double verticalFieldOfViewForCurrentCamera(double focalLength) const;
    double currentHFOV() const { return horozontalFieldOfViewForCurrentCamera(effectiveLensMM()); }
    double currentVFOV() const { return verticalFieldOfViewForCurrentCamera(effectiveLensMM()); }
    /// The width of the horizontal view 1000 mm in front of the lens.
    double widthAtFixedDistance(double focalLength) const;
    /// The match camera's focal length that gives it the current horizontal angle of view; 0 without a match.
    double cameraMatchLens() const;
    double rawAspectRatio() const;
    /// The aspect ratio of the desqueezed picture.
    double sensorAspectRatio() const;
    std::string rawExtender() const;
    std::string extenderMM() const;
    std::string extenderString() const;

    // Shared set-up files.
    /// Writes the set-up in use into a new file in the folder (the scratch folder by default); none on failure.
    std::optional<std::filesystem::path> currentSnapshotForSharing();
    std::optional<std::filesystem::path> currentSnapshotForSharing(const std::filesystem::path& folder);
    /// Takes a shared set-up file over. The whole file is read and checked first; a file that does not read,
    /// is too large, is no set-up or carries sizes or focal lengths that are not finite and positive changes
    /// nothing and is returned as the error, for the caller to tell the user.
    pf::Result<void> loadFromURL(const std::filesystem::path&);
    /// The file's top-level dictionary (keyed archive first, then a plain property list); none when it is not one.
    static std::optional<pf::PropertyList> readPlist(const std::filesystem::path&);
    /// Documents/currentSetup.OrvaneData.
    static std::filesystem::path plistURL();
    /// True for the shared set-up extension, "OrvaneData" in any case (the shell's rule, `isSetupFile`).
    static bool isSetupFileExtension(const std::filesystem::path&);

private:
    explicit CurrentCameraPackage(CurrentCameraPackageServices);

    CurrentCameraPackageServices m_services;
    std::optional<OrvaneCamera> m_cameraMatch;
    std::optional<OrvaneCamera> m_currentCamera;
    std::optional<OrvaneCamera> m_newCameraChosen;
    std::shared_ptr<LensBag> m_lensBag;
    bool m_creatingNewCamera { false };
    std::shared_ptr<RangeExtender> m_rangeExtender;
};

}
