#pragma once
// P2PSessionManager: finds nearby devices running the library and keeps one session with each.

#include "platform/net/PeerDiscoveryOptions.h"
#include "platform/net/PeerID.h"

#include "platform/core/NotificationCenter.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace net {
class PeerAdvertiser;
class PeerBrowser;
}
namespace pf {
class PropertyListStore;
}

namespace nearcast {

class P2PDeviceSession;
class P2PSessionManager;

/// Both calls arrive on the main queue, in the order their causes happened.
class P2PSessionManagerDelegate {
public:
    virtual ~P2PSessionManagerDelegate() = default;
    virtual void sessionManagerDidReceiveBuffer(
        P2PSessionManager&, const std::vector<uint8_t>& buffer, const std::shared_ptr<P2PDeviceSession>& fromDevice)
        = 0;
    virtual void sessionManagerDevicesDidUpdate(P2PSessionManager&) = 0;
};

/// Advertises and browses the service, invites every peer it finds, accepts every invitation, and keeps every
/// device it has seen in the order first seen (never removing one). Advertiser, browser and session callbacks run on
/// their own threads; the manager calls its delegate on the main queue. Thread-safe.
class P2PSessionManager : public std::enable_shared_from_this<P2PSessionManager> {
public:
    static constexpr const char* deviceDidChangeStateNotification = "P2PSessionManager.deviceDidChangeState";
    static constexpr const char* defaultServiceType = "P2P-Stream";

    struct Configuration {
        std::string serviceType { defaultServiceType };
        net::PeerDiscoveryOptions discovery;
        /// The identity to show; without one, the one stored under "peerID" in the user defaults, made from the
        /// device's name and stored there on first use.
        std::optional<net::PeerID> localPeerID;
    };

    /// The one manager of the program, made on first use with the standard configuration.
    static std::shared_ptr<P2PSessionManager> shared();
    static std::shared_ptr<P2PSessionManager> create(Configuration);
    ~P2PSessionManager();
    P2PSessionManager(const P2PSessionManager&) = delete;
    P2PSessionManager& operator=(const P2PSessionManager&) = delete;

    /// The identity stored under "peerID"; when none can be read, a new one with the device's name, stored there
    /// (a failure to store it is ignored).
    static net::PeerID loadLocalPeerID(pf::PropertyListStore& defaults, const std::string& deviceName);
    static std::string deviceName();

    const net::PeerID& localPeerID() const { return m_localPeerID; }
    const std::string& serviceType() const { return m_configuration.serviceType; }
    std::vector<std::shared_ptr<P2PDeviceSession>> devices() const;
    std::vector<std::shared_ptr<P2PDeviceSession>> connectedDevices() const;
    void setDelegate(std::weak_ptr<P2PSessionManagerDelegate>);

    /// Starts advertising and browsing and ends every session when the program enters the background.
    void startSession();
    /// The device of a peer, made and appended when the peer is new.
    std::shared_ptr<P2PDeviceSession> deviceFor(const net::PeerID&);
    void didEnterBackground();

protected:
    explicit P2PSessionManager(Configuration);

private:
    void setUp();
    void foundPeer(const net::PeerID&);
    void lostPeer(const net::PeerID&);
    void didReceiveMessage(const pf::Notification&);
    void devicesDidUpdateState(const pf::Notification&);
    bool owns(const P2PDeviceSession&) const;
    std::shared_ptr<P2PSessionManagerDelegate> delegate() const;

    Configuration m_configuration;
    net::PeerID m_localPeerID;
    std::shared_ptr<net::PeerAdvertiser> m_advertiser;
    std::shared_ptr<net::PeerBrowser> m_browser;
    pf::ObserverToken m_messageObserver;
    pf::ObserverToken m_stateObserver;

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<P2PDeviceSession>> m_devices; // Guarded by m_mutex.
    std::weak_ptr<P2PSessionManagerDelegate> m_delegate; // Guarded by m_mutex.
    pf::ObserverToken m_backgroundObserver; // Guarded by m_mutex.
    bool m_started { false }; // Guarded by m_mutex.
};

}
