#pragma once
// PeerAdvertiser: announces this device to nearby browsers of a service type and takes their invitations.

#include "platform/core/Result.h"
#include "platform/net/PeerDiscoveryOptions.h"
#include "platform/net/PeerID.h"

#include <functional>
#include <memory>
#include <string>

namespace net {

class PeerSession;

/// Listens for encrypted invitations on a TCP port of its own and multicasts the identity with that port every
/// announcement interval. Each invitation reaches `onInvitation` on a thread of the advertiser's; its handler,
/// callable on any thread, accepts it into a session or declines it. An invitation of another service type, or one
/// whose first message is not a well-formed identity, is dropped with a console line. Thread-safe.
class PeerAdvertiser {
public:
    using InvitationHandler = std::function<void(bool accept, const std::shared_ptr<PeerSession>&)>;

    static std::shared_ptr<PeerAdvertiser> create(PeerID localPeer, std::string serviceType, PeerDiscoveryOptions = {});
    ~PeerAdvertiser();
    PeerAdvertiser(const PeerAdvertiser&) = delete;
    PeerAdvertiser& operator=(const PeerAdvertiser&) = delete;

    const PeerID& localPeer() const { return m_localPeer; }
    pf::Result<void> startAdvertisingPeer();
    void stopAdvertisingPeer();
    /// The TCP port invitations come to; 0 while not advertising.
    uint16_t sessionPort() const;

    /// Set before advertising starts.
    std::function<void(const PeerID& from, InvitationHandler)> onInvitation;

protected:
    PeerAdvertiser(PeerID localPeer, std::string serviceType, PeerDiscoveryOptions);

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
    PeerID m_localPeer;
    std::string m_serviceType;
    PeerDiscoveryOptions m_options;
};

}
