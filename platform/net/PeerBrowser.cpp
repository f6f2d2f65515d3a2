#include "platform/net/PeerBrowser.h"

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

#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace net {

namespace {
using Clock = std::chrono::steady_clock;
constexpr size_t maximumPeers = 1024;

struct Sighting {
    PeerID peer;
    std::string address;
    uint16_t port { 0 };
    Clock::time_point lastHeard;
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
};

std::shared_ptr<PeerBrowser> PeerBrowser::create(PeerID localPeer, std::string serviceType, PeerDiscoveryOptions options)
{
    return std::shared_ptr<PeerBrowser>(new PeerBrowser(std::move(localPeer), std::move(serviceType), std::move(options)));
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
    if (m_impl->worker.running)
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
        const auto lostAfter = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(impl->options.lostAfterSeconds));
        while (!impl->worker.stopping.load()) {
            pollfd fds[2] = { { fd, POLLIN, 0 }, { impl->worker.wakePipe[0], POLLIN, 0 } };
            ::poll(fds, 2, 200);
            std::vector<PeerID> found, lost;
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
                if (impl->sightings.size() >= maximumPeers && !impl->sightings.count(*id->asString()))
                    continue; // A flood of made-up peers must not grow without end.
                auto& sighting = impl->sightings[*id->asString()];
                sighting.peer = PeerID(*name->asString(), *id->asString());
                sighting.address = address;
                sighting.port = uint16_t(*port->asInteger());
                sighting.lastHeard = Clock::now();
                if (!sighting.present) {
                    sighting.present = true;
                    found.push_back(sighting.peer);
                }
            }
            {
                std::lock_guard lock(impl->mutex);
                auto now = Clock::now();
                for (auto& [id, sighting] : impl->sightings) {
                    if (sighting.present && now - sighting.lastHeard > lostAfter) {
                        sighting.present = false;
                        lost.push_back(sighting.peer);
                    }
                }
            }
            for (const auto& peer : found)
                if (onFound)
                    onFound(peer);
            for (const auto& peer : lost)
                if (onLost)
                    onLost(peer);
        }
        ::close(fd);
    });
    return {};
}

void PeerBrowser::stopBrowsingForPeers()
{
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
        if (found == m_impl->sightings.end())
            return;
        address = found->second.address;
        port = found->second.port;
    }
    session->invite(peer, address, port, m_impl->serviceType, timeoutSeconds, dialEitherWay);
}

}
