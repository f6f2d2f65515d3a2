#pragma once
// PeerSession: one encrypted session with one nearby peer, carrying data messages and files.

#include "platform/core/Result.h"
#include "platform/net/PeerID.h"
#include "platform/net/PeerSessionState.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace net {

class PeerConnection;
class PeerAdvertiser;
class PeerBrowser;

/// Where a peer was announced: only a hint, since the connection proves who answers there. A plain value.
struct PeerEndpoint {
    std::string address;
    uint16_t port { 0 };
    bool operator==(const PeerEndpoint&) const = default;
};

/// A session goes not connected → connecting → connected over one TCP connection under TLS, in which both sides
/// prove their key: a dialled peer whose key is not the fingerprint it is known by is refused before anything is
/// sent (`onRefused`), and the advertiser checks a dialling peer the same way. A connected session keeps its
/// connection: a second one for the same session is declined, never adopted. When two peers invite each other,
/// only the one with the smaller unique id dials; the other waits for that invitation, so both end on one shared
/// connection. Messages arrive in
/// the order they were sent. Set the callbacks before the session first connects; they are called on the session's
/// own thread. Thread-safe.
class PeerSession : public std::enable_shared_from_this<PeerSession> {
public:
    static std::shared_ptr<PeerSession> create(PeerID localPeer);
    ~PeerSession();
    PeerSession(const PeerSession&) = delete;
    PeerSession& operator=(const PeerSession&) = delete;

    const PeerID& localPeer() const { return m_localPeer; }
    /// The remote peer once an invitation has named it; invalid before.
    PeerID remotePeer() const;
    PeerSessionState state() const;

    /// Sends one message, reliably and in order. Fails when the session is not connected or the message is too
    /// large (more than 16 MiB).
    pf::Result<void> send(std::span<const uint8_t>);
    /// Sends a file under a name; the remote peer receives it into a temporary file. Fails at once when the file
    /// cannot be read or the session is not connected; the completion runs once everything has been handed on.
    void sendResource(
        const std::filesystem::path&, std::string name, std::function<void(pf::Result<void>)> completion = {});
    /// Ends the session; it reports not connected.
    void disconnect();
    /// The next invitation pairs: it carries a commitment to a fresh random value; once the invited peer has
    /// answered with its own value this side reveals its value and tells `onCode` (on the session's thread) the
    /// code both devices show. Until approve() is called, an accepted invitation leaves the session connecting (a
    /// device being paired waits for its user too). An invited peer that accepts without giving its value, or
    /// gives one of the wrong size, ends the connection. Call before inviting.
    void holdForPairing(std::function<void(const std::string& code)> onCode);
    /// Lets an accepted invitation through; false when the session has no live connection any more (the peer went
    /// away), so there is nothing to approve.
    bool approve();

    /// Why a connection to the remote peer was refused (it could not prove its key); on the session's thread.
    std::function<void(const std::string& reason)> onRefused;
    std::function<void(PeerSessionState)> onStateChange;
    std::function<void(std::vector<uint8_t>)> onData;
    /// The file's name as the sender gave it, and where it was received (nothing when the transfer failed). The
    /// file belongs to the receiver, who moves or deletes it.
    std::function<void(const std::string& name, std::optional<std::filesystem::path>)> onResourceFinished;

    // Used by the advertiser and the browser.
    /// `dialEitherWay` dials even when the remote peer's unique id is the smaller (it is not inviting back).
    void invite(const PeerID& remote, const std::string& address, uint16_t port, const std::string& serviceType,
        double timeoutSeconds, bool dialEitherWay = false);
    /// The same with every place the peer was announced at, tried in turn: one where another key answers is told
    /// to `onWrongKey` (on the session's thread) and the next is dialled, so an impostor announcing the peer's
    /// identity cannot keep the peer itself from being reached.
    void invite(const PeerID& remote, std::vector<PeerEndpoint> endpoints, const std::string& serviceType,
        double timeoutSeconds, bool dialEitherWay, std::function<void(const PeerEndpoint&)> onWrongKey);
    /// Takes the connection of an accepted invitation; false (and nothing changes) when the session is already
    /// connected over a live connection.
    bool adopt(const std::shared_ptr<PeerConnection>&, const PeerID& remote);

protected:
    explicit PeerSession(PeerID localPeer);

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
    PeerID m_localPeer;
};

}
