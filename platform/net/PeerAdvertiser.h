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
struct PendingInvitation;

/// An invitation the advertiser hands on, once the dialling peer has proved the key its unique id names (and, when
/// it asked to pair, has revealed the random value it committed to). Copies share one invitation. Thread-safe.
class PeerInvitation {
public:
    explicit PeerInvitation(std::shared_ptr<PendingInvitation>, PeerID from, std::string pairingCode);

    const PeerID& from() const { return m_from; }
    /// The IPv4 address the dialling peer connected from, as text.
    std::string fromAddress() const;
    /// The code both devices show for this pairing; empty when the peer did not ask to pair.
    const std::string& pairingCode() const { return m_pairingCode; }
    /// The first answer counts; accepting hands the connection to the session. True only when the session took it
    /// (not when declined, answered before, timed out, or after the peer hung up).
    bool answer(bool accept, const std::shared_ptr<PeerSession>&) const;
    /// Runs once, on a thread of the advertiser's, when the dialling peer hangs up before the invitation was
    /// answered; at once when it already has.
    void whenWithdrawn(std::function<void()>) const;

private:
    std::shared_ptr<PendingInvitation> m_pending;
    PeerID m_from;
    std::string m_pairingCode;
};

/// Listens for encrypted invitations on a TCP port of its own and multicasts the identity with that port every
/// announcement interval (service, unique id, name and port: nothing secret). Connections from outside the user's
/// network are closed at once. Each invitation reaches `onInvitation` on a thread of the advertiser's once the
/// dialling peer has proved the key its unique id names; an invitation that pairs first has this side's random
/// value sent back and the dialling peer's value checked against its commitment (a mismatch is refused with a
/// console line and never handed on). Its answer, given on any thread, accepts it into a session or declines it;
/// one left unanswered for `invitationAnswerSeconds` is declined. Every connection takes a place from its accept
/// until a session adopts it or it has ended: `maximumConnections` in all, `maximumInvitationsPerAddress` from one
/// address among those that have not said who they are, `maximumConnectionsPerKey` of one proven key (a newer one
/// makes its key's oldest give way, so a device that lost its network gets back in), and at most
/// `maximumQuestions` invitations from keys not paired (`isPinned`) wait for an answer, `maximumQuestionsPerAddress`
/// of them from one address (one more is declined). When the places are full, the oldest connection that has proved
/// no key, else the oldest that has proved a key not paired and not named who it is, is closed for the newcomer; a
/// paired key's connection or a question is never made to give way, and only when all places are theirs is the
/// newcomer refused. A connection that has not named who it is within `handshakeSeconds` (on the options' clock),
/// whatever key it proved, or sends nothing for `firstByteSeconds`, is closed too, so idle sockets from any number
/// of addresses or keys cannot keep a paired device out; its socket and thread go with it.
/// An invitation of another service type, or one whose
/// first message is not a well-formed identity, is dropped with a console line; one whose key is not the one it
/// names is refused and reported to `onRefused`. Thread-safe.
class PeerAdvertiser {
public:
    static constexpr int maximumConnections = 32;
    static constexpr int maximumInvitationsPerAddress = 4;
    static constexpr int maximumConnectionsPerKey = 2;
    static constexpr int maximumQuestions = 8;
    static constexpr int maximumQuestionsPerAddress = 2;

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
    std::function<void(const PeerInvitation&)> onInvitation;
    /// A dialling peer that named an identity whose key it does not hold.
    std::function<void(const PeerID& claimed, const std::string& reason)> onRefused;
    /// Whether a key (its fingerprint) is a paired device's; called on a connection's thread.
    std::function<bool(const std::string& fingerprint)> isPinned;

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
