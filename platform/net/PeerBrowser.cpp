#include "platform/net/PeerBrowser.h"

#include "platform/net/PeerServiceDiscovery.h"
#include "platform/net/PeerSession.h"
#include "platform/net/PeerTransportInternal.h"

#include "platform/core/Console.h"
#include "platform/core/Mutex.h"

#include <fmt/core.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <thread>

namespace net {

namespace {
constexpr size_t maximumPeers = 1024;
// Enough for the programs of one machine; a flood from one address fills only these.
constexpr size_t maximumPeersPerAddress = 8;
// How long a place where another key answered for a peer is not listened to.
constexpr double refusedSeconds = 60;
constexpr size_t maximumRefused = 256;

// One place a peer was announced at.
struct Sighting {
    PeerID peer;
    std::string address;
    uint16_t port { 0 };
    double lastHeard { 0 };
};

std::string instanceKey(const std::string& id, const std::string& address, uint16_t port)
{
    return id + "@" + address + ":" + std::to_string(port);
}
}

struct PeerBrowser::Impl {
    PeerID local;
    std::string serviceType;
    PeerDiscoveryOptions options;

    pf::Mutex mutex;
    // By unique id, address and port, since anyone may announce any identity: the session proves which one is the peer.
    std::map<std::string, Sighting> sightings ORV_GUARDED_BY(mutex);
    std::set<std::string> reported ORV_GUARDED_BY(mutex); // The unique ids reported found and not lost since.
    std::map<std::string, double> refused ORV_GUARDED_BY(mutex); // Places where another key answered, until when.
    DiscoveryWorker worker; // Started and stopped under mutex, which each of its calls names.
    std::shared_ptr<DnsPeerBrowsing> dns ORV_GUARDED_BY(mutex); // While browsing by DNS-SD instead of datagrams.
    uint64_t stops ORV_GUARDED_BY(
        mutex) { 0 }; // How often browsing was stopped, so a start that overlapped one yields.

    // Whether another place than `except` announces the id.
    bool heldElsewhere(const std::string& id, const std::string& except) const ORV_REQUIRES(mutex)
    {
        return std::any_of(sightings.begin(), sightings.end(),
            [&](const auto& entry) { return entry.first != except && entry.second.peer.uniqueID() == id; });
    }
    // Forgets the place; the peer is lost when it was its last (added to `events`).
    void forgetLocked(std::map<std::string, Sighting>::iterator place, std::vector<std::pair<bool, PeerID>>& events)
        ORV_REQUIRES(mutex)
    {
        PeerID peer = place->second.peer;
        std::string key = place->first;
        sightings.erase(place);
        if (!heldElsewhere(peer.uniqueID(), key) && reported.erase(peer.uniqueID()))
            events.emplace_back(false, peer);
    }
};

std::shared_ptr<PeerBrowser> PeerBrowser::create(
    PeerID localPeer, std::string serviceType, PeerDiscoveryOptions options)
{
    return std::shared_ptr<PeerBrowser>(
        new PeerBrowser(std::move(localPeer), std::move(serviceType), std::move(options)));
}

PeerBrowser::PeerBrowser(PeerID localPeer, std::string serviceType, PeerDiscoveryOptions options)
    : m_impl(std::make_shared<Impl>())
{
    m_impl->local = std::move(localPeer);
    m_impl->serviceType = std::move(serviceType);
    m_impl->options = std::move(options);
}

PeerBrowser::~PeerBrowser()
{
    stopBrowsingForPeers();
}

pf::Result<void> PeerBrowser::startBrowsingForPeers()
{
    uint64_t stops = 0;
    {
        pf::MutexLocker lock(m_impl->mutex);
        if (m_impl->worker.isRunning(m_impl->mutex) || m_impl->dns)
            return {};
        stops = m_impl->stops;
    }
    // Whether this browsing still stands: not stopped meanwhile, nor started by another caller.
    auto stillWanted = [&]() ORV_REQUIRES(m_impl->mutex) {
        return m_impl->stops == stops && !m_impl->worker.isRunning(m_impl->mutex) && !m_impl->dns;
    };
    // The directory is reached without the lock: its thread holds a lock of its own while it reports a peer, and
    // what the report leads to (an invitation) takes this one. The browsing is kept before it begins, since the
    // directory may report a peer before browse() returns, and an invitation that report leads to dials the places
    // the browsing holds.
    int interfaceIndex = DnsServiceRecord::anyInterface;
    if (auto directory = peerServiceDirectory(m_impl->options, interfaceIndex)) {
        auto browsing = DnsPeerBrowsing::create(m_impl->local.uniqueID(), m_impl->serviceType, onFoundPeer, onLostPeer);
        {
            pf::MutexLocker lock(m_impl->mutex);
            if (!stillWanted())
                return {};
            m_impl->dns = browsing;
        }
        auto begun = browsing->begin(directory, interfaceIndex);
        if (!begun.isError())
            return {};
        {
            pf::MutexLocker lock(m_impl->mutex);
            if (m_impl->dns != browsing)
                return {}; // Stopped meanwhile.
            m_impl->dns.reset();
        }
        pf::console("Peer browser: " + begun.error().message + "; listening to datagrams instead");
    }
    if (!mayUseDatagrams(m_impl->options))
        return pf::Error { pf::ErrorCode::unavailable,
            "no DNS-SD daemon answers, and listening for the program's own datagrams is off "
            "(ORVANE_NEARBY_DATAGRAMS)" };
    pf::MutexLocker lock(m_impl->mutex);
    if (!stillWanted())
        return {};
    const auto& options = m_impl->options;
    uint32_t interfaceAddress = 0;
    uint32_t groupAddress = 0;
    if (!parseIPv4(options.interfaceAddress, interfaceAddress) || options.group.empty()
        || !parseIPv4(options.group, groupAddress))
        return pf::Error { pf::ErrorCode::invalidArgument, "the discovery addresses do not parse" };
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in bound {};
    bound.sin_family = AF_INET;
    bound.sin_addr.s_addr = groupAddress;
    bound.sin_port = htons(options.port);
    // Only the group joined here, on the interface it is joined on: not every group another program joins.
    int none = 0;
    setsockopt(fd, IPPROTO_IP, IP_MULTICAST_ALL, &none, sizeof none);
    ip_mreq membership {};
    membership.imr_multiaddr.s_addr = groupAddress;
    membership.imr_interface.s_addr = interfaceAddress;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0
        || setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) != 0) {
        std::string reason = std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return pf::Error { pf::ErrorCode::unavailable, fmt::format("cannot listen for nearby peers: {}", reason) };
    }
    if (!m_impl->worker.begin(m_impl->mutex)) {
        ::close(fd);
        return pf::Error { pf::ErrorCode::unavailable, "cannot start browsing" };
    }
    // The end of the program asks the thread to end, whoever holds the browser then.
    auto askToEnd = [weak = std::weak_ptr(m_impl)] {
        if (auto impl = weak.lock())
            impl->worker.askToEnd(impl->mutex);
    };
    auto body = [impl = m_impl, fd, onFound = onFoundPeer, onLost = onLostPeer] {
        // One byte more than an announcement may have, so that a longer one shows as such and is dropped unread.
        uint8_t datagram[maximumAnnouncementLength + 1];
        const double lostAfter = impl->options.lostAfterSeconds;
        const auto clock = impl->options.clock ? impl->options.clock : pf::Clock::steady();
        while (!impl->worker.isStopping()) {
            pollfd fds[2] = { { fd, POLLIN, 0 }, { impl->worker.wakeDescriptor(), POLLIN, 0 } };
            ::poll(fds, 2, 200);
            // In the order they happened: true for found, false for lost.
            std::vector<std::pair<bool, PeerID>> events;
            while (true) {
                sockaddr_in from {};
                socklen_t length = sizeof from;
                auto size = ::recvfrom(fd, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&from), &length);
                if (size <= 0)
                    break;
                auto announced = readPeerAnnouncement(
                    std::span<const uint8_t>(datagram, size_t(size)), impl->serviceType, impl->local.uniqueID());
                if (!announced)
                    continue;
                char address[INET_ADDRSTRLEN] {};
                inet_ntop(AF_INET, &from.sin_addr, address, sizeof address);
                const uint16_t announcedPort = announced->port;
                const std::string key = instanceKey(announced->uniqueID, address, announcedPort);
                pf::MutexLocker lock(impl->mutex);
                const double now = clock->now();
                if (auto refused = impl->refused.find(key); refused != impl->refused.end()) {
                    if (now < refused->second)
                        continue;
                    impl->refused.erase(refused);
                }
                auto& sightings = impl->sightings;
                if (!sightings.count(key)) {
                    // A flood of made-up peers must neither grow without end nor keep real ones out: one address
                    // holds only a few, and when all are taken the one heard from longest ago makes room.
                    auto fromAddress = std::count_if(sightings.begin(), sightings.end(),
                        [&](const auto& entry) { return entry.second.address == address; });
                    if (size_t(fromAddress) >= maximumPeersPerAddress)
                        continue;
                    if (sightings.size() >= maximumPeers) {
                        auto stalest = std::min_element(sightings.begin(), sightings.end(),
                            [](const auto& a, const auto& b) { return a.second.lastHeard < b.second.lastHeard; });
                        impl->forgetLocked(stalest, events);
                    }
                }
                auto& sighting = sightings[key];
                sighting.peer = PeerID(announced->displayName, announced->uniqueID);
                sighting.address = address;
                sighting.port = announcedPort;
                sighting.lastHeard = now;
                if (impl->reported.insert(sighting.peer.uniqueID()).second)
                    events.emplace_back(true, sighting.peer);
            }
            {
                // A peer gone silent is lost and forgotten, so its place is free again.
                pf::MutexLocker lock(impl->mutex);
                const double now = clock->now();
                for (auto it = impl->sightings.begin(); it != impl->sightings.end();) {
                    auto next = std::next(it);
                    if (now - it->second.lastHeard > lostAfter)
                        impl->forgetLocked(it, events);
                    it = next;
                }
            }
            for (const auto& [found, peer] : events) {
                if (found && onFound)
                    onFound(peer);
                else if (!found && onLost)
                    onLost(peer);
            }
        }
        ::close(fd);
    };
    m_impl->worker.run(m_impl->mutex, pf::Thread("orv.browse", std::move(body), std::move(askToEnd)));
    return {};
}

void PeerBrowser::stopBrowsingForPeers()
{
    std::shared_ptr<DnsPeerBrowsing> dns;
    {
        pf::MutexLocker lock(m_impl->mutex);
        dns = std::move(m_impl->dns);
        ++m_impl->stops;
    }
    dns.reset();
    m_impl->worker.stop(m_impl->mutex, [this]() ORV_REQUIRES(m_impl->mutex) { m_impl->reported.clear(); });
}

void PeerBrowser::invitePeer(
    const PeerID& peer, const std::shared_ptr<PeerSession>& session, double timeoutSeconds, bool dialEitherWay)
{
    if (!session)
        return;
    // Every place the identity was announced at, the latest heard first: the session proves which is the peer.
    std::vector<PeerEndpoint> endpoints;
    std::shared_ptr<DnsPeerBrowsing> dns;
    {
        pf::MutexLocker lock(m_impl->mutex);
        std::vector<const Sighting*> places;
        for (const auto& [key, sighting] : m_impl->sightings)
            if (sighting.peer.uniqueID() == peer.uniqueID())
                places.push_back(&sighting);
        std::sort(places.begin(), places.end(), [](auto* a, auto* b) { return a->lastHeard > b->lastHeard; });
        for (auto* place : places)
            endpoints.push_back({ place->address, place->port });
        dns = m_impl->dns;
    }
    if (dns)
        for (const auto& sighting : dns->sightings(peer.uniqueID()))
            endpoints.push_back({ sighting.address, sighting.port });
    if (endpoints.empty())
        return;
    std::weak_ptr<Impl> weak = m_impl;
    auto onLost = onLostPeer;
    // The session keeps this for as long as it lasts: it must not keep the browsing going after it is stopped.
    std::weak_ptr<DnsPeerBrowsing> weakDns = dns;
    session->invite(peer, std::move(endpoints), m_impl->serviceType, timeoutSeconds, dialEitherWay,
        [weak, weakDns, id = peer.uniqueID(), onLost](const PeerEndpoint& wrong) {
            // That place answered with another key: it is not listened to for a while, and the peer is lost when
            // it was its only one, so that the peer is found (and invited) again where it really is.
            auto impl = weak.lock();
            if (!impl)
                return;
            if (auto dns = weakDns.lock())
                dns->forget(id, wrong.address, wrong.port);
            std::vector<std::pair<bool, PeerID>> events;
            {
                pf::MutexLocker lock(impl->mutex);
                const auto key = instanceKey(id, wrong.address, wrong.port);
                const auto clock = impl->options.clock ? impl->options.clock : pf::Clock::steady();
                if (impl->refused.size() >= maximumRefused)
                    impl->refused.erase(std::min_element(impl->refused.begin(), impl->refused.end(),
                        [](const auto& a, const auto& b) { return a.second < b.second; }));
                impl->refused[key] = clock->now() + refusedSeconds;
                if (auto place = impl->sightings.find(key); place != impl->sightings.end())
                    impl->forgetLocked(place, events);
            }
            for (const auto& [found, lostPeer] : events)
                if (!found && onLost)
                    onLost(lostPeer);
        });
}

}
