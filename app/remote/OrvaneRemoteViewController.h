#pragma once
// OrvaneRemoteViewController: watches another device's shared viewfinder, with its readouts and framing overlay,
// steps its lens, fires its shutter and files the returned shot in the local gallery.

#include "app/remote/RemoteMessages.h"
#include "app/ui/DefaultViewController.h"

#include "streaming/P2PStreamManager.h"

#include <functional>
#include <memory>

namespace shell {
class Model;
}

namespace ui {
class ImageView;
class NavigationController;
}

namespace nearcast {
class P2PStreamView;
}

namespace orv {

class BackArrows;
class CameraButton;
class FlippingLensButton;
class GalleryHandler;
class GreyWithBlackBorder;
class SimpleMenuButton;
class TopMenuBar;

/// Opened while the model holds a stream (its opener makes one first); takes that stream's view when it loads and
/// becomes its delegate. The first sender whose video arrives is the one shown; dictionaries and shots of
/// any other device are ignored. Commands go at once to that sender alone. Leaving (back, "stop" or the sender lost)
/// says "remove" first and gives the stream up. Main thread only.
class OrvaneRemoteViewController : public DefaultViewController, public nearcast::P2PStreamManagerDelegate {
public:
    /// Makes the gallery screen the gallery button pushes on the navigation controller.
    using GalleryMaker
        = std::function<std::shared_ptr<ui::ViewController>(const std::shared_ptr<ui::NavigationController>&)>;

    static std::shared_ptr<OrvaneRemoteViewController> create(std::shared_ptr<shell::Model> model = nullptr);

    void setGalleryMaker(GalleryMaker maker) { m_galleryMaker = std::move(maker); }
    /// Where received shots are filed; without one, the model's gallery.
    void setGalleryHandler(std::shared_ptr<GalleryHandler> handler) { m_galleryHandler = std::move(handler); }

    const std::shared_ptr<nearcast::P2PStreamView>& streamView() const { return m_streamView; }
    const std::shared_ptr<FlippingLensButton>& flippingLensButton() const { return m_flippingLensButton; }
    const std::shared_ptr<GreyWithBlackBorder>& bottom() const { return m_bottom; }
    const std::shared_ptr<BackArrows>& arrowsView() const { return m_arrowsView; }
    const std::shared_ptr<TopMenuBar>& top() const { return m_top; }
    const std::shared_ptr<class PairingPrompt>& pairingPrompt() const { return m_pairingPrompt; }
    const std::shared_ptr<ui::ImageView>& overlays() const { return m_overlays; }
    const std::shared_ptr<SimpleMenuButton>& galleryButton() const { return m_galleryButton; }
    const std::shared_ptr<SimpleMenuButton>& minus() const { return m_minus; }
    const std::shared_ptr<SimpleMenuButton>& plus() const { return m_plus; }
    const std::shared_ptr<CameraButton>& videoCameraButton() const { return m_videoCameraButton; }
    const std::shared_ptr<nearcast::P2PDeviceSession>& transmittingDevice() const { return m_transmittingDevice; }
    /// While a paired device is connected but sends no picture yet: what its user does next. Hidden otherwise.
    const std::shared_ptr<class StandardLabel>& pairedHint() const { return m_pairedHint; }

    /// Sends at once to the device shown; nothing without one or without a stream.
    void sendDictionary(const RemoteMessages::Dictionary&);
    /// The band between the two bars, in the content holder.
    gfx::Rect frameForPreview() const;
    /// Fits the picture to the sender's aspect ratio and brings the bars into place.
    void resizeVideoScreen();
    void backWasTouched() override;
    /// Applies one dictionary at once (the delegate call schedules this on the main queue).
    void apply(const RemoteMessages::Dictionary&, const std::shared_ptr<nearcast::P2PDeviceSession>& from);
    /// Imports a received shot file half a second after it is announced.
    void didReceiveMedia(const pf::Notification&);

    // P2PStreamManagerDelegate.
    void streamManagerDidBeginReceivingVideoStreamFromDevice(
        nearcast::P2PStreamManager&, const std::shared_ptr<nearcast::P2PDeviceSession>&) override;
    void streamManagerDidDisconnectVideoStreamFromDevice(
        nearcast::P2PStreamManager&, const std::shared_ptr<nearcast::P2PDeviceSession>&) override;
    void streamManagerDidReceiveCustomDictionary(nearcast::P2PStreamManager&, const pf::PropertyList::Dictionary&,
        const std::shared_ptr<nearcast::P2PDeviceSession>&) override;

protected:
    explicit OrvaneRemoteViewController(std::shared_ptr<shell::Model>);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<nearcast::P2PStreamManager> manager() const;
    void setTransmittingDevice(std::shared_ptr<nearcast::P2PDeviceSession>);
    void openGallery();
    void showReceivedBanner();
    void updatePairedHint();
    /// A short text rising from the bottom edge for a moment.
    void showBanner(const std::string&);

    std::shared_ptr<shell::Model> m_model;
    GalleryMaker m_galleryMaker;
    std::shared_ptr<GalleryHandler> m_galleryHandler;
    std::shared_ptr<nearcast::P2PStreamView> m_streamView;
    std::shared_ptr<FlippingLensButton> m_flippingLensButton;
    std::shared_ptr<GreyWithBlackBorder> m_bottom;
    std::shared_ptr<BackArrows> m_arrowsView;
    std::shared_ptr<TopMenuBar> m_top;
    std::shared_ptr<class PairingPrompt> m_pairingPrompt;
    std::shared_ptr<ui::ImageView> m_overlays;
    std::shared_ptr<SimpleMenuButton> m_galleryButton;
    std::shared_ptr<SimpleMenuButton> m_minus;
    std::shared_ptr<SimpleMenuButton> m_plus;
    std::shared_ptr<CameraButton> m_videoCameraButton;
    std::shared_ptr<nearcast::P2PDeviceSession> m_transmittingDevice;
    pf::ObserverToken m_mediaObserver;
    std::shared_ptr<class StandardLabel> m_pairedHint;
    pf::ObserverToken m_stateObserver;
};

}
