#pragma once
// OverlayView: the viewfinder's overlay host: it builds and stacks every overlay over the live picture and turns
// what its controls report into capture, lens and camera actions.

#include "app/animation/MyView.h"
#include "app/capture/CameraControlsDelegate.h"
#include "app/help/MainMenuProtocol.h"
#include "app/ui/OptionsProtocol.h"
#include "app/videoedit/VideoBumperProtocol.h"
#include "app/viewfinder/ExposureWhiteBalanceProtocol.h"
#include "app/viewfinder/FlippingLensButton.h"
#include "app/viewfinder/IProChoiceView.h"
#include "app/viewfinder/OverlayMenuProtocol.h"
#include "app/viewfinder/ProInterfaceProtocol.h"
#include "app/viewfinder/ViewfinderSilhouettes.h"

#include <functional>
#include <memory>

namespace media {
class CaptureDevice;
}

namespace orv {

class FOVFUllView;

class BackArrows;
class CameraMatchView;
class CaptureManager;
class FullScreenLensChange;
class FullScreenOverlay;
class GalleryScroller;
class IpadGalleryScroller;
class ProExposureAndWhiteBalance;
class WireBoxes;
class LocationAndDirection;
class OverlayDelegate;
class PhotoMetadata;
class ProInterfaceOverlay;
class RighthHandMenu;
class Spinner;
class SteadicamView;
class VideoOverlaysView;
enum class MoveAwayOptions;
enum class TesselMenuChoice;

/// Stacking, bottom to top: the inner view (bars, the layer over the picture, the focal-length boxes, the
/// camera-match holder), the right-hand menu and the full-screen hints. Inside the layer's format rectangle: the
/// back arrows, the stand-in scene, then the frame lines. Everything is built once, at creation. It holds the
/// screen (its delegate) and the picture view weakly. Main thread only.
class OverlayView : public MyView,
                    public ProInterfaceProtocol,
                    public OverlayMenuProtocol,
                    public FlippingLensButtonProtocol,
                    public CameraControlsDelegate,
                    public ExposureWhiteBalanceProtocol,
                    public IProChoiceProtocol,
                    public VideoBumperProtocol,
                    public MainMenuProtocol,
                    public OptionsProtocol {
public:
    /// `frame` is the screen's whole view, `videoView` the picture, `innerOverlayFrame` the content rectangle; the
    /// tilt readout and the steadicam level read `location`.
    static std::shared_ptr<OverlayView> create(gfx::Rect frame, std::shared_ptr<ui::View> videoView,
        std::shared_ptr<CaptureManager> manager, gfx::Rect innerOverlayFrame,
        std::shared_ptr<LocationAndDirection> location);
    ~OverlayView() override;

    std::shared_ptr<OverlayDelegate> overlayDelegate() const { return m_overlayDelegate.lock(); }
    void setOverlayDelegate(std::weak_ptr<OverlayDelegate> delegate) { m_overlayDelegate = std::move(delegate); }

    const std::shared_ptr<ProInterfaceOverlay>& proInterfaceOverlay() const { return m_proInterfaceOverlay; }
    const std::shared_ptr<CaptureManager>& captureManager() const { return m_captureManager; }
    const std::shared_ptr<VideoOverlaysView>& videoOverlaysView() const { return m_videoOverlaysView; }
    /// Where the stand-in scene lies over the picture.
    const std::shared_ptr<ui::View>& silhouetteHolder() const { return m_silhouetteHolder; }
    const std::shared_ptr<ui::View>& cameraMatchHolder() const { return m_cameraMatchHolder; }
    const std::shared_ptr<SteadicamView>& steadicamLevel() const { return m_steadicamLevel; }
    /// The boxes of the other focal lengths; shown in zoom mode.
    const std::shared_ptr<WireBoxes>& wireframes() const { return m_wireframes; }
    const std::shared_ptr<CameraMatchView>& cameraMatchView() const { return m_cameraMatchView; }
    /// The striped back arrows; shown while the lens sees wider than the device camera.
    const std::shared_ptr<BackArrows>& arrowsView() const { return m_arrowsView; }
    /// The exposure wheel while it is open.
    const std::shared_ptr<ProExposureAndWhiteBalance>& exposureView() const { return m_exposureView; }
    /// The tablet's side panel and its thumbnail strip; none on a phone.
    const std::shared_ptr<IpadGalleryScroller>& scroller() const { return m_scroller; }
    const std::shared_ptr<GalleryScroller>& galleryScroller() const { return m_galleryScroller; }
    const std::shared_ptr<Spinner>& spinner() const { return m_spinner; }
    bool zoomed() const { return m_zoomed; }
    const std::shared_ptr<ui::View>& innerOverlayView() const { return m_innerOverlayView; }
    std::shared_ptr<ui::View> videoView() const { return m_videoView.lock(); }
    /// The full-screen hints; faded in and out with the full-screen mode.
    const std::shared_ptr<FullScreenOverlay>& fullscreenOverlay() const { return m_fullscreenOverlay; }
    const std::shared_ptr<FullScreenLensChange>& fullscreenLensMM() const { return m_fullscreenLensMM; }
    const std::shared_ptr<RighthHandMenu>& rightHandMenu() const { return m_rightHandMenu; }
    bool showVirtualWide() const { return m_showVirtualWide; }
    /// Forces the regular scale in the frame chain and hides what is drawn in the format rectangle, or undoes it.
    void setShowVirtualWide(bool);
    bool savingMedia() const { return m_savingMedia; }
    void setSavingMedia(bool saving) { m_savingMedia = saving; }

    /// The capture controller's camera device; none without a camera.
    std::shared_ptr<media::CaptureDevice> videoDevice() const override;
    /// The host's height less the bars' rectangle.
    double galleryHeight() const;
    /// What the bars cover, in the inner view: on a tablet the host's width down to a bottom bar under the picture.
    gfx::Rect rectForInterface() const;

    // Refresh.
    void refreshAll();
    void resetOverlays() { refreshAll(); }
    void updateSilhouettes();
    /// Lays every overlay out again from the settings.
    void updateOverlays() override;
    /// Slides the match camera's focal length in for a moment, or hides it without a match camera.
    void updateCameraMatch();

    // Bars, menus and routing.
    void overlayMenuItemTouched(ProInterfaceButtonType) override;
    void showHelp() override { }
    /// Opens the main menu over the screen.
    void openMenu();
    void menuItemTouched(TesselMenuChoice) override;
    /// Asks before resetting frame lines, stand-ins and looks.
    void resetEverything();
    void resetVisialOverlays();
    void measureFOV() override;
    void addCalibrationOverlay() override { }
    void customLens() override;
    void openGallery();
    void openFolders() { }
    /// While stand-ins are edited: the bars and the right-hand menu hide and the picture's gestures rest.
    void hideMainMenu();
    void showMainMeu();
    /// The stand-ins were saved: the watching device gets the new overlay and the menu its colours.
    void sceneSaved();
    void lensTouched() override;
    void fovTouched() override;
    /// What the angle-of-view diagram's calculator button opens; the program installs the shot-size calculator.
    static void setShotSizeCalculator(std::function<void(FOVFUllView&)>);
    void openIpro() override;
    void remoteTouched() override;
    void standinTouched() override;
    /// Lays the figure chooser over the host; nothing without stand-ins.
    void chooseModel();
    /// How the program makes the stand-ins' scene; without it the stand-in button says they are missing.
    static void setSilhouettesMaker(ViewfinderSilhouettes::Maker);
    const std::shared_ptr<ViewfinderSilhouettes>& silhouettes() const { return m_silhouettes; }
    void filterTouched() override;
    /// The look's strength slider over the content; nothing without a stored chosen look.
    void openFilter();
    /// A look is chosen and still stored.
    bool checkValidFilter() const;
    void wireframesTouched() override;
    void snailTouched() override;
    void openExposureSlider() override;
    void removeExposure();
    /// Locks the exposure where the automatic exposure left it, the first time the wheel is moved.
    void setEverythingToManual();
    /// Automatic exposure, white balance and focus again.
    void setEverythingAuto();

    // Capture.
    void takePicture() override;
    void recordVideo() override;
    bool isRecordingVideo() const;
    void stopRecordingIfNeccessary();
    void stopRecordingifYouNeedTo();
    void updateOverlayImage();
    void didSaveMedia() override;
    void didSaveMovie() override;
    /// A strip over the picture's foot says so for a few seconds.
    void movieIsDroppingFrames() override;
    /// The same strip.
    void movieHasNoSound() override;
    /// Stops the recording as the shutter does and says why ("MOVIE STOPPED"); the movie saved offers no title card.
    void movieCannotBeWritten(const std::string& why, bool kept) override;
    void didSetVideoDeviceAndInput(const std::shared_ptr<media::CaptureDevice>&) override;
    void addSpinner() override;
    void stopSpinner() override;
    /// Puts the title card before the shot's movie under the spinner.
    void createPreRoll(const std::shared_ptr<PhotoMetadata>&) override;
    /// The one-off hint of where stills go, or a blink of the picture once it has been shown.
    void showSceneTitle();
    void showOverlay();

    // Lens.
    void zoomMode(bool zoom);
    void nextLens(int step);
    void updateLensInfo();
    void updateToAppropriateCamera();
    void updateBackArrows();

    // Camera device.
    void updateWhiteBalance() override { }
    /// The stored exposure and white balance on the device, after a new device or a camera switch.
    void updateCameraExposureAndWhiteBalance();
    bool currentlyAuto() const;
    void setFocusAuto();
    void fixExposureAndFocus();
    /// Focuses once at a point in the picture layer's coordinates.
    void focus(gfx::Point);

protected:
    OverlayView(gfx::Rect frame, std::shared_ptr<ui::View> videoView, std::shared_ptr<CaptureManager> manager,
        gfx::Rect innerOverlayFrame, std::shared_ptr<LocationAndDirection> location);

private:
    void build();
    void addFullScreenInterface();
    void addiPadCameraButtonAndGallery();
    void addGestures();
    void pinched(double scale, int state);
    /// A few seconds' strip over the picture's foot, about the movie being recorded.
    void showRecordingNote(const std::string& text);
    /// Asks the screen to open another screen; nothing without one.
    void moveAway(MoveAwayOptions);
    std::weak_ptr<OverlayView> weakSelf();
    std::shared_ptr<ExposureWhiteBalanceProtocol> keepAlive() override;

    std::weak_ptr<OverlayDelegate> m_overlayDelegate;
    std::shared_ptr<ProInterfaceOverlay> m_proInterfaceOverlay;
    std::shared_ptr<CaptureManager> m_captureManager;
    std::shared_ptr<VideoOverlaysView> m_videoOverlaysView;
    std::shared_ptr<ui::View> m_silhouetteHolder;
    std::shared_ptr<ViewfinderSilhouettes> m_silhouettes;
    std::shared_ptr<ui::View> m_cameraMatchHolder;
    std::shared_ptr<SteadicamView> m_steadicamLevel;
    std::shared_ptr<WireBoxes> m_wireframes;
    std::shared_ptr<CameraMatchView> m_cameraMatchView;
    std::shared_ptr<BackArrows> m_arrowsView;
    std::shared_ptr<ProExposureAndWhiteBalance> m_exposureView;
    std::shared_ptr<IpadGalleryScroller> m_scroller;
    std::shared_ptr<GalleryScroller> m_galleryScroller;
    std::shared_ptr<Spinner> m_spinner;
    bool m_zoomed { false };
    std::shared_ptr<ui::View> m_innerOverlayView;
    std::weak_ptr<ui::View> m_videoView;
    std::shared_ptr<FullScreenOverlay> m_fullscreenOverlay;
    std::shared_ptr<FullScreenLensChange> m_fullscreenLensMM;
    std::shared_ptr<RighthHandMenu> m_rightHandMenu;
    bool m_showVirtualWide { false };
    bool m_savingMedia { false };
    bool m_movieCutShort { false }; // The movie being saved could not be written whole: no title card for it.
    gfx::Rect m_innerOverlayFrame;
    std::shared_ptr<LocationAndDirection> m_location;
    /// The focal length at which the current pinch began.
    float m_pinchStartMM { 0 };
};

}
