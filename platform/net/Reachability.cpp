/*
 * Decides whether a default route leads out over a usable interface, and polls that decision to
 * report changes. The system probe reads both routing tables and the interface names, then hands
 * them to a function that works on text alone. While listening, a repeating timer and one posted
 * task both lead to check(), which compares the probe's answer with the last one reported and
 * calls the handler only when it differs or nothing has been reported yet.
 */
#include "platform/net/Reachability.h"

#include "platform/core/Assert.h"
#include "platform/core/FileSystem.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Timer.h"

#include <charconv>
#include <sstream>
#include <vector>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace net {

namespace {

constexpr unsigned routeUp = 0x1; // RTF_UP

std::vector<std::string> fields(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> result;
    std::string field;
    while (stream >> field)
        result.push_back(field);
    return result;
}

// The whole text must parse as hexadecimal: "0003" gives 3, whose lowest bit is set, so the route
// is up; "0002" is not, and empty text or trailing characters give false.
bool hexFlagsUp(const std::string& text)
{
    unsigned flags = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), flags, 16);
    return error == std::errc() && end == text.data() + text.size() && (flags & routeUp);
}

// The loopback is refused by name even when the caller's set contains it.
bool usable(const std::string& interface, const std::set<std::string>& usableInterfaces)
{
    return interface != "lo" && usableInterfaces.contains(interface);
}

// Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT, after a heading line.
bool ipv4DefaultRoute(std::string_view table, const std::set<std::string>& usableInterfaces)
{
    std::istringstream lines { std::string(table) };
    std::string line;
    bool heading = true;
    while (std::getline(lines, line)) {
        if (heading) {
            heading = false;
            continue;
        }
        auto columns = fields(line);
        // The mask, at index 7, is the last column read, so a shorter line is skipped.
        if (columns.size() < 8)
            continue;
        if (columns[1] == "00000000" && columns[7] == "00000000" && hexFlagsUp(columns[3])
            && usable(columns[0], usableInterfaces))
            return true;
    }
    return false;
}

// Destination, prefix length, source, source prefix length, next hop, metric, references, use, flags, interface.
bool ipv6DefaultRoute(std::string_view table, const std::set<std::string>& usableInterfaces)
{
    std::istringstream lines { std::string(table) };
    std::string line;
    while (std::getline(lines, line)) {
        auto columns = fields(line);
        if (columns.size() < 10)
            continue;
        // The address is 32 hexadecimal digits without colons; the prefix length "00" sets ::/0
        // apart from a route such as ::/1.
        if (columns[0] == std::string(32, '0') && columns[1] == "00" && hexFlagsUp(columns[8])
            && usable(columns[9], usableInterfaces))
            return true;
    }
    return false;
}

std::set<std::string> usableInterfaceNames()
{
    std::set<std::string> names;
    ifaddrs* list = nullptr;
    // With no names no route can qualify, so a failure here ends as notReachable.
    if (::getifaddrs(&list) != 0)
        return names;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address, and the family below is read
        // through that pointer.
        if (!entry->ifa_addr || !entry->ifa_name)
            continue;
        int family = entry->ifa_addr->sa_family;
        bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        if (up && !(entry->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6))
            names.insert(entry->ifa_name);
    }
    ::freeifaddrs(list);
    return names;
}

}

NetworkStatus networkStatusFromRoutes(
    std::string_view ipv4RouteTable, std::string_view ipv6RouteTable, const std::set<std::string>& usableInterfaces)
{
    if (ipv4DefaultRoute(ipv4RouteTable, usableInterfaces) || ipv6DefaultRoute(ipv6RouteTable, usableInterfaces))
        return NetworkStatus::reachable;
    return NetworkStatus::notReachable;
}

NetworkStatus systemNetworkStatus()
{
    // A table that cannot be read counts as holding no route.
    auto ipv4 = pf::readTextFile("/proc/net/route").valueOr("");
    auto ipv6 = pf::readTextFile("/proc/net/ipv6_route").valueOr("");
    return networkStatusFromRoutes(ipv4, ipv6, usableInterfaceNames());
}

std::shared_ptr<Reachability> Reachability::create()
{
    return create(systemNetworkStatus, 2.0);
}

std::shared_ptr<Reachability> Reachability::create(Probe probe, double pollIntervalSeconds)
{
    return std::shared_ptr<Reachability>(new Reachability(std::move(probe), pollIntervalSeconds));
}

Reachability::Reachability(Probe probe, double pollIntervalSeconds)
    : m_probe(std::move(probe))
    , m_pollInterval(pollIntervalSeconds)
{
}

Reachability::~Reachability()
{
    if (m_timer)
        m_timer->invalidate();
}

NetworkStatus Reachability::currentStatus() const
{
    return m_probe ? m_probe() : NetworkStatus::notReachable;
}

void Reachability::startListening(Handler handler)
{
    ORV_ASSERT_MAIN_THREAD();
    // Forgetting the earlier report makes the new handler hear the current status even if it has
    // not changed.
    m_handler = std::move(handler);
    m_reported = false;
    if (m_timer)
        m_timer->invalidate();
    // The callbacks hold only a weak pointer, so a waiting timer or task does not keep this object
    // alive.
    std::weak_ptr<Reachability> weak = weak_from_this();
    m_timer = pf::Timer::scheduled(m_pollInterval, pf::Timer::Repeats::yes, [weak](pf::Timer&) {
        if (auto self = weak.lock())
            self->check();
    });
    pf::RunLoop::main().post([weak] {
        // A stopListening() before this task runs has cleared m_timer, and the first report is
        // then dropped.
        if (auto self = weak.lock(); self && self->m_timer)
            self->check();
    });
}

void Reachability::stopListening()
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
    m_handler = {};
}

void Reachability::check()
{
    NetworkStatus status = currentStatus();
    // m_lastStatus starts as notReachable, so without m_reported a first status of notReachable
    // would go unreported.
    if (m_reported && status == m_lastStatus)
        return;
    // Recorded before the handler runs, so a startListening() made inside it can reset m_reported
    // without being overwritten here.
    m_reported = true;
    m_lastStatus = status;
    if (m_handler) {
        // The handler may call stopListening() or startListening(), which replace m_handler; the
        // copy keeps the running function alive.
        auto handler = m_handler;
        handler(status);
    }
}

}
