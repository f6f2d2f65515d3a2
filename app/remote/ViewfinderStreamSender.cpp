// The sharing side of remote viewing.

#include "app/remote/ViewfinderStreamSender.h"

#include "app/remote/PairingPrompt.h"
#include "app/remote/RemoteDevices.h"
#include "app/remote/RemotePeer.h"
#include "app/remote/RemoteStream.h"
#include "app/remote/RemoteViewfinder.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/foundation/Dispatch.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/FileOperations.h"
#include "app/shell/Model.h"
#include "app/ui/OrvaneStreamHelp.h"

#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/net/PeerSession.h"
#include "platform/net/PeerTrustStore.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/PopupDialogButton.h"
#include "platform/ui/ViewController.h"
#include "streaming/P2PDeviceSession.h"
#include "streaming/P2PSessionManager.h"

#include <algorithm>

namespace orv {

namespace {
// Why the shutter fired for a watching device took nothing, as that device says it.
const char* shutterRefusal(RemoteViewfinder::Shutter shutter)
{
    // handle() calls this when the shutter did not return taken, so the default stands for
    // noCamera, which handle() also uses when the viewfinder has gone.
    switch (shutter) {
    case RemoteViewfinder::Shutter::movieMode:
        return ViewfinderStreamSender::shutterRefusedForMovies;
    case RemoteViewfinder::Shutter::busy:
        return ViewfinderStreamSender::shutterRefusedWhileBusy;
    default:
        return ViewfinderStreamSender::shutterRefusedWithoutCamera;
    }
}
}

RemoteViewfinder::~RemoteViewfinder() = default;

// The viewfinder is held weakly and locked at each use, while the model is shared and required.
// The sender has to be owned by a shared pointer, because its callbacks are built from
// weak_from_this(). Sharing runs from the popup through the device list to startStreaming() and
// ends in stopStreaming().
std::shared_ptr<ViewfinderStreamSender> ViewfinderStreamSender::create(
    std::weak_ptr<RemoteViewfinder> viewfinder, std::shared_ptr<shell::Model> model)
{
    ORV_ASSERT(model, "the sender needs the model");
    return std::shared_ptr<ViewfinderStreamSender>(new ViewfinderStreamSender(std::move(viewfinder), std::move(model)));
}

ViewfinderStreamSender::ViewfinderStreamSender(
    std::weak_ptr<RemoteViewfinder> viewfinder, std::shared_ptr<shell::Model> model)
    : m_viewfinder(std::move(viewfinder))
    , m_model(std::move(model))
{
}

ViewfinderStreamSender::~ViewfinderStreamSender() = default;

// Looked up at each call and not stored, since the model's manager is loaded and cleared as
// sharing comes and goes. Callers take null to mean that there is nothing to act on.
std::shared_ptr<RemoteStream> ViewfinderStreamSender::stream() const
{
    return RemoteStream::fromModel(*m_model);
}

// wantsFrames(), copySize() and sendFrame() read this pointer under the same mutex. Setting it to
// null makes all three decline.
void ViewfinderStreamSender::setFrameStream(std::shared_ptr<nearcast::P2PStreamManager> manager)
{
    pf::MutexLocker lock(m_mutex);
    m_frameStream = std::move(manager);
}

// The feed gets a weak reference, so it doesn't keep the sender alive. Detaching leaves
// m_frameStream in place, which lets sendWrittenPhoto() pause the frames and resume them without
// setting the manager again.
void ViewfinderStreamSender::attachFeed(bool attached)
{
    if (auto viewfinder = m_viewfinder.lock())
        viewfinder->setFrameFeed(attached ? weak_from_this() : std::weak_ptr<ViewfinderStreamSender> {});
}

void ViewfinderStreamSender::streamingStart()
{
    ORV_ASSERT_MAIN_THREAD();
    auto viewfinder = m_viewfinder.lock();
    auto host = viewfinder ? viewfinder->hostScreen() : nullptr;
    if (!host)
        return;
    ui::PopupDialogOptions options;
    options.transitionStyle = ui::PopupTransitionStyle::zoomIn;
    auto popup = ui::PopupDialog::create("Orvane Stream", "Stream Orvane Pro to other crew member's devices.", options);
    // The popup can outlive the sender, so each action locks this reference when its button is
    // tapped and does nothing once the sender has gone.
    std::weak_ptr<ViewfinderStreamSender> weak = weak_from_this();
    auto button = [&](const char* title, std::function<void(ViewfinderStreamSender&)> action) {
        return ui::PopupDialogButton::create(
            title, ui::PopupButtonStyle::standard, ui::PopupDialogButton::standardHeight, true, [weak, action] {
                if (auto self = weak.lock())
                    action(*self);
            });
    };
    popup->addButtons({
        button("EXPLAIN ORVANE STREAM", [](ViewfinderStreamSender& self) { self.addLoopingVideo(); }),
        button("SHARE STREAM", [](ViewfinderStreamSender& self) { self.startSearchingForDevices(); }),
        button("WATCH STREAM",
            [](ViewfinderStreamSender& self) {
                // The manager is loaded before the receiver is made. The screen is looked up at
                // the tap, not kept from when the popup was built, and nothing is pushed without a
                // navigation controller or a receiver.
                self.m_model->loadStreamingManager();
                auto viewfinder = self.m_viewfinder.lock();
                auto host = viewfinder ? viewfinder->hostScreen() : nullptr;
                auto navigation = host ? host->navigationController() : nullptr;
                if (navigation && self.m_receiverMaker)
                    if (auto receiver = self.m_receiverMaker())
                        navigation->pushViewController(receiver, true);
            }),
        ui::PopupDialogButton::create("CANCEL", ui::PopupButtonStyle::cancel),
    });
    host->present(popup, true);
}

// Covers the host screen with the help. Closing it leads back to the popup through
// streamingStart(), so the user can still choose to share or watch.
void ViewfinderStreamSender::addLoopingVideo()
{
    auto viewfinder = m_viewfinder.lock();
    auto host = viewfinder ? viewfinder->hostScreen() : nullptr;
    if (!host)
        return;
    auto help = OrvaneStreamHelp::create(host->view()->bounds());
    std::weak_ptr<OrvaneStreamHelp> weakHelp = help;
    std::weak_ptr<ViewfinderStreamSender> weak = weak_from_this();
    // A strong reference to the help in its own button's handler would keep both alive after the
    // help is removed.
    help->close()->setDidTouchUpInside([weakHelp, weak] {
        if (auto shown = weakHelp.lock())
            fadeOutAndRemove(shown);
        if (auto self = weak.lock())
            self->streamingStart();
    });
    host->view()->addSubview(help);
}

void ViewfinderStreamSender::startSearchingForDevices()
{
    ORV_ASSERT_MAIN_THREAD();
    if (auto viewfinder = m_viewfinder.lock())
        viewfinder->saveSnapShot();
    // Has to come before stream(), which finds its manager through the model.
    m_model->loadStreamingManager();
    auto made = stream();
    if (!made)
        return;
    // The delegate is set before the list is shown, so that changes in the nearby devices reach it
    // from the start. The manager for frames is ready here too, but startStreaming() is what
    // attaches the feed.
    made->manager()->setDelegate(weak_from_this());
    setFrameStream(made->manager());
    showDevices();
}

void ViewfinderStreamSender::showDevices()
{
    ORV_ASSERT_MAIN_THREAD();
    // A new list starts from a choice by hand. While this flag is on,
    // streamManagerDidUpdateNearbyDevices() approves whatever device turns up.
    m_model->setStreamToEveryone(false);
    auto viewfinder = m_viewfinder.lock();
    auto host = viewfinder ? viewfinder->hostScreen() : nullptr;
    if (!host)
        return;
    removeDeviceList();
    auto bounds = host->view()->bounds();
    auto list = RemoteDevices::create(bounds);
    m_listOfRemoteDevices = list;
    // The sender owns the list and the list holds these callbacks, so a strong reference back to
    // the sender would close a cycle. Each callback reads the current state when it is called,
    // which is why reloading the table is enough to refresh the rows.
    std::weak_ptr<ViewfinderStreamSender> weak = weak_from_this();
    RemoteDevices::Source source;
    source.devices = [weak] {
        auto self = weak.lock();
        auto remote = self ? self->stream() : nullptr;
        return remote ? remote->nearbyPeers() : std::vector<std::shared_ptr<RemotePeer>> {};
    };
    source.isApproved = [weak](const std::shared_ptr<RemotePeer>& peer) {
        auto self = weak.lock();
        if (!self)
            return false;
        const auto& approved = self->m_model->approvedDevices();
        // Peers are compared by pointer, not by ID, so this relies on the stream handing out the
        // same RemotePeer for a device each time.
        return std::find(approved.begin(), approved.end(), peer) != approved.end();
    };
    // The first match wins: a refusal, then paired (no text), then an open request, then an
    // attempt that came to nothing. A device whose request is still open therefore reads as
    // pairing, and one that was never tried falls through to the last line.
    source.status = [weak](const std::shared_ptr<RemotePeer>& peer) -> std::string {
        auto self = weak.lock();
        auto remote = self ? self->stream() : nullptr;
        if (!remote || !peer->device())
            return {};
        if (!peer->device()->refusal().empty())
            return "an impostor was refused";
        auto sessions = remote->manager()->sessionManager();
        if (sessions->isPaired(*peer->device()))
            return {};
        for (const auto& request : sessions->pairingRequests())
            if (request.peer == peer->device()->peerID())
                return "pairing: compare the code on both devices";
        if (self->m_pairingGaveUp.count(peer->device()->peerID().uniqueID()))
            return "not paired: refused or timed out; switch on to try again";
        return "not paired: switch on to pair";
    };
    source.problem = [weak]() -> std::string {
        auto self = weak.lock();
        auto remote = self ? self->stream() : nullptr;
        return remote ? remote->manager()->sessionManager()->discoveryProblem() : std::string();
    };
    source.setApproved = [weak](const std::shared_ptr<RemotePeer>& peer, bool on) {
        auto self = weak.lock();
        if (!self)
            return;
        // A device not paired yet is paired first; it takes the picture once both users have compared the code.
        if (auto remote = self->stream();
            on && remote && peer->device() && !remote->manager()->sessionManager()->isPaired(*peer->device())) {
            const auto id = peer->device()->peerID().uniqueID();
            // Clears the mark of an earlier failed attempt and records the new one before pair()
            // is called, so pairingsDidChange() knows the device even if a notification comes
            // during that call.
            self->m_pairingGaveUp.erase(id);
            self->m_pairingStarted.insert(id);
            remote->manager()->sessionManager()->pair(peer->device());
        }
        // Edits a copy and hands it back whole. An unpaired device is approved here at once, while
        // its pairing is still open; pairingsDidChange() withdraws the approval if the pairing
        // fails. The search before adding keeps a device from being listed twice.
        auto approved = self->m_model->approvedDevices();
        auto found = std::find(approved.begin(), approved.end(), peer);
        if (on && found == approved.end())
            approved.push_back(peer);
        else if (!on && found != approved.end())
            approved.erase(found);
        self->m_model->setApprovedDevices(std::move(approved));
    };
    list->setSource(std::move(source));
    // Attempts made from an earlier list are forgotten, so its failures don't show up as a status
    // in this one.
    m_pairingStarted.clear();
    m_pairingGaveUp.clear();
    list->doneButton()->setDidTouchUpInside([weak] {
        if (auto self = weak.lock())
            self->startStreaming();
    });
    list->cancelButton()->setDidTouchUpInside([weak] {
        if (auto self = weak.lock())
            self->stopStreaming();
    });
    list->allDevices()->setDidTouchUpInside([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // The flag covers devices that appear later; the ones already nearby are approved right
        // below. Both are in place before startStreaming() reads the approved devices.
        self->m_model->setStreamToEveryone(true);
        if (auto remote = self->stream()) {
            auto peers = remote->nearbyPeers();
            self->m_model->setApprovedDevices({ peers.begin(), peers.end() });
        }
        self->startStreaming();
    });
    host->view()->addSubview(list);
    // Made once the list is up, so that what it shows at once lies over the list.
    if (auto remote = stream()) {
        auto sessions = remote->manager()->sessionManager();
        m_pairingPrompt = PairingPrompt::create(sessions, host->view());
        // Tied to this session manager, so that pairing changes posted by another one are not
        // taken for its own.
        m_pairingObserver = pf::NotificationCenter::defaultCenter().addObserver(
            nearcast::P2PSessionManager::pairingRequestsDidChangeNotification,
            [weak](const pf::Notification&) {
                if (auto self = weak.lock())
                    self->pairingsDidChange();
            },
            sessions.get());
    }
    // The panel waits below the usable screen and springs up over it.
    auto frame = list->frame();
    // On a screen 800 high the list is placed at y 800, just out of sight, and the spring brings
    // it to 0. This first move is made outside the animation so that it isn't animated itself.
    frame.origin.y = host->view()->bounds().height();
    list->setFrame(frame);
    ui::View::animateWithSpring(0.8, 0, 0.7, 1.0, [list] {
        auto frame = list->frame();
        frame.origin.y = 0;
        list->setFrame(frame);
    });
}

// Settles the attempts started from the list. Say A, B and C were started, A's request is still
// open and B is pinned: A keeps waiting, B is done and stays approved, and C is marked as given up
// and loses its approval. Without a list on screen nothing is settled.
void ViewfinderStreamSender::pairingsDidChange()
{
    ORV_ASSERT_MAIN_THREAD();
    auto remote = stream();
    if (!remote || !m_listOfRemoteDevices)
        return;
    auto sessions = remote->manager()->sessionManager();
    auto requests = sessions->pairingRequests();
    auto approved = m_model->approvedDevices();
    bool changed = false;
    for (auto it = m_pairingStarted.begin(); it != m_pairingStarted.end();) {
        const auto& id = *it;
        bool waiting = std::any_of(
            requests.begin(), requests.end(), [&](const auto& request) { return request.peer.uniqueID() == id; });
        if (waiting) {
            ++it;
            continue;
        }
        // No open request is left, so the attempt is over, and the pin tells success from failure.
        if (!sessions->trust()->isPinned(id)) {
            m_pairingGaveUp.insert(id);
            auto unpaired = std::remove_if(approved.begin(), approved.end(), [&](const auto& shared) {
                auto peer = std::dynamic_pointer_cast<RemotePeer>(shared);
                return peer && peer->device() && peer->device()->peerID().uniqueID() == id;
            });
            // Compared before erase(), which makes the iterator invalid. The flag adds up over the
            // loop, so one removed device is enough to write the approvals back.
            changed = changed || unpaired != approved.end();
            approved.erase(unpaired, approved.end());
        }
        // erase() returns the next entry, so the loop must not step on by itself. The reference id
        // points into the erased entry and can't be used after this.
        it = m_pairingStarted.erase(it);
    }
    if (changed)
        m_model->setApprovedDevices(std::move(approved));
    // Reloaded even when the approvals are unchanged, because the status text can differ: a new
    // request turns "not paired" into "pairing".
    m_listOfRemoteDevices->table()->reloadData();
}

void ViewfinderStreamSender::removeDeviceList()
{
    if (!m_listOfRemoteDevices)
        return;
    // The view is still fading when the pointer is dropped below. From then on device updates pass
    // it by, and a second call does nothing.
    fadeOutAndRemove(m_listOfRemoteDevices);
    m_listOfRemoteDevices = nullptr;
}

// Also works as a restart: handle() and streamManagerDidUpdateNearbyDevices() call it while a
// stream is running, to pass on a changed set of devices.
void ViewfinderStreamSender::startStreaming()
{
    ORV_ASSERT_MAIN_THREAD();
    auto remote = stream();
    if (!remote)
        return;
    removeDeviceList();
    auto viewfinder = m_viewfinder.lock();
    if (viewfinder) {
        viewfinder->setStreaming(true);
        // The capture session is down while the feed and the manager are set up; the delayed call
        // at the end brings it back.
        viewfinder->stopVideoPreview();
    }
    setFrameStream(remote->manager());
    attachFeed(true);
    auto devices = devicesOf(m_model->approvedDevices());
    std::string names;
    for (const auto& device : devices)
        names += (names.empty() ? "" : ", ") + device->description();
    pf::console("Streaming to [" + names + "]");
    remote->manager()->startStreaming(devices);
    std::weak_ptr<RemoteViewfinder> weakViewfinder = m_viewfinder;
    // The viewfinder is captured weakly, since its screen can close during the wait. This call
    // needs nothing of the sender, which may go in the meantime.
    delay(0.1, [weakViewfinder] {
        if (auto viewfinder = weakViewfinder.lock())
            viewfinder->kickOffVideo();
    });
}

// Ends sharing in two steps. The watching devices are told, the approvals emptied and the screen
// reset at once; the stream itself is taken down half a second later.
void ViewfinderStreamSender::stopStreaming()
{
    ORV_ASSERT_MAIN_THREAD();
    if (auto remote = stream())
        remote->manager()->sendDictionary(RemoteMessages::stop());
    m_model->setApprovedDevices({});
    removeDeviceList();
    if (auto viewfinder = m_viewfinder.lock())
        viewfinder->setStreaming(false);
    // Long enough for a frame to carry the stop notice.
    std::weak_ptr<ViewfinderStreamSender> weak = weak_from_this();
    delay(0.5, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // The order matters: first the frames stop coming and m_frameStream is cleared, then the
        // manager stops, and the model lets go of it last because stream() looks it up there. A
        // sendFrame() already under way holds its own reference to the manager.
        self->attachFeed(false);
        self->setFrameStream(nullptr);
        if (auto remote = self->stream())
            remote->manager()->stopStreaming();
        self->m_model->setStreamManager(nullptr);
    });
}

// Does nothing when no stream is running, so callers needn't check first.
void ViewfinderStreamSender::closeStreamingifYouNeedTo()
{
    if (m_model->isStreaming())
        stopStreaming();
}

// Sends the complete readouts, not just what changed, so a device that has just asked for them
// gets the full state. Calls without a running stream are dropped quietly, which lets the
// viewfinder report a lens step at any time.
void ViewfinderStreamSender::sendCurrentMetaData()
{
    ORV_ASSERT_MAIN_THREAD();
    auto remote = stream();
    auto viewfinder = m_viewfinder.lock();
    if (!remote || !remote->isStreaming() || !viewfinder)
        return;
    remote->manager()->sendDictionary(RemoteMessages::readouts(viewfinder->currentReadouts()));
}

void ViewfinderStreamSender::sendOverlay()
{
    ORV_ASSERT_MAIN_THREAD();
    auto remote = stream();
    auto viewfinder = m_viewfinder.lock();
    if (!remote || !remote->isStreaming() || !viewfinder)
        return;
    auto overlay = viewfinder->flattenedOverlay();
    if (!overlay)
        return;
    auto message = RemoteMessages::overlay(*overlay);
    // A failed encoding costs this one overlay; it is logged and the stream goes on.
    if (message.isError()) {
        pf::console("The overlay could not be encoded: " + message.error().message);
        return;
    }
    remote->manager()->sendDictionary(message.value());
}

// Lets through one shot for each request. handle() sets the mark when a device fires the shutter;
// the first call here clears it, and the next shot returns at the check. The mark is cleared
// before the streaming check, so a shot that comes in after the stream has ended leaves none
// behind for a later stream.
void ViewfinderStreamSender::sendLastPicture()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_model->expectingPicture())
        return;
    // The shot the watching device asked for is this one: later ones, movies too, are the camera's own.
    m_model->setExpectingPicture(false);
    if (!m_model->isStreaming())
        return;
    auto viewfinder = m_viewfinder.lock();
    auto newest = viewfinder ? viewfinder->newestShot() : nullptr;
    if (!newest)
        return;
    // The shot is picked before the wait, so another one taken within the half second doesn't take
    // its place.
    std::weak_ptr<ViewfinderStreamSender> weak = weak_from_this();
    delay(0.5, [weak, newest] {
        if (auto self = weak.lock())
            self->sendThisPhoto(newest);
    });
}

void ViewfinderStreamSender::sendThisPhoto(
    const std::shared_ptr<PhotoMetadata>& meta, std::function<void()> completionHandler)
{
    ORV_ASSERT_MAIN_THREAD();
    // The model holds the requesting device weakly; m_requester, set in handle(), is what keeps it
    // alive until the shot is ready.
    auto requester = std::dynamic_pointer_cast<RemotePeer>(m_model->requestingSession().lock());
    if (!requester || !meta)
        return;
    // A still's picture and thumbnail are written in the background after its row: the shot goes once they are
    // on disk, not as far as they have got.
    auto gallery = std::dynamic_pointer_cast<GalleryHandler>(m_model->galleryHandler());
    // Without this kind of gallery there is no writing to wait for, so the shot goes out directly.
    if (!gallery)
        return sendWrittenPhoto(meta, std::move(completionHandler));
    std::weak_ptr<ViewfinderStreamSender> weak = weak_from_this();
    // The wait holds the shot's data strongly but the sender weakly: if the sender goes first,
    // nothing is sent.
    gallery->whenPicturesWritten(*meta, [weak, meta, completionHandler] {
        if (auto self = weak.lock())
            self->sendWrittenPhoto(meta, completionHandler);
    });
}

void ViewfinderStreamSender::sendWrittenPhoto(
    const std::shared_ptr<PhotoMetadata>& meta, std::function<void()> completionHandler)
{
    ORV_ASSERT_MAIN_THREAD();
    // Looked up again, because the device may have gone while the pictures were being written.
    auto requester = std::dynamic_pointer_cast<RemotePeer>(m_model->requestingSession().lock());
    if (!requester)
        return;
    pf::console("Trying to send picture");
    auto zip = meta->zipUpFiles();
    if (!zip)
        return;
    // No frames are converted while the shot travels.
    attachFeed(false);
    auto session = requester->device()->session();
    if (!pf::fileExists(*zip) || !session) {
        // The feed was detached just above, so this way out has to attach it again, or the
        // watching devices would get no more frames. Once the manager has been cleared there is no
        // stream to feed.
        if (m_model->streamManager())
            attachFeed(true);
        return;
    }
    std::weak_ptr<ViewfinderStreamSender> weak = weak_from_this();
    // The path is copied into the callback because the local optional is gone by the time the
    // transfer ends.
    session->sendResource(*zip, meta->zipName(), [weak, zip = *zip, completionHandler](pf::Result<void>) {
        // The transfer ends on the session's thread; the feed and the file are the main thread's.
        pf::DispatchQueue::main().async([weak, zip, completionHandler] {
            // Called whether the transfer worked or not, and even when the sender has gone, since
            // it doesn't depend on the lock below.
            if (completionHandler)
                completionHandler();
            // stopStreaming() may have cleared the manager during the transfer; attaching the feed
            // then would start frames for a stream that has ended.
            if (auto self = weak.lock(); self && self->m_model->streamManager())
                self->attachFeed(true);
            // discard: the sent archive left in the temporary folder is replaced by the next
            (void)shell::removeOldFileIfExist(zip);
        });
    });
}

// A message can carry several commands at once; each is checked on its own and they run in the
// order below.
void ViewfinderStreamSender::handle(
    const RemoteMessages::Dictionary& dictionary, const std::shared_ptr<nearcast::P2PDeviceSession>& from)
{
    ORV_ASSERT_MAIN_THREAD();
    auto commands = RemoteMessages::readCommands(dictionary);
    auto remote = stream();
    // Only a device the user chose to stream to may ask for readouts, step the lens, fire the shutter (and so be
    // sent the shot) or show a set-up; any other nearby device is ignored.
    if (!remote)
        return;
    const auto& watching = m_model->approvedDevices();
    if (std::find(watching.begin(), watching.end(), remote->peerFor(from)) == watching.end()) {
        pf::console("Ignored a message from " + (from ? from->description() : std::string("no device"))
            + ", which is not watching");
        return;
    }
    if (commands.request) {
        // The readouts go out at once and the overlay half a second later, as a message of its
        // own.
        sendCurrentMetaData();
        std::weak_ptr<ViewfinderStreamSender> weak = weak_from_this();
        delay(0.5, [weak] {
            if (auto self = weak.lock())
                self->sendOverlay();
        });
    }
    if (commands.remove) {
        auto peer = remote->peerFor(from);
        auto approved = m_model->approvedDevices();
        auto found = std::find(approved.begin(), approved.end(), peer);
        if (found != approved.end())
            approved.erase(found);
        m_model->setApprovedDevices(approved);
        // With A and B watching, a remove from A leaves B and starts the stream again for B alone;
        // a remove from B then empties the list and ends the sharing.
        if (approved.empty())
            stopStreaming();
        else
            startStreaming();
    }
    if (commands.takePicture) {
        auto viewfinder = m_viewfinder.lock();
        // A viewfinder that has gone counts as having no camera, so the asking device still gets
        // an answer.
        auto shutter = viewfinder ? viewfinder->takePicture() : RemoteViewfinder::Shutter::noCamera;
        if (shutter == RemoteViewfinder::Shutter::taken) {
            // The shutter clears the mark as it starts a shot, so the mark goes up after it.
            m_model->setExpectingPicture(true);
            // Kept here too, so that a shot already on its way still finds its device once the stream is dropped.
            m_requester = remote->peerFor(from);
            m_model->setRequestingSession(m_requester);
        } else {
            // Nothing was taken: the watching device is told why instead of a shutter that does nothing.
            remote->manager()->sendDictionary(RemoteMessages::shutterRefused(shutterRefusal(shutter)));
        }
    }
    if (commands.lens)
        if (auto viewfinder = m_viewfinder.lock())
            viewfinder->nextLens(*commands.lens);
    if (commands.setUp) {
        auto viewfinder = m_viewfinder.lock();
        if (auto host = viewfinder ? viewfinder->hostScreen() : nullptr) {
            ui::PopupDialogOptions options;
            options.transitionStyle = ui::PopupTransitionStyle::zoomIn;
            host->present(ui::PopupDialog::create("Received FrameLines", *commands.setUp, options), true);
        }
    }
}

bool ViewfinderStreamSender::wantsFrames() const
{
    pf::MutexLocker lock(m_mutex);
    return m_frameStream != nullptr;
}

// Gives the size the stream encodes a frame of this size at, or none while there is no stream to
// make a copy for.
std::optional<gfx::Size> ViewfinderStreamSender::copySize(gfx::Size frame) const
{
    pf::MutexLocker lock(m_mutex);
    if (!m_frameStream)
        return std::nullopt;
    return m_frameStream->encodedSize(frame);
}

void ViewfinderStreamSender::sendFrame(
    const std::shared_ptr<const gfx::PixelBuffer>& frame, const std::shared_ptr<const gfx::PixelBuffer>& picture)
{
    std::shared_ptr<nearcast::P2PStreamManager> manager;
    {
        // Held just long enough to copy the pointer, so sending doesn't block setFrameStream().
        // The copy keeps the manager alive if the pointer is cleared meanwhile.
        pf::MutexLocker lock(m_mutex);
        manager = m_frameStream;
    }
    if (!manager || !frame)
        return;
    // The stream's picture, made with the preview's frame; without one, the frame itself, scaled by the encoder.
    if (!picture) {
        manager->sendBuffer(frame);
        return;
    }
    // The original frame's size goes along because the picture can be smaller: for a frame of 1920
    // by 1080 those numbers are passed, whatever the picture measures.
    manager->sendPicture(picture, { double(frame->width()), double(frame->height()) });
}

void ViewfinderStreamSender::streamManagerDidReceiveCustomDictionary(nearcast::P2PStreamManager&,
    const pf::PropertyList::Dictionary& dictionary, const std::shared_ptr<nearcast::P2PDeviceSession>& device)
{
    std::weak_ptr<ViewfinderStreamSender> weak = weak_from_this();
    // handle() asserts the main thread, so the message is moved there. The dictionary and the
    // device are captured as copies, because the references end with this callback.
    pf::DispatchQueue::main().async([weak, dictionary, device] {
        if (auto self = weak.lock())
            self->handle(dictionary, device);
    });
}

void ViewfinderStreamSender::streamManagerDidUpdateNearbyDevices(
    nearcast::P2PStreamManager& manager, const std::vector<std::shared_ptr<nearcast::P2PDeviceSession>>& devices)
{
    auto remote = stream();
    // Acts for the manager now in use; a late call from a replaced one must not restart the
    // stream. With sharing to everyone on, the approvals are replaced by the devices now nearby,
    // so newcomers join and those out of reach drop out. startStreaming() asserts the main thread,
    // so this path has to arrive on it.
    if (remote && remote->manager().get() == &manager && manager.isStreaming() && m_model->streamToEveryone()) {
        auto peers = remote->peersOf(devices);
        m_model->setApprovedDevices({ peers.begin(), peers.end() });
        startStreaming();
    }
    // Told about every change, whether a stream is running or not, since the list is open before
    // sharing starts.
    if (m_listOfRemoteDevices)
        m_listOfRemoteDevices->devicesDidUpdate(!devices.empty());
}

void ViewfinderStreamSender::streamManagerDidUpdateActiveDevices(
    nearcast::P2PStreamManager&, const std::vector<std::shared_ptr<nearcast::P2PDeviceSession>>&)
{
    // Just logged: the approvals and the list are kept up to date from the nearby devices, not
    // from the active ones.
    pf::console("did update active devices");
}

}
