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
/// announcement interval (service, unique id, name and port: nothing secret). Connections from outside the user's
/// network are closed at once. Each invitation reaches `onInvitation` on a thread of the advertiser's once the
/// dialling peer has proved the key its unique id names; its handler, callable on any thread, accepts it into a
/// session or declines it; one left unanswered for `invitationAnswerSeconds` is declined. At most
/// `maximumUnansweredInvitations` wait at once; more are closed. An invitation of another service type, or one whose
/// first message is not a well-formed identity, is dropped with a console line; one whose key is not the one it
/// names is refused and reported to `onRefused`. Thread-safe.
class PeerAdvertiser {
public:
    using InvitationHandler = std::function<void(bool accept, const std::shared_ptr<PeerSession>&)>;
    static constexpr int maximumUnansweredInvitations = 8;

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
    /// A dialling peer that named an identity whose key it does not hold.
    std::function<void(const PeerID& claimed, const std::string& reason)> onRefused;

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
