#pragma once
// ProInterfaceOverlay: the viewfinder's grey top and bottom bands and their controls around the live picture.

#include "app/animation/MyView.h"

#include <memory>

namespace orv {

class AngleOfViewView;
class CameraFormatButton;
class FlippingLensButton;
class GalleryProjectButton;
class LocationAndDirection;
class ProInterfaceProtocol;
class SimpleMenuButton;
class SwipeableCameraButton;
class TiltAndDirectionView;
enum class ProInterfaceButtonType : std::int64_t;

/// The top band holds favourites, camera and format, the tilt and heading readout (the angle-of-view plate over
/// it), the lens series and help; the bottom band minus, menu, the gallery button, the lens readout, full screen,
/// the shutter and plus. The bars decide nothing: each touch is reported to the delegate by kind (the lens
/// readout has a delegate of its own), and the labels change only in `updateButtons()`. Main thread only.
class ProInterfaceOverlay : public MyView {
public:
    /// Both bands over `frame`; of `interiorFrame`, the picture, only the height is used. The tilt readout is fed
    /// by `location` when given.
    static std::shared_ptr<ProInterfaceOverlay> create(
        gfx::Rect frame, gfx::Rect interiorFrame, std::shared_ptr<LocationAndDirection> location = nullptr);

    std::shared_ptr<ProInterfaceProtocol> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ProInterfaceProtocol> delegate) { m_delegate = std::move(delegate); }

    const std::shared_ptr<SimpleMenuButton>& helpButton() const { return m_helpButton; }
    const std::shared_ptr<SimpleMenuButton>& favoritesButton() const { return m_favoritesButton; }
    const std::shared_ptr<TiltAndDirectionView>& tiltAndDirection() const { return m_tiltAndDirection; }
    const std::shared_ptr<CameraFormatButton>& cameraButton() const { return m_cameraButton; }
    const std::shared_ptr<CameraFormatButton>& lensManfacturerButton() const { return m_lensManfacturerButton; }
    const std::shared_ptr<SimpleMenuButton>& fullscreenButton() const { return m_fullscreenButton; }
    const std::shared_ptr<FlippingLensButton>& flippingLensButton() const { return m_flippingLensButton; }
    const std::shared_ptr<AngleOfViewView>& angleOfView() const { return m_angleOfView; }
    /// A tap takes a still, or starts and stops a movie in movie mode; its swipes switch the mode.
    const std::shared_ptr<SwipeableCameraButton>& swipableCameraButton() const { return m_swipableCameraButton; }
    const std::shared_ptr<SimpleMenuButton>& plus() const { return m_plus; }
    const std::shared_ptr<SimpleMenuButton>& minus() const { return m_minus; }
    const std::shared_ptr<SimpleMenuButton>& menuButton() const { return m_menuButton; }
    const std::shared_ptr<GalleryProjectButton>& galleryButton() const { return m_galleryButton; }

    /// The gallery button, camera and format, series and maker, and the lens readout, from the set-up in use.
    void updateButtons();
    /// The focal length given is not used: the readouts are read afresh.
    void updateLens(double);
    /// True: no touches and alpha 0.1; false: touches again.
    void disableInterface(bool);

protected:
    ProInterfaceOverlay(gfx::Rect frame, std::shared_ptr<LocationAndDirection>);

private:
    void build(gfx::Rect interiorFrame);
    void addTopBar();
    void report(ProInterfaceButtonType);
    std::shared_ptr<SimpleMenuButton> iconButton(int type, double side, ProInterfaceButtonType);

    std::weak_ptr<ProInterfaceProtocol> m_delegate;
    std::shared_ptr<LocationAndDirection> m_location;
    std::shared_ptr<SimpleMenuButton> m_helpButton;
    std::shared_ptr<SimpleMenuButton> m_favoritesButton;
    std::shared_ptr<TiltAndDirectionView> m_tiltAndDirection;
    std::shared_ptr<CameraFormatButton> m_cameraButton;
    std::shared_ptr<CameraFormatButton> m_lensManfacturerButton;
    std::shared_ptr<SimpleMenuButton> m_fullscreenButton;
    std::shared_ptr<FlippingLensButton> m_flippingLensButton;
    std::shared_ptr<AngleOfViewView> m_angleOfView;
    std::shared_ptr<SwipeableCameraButton> m_swipableCameraButton;
    std::shared_ptr<SimpleMenuButton> m_plus;
    std::shared_ptr<SimpleMenuButton> m_minus;
    std::shared_ptr<SimpleMenuButton> m_menuButton;
    std::shared_ptr<GalleryProjectButton> m_galleryButton;
};

}
