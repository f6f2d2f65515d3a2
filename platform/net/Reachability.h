#pragma once
// Reachability: whether this machine has a route to the outside, checked from the kernel's routing tables and
// interfaces without sending anything, and reported on the main run loop.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace pf {
class Timer;
}

namespace net {

enum class NetworkStatus { notReachable, reachable };

/// Watches the network of no particular host. Listening reports the status once, soon after it starts, and then at
/// every change, always on the main run loop. Main thread only.
class Reachability : public std::enable_shared_from_this<Reachability> {
public:
    using Probe = std::function<NetworkStatus()>;
    using Handler = std::function<void(NetworkStatus)>;

    /// Over this machine's routing tables, looked at every two seconds while listening.
    static std::shared_ptr<Reachability> create();
    static std::shared_ptr<Reachability> create(Probe, double pollIntervalSeconds);
    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    /// Asks the probe now.
    NetworkStatus currentStatus() const;
    bool isReachable() const { return currentStatus() == NetworkStatus::reachable; }

    /// Replaces any earlier handler. The first report is posted to the run loop, never made inside this call.
    void startListening(Handler);
    void stopListening();
    bool isListening() const { return m_timer != nullptr; }

protected:
    Reachability(Probe, double pollIntervalSeconds);

private:
    void check();

    Probe m_probe;
    double m_pollInterval;
    Handler m_handler;
    std::shared_ptr<pf::Timer> m_timer;
    bool m_reported { false };
    NetworkStatus m_lastStatus { NetworkStatus::notReachable };
};

/// This machine's state: reachable when the IPv4 or IPv6 routing table holds a default route that is up, over an
/// interface that is up, running, not the loopback and has an address.
NetworkStatus systemNetworkStatus();

/// The decision over the kernel's texts (/proc/net/route, /proc/net/ipv6_route) and the names of the interfaces
/// that are up, running and addressed; for tests and the system probe.
NetworkStatus networkStatusFromRoutes(
    std::string_view ipv4RouteTable, std::string_view ipv6RouteTable, const std::set<std::string>& usableInterfaces);

}
