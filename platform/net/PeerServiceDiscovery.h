#pragma once
// Nearby devices announced and found by DNS-SD: the record a device is announced with, and the sightings browsing
// gives. Used by the peer advertiser and browser where a DNS-SD directory answers.

#include "platform/core/Result.h"
#include "platform/net/DnsServiceDirectory.h"
#include "platform/net/PeerDiscoveryOptions.h"
#include "platform/net/PeerID.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace net {

/// The DNS-SD service type every nearby device is announced as; the program's own service type (which keeps
/// programs given different names apart) rides in the TXT record.
inline constexpr const char* peerDnsServiceType = "_orvane-peer._tcp";

/// Where a device was found and how to reach it: nothing secret, and only a hint, since each session proves the
/// key the unique id names.
struct PeerSighting {
    PeerID peer;
    std::string address;
    uint16_t port { 0 };
};

/// The record announcing the peer: its display name as instance name (cut to the 63 bytes a name may hold), the
/// session port, and the TXT texts "txtvers=1", "service=<service type>", "id=<key fingerprint>".
DnsServiceRecord peerServiceRecord(
    const PeerID&, const std::string& serviceType, uint16_t sessionPort, int interfaceIndex);
/// The sighting a resolved record gives: none when it is not a well-formed announcement of the service type (no
/// name or one with control characters, a key or service text missing, given twice or not well formed, no port,
/// an address not IPv4 or off the user's network) or it is the device of `localID` itself.
std::optional<PeerSighting> peerSightingFrom(
    const DnsServiceRecord&, const std::string& serviceType, const std::string& localID);

/// The DNS-SD directory discovery with these options goes through, with the interface it is limited to: the one
/// the options give, else the machine's daemon; none when the options name an interface this machine does not have,
/// or the loopback one without a directory of their own, or when no daemon answers (said once). Without one, the
/// program's own datagrams are used where the options allow them (`mayUseDatagrams`).
std::shared_ptr<DnsServiceDirectory> peerServiceDirectory(const PeerDiscoveryOptions&, int& interfaceIndex);

/// Browsing for the peers of a service type by DNS-SD: a peer is found when the first instance with its id is
/// resolved and lost when the last one goes. At most 8 instances resolved at one address and 1024 in all are kept
/// track of; a new one from an address that holds its 8 is ignored, and when all places are taken the instance
/// resolved longest ago makes room. The callbacks run on the directory's thread, or on the caller's for forget().
/// Thread-safe.
class DnsPeerBrowsing {
public:
    /// A browsing not begun yet: its owner keeps it where the callbacks find it before begin() can report a peer.
    static std::shared_ptr<DnsPeerBrowsing> create(std::string localID, std::string serviceType,
        std::function<void(const PeerID&)> onFound, std::function<void(const PeerID&)> onLost);
    /// Starts browsing the directory (once); the error says why it cannot. Peers may be reported before it returns.
    pf::Result<void> begin(const std::shared_ptr<DnsServiceDirectory>&, int interfaceIndex);
    /// create() and begin() at once.
    static pf::Result<std::shared_ptr<DnsPeerBrowsing>> start(const std::shared_ptr<DnsServiceDirectory>&,
        int interfaceIndex, std::string localID, std::string serviceType, std::function<void(const PeerID&)> onFound,
        std::function<void(const PeerID&)> onLost);
    ~DnsPeerBrowsing();
    DnsPeerBrowsing(const DnsPeerBrowsing&) = delete;
    DnsPeerBrowsing& operator=(const DnsPeerBrowsing&) = delete;

    /// Where the peer of the unique id was last resolved; none when no instance of it is seen.
    std::optional<PeerSighting> sighting(const std::string& uniqueID) const;
    /// Every instance announcing the unique id, the latest resolved first.
    std::vector<PeerSighting> sightings(const std::string& uniqueID) const;
    /// Drops the instances of the unique id at the address and port (another key answered there), and ignores
    /// them when they are resolved again within a minute; the peer is lost when they were its last.
    void forget(const std::string& uniqueID, const std::string& address, uint16_t port);

    struct State;

private:
    DnsPeerBrowsing() = default;
    std::shared_ptr<State> m_state;
    DnsServiceDirectory::Handle m_handle;
};

}
