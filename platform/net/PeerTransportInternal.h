#pragma once
// The framed TLS connection under peer sessions and invitations; private to platform/net.

#include "platform/core/Mutex.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Result.h"
#include "platform/core/Thread.h"
#include "platform/net/PeerCredential.h"

#include "platform/net/SecurityInternal.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace net {

// Every frame: a 32-bit big-endian length of what follows, one type byte, then the payload.
enum class FrameType : uint8_t {
    // Keyed archive {"service", "uniqueID", "displayName"} of the dialling peer; one that pairs also carries
    // "commitment" (data: its pairing commitment).
    invite = 1,
    accept = 2, // Keyed archive {"uniqueID", "displayName"} of the accepting peer.
    decline = 3,
    data = 4,
    resourceBegin = 5, // Keyed archive {"id", "name", "size"}.
    resourceChunk = 6, // 32-bit big-endian id, then bytes.
    resourceEnd = 7, // 32-bit big-endian id.
    pairingValue = 8, // The invited peer's random value, answering an invitation that carried a commitment.
    pairingReveal = 9, // The dialling peer's random value, which must match its commitment.
};

/// The largest frame a peer may send; a longer length prefix ends the connection before anything is buffered.
inline constexpr uint32_t maximumFrameLength = 16u << 20;
/// The largest frame a listener takes from a peer it has not let in yet: what such a peer may send (an invitation, a
/// pairing value or reveal) is well under it, so strangers together hold no more than a few megabytes.
inline constexpr uint32_t maximumOpeningFrameLength = 64u << 10;

/// Cuts the decrypted byte stream of a connection into frames, however the bytes arrive. Each payload is gathered
/// straight into the frame handed on, the bytes copied once.
class FrameReader {
public:
    struct Frame {
        FrameType type;
        std::vector<uint8_t> payload;
    };
    /// Takes more bytes.
    void append(std::span<const uint8_t>);
    /// The next whole frame, when one has arrived. A length prefix of zero or longer than a frame may be is judged
    /// as soon as its four bytes are in, before its frame is buffered: the stream cannot be read on after it, and
    /// failure() says why once the frames whole before it have been taken.
    std::optional<Frame> next();
    const std::string& failure() const { return m_failure; }
    /// The longest frame taken from here on (`maximumFrameLength` until set).
    void setLimit(uint32_t length) { m_limit = length; }

private:
    static constexpr size_t headerLength = 5; // The length prefix and the type.
    uint8_t m_header[headerLength] {};
    size_t m_headerBytes { 0 };
    size_t m_payloadLength { 0 }; // Once the header is in.
    uint32_t m_limit { maximumFrameLength };
    Frame m_partial { FrameType::data, {} };
    std::deque<Frame> m_whole;
    std::string m_failure;
};
/// Bytes a connection may hold waiting to be written; sends beyond it fail.
inline constexpr size_t maximumQueuedBytes = 64u << 20;
inline constexpr size_t resourceChunkLength = 256u << 10;

/// The key as the cryptography module made it, freed with the credential.
struct PeerCredential::Impl : OrvPeerKey {
    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();
};

/// The SHA-256 of the key's public half in DER, as 64 lower-case hex digits; empty when it cannot be computed.
std::string keyFingerprint(const PeerCredential::Impl&);
/// The same of the key the other side of the session proved in its handshake; empty when it showed none.
std::string provenFingerprint(OrvPeerSession*);
/// The credential a peer without one of its own uses: one key for the program's lifetime.
const std::shared_ptr<const PeerCredential>& ephemeralCredential();
/// The reason a connection ends with when the other side holds another key than the one expected.
inline constexpr const char* keyMismatchReason = "the device did not prove it is the one it claims to be";

class PeerConnection;

/// Told on the connection's own thread.
class PeerConnectionDelegate {
public:
    virtual ~PeerConnectionDelegate() = default;
    virtual void connectionOpened(PeerConnection&) { }
    virtual void connectionReceivedFrame(PeerConnection&, FrameType, std::vector<uint8_t>&& payload) = 0;
    /// `reason` is empty when the connection was closed on this side.
    virtual void connectionClosed(PeerConnection&, const std::string& reason) = 0;
};

/// One TCP connection under TLS with its own I/O thread, which keeps the connection alive until it ends. Reads
/// frames, writes queued frames; the first frame must arrive within the deadline. A frame sent from another thread
/// while nothing waits before it and the session is free is written at once on the sender's thread, as far as the
/// socket takes it, and the I/O thread goes on with the rest. Thread-safe.
class PeerConnection : public std::enable_shared_from_this<PeerConnection> {
public:
    enum class Role { dialer, listener };

    /// Takes over a connected socket (listener side). The dialer must show a certificate; whose key it holds is
    /// read from remoteFingerprint() once the connection is open. A dialer that sends nothing for
    /// `firstByteSeconds` (when more than 0) is let go.
    static std::shared_ptr<PeerConnection> accept(int fd, std::shared_ptr<const PeerCredential>,
        std::weak_ptr<PeerConnectionDelegate>, double firstFrameSeconds, double firstByteSeconds = 0);
    /// Dials the IPv4 address and port (dialer side). The connection ends with keyMismatchReason, before any frame
    /// goes out, when the listener's key is not `expectedFingerprint`.
    static std::shared_ptr<PeerConnection> dial(std::string address, uint16_t port,
        std::shared_ptr<const PeerCredential>, std::string expectedFingerprint, std::weak_ptr<PeerConnectionDelegate>,
        double firstFrameSeconds);
    ~PeerConnection();
    PeerConnection(const PeerConnection&) = delete;
    PeerConnection& operator=(const PeerConnection&) = delete;

    Role role() const { return m_role; }
    void setDelegate(std::weak_ptr<PeerConnectionDelegate>);
    pf::Result<void> send(FrameType, std::span<const uint8_t> payload);
    /// Ends the connection soon, on its own thread; queued frames still go out first when they can.
    void close();
    bool isClosed() const { return m_closing.load(); }
    /// A session has taken the listener's peer in: its frames may be as long as any session's, not only as long as
    /// an opening's.
    void admit() { m_admitted.store(true); }
    /// The fingerprint of the key the other side proved in the handshake; empty before.
    std::string remoteFingerprint() const;
    /// The fingerprint of the key this side proves.
    std::string localFingerprint() const;

private:
    PeerConnection(Role, int fd, std::shared_ptr<const PeerCredential>, double firstFrameSeconds);
    void start(std::string address, uint16_t port);
    void run(std::string address, uint16_t port);
    std::string loop();
    std::shared_ptr<PeerConnectionDelegate> delegate();
    void wake();
    /// Writes the frame on the caller's thread when the session is open and free and nothing waits before it;
    /// false (the frame untouched) when it cannot.
    bool writeAtOnce(std::vector<uint8_t>& frame);

    Role m_role;
    int m_fd { -1 };
    int m_wakePipe[2] { -1, -1 };
    double m_firstFrameSeconds;
    double m_firstByteSeconds { 0 }; // Listener only; set before the thread starts.
    std::shared_ptr<const PeerCredential> m_credential;
    std::string m_expectedFingerprint; // Dialer only; set before the thread starts.
    std::atomic<bool> m_closing { false };
    std::atomic<bool> m_admitted { false };

    mutable pf::Mutex m_mutex;
    std::weak_ptr<PeerConnectionDelegate> m_delegate ORV_GUARDED_BY(m_mutex);
    std::string m_remoteFingerprint ORV_GUARDED_BY(m_mutex);
    std::deque<std::vector<uint8_t>> m_outgoing ORV_GUARDED_BY(m_mutex);
    size_t m_queuedBytes ORV_GUARDED_BY(m_mutex) { 0 };
    std::atomic<std::thread::id> m_thread; // The I/O thread, once it runs.
    pf::Thread m_ioThread; // Set once by start(); holds the connection until it ends.
    // Taken before m_mutex where both are held.
    pf::Mutex m_tls; // Held while the TLS session is read or written.
    OrvPeerSession* m_ssl ORV_GUARDED_BY(m_tls) { nullptr }; // The open session, for writers on other threads.
    std::vector<uint8_t> m_current ORV_GUARDED_BY(m_tls); // The frame being written.
    size_t m_currentOffset ORV_GUARDED_BY(m_tls) { 0 };
};

/// Reads a keyed archive of a dictionary; anything else is malformed.
pf::Result<pf::PropertyList::Dictionary> readArchivedDictionary(std::span<const uint8_t>);

/// What an invitation frame says of the dialling peer.
struct InvitationFields {
    std::string service;
    std::string uniqueID;
    std::string displayName;
    /// Present when the invitation pairs.
    std::optional<std::vector<uint8_t>> commitment;
};
/// Reads an invitation's payload as the advertiser takes it: a service, a unique id (at most 256 bytes, not empty)
/// and a name (at most 256 bytes) as texts, and a commitment of `pairingCommitmentLength` bytes when there is one;
/// anything else is malformed.
pf::Result<InvitationFields> readInvitation(std::span<const uint8_t>);
/// Whether a pairing's reveal is a value of the right size that gives the commitment the dialling peer made.
bool revealKeepsCommitment(const std::string& diallerFingerprint, const std::string& invitedFingerprint,
    std::span<const uint8_t> reveal, std::span<const uint8_t> commitment);

/// One announcement datagram: a keyed archive {"service", "uniqueID", "displayName", "port"}.
std::vector<uint8_t> peerAnnouncement(const class PeerID&, const std::string& serviceType, uint16_t sessionPort);
/// The longest announcement datagram that is read; a longer one is dropped unread.
inline constexpr size_t maximumAnnouncementLength = 1024;
struct Announcement {
    std::string uniqueID;
    std::string displayName;
    uint16_t port { 0 };
};
/// Reads an announcement datagram as a browser of the service type takes it, before anything else is done with it:
/// at most `maximumAnnouncementLength` bytes holding a keyed archive of a dictionary with the service type as
/// "service", a key's fingerprint other than `localID` as "uniqueID", a name of at most 256 bytes as "displayName"
/// and a port from 1 to 65535 as "port"; nothing for anything else (one of another service, or this device's own).
std::optional<Announcement> readPeerAnnouncement(
    std::span<const uint8_t>, const std::string& serviceType, const std::string& localID);
/// Whether the text is a key's fingerprint as keyFingerprint() gives it: 64 lower-case hex digits.
bool isKeyFingerprint(const std::string&);
/// Whether the program's own datagrams may be used for discovery with these options (see `datagrams`).
bool mayUseDatagrams(const struct PeerDiscoveryOptions&);
/// Whether a connection from this IPv4 address (network order) comes from the user's own network: the loopback
/// network, or the subnet of one of this machine's interfaces that are up.
bool isOnLocalNetwork(uint32_t networkOrderAddress);
/// The socket address for an interface address text, INADDR_ANY for an empty one; false when it does not parse.
bool parseIPv4(const std::string&, uint32_t& networkOrder);

/// The thread of an advertiser or a browser with its wake pipe. Its owner's mutex guards the start and the stop:
/// each call that needs it is handed it as `guard`.
class DiscoveryWorker {
public:
    /// Opens the wake pipe and marks the worker running; false when no pipe can be had. run() follows.
    bool begin(pf::Mutex& guard) ORV_REQUIRES(guard);
    /// Holds the thread begun with begin().
    void run(pf::Mutex& guard, pf::Thread thread) ORV_REQUIRES(guard);
    /// Begun and not stopped since.
    bool isRunning(pf::Mutex& guard) const ORV_REQUIRES(guard);
    /// For the worker's thread: whether it is to end, and the end of the pipe it polls to be woken for that.
    bool isStopping() const { return m_stopping.load(); }
    int wakeDescriptor() const { return m_wakePipe[0]; }
    /// Asks a running worker to end, as the end of the program does (pf::Thread's `askToEnd`): its thread returns
    /// at its next wake, which this gives it; stop() still follows to close its pipe.
    void askToEnd(pf::Mutex& guard) ORV_EXCLUDES(guard);
    /// Ends a running worker: marks it stopped under `guard`, running `whileLocked` there too, then wakes it
    /// through its pipe and waits for it to end before closing the pipe; a worker ending itself (from one of its
    /// own callbacks) is let go instead, keeping its pipe. Nothing happens when it is not running.
    void stop(pf::Mutex& guard, const std::function<void()>& whileLocked = {}) ORV_EXCLUDES(guard);

private:
    // Reached only through the calls above that name the owner's mutex.
    bool m_running { false };
    pf::Thread m_thread;
    int m_wakePipe[2] { -1, -1 };
    std::atomic<bool> m_stopping { false };
};

uint32_t readBigEndian32(const uint8_t*);
void appendBigEndian32(std::vector<uint8_t>&, uint32_t);

}
