#pragma once
// P2PSessionManager: finds nearby devices running the library and keeps one session with each.

#include "platform/net/PeerDiscoveryOptions.h"
#include "platform/net/PeerID.h"

#include "platform/core/Mutex.h"
#include "platform/core/NotificationCenter.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace net {
class PeerCredential;
class PeerSession;
class PeerAdvertiser;
class PeerBrowser;
class PeerInvitation;
class PeerTrustStore;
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

/// A pairing waiting for this device's user: an invitation from a device not paired yet (incoming), or one this
/// device's user started (outgoing). Both devices show the same code; the user pairs only when they match. The
/// code comes from both devices' keys and a random value of each, exchanged with a commitment first, so someone in
/// the middle cannot make both devices show one code; an outgoing request has no code until the other device has
/// answered with its value.
struct PairingRequest {
    enum class Direction { incoming, outgoing };
    uint64_t id { 0 };
    Direction direction { Direction::incoming };
    net::PeerID peer;
    std::string code; // Empty while an outgoing request waits for the other device's value.
    std::string fingerprint; // The other device's, as people read it.
    std::string ownFingerprint; // This device's, as people read it.
    int attempt { 1 }; // Which of the pairing attempts allowed in the attempt window this is.
    double startedAt { 0 };
};

/// Something about a pairing the user is told once: that the other device went away before the answer, or that a
/// pairing was refused because too many were tried.
struct PairingNotice {
    uint64_t id { 0 };
    std::string title;
    std::string message;
};

/// Advertises and browses the service. A device is identified by its key: sessions are made only with paired
/// devices (pinned in the trust store) without asking; a device not paired yet is listed, and joins only once both
/// users have compared the pairing code (pair() on one side, confirmPairing() on both). Invitations from devices
/// not paired wait as pairing requests, shown one at a time (the first): at most `maximumPairingRequests`, the one
/// that has waited longest giving way (declined) to a newcomer when they are full, except the one shown; at most
/// `maximumPairingRequestsPerAddress` from one address; each declined after the advertiser's answer time, when its
/// device goes, or when its connection ends. Pairings are budgeted within `pairingAttemptSeconds`: at most
/// `maximumPairingAttempts` asked by one remote identity, as many from one source address, and as many started by
/// this device's user with one device; and all devices not paired together ask at most
/// `maximumStrangerPairingAttempts` within `strangerPairingSeconds`. Time is the discovery options' clock. The
/// user's own budget is apart from what others ask, so strangers spending theirs never refuse a pairing the user
/// started; a budget spent is said once (a notice), until it has room again. A paired device's invitation never
/// waits behind the questions. A device not paired that asks to join without pairing is declined. A peer that
/// cannot prove its key is refused and the refusal is
/// kept on its device to show. Devices are kept in the order first seen, at most `maximumDevices` (the oldest one
/// neither connected nor paired makes room). Advertiser, browser and session callbacks run on their own threads; the
/// manager calls its delegate on the main queue. Thread-safe.
class P2PSessionManager : public std::enable_shared_from_this<P2PSessionManager> {
public:
    static constexpr const char* deviceDidChangeStateNotification = "P2PSessionManager.deviceDidChangeState";
    static constexpr const char* defaultServiceType = "P2P-Stream";
    /// Posted (object: the manager) on the main queue when pairing requests come, go or change.
    static constexpr const char* pairingRequestsDidChangeNotification = "P2PSessionManager.pairingRequestsDidChange";
    static constexpr size_t maximumPairingRequests = 4;
    static constexpr size_t maximumPairingRequestsPerAddress = 1;
    static constexpr size_t maximumDevices = 64;
    static constexpr int maximumPairingAttempts = 5;
    static constexpr double pairingAttemptSeconds = 600;
    static constexpr int maximumStrangerPairingAttempts = 8;
    static constexpr double strangerPairingSeconds = 60;
    /// The most bytes of one device's messages waiting for the main queue (four of the largest a connection takes):
    /// a message past it is dropped, said once until the main queue has caught up, so a device that sends faster
    /// than this one takes its messages in grows no queue.
    static constexpr size_t maximumBytesWaitingPerDevice = size_t(64) << 20;

    struct Configuration {
        std::string serviceType { defaultServiceType };
        net::PeerDiscoveryOptions discovery;
        /// The identity to show; without one, the one stored under "peerID" in the user defaults, made from the
        /// device's name and stored there on first use.
        std::optional<net::PeerID> localPeerID;
        /// The paired devices; without one, the shared manager keeps them in the library folder and others in
        /// memory.
        std::shared_ptr<net::PeerTrustStore> trust;
    };

    /// The one manager of the program's home, made with the standard configuration on first use and again when
    /// the home or the discovery settings have changed since; stopped for good (as by stopSession()) when the
    /// program finishes its background work as it ends. Thread-safe.
    static std::shared_ptr<P2PSessionManager> shared();
    /// The program's configuration: the discovery the settings name (`ORVANE_NEARBY_INTERFACE`,
    /// `ORVANE_NEARBY_PORT`, `ORVANE_NEARBY_SERVICE`, `ORVANE_NEARBY_DATAGRAMS`, read from the environment), else
    /// the standard one on the machine's network. Paired devices are kept in the library folder.
    static Configuration standardConfiguration();
    /// The discovery the settings name, looked up through `setting` (null or empty for one not set): the IPv4
    /// address of the one interface devices are announced, found and taken on ("127.0.0.1" keeps them on this
    /// machine), the announcements' port, a name joined to the service type so that only programs given the
    /// same name find each other, and whether the program's own datagrams announce and find devices where no DNS-SD
    /// daemon answers ("1"; "0", the default, leaves it to the daemon). A value that cannot be used is said on the
    /// console and left at its default.
    static Configuration discoveryFromSettings(const std::function<const char*(const char*)>& setting);
    static std::shared_ptr<P2PSessionManager> create(Configuration);
    ~P2PSessionManager();
    P2PSessionManager(const P2PSessionManager&) = delete;
    P2PSessionManager& operator=(const P2PSessionManager&) = delete;

    /// This installation's identity: the key kept at `keyFile` (by default the library folder's
    /// "NearbyDeviceKey.pem", made on first use) with the name stored under "peerID"; when no name can be read,
    /// `deviceName`, or without one this machine's name with the key's first four digits (so that two homes on one
    /// machine are told apart), stored there (a failure to store it is ignored). A key that cannot be kept lives for
    /// this run.
    static net::PeerID loadLocalPeerID(
        pf::PropertyListStore& defaults, const std::string& deviceName = {}, std::filesystem::path keyFile = {});
    /// The machine's host name ("Orvane" without one).
    static std::string deviceName();
    /// The name a new identity shows: the machine's name and the first group of the key's fingerprint.
    static std::string deviceName(const net::PeerCredential&);

    const net::PeerID& localPeerID() const { return m_localPeerID; }
    const std::string& serviceType() const { return m_configuration.serviceType; }
    std::vector<std::shared_ptr<P2PDeviceSession>> devices() const;
    std::vector<std::shared_ptr<P2PDeviceSession>> connectedDevices() const;
    void setDelegate(std::weak_ptr<P2PSessionManagerDelegate>);

    /// Starts advertising and browsing and ends every session when the program enters the background.
    void startSession();
    /// Stops advertising and browsing (the session port is closed) and ends every session, for good: a later
    /// startSession() starts nothing, and discoveryProblem() says why. What a manager that is replaced does while
    /// someone still holds it.
    void stopSession();
    /// What keeps nearby devices from finding this one or being found, said for the user with what to check;
    /// empty while discovery runs (or before it was started).
    std::string discoveryProblem() const;
    /// The TCP port nearby devices dial this one on; 0 while not advertising.
    uint16_t sessionPort() const;
    /// The device of a peer, made and appended when the peer is new.
    std::shared_ptr<P2PDeviceSession> deviceFor(const net::PeerID&);
    void didEnterBackground();

    const std::shared_ptr<net::PeerTrustStore>& trust() const { return m_trust; }
    bool isPaired(const P2PDeviceSession&) const;
    /// Starts pairing with a device that is not paired: invites it and adds an outgoing request with the code.
    void pair(const std::shared_ptr<P2PDeviceSession>&);
    std::vector<PairingRequest> pairingRequests() const;
    /// The latest notices about pairings, oldest first (at most `maximumPairingNotices`).
    std::vector<PairingNotice> pairingNotices() const;
    static constexpr size_t maximumPairingNotices = 8;
    /// The title of the notice of a pairing whose device went away before the answer.
    static constexpr const char* wentAwayTitle = "DEVICE WENT AWAY";
    /// The user compared the codes: pins the device and lets the session through. A request that has ended (its
    /// connection gone), or an outgoing one that has no code yet, pins nothing.
    void confirmPairing(uint64_t requestID);
    /// The user refused or gave up: the invitation is declined, or the outgoing session ended.
    void cancelPairing(uint64_t requestID);
    /// Forgets a paired device: its session ends and it must be paired again.
    void unpair(const std::shared_ptr<P2PDeviceSession>&);

protected:
    explicit P2PSessionManager(Configuration);

private:
    void setUp();
    /// What stopSession() does, with what discoveryProblem() says after it.
    void stop(std::string problem);
    void invitedBy(const net::PeerInvitation&);
    /// Counts a pairing attempt in each of the budgets (the first one numbers it) when all of them have room in the
    /// window; its number, or 0 when one is spent, which is then named in `spent`.
    int countPairingAttemptLocked(double now, const std::vector<std::string>& budgets, std::string& spent)
        ORV_REQUIRES(m_mutex);
    /// Notes a refusal of the spent budget once, until that budget has room again; false when it was noted already.
    bool noteRefusalOnceLocked(const std::string& spent, std::string message) ORV_REQUIRES(m_mutex);
    void noteLocked(uint64_t id, std::string title, std::string message) ORV_REQUIRES(m_mutex);
    void noteWentAwayLocked(uint64_t requestID, const net::PeerID&) ORV_REQUIRES(m_mutex);
    void pairingCodeArrived(uint64_t requestID, const std::string& code);
    void pairingWithdrawn(uint64_t requestID);
    void refused(const net::PeerID& claimed, const std::string& reason);
    void pruneRequestsLocked(double now) ORV_REQUIRES(m_mutex);
    void postPairingChange();
    void expireRequestLater();
    std::shared_ptr<P2PDeviceSession> deviceForLocked(const net::PeerID&) ORV_REQUIRES(m_mutex);
    /// Seconds on the discovery's clock.
    double now() const;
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

    mutable pf::Mutex m_mutex;
    std::vector<std::shared_ptr<P2PDeviceSession>> m_devices ORV_GUARDED_BY(m_mutex);
    std::weak_ptr<P2PSessionManagerDelegate> m_delegate ORV_GUARDED_BY(m_mutex);
    pf::ObserverToken m_backgroundObserver ORV_GUARDED_BY(m_mutex);
    bool m_started ORV_GUARDED_BY(m_mutex) { false };
    std::string m_discoveryProblem ORV_GUARDED_BY(m_mutex);
    std::shared_ptr<net::PeerTrustStore> m_trust;
    struct PendingPairing {
        PairingRequest request;
        std::shared_ptr<net::PeerInvitation> invitation; // Incoming only.
        std::string address; // Incoming only: where the asking device connected from.
    };
    std::vector<PendingPairing> m_pairings ORV_GUARDED_BY(m_mutex);
    std::vector<PairingNotice> m_notices ORV_GUARDED_BY(m_mutex);
    /// By budget ("peer:", "address:" or "own:" and what it counts), when each attempt of the window started.
    std::map<std::string, std::vector<double>> m_pairingAttempts ORV_GUARDED_BY(m_mutex);
    std::set<std::string> m_refusalsNoted ORV_GUARDED_BY(m_mutex); // Spent budgets whose refusal was said.
    /// By source address, when a pairing asked from there that went away was last said.
    std::map<std::string, double> m_wentAwaySaid ORV_GUARDED_BY(m_mutex);
    /// The pending pairing of the id, taken out of the list; none when it is gone already.
    std::optional<PendingPairing> takePairing(uint64_t requestID);
    uint64_t m_nextPairingID ORV_GUARDED_BY(m_mutex) { 1 };
    /// By device, the bytes of its messages handed to the main queue and not yet taken there, and whether one was
    /// dropped (and said) since it last had none waiting.
    struct Waiting {
        size_t bytes { 0 };
        bool dropped { false };
    };
    std::map<const P2PDeviceSession*, Waiting> m_waiting ORV_GUARDED_BY(m_mutex);
};

}
