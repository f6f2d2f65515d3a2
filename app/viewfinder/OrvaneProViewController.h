#pragma once
// OrvaneProViewController: the viewfinder screen: the live, lens-simulated picture with every overlay on top, the
// hub every other screen is opened from and returns to.

#include "app/capture/CaptureEnvironment.h"
#include "app/galleryviews/GalleryScrollerProtocol.h"
#include "app/ui/DefaultViewController.h"
#include "app/viewfinder/OverlayDelegate.h"
#include "app/viewfinder/ViewfinderScreens.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace orv {

class CaptureManager;
class ViewfinderStreaming;
class LocationAndDirection;
class OverlayView;
class SimpleMenuButton;
class ThreadSafeImageView;
class PhotoMetadata;

/// Owns the preview, the capture controller and the overlay host; sizes the preview to the chosen format; starts
/// capture, location and the volume-button shutter when it appears or the program becomes active, and stops them
/// when it disappears or the program resigns; switches between the regular and the full-screen layout. It re-reads
/// the model each time it appears, so choices made on other screens show on return. Main thread only.
class OrvaneProViewController : public DefaultViewController, public OverlayDelegate, public GalleryScrollerProtocol {
public:
    struct Services {
        /// The one location service; the tilt readout, the steadicam level and the location button read it.
        std::shared_ptr<LocationAndDirection> location;
        ViewfinderScreens screens;
        CaptureEnvironment capture { CaptureEnvironment::standard() };
        /// Makes the audio session active so that the output volume is reported; empty: no volume shutter.
        std::function<pf::Result<void>()> activateAudioSession;
        /// Runs work once the launch's first camera picture is on the screen, or once the launch waits for it no
        /// longer (at once after that); empty: at once.
        std::function<void(std::function<void()>)> whenFirstPictureIsShown;
    };

    static std::shared_ptr<OrvaneProViewController> create(Services);
    /// The sharing of the live picture, which the program makes over this screen once it exists.
    void setStreaming(std::shared_ptr<ViewfinderStreaming> streaming) { m_streaming = std::move(streaming); }
    const std::shared_ptr<ViewfinderStreaming>& streaming() const { return m_streaming; }
    /// Stops and tears down the capture session; starts it again.
    void stopVideoPreview();
    void kickOffVideo();
    ~OrvaneProViewController() override;

    const std::shared_ptr<OverlayView>& overlayView() const { return m_overlayView; }
    const std::shared_ptr<ThreadSafeImageView>& previewView() const { return m_previewView; }
    const std::shared_ptr<CaptureManager>& captureManager() const { return m_captureManager; }
    const std::shared_ptr<SimpleMenuButton>& locationButton() const { return m_locationButton; }
    bool reactToVolume() const { return m_reactToVolume; }
    bool deviceAuthorized() const { return m_deviceAuthorized; }
    bool alreadyWarnedaboutIcloud() const { return m_alreadyWarnedaboutIcloud; }

    /// The rectangle free for the picture in the current screen mode.
    gfx::Rect frameForPreview() const;
    /// Fits the preview and the picture-bound overlays to the chosen format.
    void resizeVideoScreen();
    /// When the picture carries an overlay, flattens the stand-ins again at the picture's present size, so that the
    /// next still's overlay has the shape of the picture on screen.
    void saveStandInsAgain();
    /// `saveStandInsAgain()` once the launch's first camera picture is on the screen (see
    /// `Services::whenFirstPictureIsShown`).
    void saveStandInsOnceThePictureShows();
    void closeEverythingDown();
    void startEverythingUp();
    void startListeningForVolumeChange();
    void stopListeningToVolumeButtons();
    /// The audio session's output volume changed: one still while the volume buttons act as shutter.
    void outputVolumeDidChange();
    void checkDeviceAuthorizationStatus();

    // OverlayDelegate.
    void moveAway(MoveAwayOptions) override;
    void showDevices() override;
    void sendCurrentMetaData() override;
    void sendOverlay() override;
    void sendLastPicture() override;
    void shareSetup() override;
    void toggleFullScreen() override;
    void showHelp() override;
    void streamingStart() override;
    void showSnailOptions() override;

    // Routing.
    void moveAway(MoveAwayOptions, const std::shared_ptr<PhotoMetadata>&);
    /// Presents the screen full screen over the viewfinder.
    void popUp(const std::shared_ptr<ui::ViewController>&);
    void openCameraPick(NewCameraStage);
    void openFavorites();
    void openHelp();
    void openGallery(std::optional<double> which);
    /// A tapped thumbnail of the tablet's strip: the gallery at that shot.
    void openGallery(double which) override { openGallery(std::optional<double>(which)); }
    void openCalibrationHelp();
    /// Redraws the overlays and readouts from the model and brings the picture to the set-up in use.
    void refreshData() override;

    // Warnings.
    void checkIcloudBackup();
    void checkLocalBackup();
    void locationWarning();
    void possibleiCloudWarning();
    /// Shows what the mirrored stores had to tell of the other machines' changes, once, when nothing else is shown.
    void showSyncedFolderNotices();
    void icloudWarning();

protected:
    explicit OrvaneProViewController(Services);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setUpPreview();
    void setUpVideo();
    void addNotifications();
    void libraryQuestion(bool missing);
    /// Pushes or presents the screen a factory makes; a missing factory is reported once.
    void push(const std::shared_ptr<ui::ViewController>&);
    bool screenIsThere(bool available, const std::string& name);
    void pushFrom(const ViewfinderScreens::Factory&, const std::string& name);
    void popUpFrom(const ViewfinderScreens::Factory&, const std::string& name);

    Services m_services;
    std::shared_ptr<ViewfinderStreaming> m_streaming;
    std::shared_ptr<OverlayView> m_overlayView;
    std::shared_ptr<ThreadSafeImageView> m_previewView;
    std::shared_ptr<CaptureManager> m_captureManager;
    std::shared_ptr<SimpleMenuButton> m_locationButton;
    std::shared_ptr<void> m_locationSubscription;
    bool m_reactToVolume { false };
    bool m_deviceAuthorized { false };
    bool m_alreadyWarnedaboutIcloud { false };
    bool m_observingVolume { false };
    /// Counts appearances, so a registration due after one that has since ended is dropped.
    int m_appearance { 0 };
    bool m_visible { false };
    // A look again at the synced folder's notices is waiting for the dialog on screen to go.
    bool m_noticesWaiting { false };
    std::set<std::string> m_reportedMissing;
};

}
