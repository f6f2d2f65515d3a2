#pragma once
// PeerBrowser: finds nearby devices advertising a service type and invites them into sessions.

#include "platform/core/Result.h"
#include "platform/net/PeerDiscoveryOptions.h"
#include "platform/net/PeerID.h"

#include <functional>
#include <memory>
#include <string>

namespace net {

class PeerSession;

/// Listens to the announcements of the service type; a peer is found at its first announcement and lost (and
/// forgotten) when its announcements stop for `lostAfterSeconds` (and found again when they resume). This device's
/// own announcements are ignored, and so is any datagram that is not a well-formed announcement. At most 8 peers
/// announced from one address and 1024 in all are kept track of; when all places are taken, the peer heard from
/// longest ago makes room for a new one.
/// The callbacks run on the browser's thread; set them before browsing starts. Thread-safe.
class PeerBrowser {
public:
    static std::shared_ptr<PeerBrowser> create(PeerID localPeer, std::string serviceType, PeerDiscoveryOptions = {});
    ~PeerBrowser();
    PeerBrowser(const PeerBrowser&) = delete;
    PeerBrowser& operator=(const PeerBrowser&) = delete;

    pf::Result<void> startBrowsingForPeers();
    void stopBrowsingForPeers();

    /// Invites a peer seen by this browser into the session; the session reports how it goes. A peer never seen
    /// leaves the session not connected.
    void invitePeer(
        const PeerID&, const std::shared_ptr<PeerSession>&, double timeoutSeconds, bool dialEitherWay = false);

    std::function<void(const PeerID&)> onFoundPeer;
    std::function<void(const PeerID&)> onLostPeer;

protected:
    PeerBrowser(PeerID localPeer, std::string serviceType, PeerDiscoveryOptions);

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

}
