#pragma once
// ViewfinderStreamSender: shares the viewfinder's processed picture, readouts and framing overlay with the nearby
// devices the user picks, and answers their requests, lens steps and remote shutter.

#include "app/capture/FilterManagerDelegate.h"
#include "app/remote/RemoteMessages.h"

#include "platform/core/Mutex.h"
#include "platform/core/NotificationCenter.h"
#include "streaming/P2PStreamManager.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace shell {
class Model;
}

namespace ui {
class ViewController;
}

namespace orv {

class PhotoMetadata;
class RemoteDevices;
class RemotePeer;
class RemoteStream;
class RemoteViewfinder;

/// The viewfinder owns one and forwards its streaming menu, lens steps, refreshes, saved shots and resignation to
/// it. The stream lives in the model (`streamManager`, `approvedDevices`, `streamToEveryone`, `requestingSession`,
/// `expectingPicture`), so a device either shares or watches. Main thread only, except filterManager(), which runs
/// on the camera's callback queue for every processed frame while the feed is attached, and reads the stream
/// through one lock.
class ViewfinderStreamSender : public nearcast::P2PStreamManagerDelegate,
                               public FilterManagerDelegate,
                               public std::enable_shared_from_this<ViewfinderStreamSender> {
public:
    /// Makes the receiver screen for "WATCH STREAM" once the model holds a fresh stream.
    using ReceiverMaker = std::function<std::shared_ptr<ui::ViewController>()>;
    /// Why a remote shutter took nothing, as the watching device says it.
    static constexpr const char* shutterRefusedForMovies = "the camera is set to movies";
    static constexpr const char* shutterRefusedWhileBusy = "the camera is busy saving a shot";
    static constexpr const char* shutterRefusedWithoutCamera = "the camera is not running";

    static std::shared_ptr<ViewfinderStreamSender> create(
        std::weak_ptr<RemoteViewfinder>, std::shared_ptr<shell::Model>);
    ~ViewfinderStreamSender() override;

    void setReceiverMaker(ReceiverMaker maker) { m_receiverMaker = std::move(maker); }

    /// The streaming popup: explain, share, watch or cancel.
    void streamingStart();
    /// Lays the streaming explanation over the host; closing it opens the popup again.
    void addLoopingVideo();
    /// Makes a stream and shows the device list; nothing is sent until devices are picked.
    void startSearchingForDevices();
    void showDevices();
    /// Streams to the model's approved devices, restarting the capture so that the new session's frames flow.
    void startStreaming();
    /// Queues "stop", forgets the approved devices and drops the stream half a second later.
    void stopStreaming();
    void closeStreamingifYouNeedTo();
    void sendCurrentMetaData();
    void sendOverlay();
    /// Sends the newest shot to the device that fired the shutter, when one is expected.
    void sendLastPicture();
    /// Sends the shot to the requesting device once its picture files are written.
    void sendThisPhoto(const std::shared_ptr<PhotoMetadata>&, std::function<void()> completionHandler = {});

    const std::shared_ptr<RemoteDevices>& listOfRemoteDevices() const { return m_listOfRemoteDevices; }
    /// Asks about pairings over the host screen while the device list is up.
    const std::shared_ptr<class PairingPrompt>& pairingPrompt() const { return m_pairingPrompt; }
    /// Handles one message of a watching device at once (the delegate call schedules this on the main queue); a
    /// device that is not among the approved ones changes nothing.
    void handle(const RemoteMessages::Dictionary&, const std::shared_ptr<nearcast::P2PDeviceSession>& from);

    /// Hands one processed frame to the stream: the stream's picture made of it when there is one, the frame
    /// otherwise (the encoder then scales it).
    void sendFrame(
        const std::shared_ptr<const gfx::PixelBuffer>& frame, const std::shared_ptr<const gfx::PixelBuffer>& picture);

    // FilterManagerDelegate.
    void filterManager(FilterManager&, const std::shared_ptr<const gfx::PixelBuffer>& didOutputFrame,
        const std::shared_ptr<const gfx::PixelBuffer>& copy) override
    {
        sendFrame(didOutputFrame, copy);
    }
    bool wantsFrames() const override;
    std::optional<gfx::Size> copySize(gfx::Size frame) const override;

    // P2PStreamManagerDelegate.
    void streamManagerDidReceiveCustomDictionary(nearcast::P2PStreamManager&, const pf::PropertyList::Dictionary&,
        const std::shared_ptr<nearcast::P2PDeviceSession>&) override;
    void streamManagerDidUpdateNearbyDevices(
        nearcast::P2PStreamManager&, const std::vector<std::shared_ptr<nearcast::P2PDeviceSession>>&) override;
    void streamManagerDidUpdateActiveDevices(
        nearcast::P2PStreamManager&, const std::vector<std::shared_ptr<nearcast::P2PDeviceSession>>&) override;

protected:
    ViewfinderStreamSender(std::weak_ptr<RemoteViewfinder>, std::shared_ptr<shell::Model>);

private:
    std::shared_ptr<RemoteStream> stream() const;
    void setFrameStream(std::shared_ptr<nearcast::P2PStreamManager>);
    void attachFeed(bool);
    void removeDeviceList();
    /// A pairing started from the list ended: paired, its switch stays on; given up on either device (refused,
    /// timed out), its switch goes off and its row says so. The list reloads.
    void pairingsDidChange();
    /// Zips the shot as it is on disk and sends it to the requesting device.
    void sendWrittenPhoto(const std::shared_ptr<PhotoMetadata>&, std::function<void()> completionHandler);

    std::weak_ptr<RemoteViewfinder> m_viewfinder;
    std::shared_ptr<shell::Model> m_model;
    ReceiverMaker m_receiverMaker;
    std::shared_ptr<RemoteDevices> m_listOfRemoteDevices;
    std::shared_ptr<class PairingPrompt> m_pairingPrompt;
    std::shared_ptr<RemotePeer> m_requester;
    pf::ObserverToken m_pairingObserver;
    std::set<std::string> m_pairingStarted; // Devices (unique ids) switched on to pair, until the pairing ends.
    std::set<std::string> m_pairingGaveUp; // Devices whose pairing from the list ended without pairing them.

    mutable pf::Mutex m_mutex;
    std::shared_ptr<nearcast::P2PStreamManager> m_frameStream ORV_GUARDED_BY(m_mutex); // The frame path's stream.
};

}
