#include "platform/net/PeerAdvertiser.h"

#include "platform/net/PeerSession.h"
#include "platform/net/PeerTransportInternal.h"

#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/KeyedArchive.h"

#include <fmt/core.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <cstring>
#include <thread>

namespace net {

std::vector<uint8_t> peerAnnouncement(const PeerID& peer, const std::string& serviceType, uint16_t sessionPort)
{
    auto archive = pf::archiveRootObject(pf::PropertyList(pf::PropertyList::Dictionary {
        { "service", serviceType },
        { "uniqueID", peer.uniqueID() },
        { "displayName", peer.displayName() },
        { "port", int64_t(sessionPort) },
    }));
    return archive.isError() ? std::vector<uint8_t> {} : std::move(archive.value());
}

bool parseIPv4(const std::string& text, uint32_t& networkOrder)
{
    if (text.empty()) {
        networkOrder = htonl(INADDR_ANY);
        return true;
    }
    in_addr address {};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        return false;
    networkOrder = address.s_addr;
    return true;
}

// Waits for the dialling peer's identity, then hands the invitation on.
struct PendingInvitation : PeerConnectionDelegate, std::enable_shared_from_this<PendingInvitation> {
    ~PendingInvitation() { --*unanswered; }

    std::shared_ptr<std::atomic<int>> unanswered; // Counts the advertiser's invitations still alive.
    std::string serviceType;
    std::function<void(const PeerID&, PeerAdvertiser::InvitationHandler)> onInvitation;
    std::function<void(const PeerID&, const std::string&)> onRefused;
    double answerSeconds { 60 };
    std::mutex mutex;
    std::shared_ptr<PeerConnection> connection; // Guarded by mutex; dropped once answered.
    std::shared_ptr<PendingInvitation> self; // Guarded by mutex; dropped once answered or closed.
    bool answered { false }; // Guarded by mutex.
    bool handedOn { false }; // Guarded by mutex; the first frame has been read.

    void connectionReceivedFrame(PeerConnection& from, FrameType type, std::vector<uint8_t>&& payload) override
    {
        auto self = shared_from_this();
        std::shared_ptr<PeerConnection> held;
        {
            std::lock_guard lock(mutex);
            held = connection;
            if (held && held.get() == &from && handedOn) {
                // One invitation per connection; anything more before the answer ends it.
                held->close();
                return;
            }
            handedOn = true;
        }
        if (!held || held.get() != &from)
            return;
        auto fields = readArchivedDictionary(payload);
        auto text = [&](const char* key) -> const std::string* {
            if (fields.isError())
                return nullptr;
            auto found = fields.value().find(key);
            return found == fields.value().end() ? nullptr : found->second.asString();
        };
        const std::string* service = text("service");
        const std::string* id = text("uniqueID");
        const std::string* name = text("displayName");
        if (type != FrameType::invite || !service || !id || !name || id->empty() || id->size() > 256 || name->size() > 256) {
            pf::console("Peer advertiser: dropped a malformed invitation");
            from.close();
            return;
        }
        if (*service != serviceType) {
            pf::console(fmt::format("Peer advertiser: dropped an invitation for another service ({})", *service));
            from.close();
            return;
        }
        PeerID peer(*name, *id);
        if (from.remoteFingerprint() != *id) {
            pf::console(fmt::format("Peer advertiser: refused \"{}\": {}", *name, keyMismatchReason));
            (void)from.send(FrameType::decline, {});
            from.close();
            if (onRefused)
                onRefused(peer, keyMismatchReason);
            return;
        }
        auto handler = [self, peer](bool accept, const std::shared_ptr<PeerSession>& session) {
            self->answer(accept, session, peer);
        };
        // Nobody answering in time is a no: the invitation holds a connection and its thread.
        pf::DispatchQueue::global().asyncAfter(answerSeconds, [weak = weak_from_this(), peer] {
            if (auto invitation = weak.lock())
                invitation->answer(false, nullptr, peer);
        });
        if (onInvitation)
            onInvitation(peer, handler);
        else
            handler(false, nullptr);
    }

    // The first answer counts; later ones (a user answering after the time-out) do nothing.
    void answer(bool accept, const std::shared_ptr<PeerSession>& session, const PeerID& peer)
    {
        std::shared_ptr<PeerConnection> held;
        std::shared_ptr<PendingInvitation> keep;
        {
            std::lock_guard lock(mutex);
            if (answered)
                return;
            answered = true;
            held = std::move(connection);
            keep = std::move(self);
        }
        if (!held || held->isClosed())
            return;
        if (accept && session && session->adopt(held, peer))
            return;
        (void)held->send(FrameType::decline, {});
        held->close();
    }

    void connectionClosed(PeerConnection&, const std::string& reason) override
    {
        if (!reason.empty())
            pf::console(fmt::format("Peer advertiser: dropped an invitation: {}", reason));
        std::shared_ptr<PendingInvitation> keep;
        std::lock_guard lock(mutex);
        connection.reset();
        keep = std::move(self);
    }
};

struct PeerAdvertiser::Impl {
    std::mutex mutex;
    DiscoveryWorker worker; // Started and stopped under mutex.
    uint16_t port { 0 }; // Guarded by mutex.
    std::shared_ptr<std::atomic<int>> unanswered { std::make_shared<std::atomic<int>>(0) };
};


std::shared_ptr<PeerAdvertiser> PeerAdvertiser::create(PeerID localPeer, std::string serviceType, PeerDiscoveryOptions options)
{
    return std::shared_ptr<PeerAdvertiser>(new PeerAdvertiser(std::move(localPeer), std::move(serviceType), std::move(options)));
}

PeerAdvertiser::PeerAdvertiser(PeerID localPeer, std::string serviceType, PeerDiscoveryOptions options)
    : m_impl(std::make_shared<Impl>())
    , m_localPeer(std::move(localPeer))
    , m_serviceType(std::move(serviceType))
    , m_options(std::move(options))
{
}

PeerAdvertiser::~PeerAdvertiser()
{
    stopAdvertisingPeer();
}

uint16_t PeerAdvertiser::sessionPort() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->worker.running ? m_impl->port : 0;
}

pf::Result<void> PeerAdvertiser::startAdvertisingPeer()
{
    std::lock_guard lock(m_impl->mutex);
    if (m_impl->worker.running)
        return {};
    uint32_t interfaceAddress = 0;
    uint32_t groupAddress = 0;
    if (!parseIPv4(m_options.interfaceAddress, interfaceAddress) || !parseIPv4(m_options.group, groupAddress)
        || m_options.group.empty())
        return pf::Error { pf::ErrorCode::invalidArgument, "the discovery addresses do not parse" };

    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = interfaceAddress;
    local.sin_port = 0;
    socklen_t length = sizeof local;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
        || ::listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        if (listener >= 0)
            ::close(listener);
        return pf::Error { pf::ErrorCode::unavailable, fmt::format("cannot listen for peers: {}", std::strerror(errno)) };
    }
    int announcer = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (announcer < 0) {
        ::close(listener);
        return pf::Error { pf::ErrorCode::unavailable, "cannot announce to peers" };
    }
    unsigned char ttl = 1, loop = 1;
    setsockopt(announcer, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl);
    setsockopt(announcer, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop);
    if (!m_options.interfaceAddress.empty()) {
        in_addr interface { interfaceAddress };
        setsockopt(announcer, IPPROTO_IP, IP_MULTICAST_IF, &interface, sizeof interface);
    }
    if (!m_impl->worker.begin()) {
        ::close(listener);
        ::close(announcer);
        return pf::Error { pf::ErrorCode::unavailable, "cannot start advertising" };
    }
    m_impl->port = ntohs(local.sin_port);

    sockaddr_in group {};
    group.sin_family = AF_INET;
    group.sin_addr.s_addr = groupAddress;
    group.sin_port = htons(m_options.port);
    auto announcement = peerAnnouncement(m_localPeer, m_serviceType, m_impl->port);
    m_impl->worker.thread = std::thread([impl = m_impl, listener, announcer, group, announcement, options = m_options,
                                     serviceType = m_serviceType, onInvitation = onInvitation, onRefused = onRefused,
                                     credential = m_localPeer.credential()] {
        auto nextAnnouncement = std::chrono::steady_clock::now();
        while (!impl->worker.stopping.load()) {
            auto now = std::chrono::steady_clock::now();
            if (now >= nextAnnouncement) {
                ::sendto(announcer, announcement.data(), announcement.size(), 0,
                    reinterpret_cast<const sockaddr*>(&group), sizeof group);
                nextAnnouncement = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(options.announceIntervalSeconds));
            }
            int waitMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(nextAnnouncement - now).count()) + 1;
            pollfd fds[2] = { { listener, POLLIN, 0 }, { impl->worker.wakePipe[0], POLLIN, 0 } };
            ::poll(fds, 2, std::max(1, waitMs));
            if (fds[0].revents & POLLIN) {
                sockaddr_in from {};
                socklen_t fromLength = sizeof from;
                int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&from), &fromLength, SOCK_CLOEXEC);
                if (fd >= 0 && !isOnLocalNetwork(from.sin_addr.s_addr)) {
                    pf::console("Peer advertiser: refused a connection from outside the local network");
                    ::close(fd);
                } else if (fd >= 0 && impl->unanswered->load() >= maximumUnansweredInvitations) {
                    pf::console("Peer advertiser: too many invitations at once; one was refused");
                    ::close(fd);
                } else if (fd >= 0) {
                    ++*impl->unanswered;
                    auto invitation = std::make_shared<PendingInvitation>();
                    invitation->unanswered = impl->unanswered;
                    invitation->serviceType = serviceType;
                    invitation->onInvitation = onInvitation;
                    invitation->onRefused = onRefused;
                    invitation->answerSeconds = options.invitationAnswerSeconds;
                    std::lock_guard lock(invitation->mutex);
                    // The connection links to its invitation weakly; the invitation keeps itself until answered.
                    invitation->self = invitation;
                    invitation->connection
                        = PeerConnection::accept(fd, credential, invitation, options.invitationTimeoutSeconds);
                }
            }
        }
        ::close(listener);
        ::close(announcer);
    });
    return {};
}

void PeerAdvertiser::stopAdvertisingPeer()
{
    m_impl->worker.stop(m_impl->mutex);
}

}
