/*
 * Runs a session with one nearby peer by combining calls from the program with events from the
 * connection's thread. An invitation either dials the peer or waits for the peer to dial; the
 * session becomes connected when the remote accepts, or when adopt() takes over an incoming
 * connection. The shared state sits behind one mutex, which is let go before the session's
 * callbacks run. Frames from the connection drive pairing, acceptance, messages and files, and
 * files are gathered in temporary files until their end frame. Closing a connection either moves
 * on to the next announced place or brings the session back to not connected.
 */
#include "platform/net/PeerSession.h"

#include "platform/net/PeerTransportInternal.h"

#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/core/KeyedArchive.h"
#include "platform/core/Mutex.h"

#include <fmt/core.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace net {

namespace {
// What one peer may have on its way at once, and what all peers together may: received files sit in the temporary
// folder until the receiver takes them, so they are also held to the disk's free space with room to spare.
constexpr int64_t maximumResourceBytes = int64_t(1) << 30;
// Announced sizes are counted, not bytes received so far: with two files of 1 GiB under way, even
// a one-byte file from that peer is refused.
constexpr int64_t maximumPeerBytesInFlight = int64_t(2) << 30;
constexpr int64_t maximumTotalBytesInFlight = int64_t(4) << 30;
// Must remain free on top of the announced size, so a 1 GiB file needs 1.5 GiB available.
constexpr int64_t freeSpaceKept = int64_t(512) << 20;
constexpr size_t maximumResourcesInFlight = 4;
// Shared by the sessions of the process, whose connections run on separate threads, hence atomic.
// What beginResource() adds for a file must be taken off once, by endResource() or failIncoming().
std::atomic<int64_t> totalBytesInFlight { 0 };

// Builds the payload of both invite and accept frames. An empty service or commitment leaves its
// key out, so an invitation that does not pair has no "commitment" at all. A failed archive gives
// an empty payload.
std::vector<uint8_t> archivedIdentity(
    const PeerID& peer, const std::string& serviceType, const std::vector<uint8_t>& commitment = {})
{
    pf::PropertyList::Dictionary dictionary { { "uniqueID", peer.uniqueID() }, { "displayName", peer.displayName() } };
    if (!serviceType.empty())
        dictionary["service"] = serviceType;
    if (!commitment.empty())
        dictionary["commitment"] = pf::PropertyList(pf::PropertyList::Data(commitment.begin(), commitment.end()));
    auto archive = pf::archiveRootObject(pf::PropertyList(std::move(dictionary)));
    return archive.isError() ? std::vector<uint8_t> {} : std::move(archive.value());
}
}

const char* peerSessionStateDescription(PeerSessionState state)
{
    switch (state) {
    case PeerSessionState::connected:
        return "Connected";
    case PeerSessionState::connecting:
        return "Connecting";
    default:
        return "Not Connected";
    }
}

// The part of a session that the connection reports to. It is an object of its own so that the
// connection and the time-out can hold it weakly while the PeerSession may go away at any moment.
struct PeerSession::Impl : PeerConnectionDelegate, std::enable_shared_from_this<PeerSession::Impl> {
    // A file being received. Its announced size stays counted against the limits for as long as it
    // is in `incoming`, even after its temporary file has been given up.
    struct Incoming {
        std::string name;
        std::filesystem::path path;
        std::ofstream file;
        int64_t expected { 0 };
        int64_t received { 0 };
    };

    // Weak because the session owns this object; a strong pointer back would keep both alive for
    // good. Callbacks lock it first and are skipped once the session is gone.
    std::weak_ptr<PeerSession> owner;
    PeerID local;

    mutable pf::Mutex mutex;
    std::shared_ptr<PeerConnection> connection ORV_GUARDED_BY(mutex);
    PeerID remote ORV_GUARDED_BY(mutex);
    PeerSessionState state ORV_GUARDED_BY(mutex) { PeerSessionState::notConnected };
    uint64_t attempt ORV_GUARDED_BY(mutex) { 0 }; // Tells a stale time-out from the current one.
    uint32_t nextResourceID ORV_GUARDED_BY(mutex) { 1 };
    // Together with `accepted` this decides when a dialled session connects: both must be true,
    // and whichever comes last makes the change, in approve() or on the accept frame.
    bool approved ORV_GUARDED_BY(mutex) { true };
    bool accepted ORV_GUARDED_BY(mutex) { false }; // The remote accepted the current invitation.
    // Pairing: asked for by holdForPairing() for the next invitation; the current invitation's
    // own random value while it pairs, and whether it has been revealed.
    std::function<void(const std::string&)> pairingAsked ORV_GUARDED_BY(mutex);
    std::function<void(const std::string&)> pairingCodeTold ORV_GUARDED_BY(mutex);
    // Empty when the current invitation does not pair; the frame handling relies on that to tell
    // the two kinds apart.
    std::vector<uint8_t> pairingValue ORV_GUARDED_BY(mutex);
    bool pairingRevealed ORV_GUARDED_BY(mutex) { false };
    // The invitation being dialled: where, the places still to try should another key answer there, and what it
    // says.
    PeerEndpoint dialling ORV_GUARDED_BY(mutex);
    std::vector<PeerEndpoint> untried ORV_GUARDED_BY(mutex);
    std::function<void(const PeerEndpoint&)> onWrongKey ORV_GUARDED_BY(mutex);
    std::string serviceType ORV_GUARDED_BY(mutex);
    // Kept with the invitation so that dialling the next place allows the same time as the first.
    double timeoutSeconds { 10 };
    std::map<uint32_t, Incoming> incoming; // Only touched on the connection's thread.

    // Changes the state and tells the owner, outside the lock. (The analysis follows the locker let go of where
    // this is called, not in here.)
    void setState(pf::MutexLocker& lock, PeerSessionState newState) ORV_REQUIRES(mutex)
        ORV_RELEASE(lock) ORV_NO_THREAD_SAFETY_ANALYSIS
    {
        // Callbacks run unlocked so that they may call back into the session, for instance state()
        // or send(), without deadlock. Callers must not touch guarded members after this returns,
        // as another thread may have changed them. The callback runs on whichever thread made the
        // change, which can be the caller of invite() or disconnect().
        bool changed = state != newState;
        state = newState;
        lock.unlock();
        if (!changed)
            return;
        if (auto session = owner.lock(); session && session->onStateChange)
            session->onStateChange(newState);
    }

    int64_t bytesInFlight() const
    {
        int64_t total = 0;
        for (const auto& [id, resource] : incoming)
            total += resource.expected;
        return total;
    }

    // Gives up on unfinished files when the connection ends: returns their bytes to the shared
    // total, deletes what was written and reports each as failed. Call it without the mutex, since
    // it runs a callback.
    void failIncoming()
    {
        auto session = owner.lock();
        for (auto& [id, resource] : incoming) {
            totalBytesInFlight -= resource.expected;
            resource.file.close();
            std::error_code ignored;
            std::filesystem::remove(resource.path, ignored);
            if (session && session->onResourceFinished)
                session->onResourceFinished(resource.name, std::nullopt);
        }
        incoming.clear();
    }

    void connectionReceivedFrame(PeerConnection& from, FrameType type, std::vector<uint8_t>&& payload) override
    {
        pf::MutexLocker lock(mutex);
        // A replaced connection can still have a frame on its way here; it must not act on the
        // state of its successor.
        if (connection.get() != &from)
            return;
        // Each condition keeps the order of the steps: only the dialler reveals, only while
        // connecting, only if it committed to a value, and only once. A second value from the peer
        // would otherwise produce a second code after the first was shown.
        if (type == FrameType::pairingValue) {
            // The invited peer's value answers this side's commitment: reveal ours, and both sides know the code.
            if (from.role() != PeerConnection::Role::dialer || state != PeerSessionState::connecting
                || pairingValue.empty() || pairingRevealed || payload.size() != pairingValueLength) {
                pf::console("Peer session: ended a pairing that did not keep to its steps");
                from.close();
                return;
            }
            pairingRevealed = true;
            // This side is the dialler here, so the dialler's fingerprint and value come before
            // the invited peer's in their pairs.
            auto code = pairingCode(from.localFingerprint(), from.remoteFingerprint(), pairingValue, payload);
            // discard: a send that fails has closed the connection, which both ends see
            (void)from.send(FrameType::pairingReveal, pairingValue);
            // Copied while locked, because forgetPairing() may clear the member as soon as the
            // lock is gone.
            auto tell = pairingCodeTold;
            lock.unlock();
            if (tell)
                tell(code);
            return;
        }
        if (type == FrameType::accept) {
            if (from.role() != PeerConnection::Role::dialer || state != PeerSessionState::connecting)
                return;
            // Accepting before the values were exchanged would connect the two devices without a
            // code for their users to compare.
            if (!pairingValue.empty() && !pairingRevealed) {
                pf::console("Peer session: ended a pairing the other device accepted without its random value");
                from.close();
                return;
            }
            // Recorded even when approval is outstanding, so that a later approve() can connect
            // without another frame from the peer.
            accepted = true;
            if (!approved)
                return;
            setState(lock, PeerSessionState::connected);
            return;
        }
        if (type == FrameType::decline) {
            from.close();
            return;
        }
        // Messages and file frames count only in a connected session; those that arrive while it
        // still awaits approval are dropped.
        if (state != PeerSessionState::connected)
            return;
        lock.unlock();
        // Holds the session for the whole dispatch, so a callback that lets go of the last other
        // reference does not destroy it midway.
        auto session = owner.lock();
        if (!session)
            return;
        switch (type) {
        case FrameType::data:
            if (session->onData)
                session->onData(std::move(payload));
            break;
        case FrameType::resourceBegin:
            beginResource(payload);
            break;
        case FrameType::resourceChunk:
            appendResource(payload);
            break;
        case FrameType::resourceEnd:
            endResource(*session, payload);
            break;
        default:
            pf::console(fmt::format("Peer session: dropped a message of unknown kind {}", int(type)));
            break;
        }
    }

    // Checks an announcement before creating anything on disk. Malformed ones are only logged,
    // while a file refused for lack of room, or one that cannot be opened, is also reported as
    // failed under its name. Without an entry in `incoming`, the later chunks and end frame of
    // that id are ignored.
    void beginResource(std::span<const uint8_t> payload)
    {
        auto description = readArchivedDictionary(payload);
        const pf::PropertyList::Dictionary empty;
        const auto& fields = description.isError() ? empty : description.value();
        auto find = [&](const char* key) -> const pf::PropertyList* {
            auto found = fields.find(key);
            return found == fields.end() ? nullptr : &found->second;
        };
        auto* id = find("id");
        auto* name = find("name");
        auto* size = find("size");
        // The pointers are tested first, so the later dereferences are valid. The range checks
        // keep the id within 32 bits for the map key and the size small enough that the sums below
        // cannot overflow.
        if (!id || !name || !size || !id->asInteger() || !name->asString() || !size->asInteger()
            || *size->asInteger() < 0 || *size->asInteger() > maximumResourceBytes || *id->asInteger() < 0
            || *id->asInteger() > UINT32_MAX || incoming.size() >= maximumResourcesInFlight) {
            pf::console("Peer session: dropped a malformed file announcement");
            return;
        }
        const int64_t announced = *size->asInteger();
        auto folder = pf::temporaryFolder() / "PeerResources";
        auto space = pf::diskSpace(pf::temporaryFolder());
        if (bytesInFlight() + announced > maximumPeerBytesInFlight
            || totalBytesInFlight.load() + announced > maximumTotalBytesInFlight || space.isError()
            || space.value().availableBytes < announced + freeSpaceKept) {
            pf::console(fmt::format("Peer session: refused a file of {} bytes: no room for it", announced));
            if (auto session = owner.lock(); session && session->onResourceFinished)
                session->onResourceFinished(*name->asString(), std::nullopt);
            return;
        }
        // The sender's name is only reported, never used as a path.
        Incoming resource;
        resource.name = *name->asString();
        resource.expected = *size->asInteger();
        static std::atomic<uint64_t> counter { 0 };
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // Process id, start of the local id and a counter shared by the sessions keep names apart,
        // giving for example "4321-3a9f01bc-7.resource". A folder that could not be created shows
        // up as a failed open.
        resource.path = folder / fmt::format("{}-{}-{}.resource", ::getpid(), local.uniqueID().substr(0, 8), ++counter);
        resource.file.open(resource.path, std::ios::binary | std::ios::trunc);
        if (!resource.file) {
            pf::console(fmt::format(
                "Peer session: could not receive \"{}\": the temporary file cannot be written", resource.name));
            if (auto session = owner.lock(); session && session->onResourceFinished)
                session->onResourceFinished(resource.name, std::nullopt);
            return;
        }
        // A repeated id leaves the transfer already under way untouched. Only the new temporary
        // file is removed, and nothing has been added to the total yet.
        if (incoming.count(uint32_t(*id->asInteger()))) {
            resource.file.close();
            std::filesystem::remove(resource.path, error);
            return;
        }
        totalBytesInFlight += resource.expected;
        incoming[uint32_t(*id->asInteger())] = std::move(resource);
    }

    // Appends one chunk to its file. The first four bytes are the id, so a payload of 7 bytes adds
    // 3; with 8 of 10 expected bytes already in, that makes 11 and the file is dropped.
    void appendResource(std::span<const uint8_t> payload)
    {
        if (payload.size() < 4)
            return;
        auto found = incoming.find(readBigEndian32(payload.data()));
        if (found == incoming.end())
            return;
        auto& resource = found->second;
        resource.received += int64_t(payload.size() - 4);
        if (resource.received > resource.expected) {
            pf::console(fmt::format("Peer session: \"{}\" is longer than announced; dropped", resource.name));
            resource.file.close();
            std::error_code ignored;
            std::filesystem::remove(resource.path, ignored);
            // The entry stays until its end frame, and the failed stream is what makes
            // endResource() report the transfer as failed.
            resource.file.setstate(std::ios::failbit);
            return;
        }
        // An earlier write failed, perhaps on a full disk; the rest is counted but not written.
        if (resource.file.fail())
            return;
        resource.file.write(reinterpret_cast<const char*>(payload.data() + 4), std::streamsize(payload.size() - 4));
    }

    void endResource(PeerSession& session, std::span<const uint8_t> payload)
    {
        if (payload.size() < 4)
            return;
        auto found = incoming.find(readBigEndian32(payload.data()));
        if (found == incoming.end())
            return;
        // Taken out of the map before the callback runs, so the transfer is finished in the books
        // by then.
        Incoming resource = std::move(found->second);
        incoming.erase(found);
        totalBytesInFlight -= resource.expected;
        // Closing flushes what is still buffered, so a write error that appears only now is caught
        // by the test below.
        resource.file.close();
        // The length must match exactly; a shorter file counts as failed. An empty file passes
        // with 0 of 0 bytes.
        bool complete = !resource.file.fail() && resource.received == resource.expected;
        if (!complete) {
            std::error_code ignored;
            std::filesystem::remove(resource.path, ignored);
        }
        if (session.onResourceFinished)
            session.onResourceFinished(resource.name, complete ? std::optional(resource.path) : std::nullopt);
    }

    void forgetPairing() ORV_REQUIRES(mutex)
    {
        pairingValue.clear();
        pairingRevealed = false;
        pairingCodeTold = nullptr;
    }

    // Dials `dialling` with the invitation, committing to a fresh value when it pairs (`pairing` told the code).
    void dialLocked(const std::shared_ptr<Impl>& self, std::function<void(const std::string&)> pairing)
        ORV_REQUIRES(mutex)
    {
        // The new connection's thread may report at once, but its events wait for the mutex the
        // caller holds. That lets the members be filled in and the invitation queued before any
        // event is handled.
        auto dialled = PeerConnection::dial(
            dialling.address, dialling.port, local.credential(), remote.uniqueID(), self, timeoutSeconds);
        connection = dialled;
        std::vector<uint8_t> commitment;
        if (pairing) {
            pairingValue = net::pairingValue();
            pairingCodeTold = std::move(pairing);
            commitment = pairingCommitment(dialled->localFingerprint(), remote.uniqueID(), pairingValue);
        }
        // Pairing was asked for but has no usable value or commitment. Sending the invitation
        // anyway would turn it into one that does not pair, so the connection is closed instead.
        if (pairingCodeTold && (pairingValue.empty() || commitment.empty())) {
            pf::console("Peer session: could not draw a random value to pair with");
            dialled->close();
        } else {
            // discard: a send that fails has closed the connection, which both ends see
            (void)dialled->send(FrameType::invite, archivedIdentity(local, serviceType, commitment));
        }
    }

    void connectionClosed(PeerConnection& from, const std::string& reason) override
    {
        pf::MutexLocker lock(mutex);
        if (connection.get() != &from)
            return;
        connection.reset();
        accepted = false;
        // Only a wrong key leads to the next place. With places A, B and C, a wrong key at A dials
        // B and leaves C untried; any other reason ends the attempt.
        if (reason == keyMismatchReason && from.role() == PeerConnection::Role::dialer) {
            // Another key answered where the peer was announced: that place is dropped, the next one is tried.
            auto wrong = dialling;
            auto tell = onWrongKey;
            if (!untried.empty()) {
                // Saved before forgetPairing() clears it, so that the next place is also invited
                // to pair, with a fresh value. The state stays connecting throughout, so no change
                // is reported.
                auto pairing = pairingCodeTold;
                forgetPairing();
                dialling = untried.front();
                untried.erase(untried.begin());
                dialLocked(shared_from_this(), std::move(pairing));
                auto name = remote.displayName();
                lock.unlock();
                pf::console(fmt::format("Peer session with {}: {} at {}:{}; trying where else it was announced", name,
                    reason, wrong.address, wrong.port));
                if (tell)
                    tell(wrong);
                if (auto session = owner.lock(); session && session->onRefused)
                    session->onRefused(reason);
                return;
            }
            untried.clear();
            lock.unlock();
            if (tell)
                tell(wrong);
            // While unlocked, adopt() may have installed another connection; its state must not be
            // reset on behalf of this one. The same holds after failIncoming() below.
            lock.lock();
            if (connection)
                return;
        }
        forgetPairing();
        if (!reason.empty())
            pf::console(fmt::format("Peer session with {}: {}", remote.displayName(), reason));
        lock.unlock();
        if (reason == keyMismatchReason)
            if (auto session = owner.lock(); session && session->onRefused)
                session->onRefused(reason);
        failIncoming();
        lock.lock();
        if (connection)
            return;
        setState(lock, PeerSessionState::notConnected);
    }
};

std::shared_ptr<PeerSession> PeerSession::create(PeerID localPeer)
{
    // The constructor is protected, which rules out std::make_shared. `owner` can be set only once
    // a shared pointer to the session exists.
    auto session = std::shared_ptr<PeerSession>(new PeerSession(std::move(localPeer)));
    session->m_impl->owner = session;
    return session;
}

PeerSession::PeerSession(PeerID localPeer)
    : m_impl(std::make_shared<Impl>())
    , m_localPeer(std::move(localPeer))
{
    m_impl->local = m_localPeer;
}

PeerSession::~PeerSession()
{
    // The connection's own thread keeps it alive until it has ended, so closing it here does not
    // wait for that.
    pf::MutexLocker lock(m_impl->mutex);
    if (m_impl->connection)
        m_impl->connection->close();
}

PeerID PeerSession::remotePeer() const
{
    pf::MutexLocker lock(m_impl->mutex);
    return m_impl->remote;
}

PeerSessionState PeerSession::state() const
{
    pf::MutexLocker lock(m_impl->mutex);
    return m_impl->state;
}

pf::Result<void> PeerSession::send(std::span<const uint8_t> bytes)
{
    std::shared_ptr<PeerConnection> connection;
    {
        pf::MutexLocker lock(m_impl->mutex);
        if (m_impl->state != PeerSessionState::connected || !m_impl->connection)
            return pf::Error { pf::ErrorCode::unavailable, "the peer session is not connected" };
        // Copied so that the send happens outside the mutex: it may write to the socket on this
        // thread, and holding the lock would stall the session's other calls and incoming frames.
        connection = m_impl->connection;
    }
    return connection->send(FrameType::data, bytes);
}

// Sends an announcement, the file in chunks of 256 KiB and an end frame, all on the calling
// thread. A 600 KiB file goes out as chunks of 256, 256 and 88 KiB. The size is fixed when
// announced, so a file that changes length while being read fails at the receiver.
void PeerSession::sendResource(
    const std::filesystem::path& path, std::string name, std::function<void(pf::Result<void>)> completion)
{
    auto finish = [&](pf::Result<void> result) {
        if (completion)
            completion(std::move(result));
    };
    std::shared_ptr<PeerConnection> connection;
    uint32_t id;
    {
        pf::MutexLocker lock(m_impl->mutex);
        if (m_impl->state != PeerSessionState::connected || !m_impl->connection)
            return finish(pf::Error { pf::ErrorCode::unavailable, "the peer session is not connected" });
        connection = m_impl->connection;
        // Drawn under the lock so that files sent at the same time from several threads get
        // different ids and their chunks can mix on the wire.
        id = m_impl->nextResourceID++;
    }
    std::ifstream file(path, std::ios::binary);
    std::error_code sizeError;
    auto size = std::filesystem::file_size(path, sizeError);
    if (!file || sizeError)
        return finish(pf::Error { pf::ErrorCode::notFound, fmt::format("{}: cannot be read", path.string()) });
    auto announcement = pf::archiveRootObject(pf::PropertyList(
        pf::PropertyList::Dictionary { { "id", int64_t(id) }, { "name", name }, { "size", int64_t(size) } }));
    if (announcement.isError())
        return finish(announcement.error());
    if (auto sent = connection->send(FrameType::resourceBegin, announcement.value()); sent.isError())
        return finish(sent.error());
    std::vector<uint8_t> chunk;
    while (file) {
        chunk.resize(4 + resourceChunkLength);
        // The id goes first, most significant byte first, as readBigEndian32() takes it: 258
        // becomes 0, 0, 1, 2.
        chunk[0] = uint8_t(id >> 24), chunk[1] = uint8_t(id >> 16), chunk[2] = uint8_t(id >> 8), chunk[3] = uint8_t(id);
        file.read(reinterpret_cast<char*>(chunk.data() + 4), std::streamsize(resourceChunkLength));
        auto count = file.gcount();
        // Reached when the length is a multiple of the chunk size, or zero: the last read finds
        // nothing, and no empty chunk is sent.
        if (count <= 0)
            break;
        chunk.resize(4 + size_t(count));
        if (auto sent = connection->send(FrameType::resourceChunk, chunk); sent.isError())
            return finish(sent.error());
    }
    std::vector<uint8_t> end;
    appendBigEndian32(end, id);
    finish(connection->send(FrameType::resourceEnd, end));
}

void PeerSession::disconnect()
{
    pf::MutexLocker lock(m_impl->mutex);
    auto connection = std::move(m_impl->connection);
    // Makes a time-out still pending from an earlier invite() stale: started as attempt 1, it
    // finds 2 and does nothing.
    ++m_impl->attempt;
    m_impl->forgetPairing();
    m_impl->pairingAsked = nullptr;
    if (connection) {
        // Detached first so that the close is not reported back; the change of state is made here
        // instead.
        connection->setDelegate({});
        connection->close();
    }
    m_impl->setState(lock, PeerSessionState::notConnected);
}

void PeerSession::holdForPairing(std::function<void(const std::string& code)> onCode)
{
    pf::MutexLocker lock(m_impl->mutex);
    m_impl->approved = false;
    // An empty callback still has to pair, and invite() recognises pairing by a non-empty
    // function, so one that does nothing stands in.
    m_impl->pairingAsked = onCode ? std::move(onCode) : [](const std::string&) {};
}

bool PeerSession::approve()
{
    pf::MutexLocker lock(m_impl->mutex);
    m_impl->approved = true;
    // Worked out before setState() lets go of the lock.
    bool live = m_impl->connection && !m_impl->connection->isClosed();
    if (m_impl->accepted && live && m_impl->state == PeerSessionState::connecting)
        m_impl->setState(lock, PeerSessionState::connected);
    return live;
}

void PeerSession::invite(const PeerID& remote, const std::string& address, uint16_t port,
    const std::string& serviceType, double timeoutSeconds, bool dialEitherWay)
{
    invite(remote, { PeerEndpoint { address, port } }, serviceType, timeoutSeconds, dialEitherWay, {});
}

void PeerSession::invite(const PeerID& remote, std::vector<PeerEndpoint> endpoints, const std::string& serviceType,
    double timeoutSeconds, bool dialEitherWay, std::function<void(const PeerEndpoint&)> onWrongKey)
{
    pf::MutexLocker lock(m_impl->mutex);
    // A session already connecting or connected ignores a further invitation, as it does an empty
    // list, which has no front to dial.
    if (m_impl->state != PeerSessionState::notConnected || endpoints.empty())
        return;
    m_impl->remote = remote;
    m_impl->accepted = false;
    uint64_t attempt = ++m_impl->attempt;
    m_impl->forgetPairing();
    auto pairing = std::move(m_impl->pairingAsked);
    m_impl->pairingAsked = nullptr;
    // Of two peers inviting each other, the one whose id sorts first dials: "3a…" dials "9f…", not
    // the reverse. Pairing dials regardless, because the commitment travels in the dialler's
    // invitation.
    if (dialEitherWay || pairing || m_localPeer.uniqueID() < remote.uniqueID()) {
        m_impl->dialling = endpoints.front();
        m_impl->untried.assign(endpoints.begin() + 1, endpoints.end());
        m_impl->onWrongKey = std::move(onWrongKey);
        m_impl->serviceType = serviceType;
        m_impl->timeoutSeconds = timeoutSeconds;
        m_impl->dialLocked(m_impl, std::move(pairing));
    } else {
        // The peer dials us; give up when its invitation does not come in time.
        std::weak_ptr<Impl> weakImpl = m_impl;
        pf::DispatchQueue::global().asyncAfter(timeoutSeconds, [weakImpl, attempt] {
            auto impl = weakImpl.lock();
            if (!impl)
                return;
            pf::MutexLocker lock(impl->mutex);
            // Gives up only if this is still the same attempt and no connection has been adopted
            // meanwhile.
            if (impl->attempt == attempt && !impl->connection && impl->state == PeerSessionState::connecting)
                impl->setState(lock, PeerSessionState::notConnected);
        });
    }
    // Set under the same lock as the dialling, so an accept frame, however quick, finds the
    // session connecting and is not ignored.
    m_impl->setState(lock, PeerSessionState::connecting);
}

bool PeerSession::adopt(const std::shared_ptr<PeerConnection>& connection, const PeerID& remote)
{
    pf::MutexLocker lock(m_impl->mutex);
    // A connection that is already closing does not count as live, so the peer can come back
    // before its end has been reported here.
    if (m_impl->state == PeerSessionState::connected && m_impl->connection && !m_impl->connection->isClosed())
        return false;
    auto previous = std::move(m_impl->connection);
    if (previous) {
        previous->setDelegate({});
        previous->close();
    }
    ++m_impl->attempt;
    m_impl->remote = remote;
    m_impl->connection = connection;
    m_impl->approved = true;
    m_impl->forgetPairing();
    // Set before the accept frame goes out, so that the peer's answers reach this session. They
    // wait on the mutex until setState() below has made it connected, otherwise early messages
    // would be dropped.
    connection->setDelegate(m_impl);
    // Taken in before it hears it is: what it sends once it does may be any frame of a session.
    connection->admit();
    auto sent = connection->send(FrameType::accept, archivedIdentity(m_localPeer, {}));
    (void)sent;
    m_impl->setState(lock, PeerSessionState::connected);
    return true;
}

}
