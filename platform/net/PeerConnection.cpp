// The framed TLS connection: both sides prove their key, one I/O thread per connection.

#include "platform/net/PeerTransportInternal.h"

#include "platform/core/ConditionVariable.h"
#include "platform/core/KeyedArchive.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <thread>

namespace net {

namespace {

// Writes through the session; a failure when the cryptography module is not there.
OrvPeerStep sessionWrite(OrvPeerSession* session, const void* from, int size, int& count)
{
    // The lookup happens once, at the first call, and its outcome is kept for the life of the
    // program, a null one too. count is zeroed first, so it holds a defined value even when
    // nothing could be called.
    static auto* const write = securityCall<decltype(orv_peer_session_write)>("orv_peer_session_write");
    count = 0;
    return write ? write(session, from, size, count) : OrvPeerStep::failed;
}

}

// One key pair for the whole process, made at the first call; the static's initialisation makes
// concurrent first calls wait for the same key. When generation fails the null result is kept, and
// loop() then ends each connection relying on it with a reason instead of starting TLS.
const std::shared_ptr<const PeerCredential>& ephemeralCredential()
{
    static const std::shared_ptr<const PeerCredential> credential = PeerCredential::generate();
    return credential;
}

// Takes an IPv4 address in network byte order and compares it with the subnet of each interface
// that is up. Under a 24-bit mask, addresses sharing their first three bytes with the interface's
// own match. Loopback (first byte 127) is accepted before the interfaces are asked, and a failed
// getifaddrs counts as not local.
bool isOnLocalNetwork(uint32_t networkOrderAddress)
{
    uint32_t address = ntohl(networkOrderAddress);
    if ((address >> 24) == 127)
        return true;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool local = false;
    for (ifaddrs* entry = interfaces; entry && !local; entry = entry->ifa_next) {
        // An entry may come without an address or a netmask, so both pointers are checked before
        // the casts below; the family check is what makes the casts to sockaddr_in valid.
        if (!entry->ifa_addr || !entry->ifa_netmask || entry->ifa_addr->sa_family != AF_INET
            || !(entry->ifa_flags & IFF_UP))
            continue;
        uint32_t own = ntohl(reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
        uint32_t mask = ntohl(reinterpret_cast<sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr);
        local = (own & mask) == (address & mask);
    }
    freeifaddrs(interfaces);
    return local;
}

namespace {

// Uses the steady clock, so the deadlines in loop() do not shift when the wall clock is set. Only
// differences between two results mean anything.
double monotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void setNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The connections' I/O threads, which run on their own. OpenSSL tears its state down as the program ends and no
// thread may be inside a TLS session then: at exit the threads still running are asked to close and waited for (a
// closing connection ends within its drain time), before OpenSSL's own clean-up, which was registered first.
class ConnectionThreads {
public:
    // Shared by the static ConnectionThreads and each I/O thread. The running list is weak so that
    // it keeps no connection alive; count covers threads rather than connections, because a thread
    // still has clean-up to do after it has let go of its connection.
    struct State {
        pf::Mutex mutex;
        pf::ConditionVariable ended;
        std::vector<std::weak_ptr<PeerConnection>> running ORV_GUARDED_BY(mutex);
        int count ORV_GUARDED_BY(mutex) { 0 };

        void end()
        {
            pf::MutexLocker lock(mutex);
            --count;
            ended.notifyAll();
        }
    };

    /// Counts the connection's thread in; the state is the thread's to end() when it is done.
    static std::shared_ptr<State> started(const std::shared_ptr<PeerConnection>& connection)
    {
        // Constructed when the first connection starts. Its constructor calls into the security
        // module before its own destructor is registered, so exit handlers set up during that call
        // run after this destructor, which is the order the wait at exit depends on.
        static ConnectionThreads threads;
        auto state = threads.m_state;
        pf::MutexLocker lock(state->mutex);
        // Entries of connections already gone are swept at each start, so the list does not grow
        // with the number of connections ever made.
        std::erase_if(state->running, [](const std::weak_ptr<PeerConnection>& c) { return c.expired(); });
        state->running.push_back(connection);
        // Counted before the thread itself is created, so an exit that falls in between still
        // waits for it.
        ++state->count;
        return state;
    }

    ~ConnectionThreads()
    {
        // The list is copied so that the mutex is free while the connections are closed: the
        // ending threads need it in end(), and locking a weak entry may make this the last owner,
        // which destroys the connection here.
        std::vector<std::weak_ptr<PeerConnection>> running;
        {
            pf::MutexLocker lock(m_state->mutex);
            running = m_state->running;
        }
        for (auto& weak : running)
            if (auto connection = weak.lock())
                connection->close();
        pf::MutexLocker lock(m_state->mutex);
        // loop() allows 2 seconds for queued data and its poll sleeps at most 1 second, so a
        // closing thread normally needs about 3 of these 4 seconds. After that the exit goes on
        // regardless.
        m_state->ended.waitFor(
            lock, std::chrono::seconds(4), [this]() ORV_REQUIRES(m_state->mutex) { return m_state->count == 0; });
    }

private:
    ConnectionThreads()
    {
        static auto* const start = securityCall<decltype(orv_peer_security_start)>("orv_peer_security_start");
        if (start)
            start();
    }

    // Shared with the threads, so one that outlasts the wait still has it.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}

// Reads exactly four bytes, which the caller must have; 00 00 01 02 gives 258.
uint32_t readBigEndian32(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

void appendBigEndian32(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.push_back(uint8_t(value >> 24));
    bytes.push_back(uint8_t(value >> 16));
    bytes.push_back(uint8_t(value >> 8));
    bytes.push_back(uint8_t(value));
}

// Takes no lock itself: m_running and m_stopping are read and written under the guard elsewhere,
// so the caller is expected to hold it. When the pipe cannot be made, the state is left as it was
// and run() must not follow.
bool DiscoveryWorker::begin([[maybe_unused]] pf::Mutex& guard)
{
    if (pipe2(m_wakePipe, O_NONBLOCK | O_CLOEXEC) != 0)
        return false;
    m_running = true;
    m_stopping = false;
    return true;
}

void DiscoveryWorker::run([[maybe_unused]] pf::Mutex& guard, pf::Thread thread)
{
    m_thread = std::move(thread);
}

bool DiscoveryWorker::isRunning([[maybe_unused]] pf::Mutex& guard) const
{
    return m_running;
}

// Only sets the flag and wakes the thread, without joining it, so it does not block on the
// thread's end. m_running stays true, which leaves the joining and the closing of the pipe to a
// later stop().
void DiscoveryWorker::askToEnd(pf::Mutex& guard)
{
    // Under the lock stop() closes the pipe with, so the byte never goes to a descriptor closed meanwhile.
    pf::MutexLocker lock(guard);
    if (!m_running)
        return;
    m_stopping = true;
    if (m_wakePipe[1] >= 0) {
        char byte = 1;
        [[maybe_unused]] auto written = ::write(m_wakePipe[1], &byte, 1);
    }
}

// The first caller clears m_running and takes the thread object out under the lock, so a second or
// concurrent call returns early and the thread is joined once. whileLocked runs with the guard
// held and must not lock it again.
void DiscoveryWorker::stop(pf::Mutex& guard, const std::function<void()>& whileLocked)
{
    pf::Thread ending;
    {
        pf::MutexLocker lock(guard);
        if (!m_running)
            return;
        m_running = false;
        m_stopping = true;
        ending = std::move(m_thread);
        if (whileLocked)
            whileLocked();
    }
    if (m_wakePipe[1] >= 0) {
        char byte = 1;
        [[maybe_unused]] auto written = ::write(m_wakePipe[1], &byte, 1);
    }
    // Ended from its own callback, the thread is let go, to be joined once it returns.
    if (ending.isCurrent())
        return;
    // Joined without the guard, since the thread may need it to finish. The pipe is closed only
    // after the join, so the thread cannot be left polling a descriptor that has been closed or
    // reused.
    ending.join();
    pf::MutexLocker lock(guard);
    for (int i = 0; i < 2; ++i) {
        if (m_wakePipe[i] >= 0)
            ::close(m_wakePipe[i]);
        m_wakePipe[i] = -1;
    }
}

// Accepts stream bytes cut at arbitrary places and carries the unfinished header or payload over
// to the next call. One call may complete several frames. After a failure the remaining and later
// bytes are ignored, but frames completed before it can still be taken with next().
void FrameReader::append(std::span<const uint8_t> bytes)
{
    while (!bytes.empty() && m_failure.empty()) {
        if (m_headerBytes < headerLength) {
            const size_t taken = std::min(headerLength - m_headerBytes, bytes.size());
            std::copy_n(bytes.begin(), taken, m_header + m_headerBytes);
            m_headerBytes += taken;
            bytes = bytes.subspan(taken);
            // The length is judged as soon as its four bytes are in, before the type byte and
            // before memory is set aside for the payload.
            if (m_headerBytes >= 4) {
                const uint32_t length = readBigEndian32(m_header);
                if (length == 0 || length > m_limit) {
                    m_failure
                        = "the peer sent a frame of " + std::to_string(length) + " bytes, more than a session takes";
                    return;
                }
                // The length on the wire counts the type byte too: a 3-byte payload is announced
                // as 4, and a length of 1 means a frame without payload. Zero was refused above,
                // so this cannot wrap around.
                m_payloadLength = length - 1;
            }
            if (m_headerBytes < headerLength)
                continue;
            m_partial.type = static_cast<FrameType>(m_header[4]);
            // Room for a whole message of the usual size at once; a length the peer merely claims reserves no more.
            m_partial.payload.reserve(std::min<size_t>(m_payloadLength, 1u << 20));
        }
        // For an empty payload taken is 0 and the size test below holds at once, so the frame is
        // completed without waiting for more bytes.
        const size_t taken = std::min(m_payloadLength - m_partial.payload.size(), bytes.size());
        m_partial.payload.insert(m_partial.payload.end(), bytes.begin(), bytes.begin() + long(taken));
        bytes = bytes.subspan(taken);
        if (m_partial.payload.size() == m_payloadLength) {
            m_whole.push_back(std::move(m_partial));
            // A moved-from frame has no state to rely on, so it is replaced outright before the
            // next header is collected.
            m_partial = Frame { FrameType::data, {} };
            m_headerBytes = 0;
        }
    }
}

// Hands out frames in the order they were completed, and nullopt when no whole one is waiting; a
// partial frame stays inside the reader.
std::optional<FrameReader::Frame> FrameReader::next()
{
    if (m_whole.empty())
        return std::nullopt;
    Frame frame = std::move(m_whole.front());
    m_whole.pop_front();
    return frame;
}

// Fails both when the bytes do not unarchive and when the root object is something other than a
// dictionary. The result is a copy, independent of the archive object.
pf::Result<pf::PropertyList::Dictionary> readArchivedDictionary(std::span<const uint8_t> bytes)
{
    auto root = pf::unarchiveRootObject(bytes);
    if (root.isError())
        return root.error();
    auto* dictionary = root.value().asDictionary();
    if (!dictionary)
        return pf::Error { pf::ErrorCode::malformed, "the archive holds no dictionary" };
    return *dictionary;
}

// Service, identifier and display name must be present as strings. The identifier must have 1 to
// 256 bytes, while the name may be empty but no longer than 256. The commitment may be absent, but
// a present one of the wrong type or length fails the whole invitation instead of being taken as
// absent.
pf::Result<InvitationFields> readInvitation(std::span<const uint8_t> payload)
{
    auto fields = readArchivedDictionary(payload);
    if (fields.isError())
        return fields.error();
    auto value = [&](const char* key) -> const pf::PropertyList* {
        auto found = fields.value().find(key);
        return found == fields.value().end() ? nullptr : &found->second;
    };
    // Null stands both for a missing key and for a value that is not a string, so a single check
    // below covers the two.
    auto text = [&](const char* key) { return value(key) ? value(key)->asString() : nullptr; };
    const std::string* service = text("service");
    const std::string* id = text("uniqueID");
    const std::string* name = text("displayName");
    const pf::PropertyList* commitmentField = value("commitment");
    const auto* commitment = commitmentField ? commitmentField->getIf<pf::PropertyList::Data>() : nullptr;
    if (!service || !id || !name || id->empty() || id->size() > 256 || name->size() > 256
        || (commitmentField && (!commitment || commitment->size() != pairingCommitmentLength)))
        return pf::Error { pf::ErrorCode::malformed, "the invitation is malformed" };
    InvitationFields invitation { *service, *id, *name, std::nullopt };
    if (commitment)
        invitation.commitment = std::vector<uint8_t>(commitment->begin(), commitment->end());
    return invitation;
}

// Recomputes the commitment from the revealed value and compares it with the one received earlier.
// The dialler's fingerprint goes first, in the initiator's place; swapping the two would give a
// different hash and reject an honest reveal.
bool revealKeepsCommitment(const std::string& diallerFingerprint, const std::string& invitedFingerprint,
    std::span<const uint8_t> reveal, std::span<const uint8_t> commitment)
{
    if (reveal.size() != pairingValueLength)
        return false;
    auto expected = pairingCommitment(diallerFingerprint, invitedFingerprint, reveal);
    // pairingCommitment() returns nothing when hashing is unavailable. Without the emptiness
    // check, an empty result would equal an empty commitment and count as kept.
    return !expected.empty() && expected.size() == commitment.size()
        && std::equal(expected.begin(), expected.end(), commitment.begin());
}

// Takes over fd, which the destructor closes; a dialler passes -1 and opens its socket in run(). A
// null credential is replaced by the process-wide one, which may itself be null.
PeerConnection::PeerConnection(
    Role role, int fd, std::shared_ptr<const PeerCredential> credential, double firstFrameSeconds)
    : m_role(role)
    , m_fd(fd)
    , m_firstFrameSeconds(firstFrameSeconds)
    , m_credential(credential ? std::move(credential) : ephemeralCredential())
{
    // Without a pipe the connection still works: wake() skips a negative descriptor, poll ignores
    // one, and loop() looks at its flags and queue at least once a second.
    if (pipe2(m_wakePipe, O_NONBLOCK | O_CLOEXEC) != 0)
        m_wakePipe[0] = m_wakePipe[1] = -1;
}

// The I/O thread owns a reference while run() is active, so the socket and the pipe stay open
// until the thread has finished with them.
PeerConnection::~PeerConnection()
{
    if (m_fd >= 0)
        ::close(m_fd);
    for (int fd : m_wakePipe)
        if (fd >= 0)
            ::close(fd);
}

std::shared_ptr<PeerConnection> PeerConnection::accept(int fd, std::shared_ptr<const PeerCredential> credential,
    std::weak_ptr<PeerConnectionDelegate> delegate, double firstFrameSeconds, double firstByteSeconds)
{
    // The delegate and the timeouts are set before start(), because from then on the I/O thread
    // reads them and may already be calling back.
    auto connection = std::shared_ptr<PeerConnection>(
        new PeerConnection(Role::listener, fd, std::move(credential), firstFrameSeconds));
    {
        pf::MutexLocker lock(connection->m_mutex);
        connection->m_delegate = std::move(delegate);
    }
    connection->m_firstByteSeconds = firstByteSeconds;
    connection->start({}, 0);
    return connection;
}

// Returns without waiting for the network. The socket is opened and connected on the I/O thread,
// so a bad address or an unreachable peer is reported through the delegate's connectionClosed.
std::shared_ptr<PeerConnection> PeerConnection::dial(std::string address, uint16_t port,
    std::shared_ptr<const PeerCredential> credential, std::string expectedFingerprint,
    std::weak_ptr<PeerConnectionDelegate> delegate, double firstFrameSeconds)
{
    auto connection = std::shared_ptr<PeerConnection>(
        new PeerConnection(Role::dialer, -1, std::move(credential), firstFrameSeconds));
    {
        pf::MutexLocker lock(connection->m_mutex);
        connection->m_delegate = std::move(delegate);
    }
    connection->m_expectedFingerprint = std::move(expectedFingerprint);
    connection->start(std::move(address), port);
    return connection;
}

// Must be called on an object already owned by a shared_ptr, since it uses shared_from_this();
// this is why accept() and dial() call it and the constructor does not.
void PeerConnection::start(std::string address, uint16_t port)
{
    // TLS writes go through write(2): a peer that hangs up mid-write must end its connection, not the program.
    static std::once_flag ignorePipeSignal;
    std::call_once(ignorePipeSignal, [] { ::signal(SIGPIPE, SIG_IGN); });
    // The thread holds the connection until it ends, so a connection dropped by its owner still closes cleanly.
    // Its OpenSSL state is freed by the thread itself once the connection (and the last use of its keys) is gone.
    // The end of the program closes it and waits for the thread, before the statics its delegates use are gone.
    auto threads = ConnectionThreads::started(shared_from_this());
    // The closing callback gets a weak reference: the thread object is a member of the connection,
    // and a strong one held there would keep the connection alive through itself.
    std::weak_ptr<PeerConnection> weak = shared_from_this();
    m_ioThread = pf::Thread(
        "orv.peer",
        [self = shared_from_this(), address = std::move(address), port, threads]() mutable {
            self->run(address, port);
            self.reset();
            static auto* const threadEnd = securityCall<decltype(orv_peer_thread_end)>("orv_peer_thread_end");
            if (threadEnd)
                threadEnd();
            // Comes last, because once the count reaches zero the exit of the program stops
            // waiting for this thread.
            threads->end();
        },
        [weak] {
            if (auto connection = weak.lock())
                connection->close();
        });
}

void PeerConnection::setDelegate(std::weak_ptr<PeerConnectionDelegate> delegate)
{
    pf::MutexLocker lock(m_mutex);
    m_delegate = std::move(delegate);
}

// Empty until the handshake is done. loop() stores the value before it calls connectionOpened, so
// the delegate can rely on it from that call on.
std::string PeerConnection::remoteFingerprint() const
{
    pf::MutexLocker lock(m_mutex);
    return m_remoteFingerprint;
}

std::string PeerConnection::localFingerprint() const
{
    return m_credential ? m_credential->fingerprint() : std::string();
}

// Returns a strong reference, or null when the delegate is gone. It keeps the delegate alive
// during a callback, and as the mutex is released on return, the callback may call back into this
// connection.
std::shared_ptr<PeerConnectionDelegate> PeerConnection::delegate()
{
    pf::MutexLocker lock(m_mutex);
    return m_delegate.lock();
}

// The pipe does not block. When it is full the byte is dropped without harm, since the bytes
// already in it wake the thread just the same.
void PeerConnection::wake()
{
    if (m_wakePipe[1] >= 0) {
        char byte = 1;
        [[maybe_unused]] auto written = ::write(m_wakePipe[1], &byte, 1);
    }
}

// Success means the frame was written or queued, not that the peer received it. The frame is a
// 4-byte big-endian length, the type byte and the payload: 3 payload bytes give the length 4 and 8
// bytes in all.
pf::Result<void> PeerConnection::send(FrameType type, std::span<const uint8_t> payload)
{
    if (m_closing.load())
        return pf::Error { pf::ErrorCode::unavailable, "the peer connection is closed" };
    if (payload.size() + 1 > maximumFrameLength)
        return pf::Error { pf::ErrorCode::invalidArgument, "the message is too large for a peer session" };
    std::vector<uint8_t> frame;
    frame.reserve(payload.size() + 5);
    appendBigEndian32(frame, static_cast<uint32_t>(payload.size() + 1));
    frame.push_back(static_cast<uint8_t>(type));
    frame.insert(frame.end(), payload.begin(), payload.end());
    // A send from the connection's own thread, as in a delegate callback, is queued, and loop()
    // writes it later in the same pass. Other threads first try to write directly, which spares
    // waking the I/O thread.
    if (std::this_thread::get_id() != m_thread.load() && writeAtOnce(frame))
        return {};
    {
        pf::MutexLocker lock(m_mutex);
        // Bounds the memory held for a peer that reads slowly. The limit counts whole frames with
        // their headers, and the frame is refused rather than making the caller wait.
        if (m_queuedBytes + frame.size() > maximumQueuedBytes)
            return pf::Error { pf::ErrorCode::unavailable, "the peer connection cannot keep up" };
        m_queuedBytes += frame.size();
        m_outgoing.push_back(std::move(frame));
    }
    wake();
    return {};
}

// Returns false with the frame untouched when it has to be queued, and true once the frame is
// written or taken over as m_current. Writing is allowed only when nothing is ahead of it, neither
// a half-sent frame nor a queued one; otherwise frames would overtake or split each other. m_tls
// is taken before m_mutex, the same order as in loop().
bool PeerConnection::writeAtOnce(std::vector<uint8_t>& frame)
{
    // Only tries the lock: a sender does not wait behind the I/O thread while that is reading or
    // writing, but falls back to the queue.
    if (!m_tls.tryLock())
        return false;
    pf::MutexLocker tls(m_tls, std::adopt_lock);
    if (!m_ssl || !m_current.empty())
        return false;
    {
        pf::MutexLocker lock(m_mutex);
        if (!m_outgoing.empty())
            return false;
    }
    size_t offset = 0;
    while (offset < frame.size()) {
        int result = 0;
        if (sessionWrite(m_ssl, frame.data() + offset, int(frame.size() - offset), result) != OrvPeerStep::done) {
            // The socket is full, or the session needs the connection's thread (a failure it will meet too):
            // what is left goes on from there.
            m_current = std::move(frame);
            m_currentOffset = offset;
            // Released before waking, so the I/O thread does not wake up only to wait for this
            // lock.
            tls.unlock();
            wake();
            return true;
        }
        offset += size_t(result);
    }
    return true;
}

// Returns at once; the ending itself happens in loop(). The flag is set before the wake-up so that
// the woken thread sees it. From then on send() refuses new frames, while those already queued get
// their chance to go out.
void PeerConnection::close()
{
    m_closing.store(true);
    wake();
}

// Runs on the I/O thread from connecting to the final report. Its thread id is stored first,
// because send() compares against it to recognise calls made from callbacks.
void PeerConnection::run(std::string address, uint16_t port)
{
    m_thread.store(std::this_thread::get_id());
    std::string reason;
    if (m_role == Role::dialer) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in target {};
        target.sin_family = AF_INET;
        target.sin_port = htons(port);
        // inet_pton takes a numeric IPv4 address only, so a host name ends here as unreachable; no
        // name is looked up.
        if (m_fd < 0 || inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1)
            reason = "could not reach the peer";
        else {
            setNonBlocking(m_fd);
            // On a non-blocking socket EINPROGRESS is the normal answer. A connection that fails
            // later shows up as an error or hang-up event in loop().
            if (::connect(m_fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0 && errno != EINPROGRESS)
                reason = std::string("could not reach the peer: ") + std::strerror(errno);
        }
    } else {
        setNonBlocking(m_fd);
    }
    if (reason.empty())
        reason = loop();
    // The delegate gets an empty reason when this side closed the connection and loop() ended for
    // that cause; another ending is passed on in words, even if a close was under way.
    if (auto target = delegate())
        target->connectionClosed(*this, m_closing.load() && reason == "closed" ? std::string() : reason);
    m_closing.store(true);
}

// Runs the handshake and then reads and writes until the connection ends; returns why it ended ("closed" when
// this side closed it).
std::string PeerConnection::loop()
{
    if (!m_credential)
        return "could not make a key for the peer session";
    const PeerCredential::Impl& contexts = m_credential->impl();
    int one = 1;
    setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // A device that went away without a word (out of the network's reach, its lid shut) is found gone within about
    // half a minute, idle or not, so the connection it left half open does not keep it out when it comes back.
    int idle = 10, interval = 5, probes = 3;
    // An idle link is probed after 10 seconds and then every 5. The 30 seconds bound how long sent
    // data may stay unacknowledged, which keep-alive alone does not cover.
    unsigned userTimeoutMs = 30000;
    setsockopt(m_fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
    setsockopt(m_fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(m_fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    setsockopt(m_fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
    setsockopt(m_fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeoutMs, sizeof userTimeoutMs);
    static auto* const newSession = securityCall<decltype(orv_peer_session_new)>("orv_peer_session_new");
    static auto* const freeSession = securityCall<decltype(orv_peer_session_free)>("orv_peer_session_free");
    static auto* const handshake = securityCall<decltype(orv_peer_session_handshake)>("orv_peer_session_handshake");
    static auto* const read = securityCall<decltype(orv_peer_session_read)>("orv_peer_session_read");
    static auto* const shutdown = securityCall<decltype(orv_peer_session_shutdown)>("orv_peer_session_shutdown");
    if (!newSession || !freeSession || !handshake || !read || !shutdown)
        return "could not start the encryption";
    std::unique_ptr<OrvPeerSession, decltype(freeSession)> ssl(
        newSession(contexts, m_fd, m_role == Role::dialer), freeSession);
    if (!ssl)
        return "could not start the encryption";
    // Other threads write through the session only while it is open and under m_tls; it is theirs no more before
    // it is freed.
    struct Withdraw {
        // Declared after ssl and therefore destroyed before it, on each way out of loop(). Taking
        // m_tls waits for a writer still inside the session, and later ones find m_ssl null.
        PeerConnection& connection;
        ~Withdraw()
        {
            pf::MutexLocker tls(connection.m_tls);
            connection.m_ssl = nullptr;
            connection.m_current.clear();
        }
    } withdraw { *this };

    const double firstFrameDeadline = monotonicSeconds() + m_firstFrameSeconds;
    // A listener's peer that sends nothing at all is let go much sooner than one on its way.
    const double firstByteDeadline = m_firstByteSeconds > 0 ? monotonicSeconds() + m_firstByteSeconds : 0;
    // A dialler, or a listener without a first-byte limit, counts as having heard something, so
    // only the first-frame deadline applies to it.
    bool heardAnything = m_role == Role::dialer || firstByteDeadline == 0;
    bool handshakeDone = false;
    bool sawFrame = false;
    double closeDeadline = 0;
    // Starts as true because a connect in progress reports its completion as writability, and a
    // dialler has to send first in the handshake.
    bool wantWrite = true;
    FrameReader frames;
    uint8_t chunk[64 * 1024];

    // Gives the reason to end the connection, or nullopt to go on. Waiting to read needs no flag,
    // since the poll asks for input each time.
    auto sslFailure = [&](OrvPeerStep step) -> std::optional<std::string> {
        switch (step) {
        case OrvPeerStep::done:
        case OrvPeerStep::wantRead:
            return std::nullopt;
        case OrvPeerStep::wantWrite:
            wantWrite = true;
            return std::nullopt;
        case OrvPeerStep::ended:
            return std::string("the peer ended the session");
        case OrvPeerStep::failed:
            break;
        }
        return std::string("the peer connection failed");
    };

    while (true) {
        if (m_closing.load()) {
            pf::MutexLocker tls(m_tls);
            bool drained;
            {
                pf::MutexLocker lock(m_mutex);
                drained = m_outgoing.empty() && m_current.empty();
            }
            // What is queued gets a moment to go out; a peer that stops reading cannot hold the thread.
            if (closeDeadline == 0)
                closeDeadline = monotonicSeconds() + 2;
            // Before the handshake is done nothing can be sent, so closing then takes effect at
            // once and the queue is dropped. Afterwards the loop goes on until the queue is empty
            // or the 2 seconds are over.
            if (drained || !handshakeDone || monotonicSeconds() > closeDeadline) {
                if (handshakeDone)
                    shutdown(ssl.get());
                return "closed";
            }
        }
        if (!sawFrame && monotonicSeconds() > firstFrameDeadline)
            return "the peer did not answer in time";
        if (!heardAnything && monotonicSeconds() > firstByteDeadline)
            return "the peer sent nothing";

        pollfd fds[2] = { { m_fd, short(POLLIN | (wantWrite ? POLLOUT : 0)), 0 }, { m_wakePipe[0], POLLIN, 0 } };
        const double nextDeadline
            = heardAnything ? firstFrameDeadline : std::min(firstFrameDeadline, firstByteDeadline);
        // Sleeps just past the nearest deadline: with 0.25 seconds left about 251 ms, and never
        // less than 1 ms, so a deadline just passed does not become a negative, endless timeout.
        // The cap of 1000 ms below applies in each case.
        int timeoutMs = sawFrame ? 1000 : std::max(1, int((nextDeadline - monotonicSeconds()) * 1000) + 1);
        if (::poll(fds, 2, std::min(timeoutMs, 1000)) < 0 && errno != EINTR)
            return "the peer connection failed";
        if (fds[0].revents & POLLIN)
            heardAnything = true;
        if (fds[1].revents & POLLIN) {
            char drain[64];
            // The pipe is emptied, or the next poll would return at once for a wake-up already
            // dealt with.
            while (::read(m_wakePipe[0], drain, sizeof drain) > 0) { }
        }
        // A hang-up with input still waiting is left to the read below, so the peer's last frames
        // are delivered before the connection ends.
        if (fds[0].revents & (POLLERR | POLLHUP) && !(fds[0].revents & POLLIN))
            return handshakeDone ? "the peer went away" : "could not reach the peer";
        // Set again below only if something is still unsent. An idle socket is nearly always
        // writable, so leaving it set would make the loop spin.
        wantWrite = false;

        if (!handshakeDone) {
            // Needs no m_tls: m_ssl is not set until the handshake is done, so no other thread can
            // reach the session yet.
            auto step = handshake(ssl.get());
            if (step == OrvPeerStep::done) {
                handshakeDone = true;
                std::string proven = provenFingerprint(ssl.get());
                if (proven.empty())
                    return "the peer showed no key";
                // Only the dialler knows beforehand which key to expect. A listener accepts the
                // proven key here and makes it available through remoteFingerprint().
                if (m_role == Role::dialer && proven != m_expectedFingerprint)
                    return keyMismatchReason;
                {
                    pf::MutexLocker lock(m_mutex);
                    m_remoteFingerprint = proven;
                }
                {
                    // From here on other threads may write directly. Frames queued during the
                    // handshake still go first, as writeAtOnce() gives way while the queue is not
                    // empty.
                    pf::MutexLocker tls(m_tls);
                    m_ssl = ssl.get();
                }
                if (auto target = delegate())
                    target->connectionOpened(*this);
            } else if (auto failure = sslFailure(step)) {
                return *failure == "the peer connection failed" ? "could not reach the peer" : *failure;
            }
            if (!handshakeDone)
                continue;
        }

        // Read everything there is, handing on each complete frame (with the session free for writers meanwhile).
        while (true) {
            pf::MutexLocker tls(m_tls);
            int result = 0;
            if (auto step = read(ssl.get(), chunk, sizeof chunk, result); step != OrvPeerStep::done) {
                if (auto failure = sslFailure(step))
                    return *failure;
                break;
            }
            tls.unlock();
            // A dialler chose the key it met; a listener's peer sends full frames only once a session takes it in.
            frames.setLimit(
                m_role == Role::dialer || m_admitted.load() ? maximumFrameLength : maximumOpeningFrameLength);
            frames.append(std::span<const uint8_t>(chunk, size_t(result)));
            // Complete frames are handed on before the failure is looked at, so what arrived
            // intact ahead of a bad length still reaches the delegate.
            while (auto frame = frames.next()) {
                sawFrame = true;
                if (auto target = delegate())
                    target->connectionReceivedFrame(*this, frame->type, std::move(frame->payload));
            }
            if (!frames.failure().empty())
                return frames.failure();
        }

        // Write what is queued until the socket is full.
        pf::MutexLocker tls(m_tls);
        while (true) {
            if (m_current.empty()) {
                pf::MutexLocker lock(m_mutex);
                if (m_outgoing.empty())
                    break;
                m_current = std::move(m_outgoing.front());
                m_outgoing.pop_front();
                // The frame being written no longer counts towards the queue limit, so senders get
                // its room back as soon as its turn comes.
                m_queuedBytes -= m_current.size();
                m_currentOffset = 0;
            }
            int result = 0;
            if (auto step = sessionWrite(
                    ssl.get(), m_current.data() + m_currentOffset, int(m_current.size() - m_currentOffset), result);
                step != OrvPeerStep::done) {
                if (auto failure = sslFailure(step))
                    return *failure;
                wantWrite = true;
                break;
            }
            // A write may take only part of the frame; the offset lets the next attempt, in this
            // pass or a later one, go on from there.
            m_currentOffset += size_t(result);
            if (m_currentOffset == m_current.size()) {
                m_current.clear();
                m_currentOffset = 0;
            }
        }
        if (!m_current.empty())
            wantWrite = true;
    }
}

}
