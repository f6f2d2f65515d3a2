// The watching end of remote viewing.

#include "app/remote/OrvaneRemoteViewController.h"

#include "app/remote/PairingPrompt.h"

#include "app/remote/LittleAlert.h"
#include "app/remote/RemoteStream.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/galleryviews/CameraButton.h"
#include "app/galleryviews/GreyWithBlackBorder.h"
#include "app/shell/Model.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewfinder/BackArrows.h"
#include "app/viewfinder/FlippingLensButton.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "streaming/P2PDeviceSession.h"
#include "streaming/P2PSessionManager.h"
#include "streaming/P2PStreamView.h"

#include <fmt/format.h>

namespace orv {

// Builds the watching screen around the stream found through the shared model and keeps it in step
// with one sender. Stream callbacks set m_transmittingDevice, which gates the rest: commands leave
// only while it is set, and incoming dictionaries and shots are compared with it. An accepted
// dictionary updates the readouts and refits the picture, while received files take their own
// route through a notification, a short delay and the gallery import.
std::shared_ptr<OrvaneRemoteViewController> OrvaneRemoteViewController::create(std::shared_ptr<shell::Model> model)
{
    if (!model)
        model = shell::Model::sharedInstance();
    return std::shared_ptr<OrvaneRemoteViewController>(new OrvaneRemoteViewController(std::move(model)));
}

OrvaneRemoteViewController::OrvaneRemoteViewController(std::shared_ptr<shell::Model> model)
    : m_model(std::move(model))
{
}

// Asks the model on each call instead of keeping a pointer, so a stream cleared or replaced there
// is noticed at the next use. Callers must test the result for null.
std::shared_ptr<nearcast::P2PStreamManager> OrvaneRemoteViewController::manager() const
{
    auto stream = RemoteStream::fromModel(*m_model);
    return stream ? stream->manager() : nullptr;
}

// The views are added from back to front: picture, overlay, arrows, hint, then the bars.
// Everything that does not depend on a stream is built without one too, so m_streamView,
// m_pairingPrompt and the state observer may stay empty and later code has to check before using
// them.
void OrvaneRemoteViewController::viewDidLoad()
{
    DefaultViewController::viewDidLoad();
    auto holder = everythingHolder();
    // Its opener makes the stream first; without one the screen stays waiting and sends nothing.
    auto stream = manager();
    if (!stream)
        pf::console("The remote screen opened without a stream.");
    std::weak_ptr<OrvaneRemoteViewController> weak
        = std::static_pointer_cast<OrvaneRemoteViewController>(shared_from_this());

    if (stream) {
        m_streamView = stream->streamView();
        holder->addSubview(m_streamView);
        m_streamView->setVideoGravity(nearcast::VideoGravity::resizeAspect);
        m_streamView->setBackgroundColor(gfx::Color::clear());
    }

    // With no stream view to copy, the overlay starts with an empty frame; otherwise
    // resizeVideoScreen() later keeps it on the picture.
    m_overlays = ui::ImageView::create(m_streamView ? m_streamView->frame() : gfx::Rect());
    m_overlays->setContentMode(ui::ContentMode::scaleAspectFit);
    m_overlays->setClipsToBounds(true);
    holder->addSubview(m_overlays);

    m_arrowsView = BackArrows::create(holder->bounds());
    m_arrowsView->setClipsToBounds(true);
    m_arrowsView->setRemoteScale(1.0);
    holder->addSubview(m_arrowsView);
    holder->setBackgroundColor(universalGreyBack());

    // Once paired, the camera's user still has to choose this device: until its picture comes, this says so.
    m_pairedHint = StandardLabel::create(
        { holder->bounds().width() * 0.1, 0, holder->bounds().width() * 0.8, holder->bounds().height() }, 17);
    m_pairedHint->setNumberOfLines(0);
    m_pairedHint->setHidden(true);
    holder->addSubview(m_pairedHint);
    if (stream)
        m_stateObserver = pf::NotificationCenter::defaultCenter().addObserver(
            nearcast::P2PSessionManager::deviceDidChangeStateNotification, [weak](const pf::Notification&) {
                // Told on the sessions' threads.
                pf::DispatchQueue::main().async([weak] {
                    if (auto self = weak.lock())
                        self->updatePairedHint();
                });
            });

    m_top = TopMenuBar::create("WAITING FOR DEVICE TO CONNECT");
    view()->addSubview(m_top);
    m_top->delegate = weak;
    // A sharing device not paired yet asks to pair here, over the whole screen.
    if (stream)
        m_pairingPrompt = PairingPrompt::create(stream->sessionManager(), view());

    const double holderWidth = holder->bounds().width();
    const double holderHeight = holder->bounds().height();
    // Starts one point left of the holder and ends one point right of it, so the bar's side edges
    // fall outside.
    m_bottom = GreyWithBlackBorder::create({ -1, 0, holderWidth + 2, 60 });
    holder->addSubview(m_bottom);
    placeAtBottom(*m_bottom);
    // Waits just below the visible area until the first fit brings it up.
    setY(*m_bottom, holderHeight);

    if (stream)
        stream->setDelegate(weak);

    const double barHeight = orv::height(*m_bottom);
    // With the 60-point bar this gives min(50, 40) = 40 for plus and minus, while the gallery
    // button below uses the full 50.
    const double side = std::min(barHeight - 10, 40.0);
    // Turns a message built now into a handler that sends the same message on each tap. The
    // capture is weak because the screen owns the buttons, and a strong one would form a cycle
    // that never frees either.
    auto send = [weak](RemoteMessages::Dictionary message) {
        return [weak, message] {
            if (auto self = weak.lock())
                self->sendDictionary(message);
        };
    };
    m_minus
        = SimpleMenuButton::create({ 0, 0, side, side }, SimpleButtonType::minusButton, send(RemoteMessages::lens(-1)));
    m_bottom->addSubview(m_minus);
    setX(*m_minus, 20);
    verticallyCenterInSuperView(*m_minus);

    m_plus
        = SimpleMenuButton::create({ 0, 0, side, side }, SimpleButtonType::plusButton, send(RemoteMessages::lens(1)));
    m_bottom->addSubview(m_plus);
    setRightX(*m_plus, orv::width(*m_bottom) - 20);
    verticallyCenterInSuperView(*m_plus);

    m_galleryButton
        = SimpleMenuButton::create({ 0, 0, barHeight - 10, barHeight - 10 }, SimpleButtonType::galleryButton, [weak] {
              if (auto self = weak.lock())
                  self->openGallery();
          });
    m_bottom->addSubview(m_galleryButton);
    // The right-hand group is placed from the edge inwards, so the order of these calls matters.
    // In a bar 392 wide, plus spans 332 to 372, the gallery button spans 262 to 312 and the
    // shutter button ends at 242.
    setRightX(*m_galleryButton, x(*m_plus) - 20);
    verticallyCenterInSuperView(*m_galleryButton);

    m_videoCameraButton = CameraButton::create(m_plus->bounds(), send(RemoteMessages::takePicture()));
    // Always the still camera: a remote shutter takes stills.
    m_videoCameraButton->setRecordMovies(false);
    m_bottom->addSubview(m_videoCameraButton);
    setRightX(*m_videoCameraButton, x(*m_galleryButton) - 20);
    m_videoCameraButton->setColorToUse(appColor());
    verticallyCenterInSuperView(*m_videoCameraButton);

    const double lensWidth = isIphone6OrSmaller() ? 130 : 200;
    const double lensHeight = barHeight - (isIpad() ? 10 : 5);
    // Shows only what the sender reports, never this device's set-up.
    m_flippingLensButton = FlippingLensButton::create({ 0, 0, lensWidth, lensHeight }, nullptr);
    m_bottom->addSubview(m_flippingLensButton);
    bounceIn(*m_flippingLensButton);
    horizontallyCenterInSuperView(*m_flippingLensButton);
    verticallyCenterInSuperView(*m_flippingLensButton);
    // Covers a device that was paired and connected before the observer above existed, for which
    // no further state change need come.
    updatePairedHint();
}

// Gives the picture the whole band between the bars; its aspect ratio is applied by
// resizeVideoScreen(). The media observer is registered here and not at load because
// viewWillDisappear() drops it, so each return to the screen has to restore it.
void OrvaneRemoteViewController::viewWillAppear(bool animated)
{
    DefaultViewController::viewWillAppear(animated);
    if (m_streamView)
        m_streamView->setFrame(frameForPreview());
    std::weak_ptr<OrvaneRemoteViewController> weak
        = std::static_pointer_cast<OrvaneRemoteViewController>(shared_from_this());
    m_mediaObserver = pf::NotificationCenter::defaultCenter().addObserver(
        nearcast::P2PDeviceSession::mediaReceivedNotification, [weak](const pf::Notification& notification) {
            if (auto self = weak.lock())
                self->didReceiveMedia(notification);
        });
}

// Only the media observer is dropped. This screen stays the stream's delegate, so dictionaries are
// still applied while a gallery lies on top of it.
void OrvaneRemoteViewController::viewWillDisappear(bool animated)
{
    DefaultViewController::viewWillDisappear(animated);
    // While another screen covers this one, received shots are not imported.
    m_mediaObserver = {};
}

// Uses the bars' heights and not their positions, so room is kept for the bottom bar even while it
// waits out of sight. A holder 800 high with bars of 50 and 60 gives y 50 and height 690; a bar
// not built yet counts as 0.
gfx::Rect OrvaneRemoteViewController::frameForPreview() const
{
    auto holder = everythingHolder()->bounds();
    const double topHeight = m_top ? orv::height(*m_top) : 0;
    const double bottomHeight = m_bottom ? orv::height(*m_bottom) : 0;
    return { 0, topHeight, holder.width(), holder.height() - bottomHeight - topHeight };
}

void OrvaneRemoteViewController::resizeVideoScreen()
{
    auto stream = manager();
    if (!stream || !m_streamView)
        return;
    const double ratio = stream->preferredDecoderAspectRatio();
    // The frame goes back to the full band before each fit, so that the fit starts from the same
    // area every time and not from its own last result. Arrows and overlay then copy the fitted
    // frame, which keeps the framing aligned with the picture.
    m_streamView->setFrame(frameForPreview());
    resizeForAspectRatio(*m_streamView, ratio);
    m_arrowsView->setFrame(m_streamView->frame());
    m_overlays->setFrame(m_arrowsView->frame());
    std::weak_ptr<OrvaneRemoteViewController> weak
        = std::static_pointer_cast<OrvaneRemoteViewController>(shared_from_this());
    // The block sets absolute end positions, so running it again for later messages leaves bars
    // that are already in place where they are.
    ui::View::animateWithSpring(0.8, 0, 0.7, 1.0, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        setY(*self->m_top, 0);
        setBottomY(*self->m_bottom, self->everythingHolder()->bounds().height());
    });
}

void OrvaneRemoteViewController::sendDictionary(const RemoteMessages::Dictionary& dictionary)
{
    auto stream = manager();
    if (!m_transmittingDevice || !stream)
        return;
    stream->streamDictionary(dictionary, { m_transmittingDevice });
}

// Looks for a paired device only while no sender is set; in all other cases `paired` stays null,
// which hides the label. One call therefore both shows and hides the hint. If several paired
// devices are connected, the last one in the list is named.
void OrvaneRemoteViewController::updatePairedHint()
{
    ORV_ASSERT_MAIN_THREAD();
    auto stream = manager();
    if (!m_pairedHint)
        return;
    std::shared_ptr<nearcast::P2PDeviceSession> paired;
    if (stream && !m_transmittingDevice)
        for (const auto& device : stream->sessionManager()->connectedDevices())
            if (stream->sessionManager()->isPaired(*device))
                paired = device;
    m_pairedHint->setHidden(!paired);
    if (paired)
        m_pairedHint->setText(fmt::format("Paired with \u201c{}\u201d.\nIts picture shows here once its user chooses "
                                          "this device there and taps \u201cThese Devices\u201d.",
            paired->name()));
}

void OrvaneRemoteViewController::setTransmittingDevice(std::shared_ptr<nearcast::P2PDeviceSession> device)
{
    // Must be stored before the request below, because sendDictionary() takes its recipient from
    // this field.
    m_transmittingDevice = std::move(device);
    updatePairedHint();
    if (!m_transmittingDevice)
        return;
    sendDictionary(RemoteMessages::request());
    resizeVideoScreen();
}

// The closing message has to go first, since sendDictionary() needs both the sender and the stream
// that the model still holds. The delegate is cleared before the model lets go of the stream, so
// this screen gets no more callbacks even if something else keeps the stream alive.
void OrvaneRemoteViewController::backWasTouched()
{
    sendDictionary(RemoteMessages::remove());
    if (auto stream = manager()) {
        stream->setDelegate({});
        m_model->setStreamManager(nullptr);
    }
    DefaultViewController::backWasTouched();
}

// The button does nothing without a navigation controller or a maker, and a maker that returns
// null pushes nothing.
void OrvaneRemoteViewController::openGallery()
{
    auto navigation = navigationController();
    if (!navigation || !m_galleryMaker)
        return;
    if (auto gallery = m_galleryMaker(navigation))
        navigation->pushViewController(gallery, true);
}

void OrvaneRemoteViewController::streamManagerDidBeginReceivingVideoStreamFromDevice(
    nearcast::P2PStreamManager&, const std::shared_ptr<nearcast::P2PDeviceSession>& device)
{
    setTransmittingDevice(device);
    // Takes away the waiting title; the header stays blank until a dictionary brings the camera's
    // name.
    if (m_top && m_top->headerLabel())
        m_top->headerLabel()->setText("");
    sendDictionary(RemoteMessages::request());
    resizeVideoScreen();
}

void OrvaneRemoteViewController::streamManagerDidDisconnectVideoStreamFromDevice(
    nearcast::P2PStreamManager&, const std::shared_ptr<nearcast::P2PDeviceSession>& device)
{
    if (device != m_transmittingDevice)
        return;
    // Leaves while the sender is still set, because the closing message is addressed to it.
    // Clearing it afterwards also makes shots still in their half-second delay fail the comparison
    // in didReceiveMedia(), which deletes their files.
    backWasTouched();
    setTransmittingDevice(nullptr);
}

void OrvaneRemoteViewController::streamManagerDidReceiveCustomDictionary(nearcast::P2PStreamManager&,
    const pf::PropertyList::Dictionary& dictionary, const std::shared_ptr<nearcast::P2PDeviceSession>& device)
{
    std::weak_ptr<OrvaneRemoteViewController> weak
        = std::static_pointer_cast<OrvaneRemoteViewController>(shared_from_this());
    // Dictionary and device are captured by value, as the references need not outlive this call,
    // and the work moves to the main queue because apply() changes views.
    pf::DispatchQueue::main().async([weak, dictionary, device] {
        if (auto self = weak.lock())
            self->apply(dictionary, device);
    });
}

void OrvaneRemoteViewController::apply(
    const RemoteMessages::Dictionary& dictionary, const std::shared_ptr<nearcast::P2PDeviceSession>& from)
{
    ORV_ASSERT_MAIN_THREAD();
    // The lens button is the last control viewDidLoad() makes, so its presence means that the
    // bars, arrows and overlay exist and can be used below without further checks. Messages queued
    // before the sender was cleared or changed are dropped here too.
    if (!m_transmittingDevice || from != m_transmittingDevice || !m_flippingLensButton)
        return;
    auto update = RemoteMessages::readUpdate(dictionary);
    if (update.camera) {
        m_top->headerLabel()->setText(*update.camera);
        m_top->shiftHeaderleft();
    }
    if (update.lensMM)
        m_flippingLensButton->setLensMM(*update.lensMM);
    // Unlike the other readouts, a missing value is not "unchanged" here: a dictionary without
    // extender text, or with an empty one, switches the extender display off. A sender with an
    // extender has to repeat it in each message.
    if (update.extenderMM && !update.extenderMM->empty()) {
        m_flippingLensButton->updateForExtender(true);
        if (auto label = m_flippingLensButton->extenderLabel())
            label->setText(*update.extenderMM);
    } else {
        m_flippingLensButton->updateForExtender(false);
    }
    if (update.fov)
        m_flippingLensButton->setFov(*update.fov);
    if (update.scale) {
        pf::console(fmt::format("scale {}", *update.scale));
        m_arrowsView->setRemoteScale(*update.scale);
    }
    if (update.overlay) {
        pf::console("received overlay");
        m_overlays->setImage(*update.overlay);
        m_overlays->setContentMode(ui::ContentMode::scaleAspectFit);
        resizeVideoScreen();
    }
    // Without the lens steppers the other buttons move right. In the 392-wide bar the gallery
    // button now starts at 332, where plus began, and the shutter button ends at 312. The shutter
    // is placed from the gallery button's new position, so it must come second.
    if (update.tessel) {
        m_minus->setHidden(true);
        m_plus->setHidden(true);
        setX(*m_galleryButton, x(*m_plus));
        setRightX(*m_videoCameraButton, x(*m_galleryButton) - 20);
    }
    if (update.shutterRefused)
        showBanner("Nothing taken: " + *update.shutterRefused);
    if (update.stop)
        backWasTouched();
    // After a stop the model's stream has been given up, so this call returns at its first check.
    resizeVideoScreen();
}

void OrvaneRemoteViewController::didReceiveMedia(const pf::Notification& notification)
{
    // The cast is unchecked, so the notification's object must be a filesystem path. The sender
    // may be absent; such a shot counts as foreign and is deleted.
    auto file = std::static_pointer_cast<std::filesystem::path>(notification.object);
    auto* sender = notification.userInfoValue<std::shared_ptr<nearcast::P2PDeviceSession>>("senderDevice");
    auto from = sender ? *sender : nullptr;
    std::weak_ptr<OrvaneRemoteViewController> weak
        = std::static_pointer_cast<OrvaneRemoteViewController>(shared_from_this());
    // The sender is compared after the delay and not when the shot is announced, so leaving in
    // between discards the shot. The path is captured apart from the screen, which lets the file
    // be removed even when the screen is gone.
    delay(0.5, [weak, file, from] {
        auto self = weak.lock();
        // A failed transfer arrives with an empty path.
        if (!file || file->empty())
            return;
        auto gallery = self ? (self->m_galleryHandler ? self->m_galleryHandler : GalleryHandler::fromModel()) : nullptr;
        if (!self || !from || from != self->m_transmittingDevice || !gallery) {
            // A shot from a device this screen does not show is not kept.
            // discard: a received file left in the temporary folder goes with it at the next start
            (void)pf::removeItem(*file);
            return;
        }
        // The import may finish after the screen has closed: the result is still logged, but the
        // banner needs both success and a living screen.
        gallery->tryUnzipppingThis(*file, [weak](bool succeeded) {
            auto self = weak.lock();
            if (succeeded && self)
                self->showReceivedBanner();
            pf::console(fmt::format("Hello, I managed to save an image {}", succeeded));
        });
    });
}

void OrvaneRemoteViewController::showReceivedBanner()
{
    stopSpinner();
    showBanner("Image Received");
}

void OrvaneRemoteViewController::showBanner(const std::string& text)
{
    // Length is counted in bytes. "Image Received" has 14 and gets 200 points; "Nothing taken: "
    // alone has 15, so a reason of six bytes or more gets the wide form, which is 300 on a view
    // 320 wide and at most 360.
    const double width = text.size() > 20 ? std::min(360.0, view()->bounds().width() - 20) : 200;
    auto banner = LittleAlert::create({ 0, 0, width, 50 }, text);
    view()->addSubview(banner);
    // The final position must be set before animateIn(), which reads it as the place to rise to.
    setBottomY(*banner, view()->bounds().height());
    horizontallyCenterInSuperView(*banner);
    banner->animateIn();
}

}
