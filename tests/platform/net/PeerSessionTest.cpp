// Peer identities, discovery and encrypted sessions on the loopback interface.

#include "platform/net/PeerAdvertiser.h"
#include "platform/net/PeerBrowser.h"
#include "platform/net/PeerCredential.h"
#include "platform/net/PeerID.h"
#include "platform/net/PeerSession.h"

#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>

namespace {

// A port of the test's own, so tests running side by side never hear each other.
uint16_t testPort()
{
    static int counter = 0;
    return uint16_t(40000 + (::getpid() * 7 + counter++) % 20000);
}

// A service type of the test process's own, for the same reason.
std::string testService()
{
    return "Test-Stream-" + std::to_string(::getpid());
}

net::PeerDiscoveryOptions loopbackOptions()
{
    net::PeerDiscoveryOptions options;
    options.port = testPort();
    options.interfaceAddress = "127.0.0.1";
    options.announceIntervalSeconds = 0.1;
    options.lostAfterSeconds = 0.6;
    return options;
}

// Waits for a condition that another thread makes true, for at most a few seconds; also looks again every few
// milliseconds for conditions (console lines) that change without telling it.
class Waiter {
public:
    template <class F> void change(F&& f)
    {
        {
            std::lock_guard lock(m_mutex);
            f();
        }
        m_changed.notify_all();
    }
    template <class P> bool waitFor(P&& predicate, double seconds = 10)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::unique_lock lock(m_mutex);
        while (!predicate()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            m_changed.wait_for(lock, std::chrono::milliseconds(10));
        }
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

// One side: identity, advertiser, browser and one session per peer, accepting every invitation.
struct Side {
    net::PeerID peer;
    std::shared_ptr<net::PeerAdvertiser> advertiser;
    std::shared_ptr<net::PeerBrowser> browser;
    std::shared_ptr<net::PeerSession> session;
    Waiter& waiter;
    std::vector<std::vector<uint8_t>> received;
    std::vector<std::pair<std::string, std::optional<std::filesystem::path>>> files;
    int found { 0 };

    Side(const std::string& name, const net::PeerDiscoveryOptions& options, Waiter& w)
        : Side(net::PeerID::create(name), options, w)
    {
    }
    Side(net::PeerID identity, const net::PeerDiscoveryOptions& options, Waiter& w)
        : peer(std::move(identity))
        , waiter(w)
    {
        session = net::PeerSession::create(peer);
        session->onStateChange = [this](net::PeerSessionState) { waiter.change([] {}); };
        session->onData = [this](std::vector<uint8_t> bytes) { waiter.change([&] { received.push_back(bytes); }); };
        session->onResourceFinished = [this](const std::string& name, std::optional<std::filesystem::path> path) {
            waiter.change([&] { files.emplace_back(name, path); });
        };
        advertiser = net::PeerAdvertiser::create(peer, testService(), options);
        advertiser->onInvitation = [this](const net::PeerID&, net::PeerAdvertiser::InvitationHandler handler) {
            handler(true, session);
        };
        browser = net::PeerBrowser::create(peer, testService(), options);
        browser->onFoundPeer = [this](const net::PeerID& other) {
            waiter.change([&] { ++found; });
            browser->invitePeer(other, session, 10);
        };
    }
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
    EXPECT_NE(peer.uniqueID(), net::PeerID::create("Stage Left").uniqueID());
    auto archive = peer.archived();
    ASSERT_FALSE(archive.isError());
    auto read = net::PeerID::fromArchive(archive.value());
    ASSERT_FALSE(read.isError());
    EXPECT_EQ(read.value(), peer);
    EXPECT_EQ(read.value().displayName(), "Stage Left");

    const std::vector<uint8_t> garbage { 'b', 'p', 'l', 'i', 's', 't', '0', '0', 1, 2, 3 };
    EXPECT_TRUE(net::PeerID::fromArchive(garbage).isError());
}

TEST(PeerSessionTest, StatesDescribeThemselves)
{
    EXPECT_STREQ(net::peerSessionStateDescription(net::PeerSessionState::connected), "Connected");
    EXPECT_STREQ(net::peerSessionStateDescription(net::PeerSessionState::connecting), "Connecting");
    EXPECT_STREQ(net::peerSessionStateDescription(net::PeerSessionState::notConnected), "Not Connected");
    EXPECT_STREQ(net::peerSessionStateDescription(static_cast<net::PeerSessionState>(7)), "Not Connected");
}

TEST(PeerSessionTest, TwoPeersFindEachOtherAndShareOneConnection)
{
    test::TempHome home;
    Waiter waiter;
    auto options = loopbackOptions();
    Side a("Camera A", options, waiter);
    Side b("Camera B", options, waiter);
    a.start();
    b.start();
    ASSERT_TRUE(waiter.waitFor([&] {
        return a.session->state() == net::PeerSessionState::connected
            && b.session->state() == net::PeerSessionState::connected;
    }));
    EXPECT_EQ(a.session->remotePeer().displayName(), "Camera B");
    EXPECT_EQ(b.session->remotePeer().displayName(), "Camera A");

    const std::vector<uint8_t> hello { 'h', 'e', 'l', 'l', 'o' };
    ASSERT_FALSE(a.session->send(hello).isError());
    ASSERT_FALSE(b.session->send(std::vector<uint8_t>(3 << 20, 7)).isError());
    ASSERT_TRUE(waiter.waitFor([&] { return b.received.size() == 1 && a.received.size() == 1; }));
    EXPECT_EQ(b.received[0], hello);
    EXPECT_EQ(a.received[0].size(), size_t(3 << 20));

    // A file of more than one chunk arrives whole, in a temporary file of the receiver's naming.
    auto source = home.path() / "shot.zip";
    {
        std::ofstream out(source, std::ios::binary);
        for (int i = 0; i < 700000; ++i)
            out.put(char(i * 31));
    }
    std::optional<pf::Result<void>> sent;
    a.session->sendResource(source, "../../evil name.zip", [&](pf::Result<void> r) { sent = r; });
    ASSERT_TRUE(sent && !sent->isError());
    ASSERT_TRUE(waiter.waitFor([&] { return b.files.size() == 1; }));
    EXPECT_EQ(b.files[0].first, "../../evil name.zip");
    ASSERT_TRUE(b.files[0].second);
    EXPECT_EQ(std::filesystem::file_size(*b.files[0].second), 700000u);
    EXPECT_EQ(b.files[0].second->parent_path().parent_path().filename(), "tmp");

    a.session->disconnect();
    EXPECT_EQ(a.session->state(), net::PeerSessionState::notConnected);
    ASSERT_TRUE(waiter.waitFor([&] { return b.session->state() == net::PeerSessionState::notConnected; }));
    EXPECT_TRUE(a.session->send(hello).isError());
}

TEST(PeerSessionTest, SilentPeerIsLost)
{
    Waiter waiter;
    auto options = loopbackOptions();
    Side a("Camera A", options, waiter);
    int lost = 0;
    a.browser->onLostPeer = [&](const net::PeerID&) { waiter.change([&] { ++lost; }); };
    a.browser->onFoundPeer = [&](const net::PeerID&) { waiter.change([&] { ++a.found; }); };
    ASSERT_FALSE(a.browser->startBrowsingForPeers().isError());
    auto other = net::PeerAdvertiser::create(net::PeerID::create("Camera B"), testService(), options);
    auto stranger = net::PeerAdvertiser::create(net::PeerID::create("Other"), "Other-Service", options);
    ASSERT_FALSE(other->startAdvertisingPeer().isError());
    ASSERT_FALSE(stranger->startAdvertisingPeer().isError());
    ASSERT_TRUE(waiter.waitFor([&] { return a.found == 1; }));
    other->stopAdvertisingPeer();
    ASSERT_TRUE(waiter.waitFor([&] { return lost == 1; }));
    EXPECT_EQ(a.found, 1) << "a peer of another service type is never found";
}

namespace {
// Dials the advertiser's port with TLS and writes raw bytes, as a hostile peer would.
void sendRaw(uint16_t port, const std::vector<uint8_t>& bytes)
{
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
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_sign(certificate, key, EVP_sha256());
    SSL_CTX_use_certificate(context, certificate);
    SSL_CTX_use_PrivateKey(context, key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, fd);
    ASSERT_EQ(SSL_connect(ssl), 1);
    SSL_write(ssl, bytes.data(), int(bytes.size()));
    char answer[16];
    SSL_read(ssl, answer, sizeof answer); // Returns when the advertiser hangs up.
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
    a.advertiser->onInvitation = [&](const net::PeerID&, net::PeerAdvertiser::InvitationHandler handler) {
        ++invitations;
        handler(true, a.session);
    };
    ASSERT_FALSE(a.advertiser->startAdvertisingPeer().isError());
    struct Case {
        std::vector<uint8_t> bytes;
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        { { 0xff, 0xff, 0xff, 0xf0, 1 }, "more than a session takes", "a length prefix of 4 GB is refused unread" },
        { { 0, 0, 0, 4, 1, 'a', 'b', 'c' }, "malformed invitation", "an invitation that is no archive" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        console.clear();
        sendRaw(a.advertiser->sessionPort(), c.bytes);
        ASSERT_TRUE(waiter.waitFor([&] { return console.contains(c.line); }, 5));
    }
    EXPECT_EQ(invitations, 0);
    EXPECT_EQ(a.session->state(), net::PeerSessionState::notConnected);
}

TEST(PeerSessionTest, AnImpostorIsRefusedAndTheConnectedPeerKeepsItsSession)
{
    test::ConsoleCapture console;
    Waiter waiter;
    auto options = loopbackOptions();
    Side a("Camera A", options, waiter);
    Side b("Video Village", options, waiter);
    std::vector<std::string> refusals;
    a.advertiser->onRefused = [&](const net::PeerID& claimed, const std::string&) {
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
        if (found == a.peer)
            waiter.change([&] { sawA = true; });
    };
    ASSERT_FALSE(impostorBrowser->startBrowsingForPeers().isError());
    ASSERT_TRUE(waiter.waitFor([&] { return sawA; }));
    impostorBrowser->invitePeer(a.peer, impostorSession, 5, true);
    ASSERT_TRUE(waiter.waitFor([&] { return refusals.size() == 1; }));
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
    wrongTarget->onRefused = [&](const std::string& reason) { waiter.change([&] { dialRefusal = reason; }); };
    wrongTarget->invite(net::PeerID("Camera A", b.peer.uniqueID()), "127.0.0.1", a.advertiser->sessionPort(),
        testService(), 5, true);
    ASSERT_TRUE(waiter.waitFor([&] { return !dialRefusal.empty(); }));

    const std::vector<uint8_t> frame { 'f', 'r', 'a', 'm', 'e' };
    ASSERT_FALSE(a.session->send(frame).isError());
    ASSERT_TRUE(waiter.waitFor([&] { return b.received.size() == 1; }));
    EXPECT_EQ(a.session->state(), net::PeerSessionState::connected);
    EXPECT_EQ(a.session->remotePeer(), b.peer);
    EXPECT_TRUE(a.received.empty()) << "nothing from the impostor reached the session";
    impostorBrowser->stopBrowsingForPeers();
}

TEST(PeerCredentialTest, KeyIsKeptOwnerOnlyAndBothSidesShowOneCode)
{
    test::TempHome home;
    auto path = home.path() / "Library" / "key.pem";
    auto first = net::PeerCredential::loadOrCreate(path);
    ASSERT_FALSE(first.isError());
    EXPECT_EQ(first.value()->fingerprint().size(), 64u);
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::group_read,
        std::filesystem::perms::none);
    auto again = net::PeerCredential::loadOrCreate(path);
    ASSERT_FALSE(again.isError());
    EXPECT_EQ(again.value()->fingerprint(), first.value()->fingerprint());
    {
        std::ofstream damaged(path, std::ios::trunc);
        damaged << "not a key";
    }
    auto replaced = net::PeerCredential::loadOrCreate(path);
    ASSERT_FALSE(replaced.isError());
    EXPECT_NE(replaced.value()->fingerprint(), first.value()->fingerprint());

    auto other = net::PeerCredential::generate();
    auto code = net::pairingCode(first.value()->fingerprint(), other->fingerprint());
    EXPECT_EQ(code, net::pairingCode(other->fingerprint(), first.value()->fingerprint()));
    EXPECT_EQ(code.size(), 7u);
    EXPECT_NE(code, net::pairingCode(replaced.value()->fingerprint(), other->fingerprint()));
}
