#pragma once
// DnsServiceDirectory: announcing and finding services by DNS-SD on the local network.

#include "platform/core/Result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace net {

/// One service instance as it is announced, or as browsing resolved it. Everything in it came from the network
/// when it was resolved: read it as untrusted input.
struct DnsServiceRecord {
    /// The instance name, unique among the instances of the type on the network (at most 63 bytes).
    std::string name;
    /// The IPv4 address the instance's host resolved to; empty in what is announced (the host's own).
    std::string address;
    uint16_t port { 0 };
    /// The TXT record: "key=value" texts of at most 255 bytes each.
    std::vector<std::string> text;
    /// The network interface it was seen on or is announced on; `anyInterface` for all.
    int interfaceIndex { anyInterface };

    static constexpr int anyInterface = -1;
};

/// The DNS-SD service of the machine (the Avahi daemon), or a stand-in for it. Publications and browsings last as
/// long as the handle they are given back as; dropping it withdraws the announcement or ends the browsing, which
/// may be done on any thread, also from inside a browsing callback. Callbacks run on the directory's own thread.
/// Thread-safe.
class DnsServiceDirectory {
public:
    using Handle = std::shared_ptr<void>;
    struct Browsing {
        /// An instance seen (again, with what it now holds), resolved to its address, port and TXT record.
        std::function<void(const DnsServiceRecord&)> resolved;
        /// The instance of the name on the interface is gone.
        std::function<void(const std::string& name, int interfaceIndex)> removed;
    };

    virtual ~DnsServiceDirectory() = default;
    /// Announces an instance of the service type (such as "_orvane-peer._tcp") with the record's name, port, TXT
    /// record and interface; a name taken by another instance is replaced by the directory's alternative.
    virtual pf::Result<Handle> publish(const std::string& serviceType, const DnsServiceRecord&) = 0;
    /// Looks for the instances of the service type on the interface (`anyInterface` for all), IPv4 only.
    virtual pf::Result<Handle> browse(const std::string& serviceType, int interfaceIndex, Browsing) = 0;

    /// The machine's DNS-SD daemon (Avahi, reached over the system message bus), shared by all who ask while one
    /// of them holds it; Error{unavailable} with the reason when no daemon answers.
    static pf::Result<std::shared_ptr<DnsServiceDirectory>> machine();
};

}
