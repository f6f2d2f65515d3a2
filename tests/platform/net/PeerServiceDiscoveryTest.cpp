// Nearby devices announced and found by DNS-SD, through a directory stand-in: announcements in, sightings out.

#include "platform/net/PeerServiceDiscovery.h"
#include "platform/net/DnsServiceDirectory.h"
#include "platform/net/PeerAdvertiser.h"
#include "platform/net/PeerBrowser.h"
#include "platform/net/PeerSession.h"

#include "platform/core/DispatchQueue.h"

#include "tests/support/ConsoleCapture.h"
#include "tests/support/Ports.h"
#include "tests/support/ProcessCounts.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <latch>
#include <map>
#include <mutex>

namespace {

// Answers as the DNS-SD daemon does, on a thread of its own: what is published here is resolved to 127.0.0.1 for
// every browsing of its type, and withdrawn when its handle goes; records from "the network" are told with
// announce() and remove(). As the daemon's client, it holds one lock while it reports to a browsing and while it is
// asked to publish or browse.
class DirectoryStandIn : public net::DnsServiceDirectory, public std::enable_shared_from_this<DirectoryStandIn> {
public:
    struct Publication {
        std::string serviceType;
        net::DnsServiceRecord record;
    };

    pf::Result<Handle> publish(const std::string& serviceType, const net::DnsServiceRecord& record) override
    {
        if (unanswering)
            return pf::Error { pf::ErrorCode::unavailable, "the daemon does not answer" };
        // Held for the whole call, as the daemon's client does. Where both locks are taken, this
        // one comes first and m_mutex second.
        std::lock_guard client(m_clientLock);
        int id;
        {
            std::lock_guard lock(m_mutex);
            id = ++m_next;
            m_published[id] = { serviceType, record };
        }
        // Only the copy that is reported gets an address; the stored record stays as it was
        // published, which is what publications() returns.
        auto resolved = record;
        resolved.address = "127.0.0.1";
        announce(resolved, serviceType);
        // Withdrawing is the work of the handle's deleter. It has only a weak reference, so a
        // handle that outlives the directory just frees its id.
        return Handle(new int(id), [weak = weak_from_this()](void* pointer) {
            auto* id = static_cast<int*>(pointer);
            if (auto self = weak.lock()) {
                std::lock_guard client(self->m_clientLock);
                // Copied out before it is erased, since the removal report needs its name,
                // interface and type. The inner lock has to end before remove(), which takes
                // m_mutex again through browsingsOf(), and that mutex is not recursive.
                Publication gone;
                {
                    std::lock_guard lock(self->m_mutex);
                    gone = self->m_published[*id];
                    self->m_published.erase(*id);
                }
                self->remove(gone.record.name, gone.record.interfaceIndex, gone.serviceType);
            }
            delete id;
        });
    }

    pf::Result<Handle> browse(const std::string& serviceType, int interfaceIndex, Browsing callbacks) override
    {
        if (unanswering)
            return pf::Error { pf::ErrorCode::unavailable, "the daemon does not answer" };
        // Called with no lock held, so the hook may wait for, or let go on, a report that is
        // holding the client's lock.
        if (beforeBrowsing)
            beforeBrowsing();
        std::lock_guard client(m_clientLock);
        int id;
        std::vector<net::DnsServiceRecord> present;
        std::shared_ptr<Browsing> reporting;
        {
            std::lock_guard lock(m_mutex);
            id = ++m_next;
            // The callbacks are shared, so a report already queued can still use them after the
            // browsing has been erased.
            m_browsings[id] = { serviceType, interfaceIndex, std::make_shared<Browsing>(std::move(callbacks)) };
            reporting = m_browsings[id].callbacks;
            // publish() and browse() both run under the client's lock, so a record is either
            // collected here or announced to this browsing when it is published later. It cannot
            // fall between the two.
            for (const auto& [key, publication] : m_published)
                if (publication.serviceType == serviceType)
                    present.push_back(publication.record);
        }
        for (auto record : present) {
            record.address = "127.0.0.1";
            // The direct report runs on the caller's thread, under the client's lock and before
            // the caller has a handle. The other way queues the report to every browsing of the
            // type, so one that began earlier hears of the record again.
            if (reportsBeforeBrowseReturns)
                reporting->resolved(record);
            else
                announce(record, serviceType);
        }
        return Handle(new int(id), [weak = weak_from_this()](void* pointer) {
            auto* id = static_cast<int*>(pointer);
            if (auto self = weak.lock()) {
                // Taking the client's lock makes dropping the handle wait for a report being made
                // on another thread. On the reporting thread itself the lock is recursive and does
                // not block.
                std::lock_guard client(self->m_clientLock);
                std::lock_guard lock(self->m_mutex);
                self->m_browsings.erase(*id);
            }
            delete id;
        });
    }

    // Tells the browsings that exist at the time of the call and stores nothing: one that begins
    // later does not hear of a record given only to announce().
    void announce(const net::DnsServiceRecord& record, const std::string& serviceType = net::peerDnsServiceType)
    {
        // The job holds a strong reference to the directory, so its lock is still there when the
        // report runs, even if the test has let go of the directory.
        for (auto& browsing : browsingsOf(serviceType))
            m_queue->async([self = shared_from_this(), browsing, record] {
                std::lock_guard client(self->m_clientLock);
                browsing->resolved(record);
            });
    }

    // Goes through the same serial queue as announce(), so a removal cannot overtake the sighting
    // it takes back.
    void remove(const std::string& name, int interfaceIndex, const std::string& serviceType = net::peerDnsServiceType)
    {
        for (auto& browsing : browsingsOf(serviceType))
            m_queue->async([self = shared_from_this(), browsing, name, interfaceIndex] {
                std::lock_guard client(self->m_clientLock);
                browsing->removed(name, interfaceIndex);
            });
    }

    // A copy in the order of publishing, since the ids that key the map only go up.
    std::vector<Publication> publications() const
    {
        std::lock_guard lock(m_mutex);
        std::vector<Publication> all;
        for (const auto& [id, publication] : m_published)
            all.push_back(publication);
        return all;
    }

    size_t browsings() const
    {
        std::lock_guard lock(m_mutex);
        return m_browsings.size();
    }

    /// Runs as browse() is called, before it takes the client's lock; set it before anyone browses.
    std::function<void()> beforeBrowsing;
    /// What is published is reported on the browsing caller's thread before browse() returns, as a daemon's thread
    /// that runs first does.
    bool reportsBeforeBrowseReturns { false };
    /// Publishing and browsing fail, as with a daemon that has stopped.
    bool unanswering { false };

private:
    struct Browser {
        std::string serviceType;
        // Kept as it was given but not used to choose: browsingsOf() goes by the service type
        // alone, so a browsing hears of records on every interface.
        int interfaceIndex;
        std::shared_ptr<Browsing> callbacks;
    };

    // Returns a list of its own, so that callbacks can be queued or run without m_mutex held.
    std::vector<std::shared_ptr<Browsing>> browsingsOf(const std::string& serviceType) const
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::shared_ptr<Browsing>> found;
        for (const auto& [id, browser] : m_browsings)
            if (browser.serviceType == serviceType)
                found.push_back(browser.callbacks);
        return found;
    }

    // Serial, so reports arrive one at a time in the order they were made. The tests rely on this:
    // once a later record has been reported, the earlier ones have been dealt with.
    std::shared_ptr<pf::DispatchQueue> m_queue = pf::DispatchQueue::createSerial("DNS-SD stand-in");
    // Taken again by what a report does through the directory (dropping a handle), on the same thread.
    std::recursive_mutex m_clientLock;
    // Guards the maps and the id counter. It is held only for short looks at them, not while a
    // callback runs.
    mutable std::mutex m_mutex;
    int m_next { 0 };
    std::map<int, Publication> m_published;
    std::map<int, Browser> m_browsings;
};

const std::string service = "Test-Stream";

// A record that passes every check, for the tests to spoil. They change its text by position: 0 is
// txtvers, 1 the service, 2 the id.
net::DnsServiceRecord announcedRecord(const std::string& name, const std::string& id, int interfaceIndex = 2)
{
    net::DnsServiceRecord record;
    record.name = name;
    record.address = "127.0.0.1";
    record.port = 4242;
    record.text = { "txtvers=1", "service=" + service, "id=" + id };
    record.interfaceIndex = interfaceIndex;
    return record;
}

// Discovery on the loopback interface through the stand-in.
net::PeerDiscoveryOptions throughDirectory(const std::shared_ptr<DirectoryStandIn>& directory)
{
    net::PeerDiscoveryOptions options;
    options.interfaceAddress = "127.0.0.1";
    options.serviceDirectory = directory;
    return options;
}

// Both have the form an identity must have, 64 lower-case hex digits, and differ so that one can
// be this device and the other a peer.
const std::string idA(64, 'a');
const std::string idB(64, 'b');

// What a browsing reports, in order: "+name" found, "-name" lost.
struct Reports {
    std::mutex mutex;
    std::vector<std::string> events;

    // Both callbacks write to this object through a bare pointer, so it has to outlive the
    // browsing that calls them.
    std::function<void(const net::PeerID&)> found()
    {
        return [this](const net::PeerID& peer) { add("+" + peer.displayName()); };
    }
    std::function<void(const net::PeerID&)> lost()
    {
        return [this](const net::PeerID& peer) { add("-" + peer.displayName()); };
    }
    void add(std::string event)
    {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
    }
    // Waits for at least the given number. Comparing taken() with the full list afterwards shows
    // whether more came than expected.
    bool waitFor(size_t count)
    {
        return test::waitUntil([&] {
            std::lock_guard lock(mutex);
            return events.size() >= count;
        });
    }
    std::vector<std::string> taken()
    {
        std::lock_guard lock(mutex);
        return events;
    }
};

}

TEST(PeerServiceDiscoveryTest, AWellFormedAnnouncementIsASightingAndAMalformedOneIsRefused)
{
    // The unchanged record is accepted first, so that each refusal below can only come from the
    // one change made to it.
    auto sighting = net::peerSightingFrom(announcedRecord("Camera B", idB), service, idA);
    ASSERT_TRUE(sighting);
    EXPECT_EQ(sighting->peer.displayName(), "Camera B");
    EXPECT_EQ(sighting->peer.uniqueID(), idB);
    EXPECT_EQ(sighting->address, "127.0.0.1");
    EXPECT_EQ(sighting->port, 4242);

    struct Case {
        const char* what;
        std::function<void(net::DnsServiceRecord&)> change;
    };
    // Some cases sit right at a limit: ids of 63 and 65 digits around the 64 required, and a name
    // of 64 bytes where a DNS label holds 63. "ID=" counts as a second id because keys are
    // compared without regard to case, and a repeated service is refused even though both values
    // agree.
    const Case refused[] = {
        { "this device's own", [](auto& r) { r.text[2] = "id=" + idA; } },
        { "another service type", [](auto& r) { r.text[1] = "service=Other-Stream"; } },
        { "a service type extended", [](auto& r) { r.text[1] = "service=" + service + "-x"; } },
        { "no service", [](auto& r) { r.text.erase(r.text.begin() + 1); } },
        { "no id", [](auto& r) { r.text.pop_back(); } },
        { "an id too short", [](auto& r) { r.text[2] = "id=" + std::string(63, 'b'); } },
        { "an id too long", [](auto& r) { r.text[2] = "id=" + std::string(65, 'b'); } },
        { "an id in upper case", [](auto& r) { r.text[2] = "id=" + std::string(64, 'B'); } },
        { "an id not hex", [](auto& r) { r.text[2] = "id=" + std::string(63, 'b') + "g"; } },
        { "an id given twice", [](auto& r) { r.text.push_back("ID=" + std::string(64, 'c')); } },
        { "a service given twice", [](auto& r) { r.text.push_back("service=" + service); } },
        { "no port", [](auto& r) { r.port = 0; } },
        { "no address", [](auto& r) { r.address.clear(); } },
        { "an IPv6 address", [](auto& r) { r.address = "::1"; } },
        { "an address off the user's network", [](auto& r) { r.address = "203.0.113.9"; } },
        { "no name", [](auto& r) { r.name.clear(); } },
        { "a name with a control character", [](auto& r) { r.name = "Camera\nB"; } },
        { "a name longer than a DNS label", [](auto& r) { r.name = std::string(64, 'n'); } },
    };
    for (const auto& c : refused) {
        // Made anew for each case, so that changes do not add up.
        auto record = announcedRecord("Camera B", idB);
        c.change(record);
        EXPECT_FALSE(net::peerSightingFrom(record, service, idA)) << c.what;
    }
}

TEST(PeerServiceDiscoveryTest, ADeviceIsAnnouncedWithWhatItsSightingNeeds)
{
    auto peer = net::PeerID::create("Camera A");
    auto record = net::peerServiceRecord(peer, service, 5000, 3);
    EXPECT_EQ(record.name, "Camera A");
    EXPECT_EQ(record.port, 5000);
    EXPECT_EQ(record.interfaceIndex, 3);
    // The record to publish says nothing of an address the test could use; this fills it in as
    // resolving would.
    record.address = "127.0.0.1";
    // Read as seen by another device, idB. With the peer's own id as the last argument it would be
    // refused as this device's own.
    auto sighting = net::peerSightingFrom(record, service, idB);
    ASSERT_TRUE(sighting);
    EXPECT_EQ(sighting->peer.uniqueID(), peer.uniqueID());
    EXPECT_EQ(sighting->port, 5000);

    // A name longer than an instance name may be is cut between characters, never inside one.
    std::string longName;
    // "é" takes two bytes in UTF-8, so the name has 80. A cut at the 63 bytes of a DNS label would
    // split the 32nd character; 31 whole ones make the 62 expected below.
    for (int i = 0; i < 40; ++i)
        longName += "é";
    auto cut = net::peerServiceRecord(net::PeerID(longName, idA), service, 1, -1).name;
    EXPECT_EQ(cut.size(), 62u);
    EXPECT_EQ(longName.compare(0, cut.size(), cut), 0);
}

TEST(PeerServiceDiscoveryTest, APeerIsFoundAtItsFirstInstanceAndLostWithItsLast)
{
    auto directory = std::make_shared<DirectoryStandIn>();
    Reports reports;
    auto browsing = net::DnsPeerBrowsing::start(directory, -1, idA, service, reports.found(), reports.lost());
    ASSERT_FALSE(browsing.isError());

    directory->announce(announcedRecord("Camera B", idB, 2));
    directory->announce(announcedRecord("Camera B", idB, 3)); // The same device on a second interface.
    directory->announce(announcedRecord("Camera C", idA)); // This device itself.
    auto malformed = announcedRecord("Camera D", std::string(64, 'd'));
    malformed.text.push_back("id=" + std::string(64, 'e'));
    directory->announce(malformed);
    directory->announce(announcedRecord("Camera E", std::string(64, 'e')));
    // Camera E was announced last on a serial queue, so its report shows that the four records
    // before it have been handled. Two events then mean that the second interface, the own device
    // and the malformed record were silent.
    ASSERT_TRUE(reports.waitFor(2));
    EXPECT_EQ(reports.taken(), (std::vector<std::string> { "+Camera B", "+Camera E" }));
    auto where = browsing.value()->sighting(idB);
    ASSERT_TRUE(where);
    EXPECT_EQ(where->address, "127.0.0.1");
    EXPECT_EQ(where->port, 4242);
    EXPECT_FALSE(browsing.value()->sighting(std::string(64, 'd')));

    // Instances are told apart by name and interface. Camera B is still known on interface 3, so
    // this removal reports nothing.
    directory->remove("Camera B", 2);
    directory->remove("Camera X", 2); // Never seen.
    // An instance that now says something malformed no longer counts.
    auto changed = announcedRecord("Camera E", std::string(64, 'e'));
    changed.text[1] = "service=Other";
    directory->announce(changed);
    directory->remove("Camera B", 3);
    ASSERT_TRUE(reports.waitFor(4));
    // The order is the proof: "-Camera E" comes before "-Camera B", so B was lost at its second
    // removal and not at its first.
    EXPECT_EQ(reports.taken(), (std::vector<std::string> { "+Camera B", "+Camera E", "-Camera E", "-Camera B" }));
    EXPECT_FALSE(browsing.value()->sighting(idB));
}

TEST(PeerServiceDiscoveryTest, AFloodOfMadeUpInstancesLeavesRoomForRealDevices)
{
    auto directory = std::make_shared<DirectoryStandIn>();
    Reports reports;
    auto browsing = net::DnsPeerBrowsing::start(directory, -1, idA, service, reports.found(), reports.lost());
    ASSERT_FALSE(browsing.isError());
    auto madeUp = [&](const std::string& name, int number, const std::string& address) {
        // 64 hex digits and the terminating zero. The number is padded with zeros on the left, so
        // each number makes a well-formed id of its own.
        char id[65];
        std::snprintf(id, sizeof id, "%064x", number);
        auto record = announcedRecord(name, id);
        record.address = address;
        directory->announce(record);
    };
    // 1,100 made-up devices from one address fill only that address's few places.
    for (int i = 0; i < 1100; ++i)
        madeUp("Flood " + std::to_string(i), i + 1, "127.0.0.3");
    directory->announce(announcedRecord("Real", idB));
    // Eight places for the flooding address and one for the real device make nine reports; the
    // other 1,092 made-up devices are dropped without one.
    ASSERT_TRUE(reports.waitFor(9));
    auto events = reports.taken();
    EXPECT_EQ(events.back(), "+Real") << "a real device from another address is found";
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.rfind("+Flood", 0) == 0; }), 8);
    EXPECT_TRUE(browsing.value()->sighting(idB));

    // Made up from many addresses, they fill every place; the ones resolved longest ago make room.
    for (int i = 0; i < 1020; ++i)
        madeUp("Spread " + std::to_string(i), 5000 + i, "127.1." + std::to_string(i / 8) + ".1");
    madeUp("Later", 9000, "127.0.0.4");
    // The 9 already known and 1,020 more make 1,029, five over the 1,024 places, hence five
    // losses. "Later" adds its own find and one more loss.
    ASSERT_TRUE(reports.waitFor(9 + 1020 + 5 + 2));
    events = reports.taken();
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e[0] == '-'; }), 6);
    // 1,024 finds fill positions 0 to 1023, so the first loss is at 9 + 1020 - 5 = 1024, ahead of
    // the find that takes its place.
    EXPECT_EQ(std::find(events.begin(), events.end(), "-Flood 0") - events.begin(), 9 + 1020 - 4 - 1)
        << "the instance resolved longest ago went first";
    EXPECT_EQ(events.back(), "+Later");
    // Eight flood entries were resolved before the real device and only six had to go, so its turn
    // did not come.
    EXPECT_TRUE(browsing.value()->sighting(idB)) << "the real device kept its place";
}

TEST(PeerServiceDiscoveryTest, TheRealDeviceIsDialledPastAnImpostorAnnouncingItsIdentity)
{
    auto directory = std::make_shared<DirectoryStandIn>();
    auto options = throughDirectory(directory);
    // The process id keeps test runs going on at the same time from finding each other's devices.
    const auto serviceType = "Test-Stream-" + std::to_string(::getpid());

    auto a = net::PeerID::create("Camera A");
    auto sessionA = net::PeerSession::create(a);
    auto advertiser = net::PeerAdvertiser::create(a, serviceType, options);
    advertiser->onInvitation = [&](const net::PeerInvitation& invitation) { invitation.answer(true, sessionA); };
    ASSERT_FALSE(advertiser->startAdvertisingPeer().isError());
    // Someone else listens too, and announces itself as Camera A under a name that sorts first.
    net::PeerDiscoveryOptions own = options;
    // With a directory of its own the impostor's true announcement stays unseen by the browser;
    // all the test takes from it is a port that really listens.
    own.serviceDirectory = std::make_shared<DirectoryStandIn>();
    auto impostor = net::PeerAdvertiser::create(net::PeerID::create("Impostor"), serviceType, own);
    ASSERT_FALSE(impostor->startAdvertisingPeer().isError());

    auto b = net::PeerID::create("Camera B");
    auto sessionB = net::PeerSession::create(b);
    Reports reports;
    auto browser = net::PeerBrowser::create(b, serviceType, options);
    browser->onFoundPeer = reports.found();
    browser->onLostPeer = reports.lost();
    ASSERT_FALSE(browser->startBrowsingForPeers().isError());
    // Carries the identity of Camera A but the impostor's port, so identity alone cannot tell the
    // two instances apart.
    auto forged = net::peerServiceRecord(a, serviceType, impostor->sessionPort(), 2);
    forged.name = "AAA " + a.displayName();
    forged.address = "127.0.0.1";
    directory->announce(forged);
    // Told after both, on the directory's one thread: once it is found, both instances are known.
    auto marker = net::peerServiceRecord(net::PeerID::create("Marker"), serviceType, 9, 2);
    marker.address = "127.0.0.1";
    directory->announce(marker);
    // Three records give two reports, since the forged one has an identity already found. The
    // marker is the second, which shows that the forged one has been taken in too.
    ASSERT_TRUE(reports.waitFor(2));
    EXPECT_EQ(reports.taken(), (std::vector<std::string> { "+Camera A", "+Marker" }));

    // Set up before the invitation, so that the message about trying another place is caught.
    test::ConsoleCapture console;
    browser->invitePeer(a, sessionB, 10, true);
    ASSERT_TRUE(test::waitUntil([&] {
        return sessionA->state() == net::PeerSessionState::connected
            && sessionB->state() == net::PeerSessionState::connected;
    })) << "the real device is reached";
    // The session has to end up with the real device, not just with whoever answered on the first
    // port.
    EXPECT_EQ(sessionB->remotePeer(), a);
    // Without this the test would also pass if the real device happened to be dialled first, and
    // the fallback would go untested.
    EXPECT_TRUE(console.contains("trying where else it was announced")) << "the impostor was dialled first";
    browser->stopBrowsingForPeers();
}

TEST(PeerServiceDiscoveryTest, AdvertiserAndBrowserGoThroughTheDirectoryAndConnect)
{
    auto directory = std::make_shared<DirectoryStandIn>();
    auto options = throughDirectory(directory);
    const auto serviceType = "Test-Stream-" + std::to_string(::getpid());

    auto a = net::PeerID::create("Camera A");
    auto b = net::PeerID::create("Camera B");
    auto sessionA = net::PeerSession::create(a);
    auto sessionB = net::PeerSession::create(b);
    auto advertiser = net::PeerAdvertiser::create(a, serviceType, options);
    advertiser->onInvitation = [&](const net::PeerInvitation& invitation) { invitation.answer(true, sessionA); };
    ASSERT_FALSE(advertiser->startAdvertisingPeer().isError());
    // Read without waiting: the record is in the directory by the time startAdvertisingPeer()
    // returns.
    auto published = directory->publications();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].serviceType, net::peerDnsServiceType);
    EXPECT_EQ(published[0].record.name, "Camera A");
    // The port announced must be the one the advertiser listens on, or a browser would dial
    // nobody.
    EXPECT_EQ(published[0].record.port, advertiser->sessionPort());
    EXPECT_EQ(published[0].record.text,
        (std::vector<std::string> { "txtvers=1", "service=" + serviceType, "id=" + a.uniqueID() }));

    Reports reports;
    auto browser = net::PeerBrowser::create(b, serviceType, options);
    // Invites from inside the report, on the directory's thread and with its client lock held, so
    // the invitation must not need that thread again to get under way.
    browser->onFoundPeer = [&](const net::PeerID& peer) {
        reports.add("+" + peer.displayName());
        browser->invitePeer(peer, sessionB, 10, true);
    };
    browser->onLostPeer = reports.lost();
    ASSERT_FALSE(browser->startBrowsingForPeers().isError());
    ASSERT_TRUE(test::waitUntil([&] {
        return sessionA->state() == net::PeerSessionState::connected
            && sessionB->state() == net::PeerSessionState::connected;
    }));
    EXPECT_EQ(sessionB->remotePeer(), a);

    // Stopping drops the publishing handle. The record is gone from the directory at once, but the
    // loss reaches the browser through the queue, so only that is waited for.
    advertiser->stopAdvertisingPeer();
    EXPECT_TRUE(directory->publications().empty()) << "the announcement is withdrawn";
    ASSERT_TRUE(reports.waitFor(2));
    EXPECT_EQ(reports.taken(), (std::vector<std::string> { "+Camera A", "-Camera A" }));
    browser->stopBrowsingForPeers();
    // Checked while the session is still connected: stopping must release the browsing handle even
    // though a session came out of it.
    EXPECT_EQ(directory->browsings(), 0u) << "the session it invited into does not keep the browsing going";
}

namespace {
// Whether a socket of this process or another listens for the group's datagrams on its port.
bool groupPortTaken(const net::PeerDiscoveryOptions& options)
{
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in bound {};
    bound.sin_family = AF_INET;
    bound.sin_port = htons(options.port);
    inet_pton(AF_INET, options.group.c_str(), &bound.sin_addr);
    // Without SO_REUSEADDR on this socket the bind fails if another one has the port, even if that
    // one allows sharing. Other errors do not count as taken. errno is read before close(), which
    // may change it.
    bool taken = ::bind(fd, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0 && errno == EADDRINUSE;
    ::close(fd);
    return taken;
}
}

TEST(PeerServiceDiscoveryTest, WithoutTheDaemonTheProgramsOwnDatagramsAreUsedOnlyWhenTurnedOn)
{
    // On the network (any interface), where a port of the program's own would be open to everyone on it.
    auto directory = std::make_shared<DirectoryStandIn>();
    // Both publish() and browse() now return unavailable, so advertiser and browser have to choose
    // between failing and using datagrams.
    directory->unanswering = true;
    auto a = net::PeerID::create("Camera A");
    for (bool datagrams : { false, true }) {
        SCOPED_TRACE(datagrams ? "turned on" : "left off");
        test::ConsoleCapture console;
        net::PeerDiscoveryOptions options;
        options.port = test::discoveryPort();
        options.serviceDirectory = directory;
        options.datagrams = datagrams;
        auto advertiser = net::PeerAdvertiser::create(a, service, options);
        auto browser = net::PeerBrowser::create(a, service, options);
        // Counted after both objects exist and before either starts, so that what starting opens
        // has to be closed again by stopping.
        const int before = test::openDescriptors();
        auto advertising = advertiser->startAdvertisingPeer();
        auto browsing = browser->startBrowsingForPeers();
        // The two run opposite ways: with datagrams left off both starts fail, with them on both
        // succeed in spite of the directory.
        EXPECT_EQ(advertising.isError(), !datagrams);
        EXPECT_EQ(browsing.isError(), !datagrams);
        if (!datagrams) {
            // The failure has to name the setting, so that whoever reads it learns how to go on
            // without the daemon.
            EXPECT_NE(advertising.error().message.find("ORVANE_NEARBY_DATAGRAMS"), std::string::npos)
                << advertising.error().message;
            EXPECT_NE(browsing.error().message.find("ORVANE_NEARBY_DATAGRAMS"), std::string::npos)
                << browsing.error().message;
        } else {
            EXPECT_TRUE(console.contains("announcing by datagrams instead"));
            EXPECT_TRUE(console.contains("listening to datagrams instead"));
        }
        // Checked while both are meant to be running, since stopping closes the port again, as the
        // check after it shows.
        EXPECT_EQ(groupPortTaken(options), datagrams) << "a port is open to the network only when turned on";
        browser->stopBrowsingForPeers();
        advertiser->stopAdvertisingPeer();
        EXPECT_FALSE(groupPortTaken(options));
        // Connections of earlier tests may still be closing theirs: none is kept here.
        EXPECT_LE(test::openDescriptors(), before) << "nothing is left open";
    }
}

TEST(PeerServiceDiscoveryTest, APeerReportedBeforeBrowsingHasBegunIsReached)
{
    // The daemon may report a published peer before the browsing call returns; the invitation that report leads to
    // must find the place the peer was seen at.
    auto directory = std::make_shared<DirectoryStandIn>();
    // The report is now made inside browse(), at a time when the browser has not yet been given
    // its handle. The advertiser below has to publish first, or there would be nothing to report.
    directory->reportsBeforeBrowseReturns = true;
    auto options = throughDirectory(directory);
    auto a = net::PeerID::create("Camera A");
    auto b = net::PeerID::create("Camera B");
    auto sessionA = net::PeerSession::create(a);
    auto sessionB = net::PeerSession::create(b);
    auto advertiser = net::PeerAdvertiser::create(a, service, options);
    advertiser->onInvitation = [&](const net::PeerInvitation& invitation) { invitation.answer(true, sessionA); };
    ASSERT_FALSE(advertiser->startAdvertisingPeer().isError());
    auto browser = net::PeerBrowser::create(b, service, options);
    std::atomic<int> found { 0 };
    browser->onFoundPeer = [&](const net::PeerID& peer) {
        ++found;
        browser->invitePeer(peer, sessionB, 10, true);
    };
    ASSERT_FALSE(browser->startBrowsingForPeers().isError());
    // Needs no wait: the report ran on this thread, within startBrowsingForPeers().
    EXPECT_EQ(found.load(), 1) << "reported while browsing began";
    // The connection itself is made on other threads, so unlike the report it has to be waited
    // for.
    ASSERT_TRUE(test::waitUntil([&] {
        return sessionA->state() == net::PeerSessionState::connected
            && sessionB->state() == net::PeerSessionState::connected;
    })) << "the invitation made as the peer was reported dialled it";
    browser->stopBrowsingForPeers();
    advertiser->stopAdvertisingPeer();
}

TEST(PeerServiceDiscoveryTest, ABrowserStartsWhileTheDirectoryReportsAnInvitationThroughIt)
{
    // The directory holds its lock while it reports; what one browser's report does (invite through another that
    // is just starting) must not wait for that browser while the browser waits for the directory.
    auto directory = std::make_shared<DirectoryStandIn>();
    auto options = throughDirectory(directory);
    auto b = net::PeerID::create("Camera B");
    auto sessionB = net::PeerSession::create(b);
    auto starting = net::PeerBrowser::create(b, service, options);
    auto watching = net::PeerBrowser::create(net::PeerID::create("Camera C"), service, options);
    // These fix the order of two threads. "reporting" opens once the directory's thread is inside
    // the report, holding the client's lock; "browsing" opens once the starting browser has called
    // browse(). Both threads are then at the point where they could block each other.
    std::latch reporting(1), browsing(1);
    // A plain bool is enough: it is written under the client's lock, and browse() must take that
    // same lock before startBrowsingForPeers() can return and the test reads it.
    bool invited = false;
    watching->onFoundPeer = [&](const net::PeerID& peer) {
        reporting.count_down();
        browsing.wait();
        // If the starting browser held a lock of its own while calling browse(), and this call
        // needed it, each thread would wait for the other for good.
        starting->invitePeer(peer, sessionB, 10);
        invited = true;
    };
    ASSERT_FALSE(watching->startBrowsingForPeers().isError());
    // Set only after the watching browser has started, whose own browse() would otherwise have
    // opened the latch too early and counted it down a second time.
    directory->beforeBrowsing = [&] { browsing.count_down(); };
    directory->announce(announcedRecord("Camera A", idA));
    // Makes sure that the report holds the client's lock before the second browser starts; without
    // it the two might simply run one after the other and show nothing.
    reporting.wait();
    ASSERT_FALSE(starting->startBrowsingForPeers().isError());
    EXPECT_TRUE(invited) << "the report the directory was making when browsing began has been made";
    starting->stopBrowsingForPeers();
    watching->stopBrowsingForPeers();
}
