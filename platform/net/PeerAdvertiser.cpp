#include "platform/net/PeerAdvertiser.h"

#include "platform/net/PeerServiceDiscovery.h"
#include "platform/net/PeerSession.h"
#include "platform/net/PeerTransportInternal.h"

#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/KeyedArchive.h"
#include "platform/core/Mutex.h"

#include <fmt/core.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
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

std::optional<Announcement> readPeerAnnouncement(
    std::span<const uint8_t> datagram, const std::string& serviceType, const std::string& localID)
{
    if (datagram.size() > maximumAnnouncementLength)
        return std::nullopt;
    auto root = pf::unarchiveRootObject(datagram);
    if (root.isError() || !root.value().asDictionary())
        return std::nullopt;
    const pf::PropertyList& fields = root.value();
    auto text = [&](const char* key) {
        const auto* member = fields.find(key);
        return member ? member->asString() : nullptr;
    };
    const std::string* service = text("service");
    const std::string* id = text("uniqueID");
    const std::string* name = text("displayName");
    const auto* portMember = fields.find("port");
    const std::optional<int64_t> port = portMember ? portMember->asInteger() : std::nullopt;
    if (!service || !id || !name || !port || *service != serviceType || !isKeyFingerprint(*id) || *id == localID
        || name->size() > 256 || *port <= 0 || *port > 65535)
        return std::nullopt;
    return Announcement { *id, *name, uint16_t(*port) };
}

bool mayUseDatagrams(const PeerDiscoveryOptions& options)
{
    uint32_t address = 0;
    return options.datagrams
        || (!options.interfaceAddress.empty() && parseIPv4(options.interfaceAddress, address)
            && (ntohl(address) >> 24) == 127);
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

struct PendingInvitation;

// The places the connections to an advertiser take, from the accept until a session adopts the connection or it
// has ended: a bound in all, a few per address among those that have not said who they are, a few per proven key,
// and a few questions for the user. When the places are full, the oldest connection that has not proved its key
// gives its place to the newcomer (then the oldest stranger that has not yet said who it is), so strangers cannot
// keep a paired device out; a newer connection of a key gives up its oldest (a device that lost its network
// dials again before the old connection is known to be dead); and one that has not said who it is within the
// handshake time is let go, whatever key it proved.
struct InvitationSlots {
    enum class Standing {
        connecting, // Before the handshake: nothing proven.
        proven, // A key proven, no identity named yet.
        asking, // Handed on: a question for the user (or, from a paired key, for its session).
    };
    struct Slot {
        uint64_t id { 0 };
        uint32_t address { 0 };
        double takenAt { 0 };
        Standing standing { Standing::connecting };
        std::string key; // Once proven.
        bool pinned { false }; // The key is a paired device's.
        std::weak_ptr<PendingInvitation> invitation;
    };

    pf::Mutex mutex;
    std::vector<Slot> held ORV_GUARDED_BY(mutex); // Oldest first.
    uint64_t nextID ORV_GUARDED_BY(mutex) { 1 };

    static bool mayGiveWay(const Slot& slot) { return slot.standing != Standing::asking && !slot.pinned; }

    // The place the newcomer from `address` may have, or 0 when every place it could have is a paired key's or
    // asks the user; the connections made to give up theirs are added to `letGo`, to be closed outside the lock.
    uint64_t take(uint32_t address, double now, std::vector<std::weak_ptr<PendingInvitation>>& letGo)
    {
        pf::MutexLocker lock(mutex);
        auto giveUpOldest = [&](bool sameAddress) ORV_REQUIRES(mutex) {
            for (auto standing : { Standing::connecting, Standing::proven }) {
                auto oldest = std::find_if(held.begin(), held.end(), [&](const Slot& slot) {
                    return slot.standing == standing && mayGiveWay(slot) && (!sameAddress || slot.address == address);
                });
                if (oldest != held.end()) {
                    letGo.push_back(oldest->invitation);
                    held.erase(oldest);
                    return true;
                }
            }
            return false;
        };
        auto fromThere = std::count_if(
            held.begin(), held.end(), [&](const Slot& slot) { return slot.address == address && mayGiveWay(slot); });
        if (fromThere >= PeerAdvertiser::maximumInvitationsPerAddress && !giveUpOldest(true))
            return 0;
        if (held.size() >= size_t(PeerAdvertiser::maximumConnections) && !giveUpOldest(false))
            return 0;
        Slot slot;
        slot.id = nextID++;
        slot.address = address;
        slot.takenAt = now;
        held.push_back(slot);
        return slot.id;
    }
    void attach(uint64_t id, const std::shared_ptr<PendingInvitation>& invitation)
    {
        pf::MutexLocker lock(mutex);
        for (auto& slot : held)
            if (slot.id == id)
                slot.invitation = invitation;
    }
    // The connection proved its key: beyond the few a key may hold, its oldest others are added to `letGo`.
    void prove(uint64_t id, const std::string& key, bool pinned, std::vector<std::weak_ptr<PendingInvitation>>& letGo)
    {
        pf::MutexLocker lock(mutex);
        auto own = std::find_if(held.begin(), held.end(), [&](const Slot& slot) { return slot.id == id; });
        if (own == held.end())
            return;
        own->standing = Standing::proven;
        own->key = key;
        own->pinned = pinned;
        // A question already handed on is answered or declined in its own time; only the others give way.
        auto waiting = [&](const Slot& slot) { return slot.key == key && slot.standing != Standing::asking; };
        auto ofKey = std::count_if(held.begin(), held.end(), waiting);
        for (auto it = held.begin(); it != held.end() && ofKey > PeerAdvertiser::maximumConnectionsPerKey;) {
            if (waiting(*it) && it->id != id) {
                letGo.push_back(it->invitation);
                it = held.erase(it);
                --ofKey;
            } else {
                ++it;
            }
        }
    }
    // The invitation becomes a question; false (its place kept as it was) when too many strangers ask already, in
    // all or from its address. A paired key's is never counted: its session answers at once.
    bool ask(uint64_t id)
    {
        pf::MutexLocker lock(mutex);
        auto own = std::find_if(held.begin(), held.end(), [&](const Slot& slot) { return slot.id == id; });
        if (own == held.end())
            return false;
        if (!own->pinned) {
            size_t asking = 0, fromThere = 0;
            for (const auto& slot : held) {
                if (slot.standing != Standing::asking || slot.pinned)
                    continue;
                ++asking;
                fromThere += slot.address == own->address ? 1 : 0;
            }
            if (asking >= size_t(PeerAdvertiser::maximumQuestions)
                || fromThere >= size_t(PeerAdvertiser::maximumQuestionsPerAddress))
                return false;
        }
        own->standing = Standing::asking;
        return true;
    }
    void give(uint64_t id)
    {
        pf::MutexLocker lock(mutex);
        std::erase_if(held, [&](const Slot& slot) { return slot.id == id; });
    }
    // The connections that have not said who they are within the handshake time, their places given back.
    std::vector<std::weak_ptr<PendingInvitation>> overdue(double now, double handshakeSeconds)
    {
        std::vector<std::weak_ptr<PendingInvitation>> late;
        pf::MutexLocker lock(mutex);
        std::erase_if(held, [&](const Slot& slot) {
            if (slot.standing == Standing::asking || now - slot.takenAt <= handshakeSeconds)
                return false;
            late.push_back(slot.invitation);
            return true;
        });
        return late;
    }
    bool empty()
    {
        pf::MutexLocker lock(mutex);
        return held.empty();
    }
};

// Waits for the dialling peer's identity (and, when it pairs, its revealed value), then hands the invitation on.
struct PendingInvitation : PeerConnectionDelegate, std::enable_shared_from_this<PendingInvitation> {
    enum class Stage { waitingForInvitation, waitingForReveal, handedOn };

    ~PendingInvitation() { slots->give(slot); }

    std::shared_ptr<InvitationSlots> slots; // The place this invitation takes until it ends.
    uint64_t slot { 0 };
    uint32_t address { 0 };
    std::function<bool(const std::string&)> isPinned;
    std::string serviceType;
    std::function<void(const PeerInvitation&)> onInvitation;
    std::function<void(const PeerID&, const std::string&)> onRefused;
    double answerSeconds { 60 };
    double revealSeconds { 10 };
    pf::Mutex mutex;
    std::shared_ptr<PeerConnection> connection ORV_GUARDED_BY(mutex); // Dropped once answered.
    std::shared_ptr<PendingInvitation> self ORV_GUARDED_BY(mutex); // Dropped once answered or closed.
    bool answered ORV_GUARDED_BY(mutex) { false };
    Stage stage ORV_GUARDED_BY(mutex) { Stage::waitingForInvitation };
    PeerID peer ORV_GUARDED_BY(mutex); // Once the invitation has been read.
    std::vector<uint8_t> commitment ORV_GUARDED_BY(mutex); // The dialling peer's, while it pairs.
    std::vector<uint8_t> ownValue ORV_GUARDED_BY(mutex); // This side's random value, while pairing.
    bool withdrawn ORV_GUARDED_BY(mutex) { false }; // The peer hung up before the answer.
    std::function<void()> onWithdrawn ORV_GUARDED_BY(mutex);

    void connectionOpened(PeerConnection& from) override
    {
        // A paired device's key is never made to give way to strangers, but it keeps its place and its deadline.
        const auto key = from.remoteFingerprint();
        std::vector<std::weak_ptr<PendingInvitation>> older;
        slots->prove(slot, key, isPinned && isPinned(key), older);
        for (auto& given : older)
            if (auto invitation = given.lock())
                invitation->letGo("had been made again with the same key");
    }

    // Closes the connection of an invitation whose place was given to another or whose time ran out.
    void letGo(const char* why)
    {
        std::shared_ptr<PeerConnection> held;
        {
            pf::MutexLocker lock(mutex);
            if (stage == Stage::handedOn)
                return;
            held = connection;
        }
        if (held) {
            pf::console(std::string("Peer advertiser: let go of a connection that ") + why);
            held->close();
        }
    }

    void connectionReceivedFrame(PeerConnection& from, FrameType type, std::vector<uint8_t>&& payload) override
    {
        auto self = shared_from_this();
        Stage reached;
        {
            pf::MutexLocker lock(mutex);
            if (!connection || connection.get() != &from)
                return;
            reached = stage;
        }
        if (reached == Stage::handedOn) {
            // One invitation per connection; anything more before the answer ends it.
            from.close();
            return;
        }
        if (reached == Stage::waitingForReveal)
            return checkReveal(from, type, payload);
        auto invitation = readInvitation(payload);
        if (type != FrameType::invite || invitation.isError()) {
            pf::console("Peer advertiser: dropped a malformed invitation");
            from.close();
            return;
        }
        const std::string* service = &invitation.value().service;
        const std::string* id = &invitation.value().uniqueID;
        const std::string* name = &invitation.value().displayName;
        const auto& commitment = invitation.value().commitment;
        if (*service != serviceType) {
            pf::console(fmt::format("Peer advertiser: dropped an invitation for another service ({})", *service));
            from.close();
            return;
        }
        PeerID peer(*name, *id);
        if (from.remoteFingerprint() != *id) {
            pf::console(fmt::format("Peer advertiser: refused \"{}\": {}", *name, keyMismatchReason));
            // discard: the connection is closed next whether or not the decline went out
            (void)from.send(FrameType::decline, {});
            from.close();
            if (onRefused)
                onRefused(peer, keyMismatchReason);
            return;
        }
        if (!commitment)
            return handOn(peer, {});
        // A pairing: answer the commitment with a value of this side's own; the invitation waits for the reveal.
        auto own = pairingValue();
        if (own.empty()) {
            pf::console("Peer advertiser: could not draw a random value to pair with");
            from.close();
            return;
        }
        {
            pf::MutexLocker lock(mutex);
            stage = Stage::waitingForReveal;
            this->peer = peer;
            this->commitment = *commitment;
            ownValue = own;
        }
        // discard: a send that fails has closed the connection, which both ends see
        (void)from.send(FrameType::pairingValue, own);
        pf::DispatchQueue::global().asyncAfter(revealSeconds, [weak = weak_from_this()] {
            auto invitation = weak.lock();
            if (!invitation)
                return;
            std::shared_ptr<PeerConnection> held;
            {
                pf::MutexLocker lock(invitation->mutex);
                if (invitation->stage == Stage::waitingForReveal)
                    held = invitation->connection;
            }
            if (held) {
                pf::console("Peer advertiser: dropped a pairing whose device did not reveal its value in time");
                held->close();
            }
        });
    }

    void checkReveal(PeerConnection& from, FrameType type, std::span<const uint8_t> value)
    {
        PeerID dialler;
        std::vector<uint8_t> own;
        bool kept;
        {
            pf::MutexLocker lock(mutex);
            dialler = peer;
            own = ownValue;
            kept = type == FrameType::pairingReveal
                && revealKeepsCommitment(dialler.uniqueID(), from.localFingerprint(), value, commitment);
        }
        if (!kept) {
            pf::console(
                fmt::format("Peer advertiser: refused a pairing with \"{}\": its value does not match its commitment",
                    dialler.displayName()));
            // discard: the connection is closed next whether or not the decline went out
            (void)from.send(FrameType::decline, {});
            from.close();
            return;
        }
        handOn(dialler, pairingCode(dialler.uniqueID(), from.localFingerprint(), value, own));
    }

    void handOn(const PeerID& dialler, std::string code)
    {
        if (!slots->ask(slot)) {
            pf::console(fmt::format(
                "Peer advertiser: declined \"{}\": too many invitations wait for an answer", dialler.displayName()));
            std::shared_ptr<PeerConnection> held;
            {
                pf::MutexLocker lock(mutex);
                answered = true;
                stage = Stage::handedOn;
                held = connection;
            }
            if (held) {
                // discard: the connection is closed next whether or not the decline went out
                (void)held->send(FrameType::decline, {});
                held->close();
            }
            return;
        }
        {
            pf::MutexLocker lock(mutex);
            stage = Stage::handedOn;
            peer = dialler;
            commitment.clear();
            ownValue.clear();
        }
        PeerInvitation invitation(shared_from_this(), dialler, std::move(code));
        // Nobody answering in time is a no: the invitation holds a connection and its thread.
        pf::DispatchQueue::global().asyncAfter(answerSeconds, [weak = weak_from_this()] {
            if (auto pending = weak.lock())
                pending->answer(false, nullptr);
        });
        if (onInvitation)
            onInvitation(invitation);
        else
            invitation.answer(false, nullptr);
    }

    // The first answer counts; later ones (a user answering after the time-out) do nothing.
    bool answer(bool accept, const std::shared_ptr<PeerSession>& session)
    {
        std::shared_ptr<PeerConnection> held;
        std::shared_ptr<PendingInvitation> keep;
        PeerID dialler;
        {
            pf::MutexLocker lock(mutex);
            if (answered)
                return false;
            answered = true;
            held = connection;
            dialler = peer;
            onWithdrawn = nullptr;
        }
        if (!held || held->isClosed())
            return false;
        if (accept && session && session->adopt(held, dialler)) {
            // The session holds the connection now: it no longer takes a place here.
            slots->give(slot);
            pf::MutexLocker lock(mutex);
            connection.reset();
            keep = std::move(self);
            return true;
        }
        // Its place is kept until the connection has ended (connectionClosed), with its socket and thread.
        // discard: the connection is closed next whether or not the decline went out
        (void)held->send(FrameType::decline, {});
        held->close();
        return false;
    }

    void whenWithdrawn(std::function<void()> told)
    {
        {
            pf::MutexLocker lock(mutex);
            if (!withdrawn) {
                if (!answered)
                    onWithdrawn = std::move(told);
                return;
            }
        }
        if (told)
            told();
    }

    void connectionClosed(PeerConnection&, const std::string& reason) override
    {
        if (!reason.empty())
            pf::console(fmt::format("Peer advertiser: dropped an invitation: {}", reason));
        slots->give(slot);
        std::shared_ptr<PendingInvitation> keep;
        std::function<void()> told;
        {
            pf::MutexLocker lock(mutex);
            connection.reset();
            keep = std::move(self);
            if (!answered && stage == Stage::handedOn) {
                // The question no longer stands: whoever holds it is told, and a late answer does nothing.
                answered = true;
                withdrawn = true;
                told = std::move(onWithdrawn);
            }
        }
        if (told)
            told();
    }
};

PeerInvitation::PeerInvitation(std::shared_ptr<PendingInvitation> pending, PeerID from, std::string pairingCode)
    : m_pending(std::move(pending))
    , m_from(std::move(from))
    , m_pairingCode(std::move(pairingCode))
{
}

bool PeerInvitation::answer(bool accept, const std::shared_ptr<PeerSession>& session) const
{
    return m_pending && m_pending->answer(accept, session);
}

std::string PeerInvitation::fromAddress() const
{
    if (!m_pending)
        return {};
    char text[INET_ADDRSTRLEN] {};
    in_addr address { m_pending->address };
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

void PeerInvitation::whenWithdrawn(std::function<void()> told) const
{
    if (m_pending)
        m_pending->whenWithdrawn(std::move(told));
}

struct PeerAdvertiser::Impl {
    pf::Mutex mutex;
    DiscoveryWorker worker; // Started and stopped under mutex, which each of its calls names.
    uint16_t port ORV_GUARDED_BY(mutex) { 0 };
    DnsServiceDirectory::Handle publication ORV_GUARDED_BY(mutex); // While announced by DNS-SD instead of datagrams.
    std::shared_ptr<InvitationSlots> slots { std::make_shared<InvitationSlots>() };
};

std::shared_ptr<PeerAdvertiser> PeerAdvertiser::create(
    PeerID localPeer, std::string serviceType, PeerDiscoveryOptions options)
{
    return std::shared_ptr<PeerAdvertiser>(
        new PeerAdvertiser(std::move(localPeer), std::move(serviceType), std::move(options)));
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
    pf::MutexLocker lock(m_impl->mutex);
    return m_impl->worker.isRunning(m_impl->mutex) ? m_impl->port : 0;
}

pf::Result<void> PeerAdvertiser::startAdvertisingPeer()
{
    pf::MutexLocker lock(m_impl->mutex);
    if (m_impl->worker.isRunning(m_impl->mutex))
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
        return pf::Error { pf::ErrorCode::unavailable,
            fmt::format("cannot listen for peers: {}", std::strerror(errno)) };
    }
    const uint16_t sessionPort = ntohs(local.sin_port);
    DnsServiceDirectory::Handle publication;
    std::string unpublished; // Why the directory did not take the announcement.
    int interfaceIndex = DnsServiceRecord::anyInterface;
    if (auto directory = peerServiceDirectory(m_options, interfaceIndex)) {
        auto published = directory->publish(
            peerDnsServiceType, peerServiceRecord(m_localPeer, m_serviceType, sessionPort, interfaceIndex));
        if (published.isError())
            unpublished = published.error().message;
        else
            publication = std::move(published.value());
    }
    // Without the directory, the device is announced by datagrams of the program's own only where they may be.
    int announcer = -1;
    std::vector<uint8_t> announcement;
    if (!publication) {
        if (!mayUseDatagrams(m_options)) {
            ::close(listener);
            return pf::Error { pf::ErrorCode::unavailable,
                (unpublished.empty() ? std::string("no DNS-SD daemon answers") : unpublished)
                    + ", and announcing by the program's own datagrams is off (ORVANE_NEARBY_DATAGRAMS)" };
        }
        if (!unpublished.empty())
            pf::console("Peer advertiser: " + unpublished + "; announcing by datagrams instead");
        announcer = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (announcer < 0) {
            ::close(listener);
            return pf::Error { pf::ErrorCode::unavailable, "cannot announce to peers" };
        }
        unsigned char ttl = 1, loop = 1;
        setsockopt(announcer, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl);
        setsockopt(announcer, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop);
        if (!m_options.interfaceAddress.empty()) {
            in_addr interface {
                interfaceAddress
            };
            setsockopt(announcer, IPPROTO_IP, IP_MULTICAST_IF, &interface, sizeof interface);
        }
        announcement = peerAnnouncement(m_localPeer, m_serviceType, sessionPort);
    }
    if (!m_impl->worker.begin(m_impl->mutex)) {
        ::close(listener);
        if (announcer >= 0)
            ::close(announcer);
        return pf::Error { pf::ErrorCode::unavailable, "cannot start advertising" };
    }
    m_impl->port = sessionPort;
    m_impl->publication = std::move(publication);

    sockaddr_in group {};
    group.sin_family = AF_INET;
    group.sin_addr.s_addr = groupAddress;
    group.sin_port = htons(m_options.port);
    // The end of the program asks the thread to end, whoever holds the advertiser then.
    auto askToEnd = [weak = std::weak_ptr(m_impl)] {
        if (auto impl = weak.lock())
            impl->worker.askToEnd(impl->mutex);
    };
    auto thread = pf::Thread(
        "orv.advertise",
        [impl = m_impl, listener, announcer, group, announcement, options = m_options, serviceType = m_serviceType,
            onInvitation = onInvitation, onRefused = onRefused, isPinned = isPinned,
            credential = m_localPeer.credential()] {
            const auto clock = options.clock ? options.clock : pf::Clock::steady();
            auto nextAnnouncement = std::chrono::steady_clock::now();
            while (!impl->worker.isStopping()) {
                auto now = std::chrono::steady_clock::now();
                if (now >= nextAnnouncement && !announcement.empty()) {
                    ::sendto(announcer, announcement.data(), announcement.size(), 0,
                        reinterpret_cast<const sockaddr*>(&group), sizeof group);
                    nextAnnouncement = now
                        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(options.announceIntervalSeconds));
                }
                // Announced by the directory, there is nothing to send: the thread only wakes for its deadlines.
                int waitMs = announcement.empty()
                    ? 1000
                    : int(std::chrono::duration_cast<std::chrono::milliseconds>(nextAnnouncement - now).count()) + 1;
                if (!impl->slots->empty())
                    waitMs = std::min(waitMs, 50);
                pollfd fds[2] = { { listener, POLLIN, 0 }, { impl->worker.wakeDescriptor(), POLLIN, 0 } };
                ::poll(fds, 2, std::max(1, waitMs));
                if (fds[1].revents & POLLIN) {
                    char drain[64];
                    while (::read(impl->worker.wakeDescriptor(), drain, sizeof drain) > 0) { }
                }
                for (auto& late : impl->slots->overdue(clock->now(), options.handshakeSeconds))
                    if (auto invitation = late.lock())
                        invitation->letGo("did not say who it is in time");
                if (fds[0].revents & POLLIN) {
                    sockaddr_in from {};
                    socklen_t fromLength = sizeof from;
                    int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&from), &fromLength, SOCK_CLOEXEC);
                    if (fd >= 0 && !isOnLocalNetwork(from.sin_addr.s_addr)) {
                        pf::console("Peer advertiser: refused a connection from outside the local network");
                        ::close(fd);
                        continue;
                    }
                    std::vector<std::weak_ptr<PendingInvitation>> givenUp;
                    const uint64_t slot = fd >= 0 ? impl->slots->take(from.sin_addr.s_addr, clock->now(), givenUp) : 0;
                    for (auto& given : givenUp)
                        if (auto invitation = given.lock())
                            invitation->letGo("had not proved a paired key, for a newer one");
                    if (fd >= 0 && slot == 0) {
                        pf::console("Peer advertiser: too many invitations at once; one was refused");
                        ::close(fd);
                    } else if (fd >= 0) {
                        auto invitation = std::make_shared<PendingInvitation>();
                        invitation->slots = impl->slots;
                        invitation->slot = slot;
                        impl->slots->attach(slot, invitation);
                        invitation->isPinned = isPinned;
                        invitation->address = from.sin_addr.s_addr;
                        invitation->serviceType = serviceType;
                        invitation->onInvitation = onInvitation;
                        invitation->onRefused = onRefused;
                        invitation->answerSeconds = options.invitationAnswerSeconds;
                        invitation->revealSeconds = options.invitationTimeoutSeconds;
                        pf::MutexLocker lock(invitation->mutex);
                        // The connection links to its invitation weakly; the invitation keeps itself until
                        // answered.
                        invitation->self = invitation;
                        invitation->connection = PeerConnection::accept(
                            fd, credential, invitation, options.invitationTimeoutSeconds, options.firstByteSeconds);
                    }
                }
            }
            ::close(listener);
            if (announcer >= 0)
                ::close(announcer);
        },
        std::move(askToEnd));
    m_impl->worker.run(m_impl->mutex, std::move(thread));
    return {};
}

void PeerAdvertiser::stopAdvertisingPeer()
{
    m_impl->worker.stop(m_impl->mutex, [this]() ORV_REQUIRES(m_impl->mutex) { m_impl->publication.reset(); });
}

}
