// Peer identities, discovery and encrypted sessions on the loopback interface.

#include "platform/net/PeerSession.h"
#include "platform/net/PeerAdvertiser.h"
#include "platform/net/PeerBrowser.h"
#include "platform/net/PeerCredential.h"
#include "platform/net/PeerID.h"
#include "platform/net/PeerTransportInternal.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/KeyedArchive.h"

#include "tests/platform/net/RawPeer.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/Ports.h"
#include "tests/support/ProcessCounts.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <poll.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace {

// A service type of the test process's own, so tests running side by side never hear each other.
std::string testService()
{
    return "Test-Stream-" + std::to_string(::getpid());
}

// Each call makes its own clock, starting at 100, and copies of the returned options share it.
// Every side of one test must therefore be built from the same options object, or moving the clock
// would reach only some of them.
net::PeerDiscoveryOptions loopbackOptions()
{
    net::PeerDiscoveryOptions options;
    options.port = test::discoveryPort();
    options.interfaceAddress = "127.0.0.1";
    // Announcements come six times as often as the silence limit needs, 0.1 against 0.6 seconds.
    options.announceIntervalSeconds = 0.1;
    options.lostAfterSeconds = 0.6;
    // A peer goes silent only when a test moves this clock: a loaded machine that holds a thread back loses none.
    options.clock = pf::ManualClock::create(100);
    return options;
}

// Waits for a condition that another thread makes true, for at most a few seconds; also looks again every few
// milliseconds for conditions (console lines) that change without telling it. Copies share one state, so a copy
// held by what a connection's thread calls outlives the test's own.
class Waiter {
public:
    // The change is made under the lock and the waiters are woken after it is released, so a woken
    // thread does not run straight into a held mutex. The mutex is not recursive: f must not call
    // change or waitFor on this waiter or on a copy of it.
    template <class F> void change(F&& f) const
    {
        {
            std::lock_guard lock(m_state->mutex);
            f();
        }
        m_state->changed.notify_all();
    }
    // The predicate runs with the lock held, so it may read whatever change writes without a race,
    // but must not call change itself. It is tried before the deadline is looked at, so a
    // condition that already holds passes even with a wait of 0 seconds, and one that comes true
    // during the last sleep still counts.
    template <class P> bool waitFor(P&& predicate, double seconds = 10) const
    {
        // The steady clock keeps a correction of the system's time from shortening or stretching
        // the wait.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::unique_lock lock(m_state->mutex);
        while (!predicate()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            // The wait is cut at 10 ms because some conditions change without a notification,
            // console output for one. It only bounds how late such a change is noticed; a call to
            // change wakes the thread at once.
            m_state->changed.wait_for(lock, std::chrono::milliseconds(10));
        }
        return true;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
    };
    // The pointer is what gets copied, not the mutex, which cannot be. It also lets the const
    // methods lock and notify, since only the pointer is const in them.
    std::shared_ptr<State> m_state { std::make_shared<State>() };
};

// One side: identity, advertiser, browser and one session per peer, accepting every invitation.
struct Side {
    // What the session's callbacks touch. A connection's thread may still tell of its end after this side (and the
    // test) is gone, so they hold this, never the side.
    struct Record {
        // A copy of the test's waiter, sharing its state: a callback that changes this record
        // wakes the test thread waiting on the original.
        Waiter waiter;
        std::vector<std::vector<uint8_t>> received;
        std::vector<std::pair<std::string, std::optional<std::filesystem::path>>> files;
    };
    // Declared before the references below because members are initialised in declaration order,
    // and waiter, received and files are bound to what this points to.
    std::shared_ptr<Record> record;
    net::PeerID peer;
    std::shared_ptr<net::PeerAdvertiser> advertiser;
    std::shared_ptr<net::PeerBrowser> browser;
    std::shared_ptr<net::PeerSession> session;
    // This and the two references below are shorthand for the record's fields, so tests can write
    // b.received. They are valid only while the side lives; callbacks that may run later capture
    // the record pointer instead.
    const Waiter& waiter;
    std::vector<std::vector<uint8_t>>& received;
    std::vector<std::pair<std::string, std::optional<std::filesystem::path>>>& files;
    // Written under the waiter's lock, so tests should read it from a waitFor predicate while the
    // browser is running.
    int found { 0 };

    // Makes a fresh identity, so two sides given the same name are still two different peers. The
    // other constructor takes an identity that exists already.
    Side(const std::string& name, const net::PeerDiscoveryOptions& options, const Waiter& w)
        : Side(net::PeerID::create(name), options, w)
    {
    }
    Side(net::PeerID identity, const net::PeerDiscoveryOptions& options, const Waiter& w)
        : record(std::make_shared<Record>(Record { w, {}, {} }))
        , peer(std::move(identity))
        , waiter(record->waiter)
        , received(record->received)
        , files(record->files)
    {
        session = net::PeerSession::create(peer);
        // The empty change records nothing. It only wakes the waiter, whose predicate then asks
        // the session for its state.
        session->onStateChange = [record = record](net::PeerSessionState) { record->waiter.change([] {}); };
        session->onData = [record = record](std::vector<uint8_t> bytes) {
            // Bytes are appended under the lock, one entry per message, so tests can count
            // messages as well as compare their contents.
            record->waiter.change([&] { record->received.push_back(bytes); });
        };
        session->onResourceFinished
            = [record = record](const std::string& name, std::optional<std::filesystem::path> path) {
                  record->waiter.change([&] { record->files.emplace_back(name, path); });
              };
        advertiser = net::PeerAdvertiser::create(peer, testService(), options);
        // Invitations are handed on by connections' threads, which may outlive this side.
        advertiser->onInvitation = [weak = std::weak_ptr(session)](
                                       const net::PeerInvitation& invitation) { invitation.answer(true, weak.lock()); };
        browser = net::PeerBrowser::create(peer, testService(), options);
        // This callback holds the bare side, unlike the session's, because it needs the browser
        // and the session. That is valid only because the destructor stops the browser before any
        // member goes away.
        browser->onFoundPeer = [this](const net::PeerID& other) {
            // The lock covers the count alone. Inviting while it is held could deadlock, since the
            // session's state callback takes the same lock through change.
            waiter.change([&] { ++found; });
            browser->invitePeer(other, session, 10);
        };
    }
    // The browser's thread calls back into this side: it ends before any member it uses does.
    ~Side()
    {
        // The browser stops first, since its callback could otherwise invite a peer on a session
        // that is being disconnected. The session goes last, when neither discovery nor a newly
        // advertised invitation has a reason to use it.
        browser->stopBrowsingForPeers();
        advertiser->stopAdvertisingPeer();
        session->disconnect();
    }
    // A copy would share the callbacks, and the browser's would go on pointing at the side it was
    // made for.
    Side(const Side&) = delete;
    Side& operator=(const Side&) = delete;

    // A failed ASSERT returns from this method only, not from the test that called it. The test
    // then goes on and fails at its next wait. The return type has to stay void for the ASSERT
    // macros to compile.
    void start()
    {
        ASSERT_FALSE(advertiser->startAdvertisingPeer().isError());
        ASSERT_FALSE(browser->startBrowsingForPeers().isError());
    }
};

}

TEST(PeerIDTest, ArchiveKeepsNameAndIdentity)
{
    auto peer = net::PeerID::create("Stage Left");
    EXPECT_EQ(peer.uniqueID().size(), 64u);
    // The name plays no part in telling peers apart: two identities created under one name have
    // different ids.
    EXPECT_NE(peer.uniqueID(), net::PeerID::create("Stage Left").uniqueID());
    auto archive = peer.archived();
    ASSERT_FALSE(archive.isError());
    auto read = net::PeerID::fromArchive(archive.value());
    ASSERT_FALSE(read.isError());
    // Equality is checked before the name on its own, so the archive has to bring back the same
    // peer and not merely one that looks the same to a user.
    EXPECT_EQ(read.value(), peer);
    EXPECT_EQ(read.value().displayName(), "Stage Left");

    // The first eight bytes are the proper start of a binary property list, so a check of the
    // header alone would let this through. The reader has to fail on what follows it, and to do so
    // with an error result.
    const std::vector<uint8_t> garbage { 'b', 'p', 'l', 'i', 's', 't', '0', '0', 1, 2, 3 };
    EXPECT_TRUE(net::PeerID::fromArchive(garbage).isError());
}

// A connection's byte stream cut into frames however it arrives: whole, a byte at a time, or in pieces that split
// headers; a frame of no payload; a length the session refuses ends the stream after the frames before it.
TEST(FrameReaderTest, GivesTheSameFramesHoweverTheBytesArrive)
{
    // The length counts the type byte as well as the payload, but not its own four bytes. A
    // payload of 1, 2, 3 gives 0, 0, 0, 4, the type, 1, 2, 3, eight bytes in all; an empty payload
    // gives a length of 1.
    auto frameOf = [](net::FrameType type, std::vector<uint8_t> payload) {
        std::vector<uint8_t> bytes;
        net::appendBigEndian32(bytes, uint32_t(payload.size() + 1));
        bytes.push_back(uint8_t(type));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return bytes;
    };
    // Larger than any of the fixed piece sizes below, so this frame is put together from several
    // appends in every run but the one that gives the whole stream at once. The changing bytes
    // make a shifted payload compare unequal.
    std::vector<uint8_t> large(300000);
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = uint8_t(i * 7);
    std::vector<uint8_t> stream;
    for (auto part : { frameOf(net::FrameType::data, { 1, 2, 3 }), frameOf(net::FrameType::decline, {}),
             frameOf(net::FrameType::resourceChunk, large), frameOf(net::FrameType::data, { 9 }) })
        stream.insert(stream.end(), part.begin(), part.end());
    // The four good frames take 8, 5, 300005 and 6 bytes, so this is 300024. The refused length
    // starts at that offset.
    const size_t goodLength = stream.size();
    // One more than the maximum is the smallest length that must be refused. The three bytes after
    // it must never come out as part of a frame.
    net::appendBigEndian32(stream, net::maximumFrameLength + 1);
    stream.insert(stream.end(), { 4, 5, 6 });

    // A piece of one byte stops at every possible boundary. Pieces of 3 and 5 put the four length
    // bytes and the type into different appends from frame to frame.
    for (size_t piece : { stream.size(), size_t(1), size_t(3), size_t(5), size_t(4096), size_t(65536) }) {
        SCOPED_TRACE(piece);
        net::FrameReader reader;
        std::vector<net::FrameReader::Frame> frames;
        size_t at = 0;
        // The step runs after the failing piece too, before the condition ends the loop. So
        // afterwards at - piece is where the piece that brought the failure began, which the last
        // check depends on.
        for (; at < stream.size() && reader.failure().empty(); at += piece) {
            // The last piece is usually shorter than the rest; without the minimum, subspan would
            // reach past the end of the stream.
            reader.append(std::span<const uint8_t>(stream).subspan(at, std::min(piece, stream.size() - at)));
            // One append can complete several frames, all four when the stream comes whole, so the
            // reader is emptied before more is added. Frames ahead of the bad length must still be
            // handed out although the same piece made the reader fail.
            while (auto frame = reader.next())
                frames.push_back(std::move(*frame));
        }
        ASSERT_EQ(frames.size(), 4u);
        EXPECT_EQ(frames[0].type, net::FrameType::data);
        EXPECT_EQ(frames[0].payload, (std::vector<uint8_t> { 1, 2, 3 }));
        EXPECT_EQ(frames[1].type, net::FrameType::decline);
        EXPECT_TRUE(frames[1].payload.empty());
        EXPECT_EQ(frames[2].type, net::FrameType::resourceChunk);
        EXPECT_EQ(frames[2].payload, large);
        EXPECT_EQ(frames[3].payload, (std::vector<uint8_t> { 9 }));
        // Refused in the piece that brought its fourth length byte.
        EXPECT_NE(reader.failure().find("more than a session takes"), std::string::npos) << reader.failure();
        // The fourth length byte is at offset goodLength + 3, so the failing piece has to begin at
        // or before it. With pieces of one byte that is 300027, below 300028; a reader that waited
        // for the next byte before refusing would give 300028 and fail here.
        EXPECT_LT(at - piece, goodLength + 4);
    }
}

TEST(PeerAnnouncementTest, IsReadOnlyWithinItsBoundsAndForTheServiceOfAnotherDevice)
{
    // Has the length of an id and uses a hexadecimal digit, so the case of the device's own
    // announcement is refused for being its own and not for being badly formed.
    const std::string own(64, 'e');
    auto other = net::PeerID::create("Camera B");
    // Archives the fields as they are, going round peerAnnouncement, so that values can be written
    // which a PeerID or a 16-bit port could not express, such as a port of 65536 or a port as
    // text.
    auto archived = [](pf::PropertyList::Dictionary fields) {
        return pf::archiveRootObject(pf::PropertyList(std::move(fields))).value();
    };
    // Gives a new, valid set of fields for each case. Every case spoils one thing only, so a
    // refusal can be put down to that one change.
    auto fields = [&] {
        return pf::PropertyList::Dictionary { { "service", testService() }, { "uniqueID", other.uniqueID() },
            { "displayName", other.displayName() }, { "port", int64_t(4242) } };
    };
    auto announced = net::readPeerAnnouncement(net::peerAnnouncement(other, testService(), 4242), testService(), own);
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->uniqueID, other.uniqueID());
    EXPECT_EQ(announced->displayName, "Camera B");
    EXPECT_EQ(announced->port, 4242);
    // 256 characters is the longest name accepted, and 257 is refused among the cases below. A
    // change to the name limit has to keep the longest announcement within
    // maximumAnnouncementLength.
    auto longest = net::peerAnnouncement(net::PeerID(std::string(256, 'n'), other.uniqueID()), testService(), 4242);
    EXPECT_LE(longest.size(), net::maximumAnnouncementLength) << "the longest name fits";
    EXPECT_TRUE(net::readPeerAnnouncement(longest, testService(), own));

    struct Case {
        const char* what;
        // Edits the valid fields in place. It is a std::function because the cases hold different
        // lambdas, one of which captures the test's own id.
        std::function<void(pf::PropertyList::Dictionary&)> change;
    };
    const Case cases[] = {
        { "another service", [](auto& f) { f["service"] = std::string("Other"); } },
        { "this device's own", [&](auto& f) { f["uniqueID"] = own; } },
        { "an id that is no key's", [](auto& f) { f["uniqueID"] = std::string(64, 'G'); } },
        { "a port of 0", [](auto& f) { f["port"] = int64_t(0); } },
        { "a port past 65535", [](auto& f) { f["port"] = int64_t(65536); } },
        { "a port as text", [](auto& f) { f["port"] = std::string("4242"); } },
        { "a name too long", [](auto& f) { f["displayName"] = std::string(257, 'n'); } },
        { "no name", [](auto& f) { f.erase("displayName"); } },
        { "more than an announcement holds",
            [](auto& f) { f["padding"] = pf::PropertyList(pf::PropertyList::Data(net::maximumAnnouncementLength)); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto changed = fields();
        c.change(changed);
        EXPECT_FALSE(net::readPeerAnnouncement(archived(changed), testService(), own));
    }
    auto whole = archived(fields());
    // Shows that the unchanged fields are accepted when archived this way. Without it, every
    // refusal above could come from the archiving itself.
    EXPECT_TRUE(net::readPeerAnnouncement(whole, testService(), own));
    EXPECT_FALSE(net::readPeerAnnouncement(std::span(whole).first(whole.size() - 1), testService(), own))
        << "a datagram cut short";
}

TEST(PeerSessionTest, StatesDescribeThemselves)
{
    EXPECT_STREQ(net::peerSessionStateDescription(net::PeerSessionState::connected), "Connected");
    EXPECT_STREQ(net::peerSessionStateDescription(net::PeerSessionState::connecting), "Connecting");
    EXPECT_STREQ(net::peerSessionStateDescription(net::PeerSessionState::notConnected), "Not Connected");
    // A value outside the enumeration has to fall back to the text for no connection instead of
    // giving a null or unrelated string.
    EXPECT_STREQ(net::peerSessionStateDescription(static_cast<net::PeerSessionState>(7)), "Not Connected");
}

TEST(PeerSessionTest, TwoPeersFindEachOtherAndShareOneConnection)
{
    // Declared first and so destroyed last: the directory is still there while both sides shut
    // down.
    test::TempHome home;
    Waiter waiter;
    auto options = loopbackOptions();
    Side a("Camera A", options, waiter);
    Side b("Camera B", options, waiter);
    a.start();
    b.start();
    // Each browser invites the other side, so two invitations can cross while each side has a
    // single session. The two sessions reach the connected state separately, which is why both are
    // waited for.
    ASSERT_TRUE(waiter.waitFor([&] {
        return a.session->state() == net::PeerSessionState::connected
            && b.session->state() == net::PeerSessionState::connected;
    }));
    EXPECT_EQ(a.session->remotePeer().displayName(), "Camera B");
    EXPECT_EQ(b.session->remotePeer().displayName(), "Camera A");

    const std::vector<uint8_t> hello { 'h', 'e', 'l', 'l', 'o' };
    ASSERT_FALSE(a.session->send(hello).isError());
    // 3 << 20 is 3,145,728 bytes, sent the opposite way to the small message. It must arrive as
    // one message, since the wait asks for exactly one entry in a.received.
    ASSERT_FALSE(b.session->send(std::vector<uint8_t>(3 << 20, 7)).isError());
    ASSERT_TRUE(waiter.waitFor([&] { return b.received.size() == 1 && a.received.size() == 1; }));
    EXPECT_EQ(b.received[0], hello);
    EXPECT_EQ(a.received[0].size(), size_t(3 << 20));

    // A file of more than one chunk arrives whole, in a temporary file of the receiver's naming.
    auto source = home.path() / "shot.zip";
    {
        // The inner scope closes the stream, and so writes out its buffer, before the file is
        // sent.
        std::ofstream out(source, std::ios::binary);
        for (int i = 0; i < 700000; ++i)
            out.put(char(i * 31));
    }
    std::optional<pf::Result<void>> sent;
    // The result is checked on the next line without a wait, so this test relies on the completion
    // being called before sendResource returns. A sendResource that finished in the background
    // would need a waitFor here.
    a.session->sendResource(source, "../../evil name.zip", [&](pf::Result<void> r) { sent = r; });
    ASSERT_TRUE(sent && !sent->isError());
    ASSERT_TRUE(waiter.waitFor([&] { return b.files.size() == 1; }));
    // The sender's name comes through unchanged, but only as a label. The next checks show that it
    // has no say in where the file is stored.
    EXPECT_EQ(b.files[0].first, "../../evil name.zip");
    ASSERT_TRUE(b.files[0].second);
    EXPECT_EQ(std::filesystem::file_size(*b.files[0].second), 700000u);
    EXPECT_EQ(b.files[0].second->parent_path().parent_path().filename(), "tmp");

    // The side that disconnects sees its new state as soon as the call returns, so no wait is
    // needed for it. The other side learns of the end over the network and has to be waited for.
    a.session->disconnect();
    EXPECT_EQ(a.session->state(), net::PeerSessionState::notConnected);
    ASSERT_TRUE(waiter.waitFor([&] { return b.session->state() == net::PeerSessionState::notConnected; }));
    EXPECT_TRUE(a.session->send(hello).isError());
}

TEST(PeerSessionTest, TheEndOfTheProgramEndsAnAdvertiserAndABrowserStillRunning)
{
    // In a child process: finishing the background work is for good. An advertiser and a browser still running as
    // the program ends, held by something that outlives main as a static would, are asked to end and waited for:
    // by the time the ending returns, their threads have let go of what they hold (here, each one's marker).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test program afresh for the child instead of carrying on
    // from a bare fork, where locks held by other threads would stay locked. Each marker is
    // captured by a callback; once the callback is cleared and the local pointer reset, only a
    // copy held by the running thread keeps it alive. The running check shows that both markers
    // are still held before the ending, so their expiry afterwards is the ending's doing. The exit
    // code is 0 only if all of this held.
    EXPECT_EXIT(
        {
            test::TempHome home;
            auto options = loopbackOptions();
            auto peer = net::PeerID::create("Camera A");
            auto advertiserMarker = std::make_shared<int>(0);
            auto browserMarker = std::make_shared<int>(0);
            std::weak_ptr<int> heldByAdvertiser = advertiserMarker;
            std::weak_ptr<int> heldByBrowser = browserMarker;
            auto* advertiser = new std::shared_ptr(net::PeerAdvertiser::create(peer, testService(), options));
            auto* browser = new std::shared_ptr(net::PeerBrowser::create(peer, testService(), options));
            (*advertiser)->onInvitation = [advertiserMarker](const net::PeerInvitation&) {};
            (*browser)->onFoundPeer = [browserMarker](const net::PeerID&) {};
            const bool started
                = !(*advertiser)->startAdvertisingPeer().isError() && !(*browser)->startBrowsingForPeers().isError();
            // Only the threads hold the markers now.
            (*advertiser)->onInvitation = nullptr;
            (*browser)->onFoundPeer = nullptr;
            advertiserMarker.reset();
            browserMarker.reset();
            const bool running = !heldByAdvertiser.expired() && !heldByBrowser.expired();
            pf::DispatchQueue::finishBackgroundWork();
            std::exit(started && running && heldByAdvertiser.expired() && heldByBrowser.expired() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(PeerSessionTest, SilentPeerIsLost)
{
    Waiter waiter;
    int lost = 0;
    auto options = loopbackOptions();
    Side a("Camera A", options, waiter);
    a.browser->onLostPeer = [&](const net::PeerID&) { waiter.change([&] { ++lost; }); };
    // Replaces the side's own callback, which would also invite: this test counts discoveries and
    // wants no connection.
    a.browser->onFoundPeer = [&](const net::PeerID&) { waiter.change([&] { ++a.found; }); };
    ASSERT_FALSE(a.browser->startBrowsingForPeers().isError());
    auto other = net::PeerAdvertiser::create(net::PeerID::create("Camera B"), testService(), options);
    // Announces on the same port and clock under another service type, so the browser has the
    // chance to hear it and must pass over it.
    auto stranger = net::PeerAdvertiser::create(net::PeerID::create("Other"), "Other-Service", options);
    ASSERT_FALSE(other->startAdvertisingPeer().isError());
    ASSERT_FALSE(stranger->startAdvertisingPeer().isError());
    ASSERT_TRUE(waiter.waitFor([&] { return a.found == 1; }));
    other->stopAdvertisingPeer();
    // Stepped until the silence shows: an announcement still on its way when the peer stopped counts as heard.
    auto clock = std::static_pointer_cast<pf::ManualClock>(options.clock);
    // Each look moves the clock on by the whole silence limit, so a late announcement only puts
    // the loss off until a later look. One jump made beforehand could be undone by a datagram
    // still on its way. The predicate also runs under the waiter's lock, which onLostPeer takes on
    // the browser's thread.
    ASSERT_TRUE(waiter.waitFor([&] {
        clock->advance(options.lostAfterSeconds);
        return lost == 1;
    }));
    EXPECT_EQ(a.found, 1) << "a peer of another service type is never found";
}

namespace {
// Dials the advertiser's port with TLS and writes raw bytes, as a hostile peer would.
void sendRaw(uint16_t port, const std::vector<uint8_t>& bytes)
{
    // The connection is made with plain sockets and OpenSSL, not with a PeerSession, because a
    // session would not send frames that break the protocol.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in target {};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target), 0);
    // A peer must show a certificate; any key of its own will do to get as far as its first frame.
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    X509_set_pubkey(certificate, key);
    // The times are offsets in seconds from now: the certificate is valid from a minute ago until
    // an hour ahead, so it is already in force when the handshake happens.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    // Signed with the key it carries, so no authority stands behind it. This has to follow the
    // setting of the key and the dates, which the signature covers.
    X509_sign(certificate, key, EVP_sha256());
    SSL_CTX_use_certificate(context, certificate);
    SSL_CTX_use_PrivateKey(context, key);
    // The context has taken its own references to the certificate and the key, so the local ones
    // are given up here.
    X509_free(certificate);
    EVP_PKEY_free(key);
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, fd);
    ASSERT_EQ(SSL_connect(ssl), 1);
    SSL_write(ssl, bytes.data(), int(bytes.size()));
    char answer[16];
    SSL_read(ssl, answer, sizeof answer); // Returns when the advertiser hangs up.
    // SSL_set_fd leaves the socket in the caller's hands, so freeing the SSL object does not close
    // it and the descriptor is closed separately.
    SSL_free(ssl);
    SSL_CTX_free(context);
    ::close(fd);
}
}

TEST(PeerSessionTest, HostileInvitationsAreDroppedWithALine)
{
    test::ConsoleCapture console;
    Waiter waiter;
    auto options = loopbackOptions();
    Side a("Camera A", options, waiter);
    int invitations = 0;
    a.advertiser->onInvitation = [&](const net::PeerInvitation& invitation) {
        ++invitations;
        invitation.answer(true, a.session);
    };
    ASSERT_FALSE(a.advertiser->startAdvertisingPeer().isError());
    struct Case {
        std::vector<uint8_t> bytes;
        const char* line;
        const char* why;
    };
    // The first four bytes are the length. The first case says 4,294,967,280 and the second 4, a
    // properly framed type byte and three characters that are no archive. The last two say
    // 0x00010002, which is 65,538: FrameReaderTest shows a reader taking far longer frames, so it
    // is the tighter limit on an opening that refuses these. In the three refused for length the
    // announced body is never sent, so a refusal that waited for it would not come.
    const Case cases[] = {
        { { 0xff, 0xff, 0xff, 0xf0, 1 }, "more than a session takes", "a length prefix of 4 GB is refused unread" },
        { { 0, 0, 0, 4, 1, 'a', 'b', 'c' }, "malformed invitation", "an invitation that is no archive" },
        // Before a session takes a dialler in, it sends only what an opening holds, whatever the frame's type.
        { { 0, 1, 0, 2, 1 }, "more than a session takes", "an invitation longer than an opening is refused unread" },
        { { 0, 1, 0, 2, 4 }, "more than a session takes", "data from a peer not taken in is refused unread" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Three of the cases expect the same text. Without clearing, the line left by the first
        // would satisfy the later ones.
        console.clear();
        sendRaw(a.advertiser->sessionPort(), c.bytes);
        ASSERT_TRUE(waiter.waitFor([&] { return console.contains(c.line); }, 5));
    }
    // None of the cases may get as far as asking the user, and none may disturb the session that
    // would have been offered in the answer.
    EXPECT_EQ(invitations, 0);
    EXPECT_EQ(a.session->state(), net::PeerSessionState::notConnected);
}

TEST(PeerSessionTest, APairingWhoseRevealBreaksItsCommitmentNeverReachesTheUser)
{
    test::ConsoleCapture console;
    Waiter waiter;
    auto options = loopbackOptions();
    Side a("Camera A", options, waiter);
    // Shared by both runs of the loop, which is why the dishonest one comes first: it expects no
    // code at all, and the honest one then expects exactly one.
    std::vector<std::string> codes;
    // Called on a connection's thread, which may still be waking the waiter as the test ends: it holds a copy.
    a.advertiser->onInvitation = [waiter, &codes](const net::PeerInvitation& invitation) {
        waiter.change([&] { codes.push_back(invitation.pairingCode()); });
        invitation.answer(false, nullptr);
    };
    ASSERT_FALSE(a.advertiser->startAdvertisingPeer().isError());
    const std::string& own = a.peer.uniqueID();

    struct Case {
        bool keepsItsWord;
        const char* why;
    };
    for (const Case& c : { Case { false, "a reveal of another value than the one committed to" },
             Case { true, "the value committed to" } }) {
        SCOPED_TRACE(c.why);
        test::RawPeer dialler(a.advertiser->sessionPort());
        ASSERT_TRUE(dialler.connected);
        const std::string& key = dialler.credential->fingerprint();
        const auto value = net::pairingValue();
        // The invitation goes out with a commitment to the value, and the value itself follows
        // only in the reveal. The invited side therefore picks its own value without having seen
        // the dialler's.
        dialler.sendInvitation(testService(), own, value);
        auto answer = dialler.receive();
        ASSERT_TRUE(answer) << "the invited side answers a commitment with its own value";
        ASSERT_EQ(answer->first, net::FrameType::pairingValue);
        ASSERT_EQ(answer->second.size(), net::pairingValueLength);
        // In the dishonest run a newly drawn value is revealed, a well-formed one that does not
        // belong to the commitment sent before.
        dialler.send(net::FrameType::pairingReveal, c.keepsItsWord ? value : net::pairingValue());
        if (c.keepsItsWord) {
            ASSERT_TRUE(waiter.waitFor([&] { return codes.size() == 1; }));
            // The dialler works the code out from its own key and value and the value it was sent,
            // with the initiator's key and value ahead of the responder's. Both sides must keep to
            // that order to show the same code.
            EXPECT_EQ(codes[0], net::pairingCode(key, own, value, answer->second)) << "both sides compute one code";
            continue;
        }
        // Only the dishonest run gets here. The refusal has to be a decline frame, after which the
        // stream ends, so a dialler can tell being turned down from a lost connection.
        auto refusal = dialler.receive();
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->first, net::FrameType::decline);
        EXPECT_FALSE(dialler.receive()) << "the connection ends";
        EXPECT_TRUE(console.contains("does not match its commitment"));
        EXPECT_TRUE(waiter.waitFor([&] { return codes.empty(); })) << "the invitation never reaches the user";
    }
}

namespace {
// Multicasts made-up announcements from an address of the loopback network, as a flooding device would.
class FakeAnnouncer {
public:
    FakeAnnouncer(const std::string& source, const net::PeerDiscoveryOptions& options)
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in from {};
        from.sin_family = AF_INET;
        // No port is set, so the system picks a free one. Only the source address matters here,
        // since the browser shares out its places by address.
        inet_pton(AF_INET, source.c_str(), &from.sin_addr);
        // Kept as a flag for the test to check, because the fatal gtest assertions return from
        // their function and cannot be used in a constructor.
        bound = ::bind(m_fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0;
        in_addr interface {
        };
        inet_pton(AF_INET, options.interfaceAddress.c_str(), &interface);
        // Sends through the interface the browsers listen on. Left alone, the system could choose
        // another one for multicast, and nothing would be heard.
        setsockopt(m_fd, IPPROTO_IP, IP_MULTICAST_IF, &interface, sizeof interface);
        unsigned char loop = 1;
        // Asks for multicast sent from this machine to be delivered on it as well, where all the
        // listeners of the test are.
        setsockopt(m_fd, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop);
        m_group.sin_family = AF_INET;
        m_group.sin_port = htons(options.port);
        inet_pton(AF_INET, options.group.c_str(), &m_group.sin_addr);
    }
    ~FakeAnnouncer() { ::close(m_fd); }

    /// A peer of the given number that does not exist.
    void announce(int number)
    {
        char id[65];
        // Pads the number with zeros to 64 hexadecimal digits, so the id has the form of a real
        // one; the buffer's 65th byte is for the terminator. The number 10 becomes 63 zeros and an
        // a.
        std::snprintf(id, sizeof id, "%064x", number);
        // The port is never dialled: the test that uses these announcements replaces the callbacks
        // that would invite whoever is found.
        auto bytes = net::peerAnnouncement(net::PeerID("Made up " + std::to_string(number), id), testService(), 9);
        ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&m_group), sizeof m_group);
    }

    bool bound { false };

private:
    int m_fd { -1 };
    sockaddr_in m_group {};
};

bool isMadeUp(const net::PeerID& peer)
{
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with the prefix.
    return peer.displayName().rfind("Made up ", 0) == 0;
}
}

TEST(PeerSessionTest, PeersMeetThroughIdleSocketsAndAFloodOfMadeUpAnnouncements)
{
    Waiter waiter;
    struct Heard {
        int madeUpFound { 0 };
        int madeUpLost { 0 };
        std::optional<net::PeerID> real;
    };
    // Declared before the two sides so that it outlives their browsers' callbacks, which hold
    // references into it. A map keeps such references valid when the second entry is added.
    std::map<std::string, Heard> heard;
    auto options = loopbackOptions();
    auto clock = std::static_pointer_cast<pf::ManualClock>(options.clock);
    // Idle sockets would hold their places for the whole test; only places of their own address are theirs.
    options.firstByteSeconds = 60;
    options.invitationTimeoutSeconds = 60;
    Side a("Camera A", options, waiter);
    Side b("Camera B", options, waiter);
    for (Side* side : { &a, &b }) {
        auto& mine = heard[side->peer.displayName()];
        side->browser->onFoundPeer = [&waiter, &mine](const net::PeerID& peer) {
            // Both branches of the conditional are cast to void because a count and an assignment
            // to an optional have different types.
            waiter.change([&] { isMadeUp(peer) ? void(++mine.madeUpFound) : void(mine.real = peer); });
        };
        side->browser->onLostPeer = [&waiter, &mine](const net::PeerID& peer) {
            if (isMadeUp(peer))
                waiter.change([&] { ++mine.madeUpLost; });
        };
        ASSERT_FALSE(side->browser->startBrowsingForPeers().isError());
    }
    auto& heardByA = heard["Camera A"];
    auto& heardByB = heard["Camera B"];

    // Someone on the network makes up 1,100 devices before the real ones announce themselves.
    FakeAnnouncer flood("127.0.0.2", options);
    ASSERT_TRUE(flood.bound);
    // Each made-up device is announced once, so all of them are silent from then on and can be
    // lost when the clock moves.
    for (int i = 0; i < 1100; ++i)
        flood.announce(i);
    // At least eight is enough at this point, as it only shows that the flood has been heard. The
    // exact number is checked after the real devices have found each other, when more of the flood
    // has had time to arrive.
    ASSERT_TRUE(waiter.waitFor([&] { return heardByA.madeUpFound >= 8 && heardByB.madeUpFound >= 8; }));
    ASSERT_FALSE(a.advertiser->startAdvertisingPeer().isError());
    ASSERT_FALSE(b.advertiser->startAdvertisingPeer().isError());
    ASSERT_TRUE(waiter.waitFor([&] { return heardByA.real && heardByB.real; })) << "each finds the other";
    EXPECT_EQ(*heardByA.real, b.peer);
    EXPECT_EQ(heardByA.madeUpFound, 8) << "one address fills only its own few places";
    EXPECT_EQ(heardByB.madeUpFound, 8);

    // Eight idle sockets from that address at each device, then the two invite each other.
    std::vector<int> idle;
    // These come from the flooding address while the devices dial from another, so a limit by
    // address can hold back the first without touching the second.
    for (Side* side : { &a, &b })
        for (int i = 0; i < 8; ++i)
            idle.push_back(test::idleConnection("127.0.0.2", side->advertiser->sessionPort()));
    EXPECT_EQ(std::count(idle.begin(), idle.end(), -1), 0);
    a.browser->invitePeer(b.peer, a.session, 10);
    b.browser->invitePeer(a.peer, b.session, 10);
    ASSERT_TRUE(waiter.waitFor([&] {
        return a.session->state() == net::PeerSessionState::connected
            && b.session->state() == net::PeerSessionState::connected;
    })) << "the idle sockets keep the devices apart";

    // Made-up devices that go silent are forgotten, and their places are free again.
    clock->advance(options.lostAfterSeconds + 1);
    // The count is of made-up devices only. Moving the clock can make a browser drop a real one
    // for a moment as well, and that must neither upset this count nor end the connected session.
    ASSERT_TRUE(waiter.waitFor([&] { return heardByA.madeUpLost == 8 && heardByB.madeUpLost == 8; }));
    // These numbers lie outside the 0 to 1099 used before, so they are new devices. The eight
    // places freed above let in exactly eight more, which brings the total to 16.
    for (int i = 2000; i < 2008; ++i)
        flood.announce(i);
    ASSERT_TRUE(waiter.waitFor([&] { return heardByA.madeUpFound == 16 && heardByB.madeUpFound == 16; }));
    EXPECT_EQ(a.session->state(), net::PeerSessionState::connected);
    for (int fd : idle)
        if (fd >= 0)
            ::close(fd);
}

TEST(PeerSessionTest, AConnectionThatSendsNothingIsLetGo)
{
    test::ConsoleCapture console;
    auto options = loopbackOptions();
    // With 60 seconds allowed for an invitation and 20 for the poll below, only the limit on the
    // first byte can end the connection early enough for the test to pass.
    options.firstByteSeconds = 0.2;
    options.invitationTimeoutSeconds = 60;
    auto advertiser = net::PeerAdvertiser::create(net::PeerID::create("Camera A"), testService(), options);
    ASSERT_FALSE(advertiser->startAdvertisingPeer().isError());
    int fd = test::idleConnection("127.0.0.1", advertiser->sessionPort());
    ASSERT_GE(fd, 0);
    // The advertiser hangs up on it long before an invitation's time is out: the socket reads its end.
    pollfd ended { fd, POLLIN, 0 };
    ASSERT_EQ(::poll(&ended, 1, 20000), 1);
    char byte = 0;
    // A result of 0 means the other end closed the stream in an orderly way; a reset would give
    // -1. The console is looked at next without a wait, so the line has to be written before the
    // advertiser hangs up.
    EXPECT_EQ(::recv(fd, &byte, 1, 0), 0);
    EXPECT_TRUE(console.contains("the peer sent nothing"));
    ::close(fd);
}

TEST(PeerSessionTest, AConnectionThatDoesNotSayWhoItIsInTimeIsLetGo)
{
    test::ConsoleCapture console;
    auto options = loopbackOptions();
    auto clock = std::static_pointer_cast<pf::ManualClock>(options.clock);
    // Only the advertiser's own clock ends these connections here.
    options.firstByteSeconds = 600;
    // Both this limit and the one on the first byte are far beyond the 20 seconds the poll waits,
    // so neither can be mistaken for the deadline under test.
    options.invitationTimeoutSeconds = 600;
    options.handshakeSeconds = 2;
    auto advertiser = net::PeerAdvertiser::create(net::PeerID::create("Camera A"), testService(), options);
    auto pairedKey = net::PeerCredential::generate();
    // Captures the fingerprint by value, so the callback depends on no local of the test.
    advertiser->isPinned
        = [key = pairedKey->fingerprint()](const std::string& fingerprint) { return fingerprint == key; };
    ASSERT_FALSE(advertiser->startAdvertisingPeer().isError());
    // The three connections come from three addresses, so no limit by address can be what ends one
    // of them. They stand for the stages before an identity is given: nothing sent, an unknown key
    // proven, and a pinned key proven.
    int silent = test::idleConnection("127.0.0.3", advertiser->sessionPort());
    ASSERT_GE(silent, 0);
    test::RawPeer proven(advertiser->sessionPort(), "127.0.0.4");
    ASSERT_TRUE(proven.connected) << "a key proven, but no identity named";
    test::RawPeer paired(advertiser->sessionPort(), "127.0.0.5", pairedKey);
    ASSERT_TRUE(paired.connected) << "a paired device's key proven, but no identity named";
    // Moves the advertiser's clock 3 seconds on against a limit of 2. No real time has to pass,
    // and the three connections are up before it happens.
    clock->advance(options.handshakeSeconds + 1);
    // All read their end as soon as the advertiser has looked at its clock.
    pollfd ended { silent, POLLIN, 0 };
    ASSERT_EQ(::poll(&ended, 1, 20000), 1);
    char byte = 0;
    EXPECT_EQ(::recv(silent, &byte, 1, 0), 0);
    EXPECT_TRUE(test::waitUntil([&] { return proven.ended(); }))
        << "the connection that proved a key but named nobody ends too";
    EXPECT_TRUE(test::waitUntil([&] { return paired.ended(); })) << "a paired device's key meets the same deadline";
    EXPECT_TRUE(console.contains("did not say who it is in time"));
    ::close(silent);
}

TEST(PeerSessionTest, ConnectionsAreBoundedInAllPerAddressAndPerKeyWithTheirDescriptorsAndThreads)
{
    // Only the bounds end these connections: none meets a deadline while the test runs.
    auto options = loopbackOptions();
    options.firstByteSeconds = 600;
    options.invitationTimeoutSeconds = 600;
    options.handshakeSeconds = 600;
    auto pairedKey = net::PeerCredential::generate();
    // The threads that time what the advertiser waits for run before anything is counted.
    pf::DispatchQueue::global().asyncAfter(0, [] {});
    struct Case {
        const char* what;
        int connections;
        // Must be smaller than the number of connections, or nothing would be let go and the case
        // would prove nothing.
        int kept; // What the advertiser may hold of them.
        bool tls; // Each proves a key (the paired one, or one of its own) before it falls silent.
        bool paired;
        int addresses;
    };
    // Each case is meant to run into a different limit. The idle sockets are spread over 25
    // addresses, four to each, so that the limit on the total is what holds them; the strangers
    // all share one address but have a key each, so no limit by key applies.
    const Case cases[] = {
        { "silent connections of a paired key", 100, net::PeerAdvertiser::maximumConnectionsPerKey, true, true, 1 },
        { "idle sockets from many addresses", 100, net::PeerAdvertiser::maximumConnections, false, false, 25 },
        { "strangers' keys from one address", 40, net::PeerAdvertiser::maximumInvitationsPerAddress, true, false, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::mutex mutex;
        std::vector<std::string> invited;
        // A new advertiser for every case starts with no connections held, so the limits of one
        // case cannot be used up by the one before.
        auto advertiser = net::PeerAdvertiser::create(net::PeerID::create("Camera A"), testService(), options);
        advertiser->isPinned
            = [key = pairedKey->fingerprint()](const std::string& fingerprint) { return fingerprint == key; };
        advertiser->onInvitation = [&](const net::PeerInvitation& invitation) {
            // Invitations arrive on connections' threads while the test thread counts them, so
            // both take this lock.
            std::lock_guard lock(mutex);
            invited.push_back(invitation.from().uniqueID());
            invitation.answer(false, nullptr);
        };
        ASSERT_FALSE(advertiser->startAdvertisingPeer().isError());
        const uint16_t port = advertiser->sessionPort();
        // Counted with the advertiser already running, so its listening socket and its own threads
        // are part of the baseline and only what the connections add is measured.
        const int descriptorsBefore = test::openDescriptors();
        const int threadsBefore = test::threadCount();

        std::vector<std::unique_ptr<test::RawPeer>> peers;
        std::vector<int> idle;
        for (int i = 0; i < c.connections; ++i) {
            const std::string source = "127.0.0." + std::to_string(2 + i % c.addresses);
            if (c.tls) {
                peers.push_back(std::make_unique<test::RawPeer>(port, source, c.paired ? pairedKey : nullptr));
                // Each handshake is finished before the next connection starts. For the paired key
                // this makes the order in the list the order of age, which the check on the newest
                // relies on.
                ASSERT_TRUE(peers.back()->connected) << i;
            } else {
                idle.push_back(test::idleConnection(source, port));
                ASSERT_GE(idle.back(), 0) << i;
            }
        }
        // Only one of the two lists is filled in any case, so adding both serves TLS peers and
        // bare sockets alike.
        auto ended = [&] {
            int count = 0;
            for (const auto& peer : peers)
                count += peer->ended() ? 1 : 0;
            for (int fd : idle)
                count += test::hungUp(fd) ? 1 : 0;
            return count;
        };
        // The test's own ends stay open; of the advertiser's, only the bound's few, each with its socket, its wake
        // pipe and its thread.
        ASSERT_TRUE(test::waitUntil([&] { return ended() == c.connections - c.kept; }))
            << ended() << " of " << c.connections << " let go";
        // Each connection costs the test one descriptor of its own, and each one kept costs the
        // advertiser three, a socket and both ends of a pipe, plus one thread. This is waited for
        // because a hang-up can be seen before the thread behind it has finished.
        ASSERT_TRUE(test::waitUntil([&] {
            return test::openDescriptors() <= descriptorsBefore + c.connections + 3 * c.kept
                && test::threadCount() <= threadsBefore + c.kept;
        })) << test::openDescriptors() - descriptorsBefore - c.connections
            << " descriptors and " << test::threadCount() - threadsBefore << " threads held for " << c.kept
            << " connections";
        // Of one key, the newest are kept (strangers' handshakes may end out of order, so only here).
        if (c.paired) {
            // Connection i should have ended exactly when at least the permitted number came after
            // it. If the limit were 2 with 100 peers, 0 to 97 would have ended while 98 and 99
            // stayed open.
            for (size_t i = 0; i < peers.size(); ++i)
                EXPECT_EQ(peers[i]->ended(), i + size_t(c.kept) < peers.size()) << "the oldest gave way, " << i;
        }

        // A paired device dialling again after all of them still gets its question to the session.
        test::RawPeer device(port, "127.0.0.200", pairedKey);
        ASSERT_TRUE(device.connected);
        // The earlier connections never sent an invitation, so this is the only one that can be
        // counted for the paired key. It comes from an address no case has used, and must be let
        // in although the places for its key are taken.
        device.sendInvitation(testService());
        EXPECT_TRUE(test::waitUntil([&] {
            std::lock_guard lock(mutex);
            return std::count(invited.begin(), invited.end(), pairedKey->fingerprint()) == 1;
        }));
        peers.clear();
        for (int fd : idle)
            ::close(fd);
        advertiser->stopAdvertisingPeer();
        EXPECT_TRUE(test::waitUntil([&] {
            // The baseline was taken with the advertiser running and it is now stopped, so the
            // counts may fall below it; hence at most and not equal.
            return test::openDescriptors() <= descriptorsBefore && test::threadCount() <= threadsBefore;
        })) << "nothing is left behind";
    }
}

TEST(PeerSessionTest, AnImpostorIsRefusedAndTheConnectedPeerKeepsItsSession)
{
    test::ConsoleCapture console;
    Waiter waiter;
    auto options = loopbackOptions();
    Side a("Camera A", options, waiter);
    Side b("Video Village", options, waiter);
    std::vector<std::string> refusals;
    a.advertiser->onRefused = [waiter, &refusals](const net::PeerID& claimed, const std::string&) {
        waiter.change([&] { refusals.push_back(claimed.uniqueID()); });
    };
    a.start();
    b.start();
    ASSERT_TRUE(waiter.waitFor([&] {
        return a.session->state() == net::PeerSessionState::connected
            && b.session->state() == net::PeerSessionState::connected;
    }));

    // A third device names the approved viewer's identity (which every device announces) but holds another key.
    net::PeerID impostor("Video Village", b.peer.uniqueID());
    auto impostorSession = net::PeerSession::create(impostor);
    auto impostorBrowser = net::PeerBrowser::create(net::PeerID::create("Impostor"), testService(), options);
    bool sawA = false;
    impostorBrowser->onFoundPeer = [&](const net::PeerID& found) {
        // The browser hears the other side too, so only camera A counts. The wait that follows
        // makes sure it has been discovered before it is invited.
        if (found == a.peer)
            waiter.change([&] { sawA = true; });
    };
    ASSERT_FALSE(impostorBrowser->startBrowsingForPeers().isError());
    ASSERT_TRUE(waiter.waitFor([&] { return sawA; }));
    impostorBrowser->invitePeer(a.peer, impostorSession, 5, true);
    ASSERT_TRUE(waiter.waitFor([&] { return refusals.size() == 1; }));
    // The refusal reports the identity that was claimed, which is the real viewer's, and not that
    // of the key the impostor showed.
    EXPECT_EQ(refusals[0], b.peer.uniqueID());
    EXPECT_TRUE(console.contains("did not prove it is the one it claims to be"));
    ASSERT_TRUE(waiter.waitFor([&] { return impostorSession->state() == net::PeerSessionState::notConnected; }));

    // The real viewer's key on a second connection is still not let in over the live session.
    auto newcomer = net::PeerSession::create(b.peer);
    impostorBrowser->invitePeer(a.peer, newcomer, 5, true);
    ASSERT_TRUE(waiter.waitFor([&] { return newcomer->state() == net::PeerSessionState::notConnected; }));

    // Dialling a device under an identity it cannot prove is refused on the dialling side too.
    std::string dialRefusal;
    auto wrongTarget = net::PeerSession::create(net::PeerID::create("Camera C"));
    wrongTarget->onRefused
        = [waiter, &dialRefusal](const std::string& reason) { waiter.change([&] { dialRefusal = reason; }); };
    // The address and port are camera A's but the id expected there is the viewer's. Camera A can
    // prove only its own key, so the dialler finds the mismatch and gives its reason through
    // onRefused.
    wrongTarget->invite(
        net::PeerID("Camera A", b.peer.uniqueID()), "127.0.0.1", a.advertiser->sessionPort(), testService(), 5, true);
    ASSERT_TRUE(waiter.waitFor([&] { return !dialRefusal.empty(); }));

    const std::vector<uint8_t> frame { 'f', 'r', 'a', 'm', 'e' };
    // Sent after all three attempts, to show that the first session still carries data and not
    // merely that it reports being connected.
    ASSERT_FALSE(a.session->send(frame).isError());
    ASSERT_TRUE(waiter.waitFor([&] { return b.received.size() == 1; }));
    EXPECT_EQ(a.session->state(), net::PeerSessionState::connected);
    EXPECT_EQ(a.session->remotePeer(), b.peer);
    EXPECT_TRUE(a.received.empty()) << "nothing from the impostor reached the session";
    impostorBrowser->stopBrowsingForPeers();
}

TEST(PeerCredentialTest, KeyIsKeptOwnerOnlyAndReadBack)
{
    test::TempHome home;
    auto path = home.path() / "Library" / "key.pem";
    auto first = net::PeerCredential::loadOrCreate(path);
    ASSERT_FALSE(first.isError());
    EXPECT_EQ(first.value()->fingerprint().size(), 64u);
    // The mask leaves only the group's read permission, which has to be missing from the file.
    EXPECT_EQ(
        std::filesystem::status(path).permissions() & std::filesystem::perms::group_read, std::filesystem::perms::none);
    auto again = net::PeerCredential::loadOrCreate(path);
    ASSERT_FALSE(again.isError());
    // The fingerprint is the device's lasting identity, so a second start must read the stored key
    // and not make another.
    EXPECT_EQ(again.value()->fingerprint(), first.value()->fingerprint());
    {
        std::ofstream damaged(path, std::ios::trunc);
        damaged << "not a key";
    }
    // A file that holds no key is not an error: a new key takes its place and the call succeeds.
    // The device then has a new fingerprint, and peers that pinned the old one will not recognise
    // it.
    auto replaced = net::PeerCredential::loadOrCreate(path);
    ASSERT_FALSE(replaced.isError());
    EXPECT_NE(replaced.value()->fingerprint(), first.value()->fingerprint());
}

TEST(PeerCredentialTest, ThePairingCodeTurnsOnBothKeysAndBothRandomValues)
{
    const std::string initiator(64, 'a'), responder(64, 'b'), stranger(64, 'c');
    const std::vector<uint8_t> ownValue(net::pairingValueLength, 1), otherValue(net::pairingValueLength, 2),
        thirdValue(net::pairingValueLength, 3);
    // The arguments are the initiator's key, the responder's key, the initiator's value and the
    // responder's value. Each case below changes one of them, except the last, which exchanges the
    // roles.
    const auto code = net::pairingCode(initiator, responder, ownValue, otherValue);
    // Seven characters with a space in the middle, so the code reads as two groups of three. The
    // length is asserted first because the next line looks at index 3.
    ASSERT_EQ(code.size(), 7u);
    EXPECT_EQ(code[3], ' ');
    EXPECT_EQ(code, net::pairingCode(initiator, responder, ownValue, otherValue)) << "both devices compute one code";
    struct Case {
        std::string code;
        const char* why;
    };
    const Case cases[] = {
        { net::pairingCode(stranger, responder, ownValue, otherValue), "another key towards the responder" },
        { net::pairingCode(initiator, stranger, ownValue, otherValue), "another key towards the initiator" },
        { net::pairingCode(initiator, responder, thirdValue, otherValue), "another value of the initiator" },
        { net::pairingCode(initiator, responder, ownValue, thirdValue), "another value of the responder" },
        { net::pairingCode(responder, initiator, otherValue, ownValue), "the roles swapped" },
    };
    for (const auto& c : cases)
        EXPECT_NE(c.code, code) << c.why;

    // The commitment holds the initiator to its value and to both keys.
    const auto commitment = net::pairingCommitment(initiator, responder, ownValue);
    // The responder's value is not among the arguments, so the initiator can commit before it has
    // received that value.
    EXPECT_EQ(commitment.size(), net::pairingCommitmentLength);
    EXPECT_EQ(commitment, net::pairingCommitment(initiator, responder, ownValue));
    EXPECT_NE(commitment, net::pairingCommitment(initiator, responder, thirdValue));
    EXPECT_NE(commitment, net::pairingCommitment(stranger, responder, ownValue));
    EXPECT_NE(commitment, net::pairingCommitment(initiator, stranger, ownValue));
    EXPECT_EQ(net::pairingValue().size(), net::pairingValueLength);
    EXPECT_NE(net::pairingValue(), net::pairingValue()) << "each attempt draws afresh";
}
