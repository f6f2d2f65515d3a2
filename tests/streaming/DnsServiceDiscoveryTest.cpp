// Nearby devices announced and found through a real DNS-SD daemon (a private avahi-daemon on the loopback
// interface), with the discovery the program's settings give.

#include "streaming/P2PDeviceSession.h"
#include "streaming/P2PSessionManager.h"

#include "platform/net/DnsServiceDirectory.h"
#include "platform/net/PeerID.h"
#include "platform/net/PeerServiceDiscovery.h"
#include "platform/net/PeerTrustStore.h"

#include "tests/support/ConsoleCapture.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"
#include "tests/support/avahi/PrivateAvahiDaemon.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <mutex>
#include <set>

using nearcast::P2PSessionManager;

TEST(DnsServiceDiscoveryTest, SessionManagersFindEachOtherThroughTheDaemon)
{
    test::PrivateAvahiDaemon daemon;
    if (!daemon.running())
        GTEST_SKIP() << "no DNS-SD daemon of the test's own can run here: " << daemon.problem();
    test::ManualRunLoop loop;
    test::TempHome home;
    test::ConsoleCapture console;

    // As the program configures itself, with only a name keeping this test apart from others running beside it.
    const std::string name = "dnssd" + std::to_string(::getpid());
    auto configuration = P2PSessionManager::discoveryFromSettings([&](const char* setting) -> const char* {
        return std::string_view(setting) == "ORVANE_NEARBY_SERVICE" ? name.c_str() : nullptr;
    });
    ASSERT_TRUE(configuration.discovery.interfaceAddress.empty());
    auto trust = net::PeerTrustStore::create();
    auto makeManager = [&](const std::string& deviceName) {
        auto peer = net::PeerID::create(deviceName);
        (void)trust->pin(peer.uniqueID(), deviceName);
        auto own = configuration;
        own.localPeerID = peer;
        own.trust = trust;
        auto manager = P2PSessionManager::create(own);
        manager->startSession();
        EXPECT_EQ(manager->discoveryProblem(), "");
        return manager;
    };
    auto a = makeManager("Camera A");
    auto b = makeManager("Camera B");

    // Both are announced through the daemon, as a third party browsing it sees.
    auto directory = net::DnsServiceDirectory::machine();
    ASSERT_FALSE(directory.isError()) << directory.error().message;
    // Instance names may be renamed where other daemons announce the same ones ("Camera A #2"): go by the ids.
    std::mutex mutex;
    std::map<std::string, std::string> instances; // Instance name to id.
    std::set<std::string> announced, withdrawn;
    net::DnsServiceDirectory::Browsing browsing;
    browsing.resolved = [&](const net::DnsServiceRecord& record) {
        if (auto sighting = net::peerSightingFrom(record, configuration.serviceType, "")) {
            std::lock_guard lock(mutex);
            instances[record.name] = sighting->peer.uniqueID();
            announced.insert(sighting->peer.uniqueID());
        }
    };
    browsing.removed = [&](const std::string& instance, int) {
        std::lock_guard lock(mutex);
        if (auto found = instances.find(instance); found != instances.end())
            withdrawn.insert(found->second);
    };
    auto watching = directory.value()->browse(net::peerDnsServiceType, net::DnsServiceRecord::anyInterface, browsing);
    ASSERT_FALSE(watching.isError()) << watching.error().message;
    const auto idA = a->localPeerID().uniqueID();
    const auto idB = b->localPeerID().uniqueID();
    ASSERT_TRUE(test::waitUntil([&] {
        std::lock_guard lock(mutex);
        return announced == std::set<std::string> { idA, idB };
    }));

    // Each finds the other and, being paired, connects at the address the daemon resolved.
    ASSERT_TRUE(
        test::waitUntil([&] { return a->connectedDevices().size() == 1 && b->connectedDevices().size() == 1; }));
    EXPECT_EQ(a->connectedDevices()[0]->peerID(), b->localPeerID());
    EXPECT_EQ(b->connectedDevices()[0]->peerID(), a->localPeerID());
    EXPECT_FALSE(console.contains("no DNS-SD daemon answers"));

    // A device that stops is withdrawn from the directory.
    b.reset();
    ASSERT_TRUE(test::waitUntil([&] {
        std::lock_guard lock(mutex);
        return withdrawn.count(idB) == 1;
    }));
    EXPECT_EQ(withdrawn.count(idA), 0u);
    watching.value().reset();
}
