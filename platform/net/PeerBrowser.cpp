#include "platform/net/PeerBrowser.h"

#include "platform/net/PeerServiceDiscovery.h"
#include "platform/net/PeerSession.h"
#include "platform/net/PeerTransportInternal.h"

#include "platform/core/Console.h"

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
#include <mutex>
#include <thread>

namespace net {

namespace {
constexpr size_t maximumPeers = 1024;
// Enough for the programs of one machine; a flood from one address fills only these.
constexpr size_t maximumPeersPerAddress = 8;

struct Sighting {
    PeerID peer;
    std::string address;
    uint16_t port { 0 };
    double lastHeard { 0 };
    bool present { false };
};
}

struct PeerBrowser::Impl {
    PeerID local;
    std::string serviceType;
    PeerDiscoveryOptions options;

    std::mutex mutex;
    std::map<std::string, Sighting> sightings; // Guarded by mutex; by unique id.
    DiscoveryWorker worker; // Started and stopped under mutex.
    std::shared_ptr<DnsPeerBrowsing> dns; // Guarded by mutex; while browsing by DNS-SD instead of datagrams.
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
    std::lock_guard lock(m_impl->mutex);
    if (m_impl->worker.running || m_impl->dns)
        return {};
    int interfaceIndex = DnsServiceRecord::anyInterface;
    if (auto directory = peerServiceDirectory(m_impl->options, interfaceIndex)) {
        auto browsing = DnsPeerBrowsing::start(
            directory, interfaceIndex, m_impl->local.uniqueID(), m_impl->serviceType, onFoundPeer, onLostPeer);
        if (!browsing.isError()) {
            m_impl->dns = std::move(browsing.value());
            return {};
        }
        pf::console("Peer browser: " + browsing.error().message + "; listening to datagrams instead");
    }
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
    if (!m_impl->worker.begin()) {
        ::close(fd);
        return pf::Error { pf::ErrorCode::unavailable, "cannot start browsing" };
    }
    m_impl->worker.thread = std::thread([impl = m_impl, fd, onFound = onFoundPeer, onLost = onLostPeer] {
        uint8_t datagram[2048];
        const double lostAfter = impl->options.lostAfterSeconds;
        const auto clock = impl->options.clock ? impl->options.clock : pf::Clock::steady();
        while (!impl->worker.stopping.load()) {
            pollfd fds[2] = { { fd, POLLIN, 0 }, { impl->worker.wakePipe[0], POLLIN, 0 } };
            ::poll(fds, 2, 200);
            // In the order they happened: true for found, false for lost.
            std::vector<std::pair<bool, PeerID>> events;
            while (true) {
                sockaddr_in from {};
                socklen_t length = sizeof from;
                auto size = ::recvfrom(fd, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&from), &length);
                if (size <= 0)
                    break;
                auto fields = readArchivedDictionary(std::span<const uint8_t>(datagram, size_t(size)));
                if (fields.isError())
                    continue;
                auto value = [&](const char* key) -> const pf::PropertyList* {
                    auto found = fields.value().find(key);
                    return found == fields.value().end() ? nullptr : &found->second;
                };
                auto* service = value("service");
                auto* id = value("uniqueID");
                auto* name = value("displayName");
                auto* port = value("port");
                if (!service || !id || !name || !port || !service->asString() || !id->asString() || !name->asString()
                    || !port->asInteger() || *service->asString() != impl->serviceType || id->asString()->empty()
                    || *id->asString() == impl->local.uniqueID() || *port->asInteger() <= 0
                    || *port->asInteger() > 65535)
                    continue;
                char address[INET_ADDRSTRLEN] {};
                inet_ntop(AF_INET, &from.sin_addr, address, sizeof address);
                std::lock_guard lock(impl->mutex);
                auto& sightings = impl->sightings;
                if (!sightings.count(*id->asString())) {
                    // A flood of made-up peers must neither grow without end nor keep real ones out: one address
                    // holds only a few, and when all are taken the one heard from longest ago makes room.
                    auto fromAddress = std::count_if(sightings.begin(), sightings.end(),
                        [&](const auto& entry) { return entry.second.address == address; });
                    if (size_t(fromAddress) >= maximumPeersPerAddress)
                        continue;
                    if (sightings.size() >= maximumPeers) {
                        auto stalest = std::min_element(sightings.begin(), sightings.end(),
                            [](const auto& a, const auto& b) { return a.second.lastHeard < b.second.lastHeard; });
                        if (stalest->second.present)
                            events.emplace_back(false, stalest->second.peer);
                        sightings.erase(stalest);
                    }
                }
                auto& sighting = sightings[*id->asString()];
                sighting.peer = PeerID(*name->asString(), *id->asString());
                sighting.address = address;
                sighting.port = uint16_t(*port->asInteger());
                sighting.lastHeard = clock->now();
                if (!sighting.present) {
                    sighting.present = true;
                    events.emplace_back(true, sighting.peer);
                }
            }
            {
                // A peer gone silent is lost and forgotten, so its place is free again.
                std::lock_guard lock(impl->mutex);
                const double now = clock->now();
                std::erase_if(impl->sightings, [&](const auto& entry) {
                    if (now - entry.second.lastHeard <= lostAfter)
                        return false;
                    if (entry.second.present)
                        events.emplace_back(false, entry.second.peer);
                    return true;
                });
            }
            for (const auto& [found, peer] : events) {
                if (found && onFound)
                    onFound(peer);
                else if (!found && onLost)
                    onLost(peer);
            }
        }
        ::close(fd);
    });
    return {};
}

void PeerBrowser::stopBrowsingForPeers()
{
    std::shared_ptr<DnsPeerBrowsing> dns;
    {
        std::lock_guard lock(m_impl->mutex);
        dns = std::move(m_impl->dns);
    }
    dns.reset();
    m_impl->worker.stop(m_impl->mutex, [this] {
        for (auto& [id, sighting] : m_impl->sightings)
            sighting.present = false;
    });
}

void PeerBrowser::invitePeer(
    const PeerID& peer, const std::shared_ptr<PeerSession>& session, double timeoutSeconds, bool dialEitherWay)
{
    if (!session)
        return;
    std::string address;
    uint16_t port = 0;
    {
        std::lock_guard lock(m_impl->mutex);
        auto found = m_impl->sightings.find(peer.uniqueID());
        if (found != m_impl->sightings.end()) {
            address = found->second.address;
            port = found->second.port;
        } else if (auto sighting = m_impl->dns ? m_impl->dns->sighting(peer.uniqueID()) : std::nullopt) {
            address = sighting->address;
            port = sighting->port;
        } else {
            return;
        }
    }
    session->invite(peer, address, port, m_impl->serviceType, timeoutSeconds, dialEitherWay);
}

}
