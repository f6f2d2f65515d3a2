#pragma once
// P2PDeviceSession: one nearby device and the encrypted session this device keeps with it.

#include "platform/core/Mutex.h"
#include "platform/core/PropertyList.h"
#include "platform/net/PeerID.h"
#include "platform/net/PeerSessionState.h"

#include <memory>
#include <span>
#include <string>

namespace net {
class PeerSession;
}

namespace nearcast {

class P2PSessionManager;

/// Made by the session manager the first time its peer is seen, and kept as long as the manager. Its session
/// exists from connect() to disconnect() (or the loss of the peer); `state` keeps the last state a session
/// reported. Posts on the default notification centre: the manager's state notification with itself as object,
/// the message notification with the bytes (a std::vector<uint8_t>) as object, both on the session's thread,
/// and the media notification with the received file (a std::filesystem::path, empty for a failed transfer) as
/// object, on the main queue; the latter two carry "senderDevice" (a shared_ptr<P2PDeviceSession>). A received file
/// still where it was received 30 seconds later is removed.
/// Thread-safe.
class P2PDeviceSession : public std::enable_shared_from_this<P2PDeviceSession> {
public:
    static constexpr const char* messageReceivedNotification = "P2PDevice.DeviceDidReceiveMessage";
    static constexpr const char* mediaReceivedNotification = "P2PDevice.DeviceDidReceiveMedia";

    static std::shared_ptr<P2PDeviceSession> create(net::PeerID peerID, std::weak_ptr<P2PSessionManager>);
    ~P2PDeviceSession();
    P2PDeviceSession(const P2PDeviceSession&) = delete;
    P2PDeviceSession& operator=(const P2PDeviceSession&) = delete;

    const net::PeerID& peerID() const { return m_peerID; }
    const std::string& name() const { return m_name; }
    std::shared_ptr<net::PeerSession> session() const;
    net::PeerSessionState state() const;
    std::shared_ptr<P2PSessionManager> manager() const { return m_manager.lock(); }
    /// How the device reads in console lines.
    std::string description() const;

    /// Why the last peer claiming to be this device was refused (it could not prove the device's key); empty when
    /// none was. Cleared when a session connects.
    std::string refusal() const;
    void noteRefusal(const std::string& reason);

    /// Makes the session when there is none.
    void connect();
    void disconnect();
    /// Both send reliably to the peer on the caller's thread, and send nothing without a session; send errors
    /// are dropped.
    void sendPacket(std::span<const uint8_t>);
    /// Prints "could not write to dict" and sends nothing when the dictionary cannot be archived.
    void sendDictionary(const pf::PropertyList::Dictionary&);

protected:
    P2PDeviceSession(net::PeerID, std::weak_ptr<P2PSessionManager>);

private:
    void sessionChangedState(const net::PeerSession*, net::PeerSessionState);

    net::PeerID m_peerID;
    std::string m_name;
    std::weak_ptr<P2PSessionManager> m_manager;
    mutable pf::Mutex m_mutex;
    std::shared_ptr<net::PeerSession> m_session ORV_GUARDED_BY(m_mutex);
    net::PeerSessionState m_state ORV_GUARDED_BY(m_mutex) { net::PeerSessionState::notConnected };
    std::string m_refusal ORV_GUARDED_BY(m_mutex);
};

}
