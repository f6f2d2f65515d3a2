#pragma once
// Model: the one object the whole program shares: the camera set-up in use, the device cameras, reachability, the
// lens scale of the viewfinder, the streaming state and the overlay images of the frame chain.

#include "app/shell/CameraType.h"
#include "app/shell/ScriptationRequest.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Size.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace net {
class Reachability;
}

namespace shell {

class CameraSetup;
class DeviceCameraAngles;

/// Whether the network was reachable at the last report; false until the first. Thread-safe.
bool isReachable();
void setIsReachable(bool);

/// The gallery as the start-up sees it; the gallery handler implements it. Main thread only.
class GalleryLoading {
public:
    virtual ~GalleryLoading();
    /// The first load of the gallery at launch.
    virtual void firstLoad() = 0;
    /// What the launch leaves until its first camera picture is on the display, or until a moment has passed
    /// without one.
    virtual void afterFirstPicture() { }
    /// The lens text of the current-settings shot, for feedback reports.
    virtual std::string lensManufacturerDescription() const { return {}; }
};

/// One peer's session of remote viewing; the streaming layer implements it. Main thread only.
class StreamPeer {
public:
    virtual ~StreamPeer();
    virtual std::string displayName() const = 0;
};

/// The stream of remote viewing while this device shares or watches one; the streaming layer implements it.
/// Main thread only.
class StreamManaging {
public:
    virtual ~StreamManaging();
    virtual bool isStreaming() const = 0;
};

/// How the model makes what it holds. The higher layers install theirs before the shared instance is first read;
/// an empty maker leaves that part out (the model then works without it and says so where it matters).
struct ModelServices {
    std::function<std::shared_ptr<CameraSetup>()> makeCameraPackage;
    std::function<std::shared_ptr<GalleryLoading>()> makeGalleryHandler;
    /// Empty: the running device's cameras with no angle known.
    std::function<std::shared_ptr<DeviceCameraAngles>()> makeDeviceCameraAngles;
    /// Empty: this machine's routing tables.
    std::function<std::shared_ptr<net::Reachability>()> makeReachability;
    /// Prepared for receiving buffers and fitting the whole picture in its view.
    std::function<std::shared_ptr<StreamManaging>()> makeStreamManager;
    /// Registers the maps service's key; called on every reachability report while a key is configured.
    std::function<void(const std::string& key)> registerMapsKey;
    /// Renders a picture of the given size in points: the striped back-arrow pattern, and the flattened silhouettes
    /// and frame markings.
    std::function<gfx::Image(gfx::Size)> paintBackArrows;
    std::function<gfx::Image(gfx::Size)> paintOverlay;
    /// Fires one light haptic impact; empty does nothing.
    std::function<void()> playClick;
};

/// Lives for the whole run. Its lens-scale answers are computed on demand from the set-up, the device camera and the
/// adapter setting; a device angle that is unknown, zero or not finite never reaches them: the scale is then 1 and
/// the console says once that the angle is unknown. Main thread only.
class Model : public std::enable_shared_from_this<Model> {
public:
    /// The single instance, made on first read with the installed services.
    static std::shared_ptr<Model> sharedInstance();
    /// Installs the services of the shared instance; only before its first read.
    static void setSharedServices(ModelServices);
    /// Makes a model made elsewhere the shared one (the launch's), so every reader of the shared model sees it.
    static void setSharedInstance(std::shared_ptr<Model>);
    static std::shared_ptr<Model> create(ModelServices = {});
    /// What the model was made with.
    const ModelServices& services() const { return m_services; }
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // The set-up and the services.
    /// Empty until loadCameraSettings().
    const std::shared_ptr<CameraSetup>& currentCameraPackage() const { return m_currentCameraPackage; }
    /// Made on first read; empty when no gallery is part of the program yet.
    std::shared_ptr<GalleryLoading> galleryHandler();
    DeviceCameraAngles& deviceType() { return *m_deviceType; }
    const DeviceCameraAngles& deviceType() const { return *m_deviceType; }
    /// Empty when no monitor could be made.
    const std::shared_ptr<net::Reachability>& net() const { return m_net; }
    /// A request from an outside script program; nothing fills it yet.
    const std::optional<ScriptationRequest>& scriptationRequest() const { return m_scriptationRequest; }
    void setScriptationRequest(std::optional<ScriptationRequest>);
    bool couldNotFindExactDevice() const { return m_couldNotFindExactDevice; }
    void setCouldNotFindExactDevice(bool);

    bool useTelephotoLens() const;
    bool useSuperWideLens() const;
    /// Leaves the saved lens and saved lenses without value.
    void resetAllSavedCameras();
    /// Makes the camera package, restores the saved set-up and picks the device camera that suits its lens.
    void loadCameraSettings();
    /// The gallery's first load and, one second later, the reachability listener.
    void initialLoad();

    // The lens scale.
    double scale() const { return orvaneProScale(); }
    double orvaneProScale() const;
    double calculateRawScaleForOrvane() const;
    /// The scale the live picture is drawn at for the format's crop (pictureScale() of LensScale.h): below 1 the
    /// picture leaves a rim, which the back arrows fill.
    double pictureScale() const;
    /// The ratio for an outside camera of horizontal angle `fov` degrees; the adapter is not applied.
    double calculateScaleForExterernalCamera(double fov) const;
    /// The shortest focal length of the current camera that the device camera still shows whole; 0 when the
    /// device camera's angle is unknown, so that no lens is held back.
    double widestAngleWeCanShow(CameraType) const;
    double widestAngleWeCanShow() const;
    bool widerThanWidest() const;
    CameraType bestDeviceCameraForCurrentLens() const;
    /// Whether the device camera in use has an angle the scale can use.
    bool deviceAngleKnown() const;
    /// "Reported FOV Wide: …" with the telephoto and super-wide values where the device has them.
    std::string fieldsOfView() const;
    /// Program, version, system, device, camera angle and screen, as feedback reports describe the device.
    std::string appNameAndVersionNumberDisplayString() const;

    // Feedback reports and haptics.
    /// Starts the feedback-report client with the service's token, shake-to-report and console capture off.
    void startCritic();
    /// Puts the current camera, its ratio and the current shot's lenses under "cameraParam", then starts the client.
    void tellCriticAboutCamera();
    void click();

    // Remote viewing.
    bool isStreaming() const;
    /// Replaces any earlier stream manager with a new one.
    void loadStreamingManager();
    const std::shared_ptr<StreamManaging>& streamManager() const { return m_streamManager; }
    void setStreamManager(std::shared_ptr<StreamManaging>);
    bool streamToEveryone() const { return m_streamToEveryone; }
    void setStreamToEveryone(bool);
    bool expectingPicture() const { return m_expectingPicture; }
    void setExpectingPicture(bool);
    const std::weak_ptr<StreamPeer>& requestingSession() const { return m_requestingSession; }
    void setRequestingSession(std::weak_ptr<StreamPeer>);
    const std::vector<std::shared_ptr<StreamPeer>>& approvedDevices() const { return m_approvedDevices; }
    void setApprovedDevices(std::vector<std::shared_ptr<StreamPeer>>);

    // The overlay images, in points at the saved-image width.
    bool shouldAddOverlay() const;
    /// U by U / sensorAspectRatio, U being the saved-image width; empty for a format without a usable ratio.
    gfx::Size overlaySize() const;
    /// Builds the back-arrow pattern while the picture is smaller than its frame. Patterns are kept per size, so a
    /// change of format gets its own and a return to an earlier format reuses the earlier one.
    void addBackArrows();
    /// The pattern of the current format's size, built first when the picture is smaller than its frame and none
    /// was built for that size yet; a null image when none is needed.
    gfx::Image backArrows();
    /// Rebuilds the flattened overlay, or clears it when none is needed.
    void updateImageOverlays();
    /// A null image when no overlay is needed; rebuilt first when it was let go.
    const gfx::Image& currentOverlay();
    /// Lets go of the flattened overlay and the back-arrow patterns (a still's size each) while nothing draws from
    /// them, as while a take is recorded with the overlay of its own made from them as it starts: each is built
    /// again when next asked for.
    void letGoOfOverlayImages();

protected:
    explicit Model(ModelServices);

private:
    std::optional<double> deviceAngle(CameraType) const;
    /// The shortest showable focal length; empty while the device camera's reported angle is unknown.
    std::optional<double> widestFocalLength(CameraType) const;
    void reportUnknownAngle() const;
    void listenForReachability();

    ModelServices m_services;
    std::shared_ptr<CameraSetup> m_currentCameraPackage;
    std::shared_ptr<GalleryLoading> m_galleryHandler;
    std::shared_ptr<net::Reachability> m_net;
    std::optional<ScriptationRequest> m_scriptationRequest;
    std::shared_ptr<DeviceCameraAngles> m_deviceType;
    bool m_couldNotFindExactDevice { false };
    mutable bool m_reportedUnknownAngle { false };

    std::shared_ptr<StreamManaging> m_streamManager;
    bool m_streamToEveryone { false };
    std::weak_ptr<StreamPeer> m_requestingSession;
    bool m_expectingPicture { false };
    std::vector<std::shared_ptr<StreamPeer>> m_approvedDevices;

    gfx::Image m_currentOverlay;
    bool m_overlayLetGo { false }; // The flattened overlay is to be rebuilt before it is given out.
    std::map<std::pair<double, double>, gfx::Image> m_backArrows;
};

}
