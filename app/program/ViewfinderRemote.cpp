/*
 * Joins the viewfinder screen and the stream sender in both directions. The sender reaches the
 * screen through the RemoteViewfinder methods, which lock the weak viewfinder pointer for each
 * call, so a screen that has gone gives an empty answer or no action. The viewfinder reaches the
 * sender through the ViewfinderStreaming methods, which only pass the call on. Readouts and the
 * newest shot come from the shared camera package and gallery and need no screen.
 */
#include "app/program/ViewfinderRemote.h"

#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/PackageSetup.h"
#include "app/capture/CaptureManager.h"
#include "app/capture/FilterManagerCustom.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryscreens/Gallery.h"
#include "app/program/ScreenWiring.h"
#include "app/remote/OrvaneRemoteViewController.h"
#include "app/remote/ViewfinderStreamSender.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Model.h"
#include "app/silhouettes/SilhouetteScreenGrab.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "app/viewfinder/VideoOverlaysView.h"
#include "platform/decl/HostingController.h"

namespace orv {

// Works in two steps because the sender needs a shared pointer to this object, which does not
// exist until the constructor has returned. The viewfinder gets the object last, when m_sender is
// set, so it cannot call a forwarding method too early.
std::shared_ptr<ViewfinderRemote> ViewfinderRemote::install(const std::shared_ptr<OrvaneProViewController>& viewfinder)
{
    // The constructor is private, which rules out make_shared; a static member may call new
    // itself.
    auto remote = std::shared_ptr<ViewfinderRemote>(new ViewfinderRemote(viewfinder));
    remote->m_sender = ViewfinderStreamSender::create(
        std::static_pointer_cast<RemoteViewfinder>(remote), shell::Model::sharedInstance());
    remote->m_sender->setReceiverMaker([] {
        auto receiver = OrvaneRemoteViewController::create();
        // Its gallery button opens this device's gallery, where the shots it fired arrive.
        receiver->setGalleryMaker([](const std::shared_ptr<ui::NavigationController>& navigation) {
            return std::static_pointer_cast<ui::ViewController>(
                makeGalleryController(navigation, std::nullopt, programGalleryScreens()));
        });
        return receiver;
    });
    viewfinder->setStreaming(remote);
    return remote;
}

ViewfinderRemote::ViewfinderRemote(std::weak_ptr<OrvaneProViewController> viewfinder)
    : m_viewfinder(std::move(viewfinder))
{
}

std::shared_ptr<ui::ViewController> ViewfinderRemote::hostScreen()
{
    return m_viewfinder.lock();
}

RemoteReadouts ViewfinderRemote::currentReadouts()
{
    auto package = currentCameraPackage();
    auto gallery = GalleryHandler::fromModel();
    auto shot = gallery ? gallery->currentMetaData() : nullptr;
    // Without a camera package the readouts are blank even if there is a shot. Without a shot only
    // the lens manufacturer is empty.
    if (!package)
        return {};
    return RemoteReadouts::of(
        *package, shell::Model::sharedInstance()->scale(), shot ? shot->lensManufacturerDescription() : std::string());
}

std::optional<gfx::Image> ViewfinderRemote::flattenedOverlay()
{
    // Grabbed fresh over the picture area, from the frame lines and stand-ins as they stand now.
    auto viewfinder = m_viewfinder.lock();
    if (!viewfinder || !viewfinder->overlayView())
        return std::nullopt;
    auto grab = SilhouetteScreenGrab::create(viewfinder->overlayView()->videoOverlaysView()->bounds());
    // Both an empty scene and a failed grab end in nullopt, so an image that is returned is never
    // null.
    if (!grab->thereIsAnOverlay())
        return std::nullopt;
    auto image = grab->screenGrabOfSilhouetteView();
    if (image.isNull())
        return std::nullopt;
    return image;
}

void ViewfinderRemote::nextLens(int step)
{
    if (auto viewfinder = m_viewfinder.lock())
        viewfinder->overlayView()->nextLens(step);
}

// The order of the checks decides the answer: movie mode is tested before the saving state, so a
// request in movie mode gets movieMode even while a save is running.
RemoteViewfinder::Shutter ViewfinderRemote::takePicture()
{
    auto viewfinder = m_viewfinder.lock();
    auto overlay = viewfinder ? viewfinder->overlayView() : nullptr;
    if (!overlay)
        return Shutter::noCamera;
    // Only the camera's own shutter starts and stops movies; from a watching device it takes stills alone.
    if (shell::GlobalSettingsiCloud::recordMovies().get())
        return Shutter::movieMode;
    if (!overlay->isSafe())
        return Shutter::noCamera;
    if (overlay->savingMedia())
        return Shutter::busy;
    overlay->takePicture();
    // savingMedia was false just above, so true now shows that this call started a shot. If it is
    // still false, no shot began and the caller is told busy.
    return overlay->savingMedia() ? Shutter::taken : Shutter::busy;
}

void ViewfinderRemote::setStreaming(bool streaming)
{
    if (auto viewfinder = m_viewfinder.lock())
        viewfinder->overlayView()->rightHandMenu()->setStreaming(streaming);
}

void ViewfinderRemote::stopVideoPreview()
{
    if (auto viewfinder = m_viewfinder.lock())
        viewfinder->stopVideoPreview();
}

void ViewfinderRemote::kickOffVideo()
{
    if (auto viewfinder = m_viewfinder.lock())
        viewfinder->kickOffVideo();
}

// Without a capture manager or its filter manager the feed is dropped, not kept for later, so it
// has to be set again once they exist.
void ViewfinderRemote::setFrameFeed(std::weak_ptr<FilterManagerDelegate> feed)
{
    auto viewfinder = m_viewfinder.lock();
    auto capture = viewfinder ? viewfinder->captureManager() : nullptr;
    if (capture && capture->filterManager())
        capture->filterManager()->setDelegate(std::move(feed));
}

std::shared_ptr<PhotoMetadata> ViewfinderRemote::newestShot()
{
    auto gallery = GalleryHandler::fromModel();
    return gallery ? gallery->lastImageRecorded() : nullptr;
}

// This and the methods below use m_sender without a check, relying on install having set it.
void ViewfinderRemote::streamingStart()
{
    m_sender->streamingStart();
}
void ViewfinderRemote::showDevices()
{
    m_sender->showDevices();
}
void ViewfinderRemote::sendCurrentMetaData()
{
    m_sender->sendCurrentMetaData();
}
void ViewfinderRemote::sendOverlay()
{
    m_sender->sendOverlay();
}
void ViewfinderRemote::sendLastPicture()
{
    m_sender->sendLastPicture();
}
void ViewfinderRemote::closeStreamingifYouNeedTo()
{
    m_sender->closeStreamingifYouNeedTo();
}

}
