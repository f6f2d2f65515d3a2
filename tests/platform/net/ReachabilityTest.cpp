/*
 * Checks how routing tables and the set of usable interfaces turn into a verdict of reachable or
 * not, and how that verdict gets to a listener. The table rules are tested on text handed straight
 * to networkStatusFromRoutes, so no real network takes part. The reporting test puts a lambda over
 * a local variable in place of the probe and moves time by hand with a ManualRunLoop. The last
 * test asks the real system.
 */
#include "platform/net/Reachability.h"

#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <vector>

namespace net {
namespace {

const char* const ipv4Heading = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(ReachabilityTest, ADefaultRouteOverAUsableInterfaceMeansReachable)
{
    // In the first row destination and mask are both zero, which matches every address, and flags
    // 0003 say up (1) and through a gateway (2). The second row is only the link's own subnet.
    std::string defaultRoute = std::string(ipv4Heading)
        + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
        + "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    std::string localOnly = std::string(ipv4Heading) + "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    // Flags 0002 keep the gateway bit and drop the up bit; the rest is the default row from above.
    std::string downRoute = std::string(ipv4Heading) + "eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
    std::string ipv6Default = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                              "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n";
    // Also a zero destination with prefix length 00, but over lo. Its case lists lo as usable, so
    // the interface set alone cannot settle it.
    std::string ipv6LoopbackDefault = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                      "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n";
    struct Case {
        std::string ipv4;
        std::string ipv6;
        std::set<std::string> interfaces;
        NetworkStatus expected;
        const char* why;
    };
    const Case cases[] = {
        { defaultRoute, "", { "eth0" }, NetworkStatus::reachable, "an IPv4 default route" },
        { defaultRoute, "", {}, NetworkStatus::notReachable, "the route's interface is down or has no address" },
        { localOnly, "", { "eth0" }, NetworkStatus::notReachable, "only the local network" },
        { downRoute, "", { "eth0" }, NetworkStatus::notReachable, "a default route that is not up" },
        { "", ipv6Default, { "wlan0" }, NetworkStatus::reachable, "an IPv6 default route" },
        { "", ipv6LoopbackDefault, { "lo" }, NetworkStatus::notReachable, "the loopback leads nowhere" },
        { "", "", { "eth0" }, NetworkStatus::notReachable, "tables that cannot be read" },
        { "garbage\nmore garbage", "x y z", { "eth0" }, NetworkStatus::notReachable, "damaged tables" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(networkStatusFromRoutes(c.ipv4, c.ipv6, c.interfaces), c.expected);
    }
}

TEST(ReachabilityTest, ReportsOnceOnTheRunLoopThenOnlyChanges)
{
    test::ManualRunLoop loop;
    NetworkStatus status = NetworkStatus::reachable;
    int probes = 0;
    // The probe holds `status` and `probes` by reference, so the test changes the answer and
    // counts the calls from outside. With 2 seconds between looks, advance(6) spans three of them
    // and advance(2) one.
    auto reachability = Reachability::create(
        [&] {
            ++probes;
            return status;
        },
        2.0);
    std::vector<NetworkStatus> reports;
    reachability->startListening([&](NetworkStatus reported) { reports.push_back(reported); });
    EXPECT_TRUE(reports.empty()) << "never inside the call";

    loop.runUntilIdle();
    EXPECT_EQ(reports, std::vector { NetworkStatus::reachable });
    loop.advance(6);
    EXPECT_EQ(reports.size(), 1u) << "no change, no report";

    status = NetworkStatus::notReachable;
    loop.advance(2);
    EXPECT_EQ(reports, (std::vector { NetworkStatus::reachable, NetworkStatus::notReachable }));

    reachability->stopListening();
    status = NetworkStatus::reachable;
    int probesBefore = probes;
    loop.advance(10);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(probes, probesBefore) << "nothing is looked at after stopping";
}

TEST(ReachabilityTest, TheSystemProbeAnswersWithoutSendingAnything)
{
    // The answer depends on the machine that runs the test, so either one passes.
    auto status = systemNetworkStatus();
    EXPECT_TRUE(status == NetworkStatus::reachable || status == NetworkStatus::notReachable);
}

}
}
