// The discovery the settings name: the interface, the announcements' port and the name that keeps programs apart.

#include "streaming/P2PSessionManager.h"

#include "platform/core/DispatchQueue.h"
#include "platform/net/DnsServiceDirectory.h"
#include "platform/net/PeerID.h"
#include "platform/net/PeerTrustStore.h"

#include "tests/platform/net/RawPeer.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

using nearcast::P2PSessionManager;

namespace {

P2PSessionManager::Configuration configured(const std::map<std::string, std::string>& settings)
{
    return P2PSessionManager::discoveryFromSettings([&](const char* name) -> const char* {
        auto found = settings.find(name);
        return found == settings.end() ? nullptr : found->second.c_str();
    });
}

TEST(DiscoverySettingsTest, WithoutSettingsDevicesAreFoundOnTheMachinesNetwork)
{
    auto configuration = configured({});
    net::PeerDiscoveryOptions standard;
    EXPECT_EQ(configuration.serviceType, P2PSessionManager::defaultServiceType);
    EXPECT_EQ(configuration.discovery.interfaceAddress, "");
    EXPECT_EQ(configuration.discovery.port, standard.port);
    EXPECT_EQ(configuration.discovery.group, standard.group);
    EXPECT_EQ(configured({ { "ORVANE_NEARBY_PORT", "" } }).discovery.port, standard.port) << "empty is not set";
    EXPECT_FALSE(configuration.discovery.datagrams) << "the program's own announcements are not heard by default";
}

TEST(DiscoverySettingsTest, TheSettingsKeepARunOnThisMachineAndApartFromOthers)
{
    auto configuration = configured({ { "ORVANE_NEARBY_INTERFACE", "127.0.0.1" }, { "ORVANE_NEARBY_PORT", "40123" },
        { "ORVANE_NEARBY_SERVICE", "run-81_a" } });
    EXPECT_EQ(configuration.discovery.interfaceAddress, "127.0.0.1");
    EXPECT_EQ(configuration.discovery.port, 40123);
    EXPECT_EQ(configuration.serviceType, std::string(P2PSessionManager::defaultServiceType) + "-run-81_a");
    EXPECT_TRUE(configured({ { "ORVANE_NEARBY_DATAGRAMS", "1" } }).discovery.datagrams);
    EXPECT_FALSE(configured({ { "ORVANE_NEARBY_DATAGRAMS", "0" } }).discovery.datagrams);
}

TEST(DiscoverySettingsTest, AValueThatCannotBeUsedIsSaidAndLeftAtItsDefault)
{
    struct Case {
        const char* setting;
        const char* value;
    };
    for (auto [setting, value] :
        { Case { "ORVANE_NEARBY_INTERFACE", "localhost" }, Case { "ORVANE_NEARBY_INTERFACE", "::1" },
            Case { "ORVANE_NEARBY_INTERFACE", "127.0.0.1 " }, Case { "ORVANE_NEARBY_PORT", "0" },
            Case { "ORVANE_NEARBY_PORT", "65536" }, Case { "ORVANE_NEARBY_PORT", "40123x" },
            Case { "ORVANE_NEARBY_PORT", "-1" }, Case { "ORVANE_NEARBY_SERVICE", "two words" },
            Case { "ORVANE_NEARBY_SERVICE", "a/b" }, Case { "ORVANE_NEARBY_SERVICE", "\"quoted\"" },
            Case { "ORVANE_NEARBY_SERVICE", "abcdefghijklmnopqrstuvwxyz0123456" },
            Case { "ORVANE_NEARBY_DATAGRAMS", "yes" } }) {
        SCOPED_TRACE(std::string(setting) + "=" + value);
        test::ConsoleCapture console;
        auto configuration = configured({ { setting, value } });
        auto standard = configured({});
        EXPECT_EQ(configuration.discovery.interfaceAddress, standard.discovery.interfaceAddress);
        EXPECT_EQ(configuration.discovery.port, standard.discovery.port);
        EXPECT_EQ(configuration.serviceType, standard.serviceType);
        EXPECT_EQ(configuration.discovery.datagrams, standard.discovery.datagrams);
        EXPECT_TRUE(console.contains(setting)) << "the console says which setting is not used";
    }
}

TEST(DiscoverySettingsTest, AnInterfaceThisMachineDoesNotHaveIsSaidWhenSharingStarts)
{
    test::ConsoleCapture console;
    auto configuration = configured({ { "ORVANE_NEARBY_INTERFACE", "192.0.2.1" } });
    configuration.localPeerID = net::PeerID::create("Camera A");
    configuration.trust = net::PeerTrustStore::create();
    auto manager = P2PSessionManager::create(configuration);
    manager->startSession();
    EXPECT_TRUE(console.contains("this device cannot be announced to nearby devices"));
    EXPECT_TRUE(console.contains("nearby devices cannot be looked for"));
    auto problem = manager->discoveryProblem();
    EXPECT_NE(problem.find("This device cannot be announced"), std::string::npos) << problem;
    EXPECT_NE(problem.find("Check that 192.0.2.1 is this machine's address"), std::string::npos) << problem;
    EXPECT_NE(problem.find("ORVANE_NEARBY_INTERFACE"), std::string::npos) << problem;
}

TEST(DiscoverySettingsTest, WithoutADaemonOnTheNetworkTheScreensSayWhatToStartOrTurnOn)
{
    // A DNS-SD daemon that does not answer, on the machine's network, with the program's own datagrams left off.
    struct Unanswering : net::DnsServiceDirectory {
        pf::Result<Handle> publish(const std::string&, const net::DnsServiceRecord&) override
        {
            return pf::Error { pf::ErrorCode::unavailable, "the daemon does not answer" };
        }
        pf::Result<Handle> browse(const std::string&, int, Browsing) override
        {
            return pf::Error { pf::ErrorCode::unavailable, "the daemon does not answer" };
        }
    };
    test::ConsoleCapture console;
    auto configuration = configured({});
    configuration.discovery.serviceDirectory = std::make_shared<Unanswering>();
    configuration.localPeerID = net::PeerID::create("Camera A");
    configuration.trust = net::PeerTrustStore::create();
    auto manager = P2PSessionManager::create(configuration);
    manager->startSession();
    auto problem = manager->discoveryProblem();
    EXPECT_NE(problem.find("the daemon does not answer"), std::string::npos) << problem;
    EXPECT_NE(problem.find("DNS-SD daemon (Avahi) runs"), std::string::npos) << problem;
    EXPECT_NE(problem.find("ORVANE_NEARBY_DATAGRAMS=1"), std::string::npos) << problem;
    EXPECT_EQ(manager->sessionPort(), 0) << "nothing listens that nobody can find";
}

TEST(DiscoverySettingsTest, APortAnotherProgramHoldsIsToldForTheScreens)
{
    // Another program holds the announcements' port, not shared.
    int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(holder, 0);
    sockaddr_in any {};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    socklen_t length = sizeof any;
    ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&any), &length), 0);
    const uint16_t port = ntohs(any.sin_port);

    test::ConsoleCapture console;
    auto configuration
        = configured({ { "ORVANE_NEARBY_INTERFACE", "127.0.0.1" }, { "ORVANE_NEARBY_PORT", std::to_string(port) } });
    configuration.localPeerID = net::PeerID::create("Camera A");
    configuration.trust = net::PeerTrustStore::create();
    auto manager = P2PSessionManager::create(configuration);
    EXPECT_EQ(manager->discoveryProblem(), "") << "nothing is wrong before discovery starts";
    manager->startSession();
    auto problem = manager->discoveryProblem();
    EXPECT_NE(problem.find("Nearby devices cannot be looked for"), std::string::npos) << problem;
    EXPECT_NE(problem.find("port " + std::to_string(port) + " is free"), std::string::npos) << problem;
    ::close(holder);

    // With the port free, discovery runs and nothing is wrong.
    auto running = P2PSessionManager::create(configuration);
    running->startSession();
    EXPECT_EQ(running->discoveryProblem(), "");
}

// A setting of the environment for the life of the value.
struct Setting {
    Setting(const char* name, std::string value)
        : name(name)
    {
        ::setenv(name, value.c_str(), 1);
    }
    ~Setting() { ::unsetenv(name); }
    const char* name;
};

TEST(DiscoverySettingsTest, TheSharedManagerIsMadeAgainForANewHomeOrNewSettings)
{
    auto first = std::make_unique<test::TempHome>();
    auto firstRun = std::make_unique<Setting>("ORVANE_NEARBY_SERVICE", "first-run");
    auto manager = P2PSessionManager::shared();
    EXPECT_EQ(manager->serviceType(), std::string(P2PSessionManager::defaultServiceType) + "-first-run");
    EXPECT_EQ(P2PSessionManager::shared().get(), manager.get()) << "the same home and settings keep their manager";
    firstRun.reset();
    Setting secondRun("ORVANE_NEARBY_SERVICE", "second-run");
    EXPECT_EQ(
        P2PSessionManager::shared()->serviceType(), std::string(P2PSessionManager::defaultServiceType) + "-second-run")
        << "a launch with other settings announces under its own name";
    manager = P2PSessionManager::shared();
    first.reset();
    test::TempHome second;
    EXPECT_NE(P2PSessionManager::shared().get(), manager.get()) << "a launch in another home keeps its devices there";
}

TEST(DiscoverySettingsTest, ASharedManagerReplacedWhileStillHeldStopsAnnouncingAndListening)
{
    // Kept on this machine, on an announcements' port of the test's own.
    Setting interface("ORVANE_NEARBY_INTERFACE", "127.0.0.1");
    Setting port("ORVANE_NEARBY_PORT", std::to_string(20000 + (::getpid() * 11) % 20000));
    Setting service("ORVANE_NEARBY_SERVICE", "replaced-" + std::to_string(::getpid()));
    test::ConsoleCapture console;
    auto first = std::make_unique<test::TempHome>();
    auto earlier = P2PSessionManager::shared();
    earlier->startSession();
    const uint16_t sessionPort = earlier->sessionPort();
    ASSERT_NE(sessionPort, 0) << earlier->discoveryProblem();
    int probe = test::loopbackConnection("127.0.0.1", sessionPort);
    EXPECT_GE(probe, 0) << "the session port takes connections while the manager is the shared one";
    if (probe >= 0)
        ::close(probe);

    // A launch in another home while a stream of the earlier one still holds its manager.
    first.reset();
    test::TempHome second;
    auto later = P2PSessionManager::shared();
    ASSERT_NE(later.get(), earlier.get());
    EXPECT_EQ(earlier->sessionPort(), 0) << "the replaced manager no longer announces itself";
    probe = test::loopbackConnection("127.0.0.1", sessionPort);
    EXPECT_LT(probe, 0) << "nor takes connections on its session port";
    if (probe >= 0)
        ::close(probe);
    earlier->startSession();
    EXPECT_EQ(earlier->sessionPort(), 0) << "starting it again starts nothing";
    EXPECT_NE(earlier->discoveryProblem(), "") << "its holder is told why nothing is found";
    later->startSession();
    EXPECT_NE(later->sessionPort(), 0) << later->discoveryProblem();
}

TEST(DiscoverySettingsTest, TheSharedManagerStopsAnnouncingAndListeningAsTheProgramEnds)
{
    // Its threads would otherwise run on into static teardown, reading what it has freed. In a child process: the
    // background work stays finished for the rest of the program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int outcome = 0;
            {
                Setting interface("ORVANE_NEARBY_INTERFACE", "127.0.0.1");
                Setting port("ORVANE_NEARBY_PORT", std::to_string(20000 + (::getpid() * 13) % 20000));
                Setting service("ORVANE_NEARBY_SERVICE", "ending-" + std::to_string(::getpid()));
                test::ConsoleCapture console;
                test::TempHome home;
                auto manager = P2PSessionManager::shared();
                manager->startSession();
                const uint16_t sessionPort = manager->sessionPort();
                pf::DispatchQueue::finishBackgroundWork();
                int probe = sessionPort ? test::loopbackConnection("127.0.0.1", sessionPort) : -1;
                if (probe >= 0)
                    ::close(probe);
                if (sessionPort == 0)
                    outcome = 2; // Discovery did not start here, so nothing is shown either way.
                else if (probe >= 0 || manager->sessionPort() != 0 || manager->discoveryProblem().empty())
                    outcome = 1;
            }
            std::exit(outcome);
        },
        ::testing::ExitedWithCode(0), "");
}

}
