/*
 * Turns a device's identity into a DNS-SD record, turns resolved records back into sightings, and
 * chooses the directory both go through. Browsing keeps a table of instances under one mutex,
 * shared by the directory's callbacks and the public queries. Several instances may carry one peer
 * id, so found and lost are decided by comparing ids across the table rather than by single
 * events. Changes are worked out under the lock and reported after it is released. Places where
 * another key answered are remembered for a minute and refused meanwhile.
 */
#include "platform/net/PeerServiceDiscovery.h"

#include "platform/net/PeerTransportInternal.h"

#include "platform/core/Clock.h"
#include "platform/core/Console.h"
#include "platform/core/Mutex.h"
#include "platform/core/Utf8.h"

#include <fmt/core.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace net {

namespace {

constexpr size_t maximumInstanceNameLength = 63;
constexpr size_t maximumInstances = 1024;
// With at most 8 new instances taken per address, filling the 1024 places with new ones needs at
// least 128 addresses.
constexpr size_t maximumInstancesPerAddress = 8;

// The longest start of the text that fits in `limit` bytes without cutting a UTF-8 sequence.
std::string cutToBytes(const std::string& text, size_t limit)
{
    return std::string(pf::utf8Prefix(text, limit));
}

// The interface holding the IPv4 address; 0 when none does.
int interfaceWithAddress(uint32_t networkOrder)
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return 0;
    int index = 0;
    // The list may hold entries without an address, hence the null check before the family is
    // read. Both sides of the comparison are in network byte order, so neither is converted. The
    // loop stops at the first index that is not 0.
    for (ifaddrs* entry = interfaces; entry && !index; entry = entry->ifa_next)
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET && entry->ifa_name
            && reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr == networkOrder)
            index = int(if_nametoindex(entry->ifa_name));
    freeifaddrs(interfaces);
    return index;
}

}

DnsServiceRecord peerServiceRecord(
    const PeerID& peer, const std::string& serviceType, uint16_t sessionPort, int interfaceIndex)
{
    DnsServiceRecord record;
    // An empty name needs a substitute, since peerSightingFrom refuses records without one. The
    // cut falls on a character boundary: if byte 63 would be the first half of a two-byte
    // character, 62 bytes remain.
    record.name = cutToBytes(
        peer.displayName().empty() ? std::string("Orvane") : peer.displayName(), maximumInstanceNameLength);
    record.port = sessionPort;
    record.text = { "txtvers=1", "service=" + serviceType, "id=" + peer.uniqueID() };
    record.interfaceIndex = interfaceIndex;
    return record;
}

std::optional<PeerSighting> peerSightingFrom(
    const DnsServiceRecord& record, const std::string& serviceType, const std::string& localID)
{
    // The cast matters where char is signed: the UTF-8 byte 0xC3 would otherwise read as -61, fall
    // below 0x20 and get every accented name refused as holding control characters.
    if (record.name.empty() || record.name.size() > maximumInstanceNameLength
        || std::any_of(record.name.begin(), record.name.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return std::nullopt;
    std::optional<std::string> service, id;
    for (const auto& text : record.text) {
        // The text splits at its first equals sign, so "Service=a=b" gives the key "service" and
        // the value "a=b". Without an equals sign the whole text is the key and the value is
        // empty. Unknown keys, txtvers among them, are skipped.
        auto equals = text.find('=');
        auto key = text.substr(0, equals);
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        auto value = equals == std::string::npos ? std::string() : text.substr(equals + 1);
        auto* field = key == "service" ? &service : key == "id" ? &id : nullptr;
        if (!field)
            continue;
        if (*field)
            return std::nullopt; // Said twice: which one to believe is anybody's guess.
        *field = std::move(value);
    }
    uint32_t address = 0;
    // The order counts: parseIPv4 fills the address that isOnLocalNetwork then judges. A record
    // carrying our own id is dropped here, so a device does not find itself.
    if (!service || *service != serviceType || !id || !isKeyFingerprint(*id) || *id == localID || record.port == 0
        || record.address.empty() || !parseIPv4(record.address, address) || !isOnLocalNetwork(address))
        return std::nullopt;
    return PeerSighting { PeerID(record.name, *id), record.address, record.port };
}

std::shared_ptr<DnsServiceDirectory> peerServiceDirectory(const PeerDiscoveryOptions& options, int& interfaceIndex)
{
    interfaceIndex = DnsServiceRecord::anyInterface;
    if (!options.interfaceAddress.empty()) {
        uint32_t address = 0;
        if (!parseIPv4(options.interfaceAddress, address))
            return nullptr;
        interfaceIndex = interfaceWithAddress(address);
        if (interfaceIndex == 0 || ((ntohl(address) >> 24) == 127 && !options.serviceDirectory))
            return nullptr;
    }
    if (options.serviceDirectory)
        return options.serviceDirectory;
    auto machine = DnsServiceDirectory::machine();
    if (machine.isError()) {
        // Said once per process, so the wording follows the options of the first call that finds
        // no daemon.
        static std::once_flag said;
        std::call_once(said, [&] {
            pf::console(fmt::format("Nearby devices: no DNS-SD daemon answers ({}); {}", machine.error().message,
                mayUseDatagrams(options) ? "devices are announced and found by the program's own announcements"
                                         : "devices are neither announced nor found (ORVANE_NEARBY_DATAGRAMS=1 lets "
                                           "the program's own announcements do it)"));
        });
        return nullptr;
    }
    return machine.value();
}

// What the directory's callbacks work on, kept apart from DnsPeerBrowsing so that they can refer
// to it weakly. One device seen on two interfaces has two entries here but counts as one peer. The
// ids and callbacks are set before browsing begins and not changed afterwards, so they need no
// lock.
struct DnsPeerBrowsing::State {
    using Key = std::pair<std::string, int>; // Instance name and interface.
    struct Instance {
        PeerSighting sighting;
        uint64_t resolvedAt { 0 }; // In the order instances were resolved.
    };

    std::string localID;
    std::string serviceType;
    std::function<void(const PeerID&)> onFound;
    std::function<void(const PeerID&)> onLost;

    mutable pf::Mutex mutex;
    std::map<Key, Instance> instances ORV_GUARDED_BY(mutex);
    uint64_t resolutions ORV_GUARDED_BY(mutex) { 0 };
    // Places (id, address, port) where another key answered, until when (steady seconds).
    std::map<std::string, double> refused ORV_GUARDED_BY(mutex);

    static std::string placeOf(const std::string& id, const std::string& address, uint16_t port)
    {
        // A refusal covers the id at one address and port, so the same peer stays reachable at its
        // other places.
        return id + "@" + address + ":" + std::to_string(port);
    }

    // Whether another instance than `except` holds the id.
    bool heldElsewhere(const std::string& id, const Key& except) const ORV_REQUIRES(mutex)
    {
        return std::any_of(instances.begin(), instances.end(),
            [&](const auto& entry) { return entry.first != except && entry.second.sighting.peer.uniqueID() == id; });
    }

    void resolved(const DnsServiceRecord& record)
    {
        auto sighting = peerSightingFrom(record, serviceType, localID);
        auto key = std::make_pair(record.name, record.interfaceIndex);
        std::vector<PeerID> lost;
        std::optional<PeerID> found;
        {
            pf::MutexLocker lock(mutex);
            if (sighting) {
                // A refused sighting is treated like a malformed record below, which also drops
                // whatever this key held. A refusal that has run out is erased when its place is
                // next resolved.
                auto refusal = refused.find(placeOf(sighting->peer.uniqueID(), sighting->address, sighting->port));
                if (refusal != refused.end() && refusal->second > pf::Clock::steady()->now())
                    sighting.reset();
                else if (refusal != refused.end())
                    refused.erase(refusal);
            }
            auto existing = instances.find(key);
            std::optional<PeerID> previous;
            // Copied, because the entry may be erased or overwritten before the old peer is
            // compared and reported.
            if (existing != instances.end())
                previous = existing->second.sighting.peer;
            if (!sighting) {
                // What the instance now says is not an announcement: it no longer counts.
                if (existing != instances.end())
                    instances.erase(existing);
                if (previous && !heldElsewhere(previous->uniqueID(), key))
                    lost.push_back(*previous);
            } else {
                if (existing == instances.end()) {
                    // A flood of made-up instances must neither grow without end nor keep real ones out: one
                    // address holds only a few, and when all places are taken the instance resolved longest ago
                    // makes room.
                    auto fromAddress = std::count_if(instances.begin(), instances.end(),
                        [&](const auto& entry) { return entry.second.sighting.address == sighting->address; });
                    // Nothing has been queued for the callbacks yet, so leaving here loses no
                    // report. Instances already held skip this check and are updated in place.
                    if (size_t(fromAddress) >= maximumInstancesPerAddress)
                        return;
                    if (instances.size() >= maximumInstances) {
                        auto stalest = std::min_element(instances.begin(), instances.end(),
                            [](const auto& a, const auto& b) { return a.second.resolvedAt < b.second.resolvedAt; });
                        // Peer and key are copied out first, since erasing destroys the entry they
                        // live in.
                        PeerID gone = stalest->second.sighting.peer;
                        Key goneKey = stalest->first;
                        instances.erase(stalest);
                        // If the instance making room has the newcomer's id, the peer is still
                        // present through the newcomer and is not lost.
                        if (!heldElsewhere(gone.uniqueID(), goneKey) && gone.uniqueID() != sighting->peer.uniqueID())
                            lost.push_back(gone);
                    }
                }
                // A peer already held through another instance, or by this one before, is not
                // reported again: resolving the same device on a second interface stays silent.
                bool known = heldElsewhere(sighting->peer.uniqueID(), key) || (previous && *previous == sighting->peer);
                // Every resolution gets a fresh stamp, so an instance resolved again moves away
                // from eviction and to the front of sightings().
                instances[key] = { *sighting, ++resolutions };
                // The same instance may now name another id. If ("Desk", interface 2) changes from
                // id A to id B, A is lost unless held elsewhere, and B is found unless already
                // known.
                if (previous && !(*previous == sighting->peer) && !heldElsewhere(previous->uniqueID(), key))
                    lost.push_back(*previous);
                if (!known)
                    found = sighting->peer;
            }
        }
        // The lock is released by now, so a callback may query sightings or forget a peer without
        // the mutex being held around it. Losses are told before the find.
        for (const auto& peer : lost)
            if (onLost)
                onLost(peer);
        if (found && onFound)
            onFound(*found);
    }

    void removed(const std::string& name, int interfaceIndex)
    {
        auto key = std::make_pair(name, interfaceIndex);
        std::optional<PeerID> lost;
        {
            pf::MutexLocker lock(mutex);
            auto existing = instances.find(key);
            // An instance that was refused, ignored or evicted has no entry, so its removal
            // reports nothing.
            if (existing == instances.end())
                return;
            PeerID peer = existing->second.sighting.peer;
            instances.erase(existing);
            if (!heldElsewhere(peer.uniqueID(), key))
                lost = peer;
        }
        if (lost && onLost)
            onLost(*lost);
    }

    void forget(const std::string& id, const std::string& address, uint16_t port)
    {
        bool wasHeld = false, stillHeld = false;
        PeerID peer;
        {
            pf::MutexLocker lock(mutex);
            // All refusals last equally long, so the one that ends first is the oldest. Dropping
            // it keeps the map at 256 entries.
            if (refused.size() >= 256)
                refused.erase(std::min_element(
                    refused.begin(), refused.end(), [](const auto& a, const auto& b) { return a.second < b.second; }));
            // Recorded even when no instance is held there. Forgotten at 100, a place is refused
            // at 130 because 160 is later, and accepted again at 160.
            refused[placeOf(id, address, port)] = pf::Clock::steady()->now() + 60;
            // Several names or interfaces can lead to the same place, so the walk goes through the
            // whole table. The peer is copied before its entry is erased.
            for (auto it = instances.begin(); it != instances.end();) {
                const auto& held = it->second.sighting;
                if (held.peer.uniqueID() == id && held.address == address && held.port == port) {
                    wasHeld = true;
                    peer = held.peer;
                    it = instances.erase(it);
                } else {
                    ++it;
                }
            }
            stillHeld = std::any_of(instances.begin(), instances.end(),
                [&](const auto& entry) { return entry.second.sighting.peer.uniqueID() == id; });
        }
        if (wasHeld && !stillHeld && onLost)
            onLost(peer);
    }
};

std::shared_ptr<DnsPeerBrowsing> DnsPeerBrowsing::create(std::string localID, std::string serviceType,
    std::function<void(const PeerID&)> onFound, std::function<void(const PeerID&)> onLost)
{
    // The constructor is private, which std::make_shared could not reach.
    auto browsing = std::shared_ptr<DnsPeerBrowsing>(new DnsPeerBrowsing);
    browsing->m_state = std::make_shared<State>();
    auto& state = *browsing->m_state;
    state.localID = std::move(localID);
    state.serviceType = std::move(serviceType);
    state.onFound = std::move(onFound);
    state.onLost = std::move(onLost);
    return browsing;
}

pf::Result<void> DnsPeerBrowsing::begin(const std::shared_ptr<DnsServiceDirectory>& directory, int interfaceIndex)
{
    // The callbacks hold the state weakly, so they do not keep it alive, and an event arriving
    // after the browsing is gone is dropped. While one runs, the locked pointer keeps the state in
    // existence until it returns.
    std::weak_ptr<State> weak = m_state;
    DnsServiceDirectory::Browsing callbacks;
    callbacks.resolved = [weak](const DnsServiceRecord& record) {
        if (auto state = weak.lock())
            state->resolved(record);
    };
    callbacks.removed = [weak](const std::string& name, int interfaceIndex) {
        if (auto state = weak.lock())
            state->removed(name, interfaceIndex);
    };
    auto handle = directory->browse(peerDnsServiceType, interfaceIndex, std::move(callbacks));
    if (handle.isError())
        return handle.error();
    // Callbacks may already have run by now; they use the state alone, never this handle.
    m_handle = std::move(handle.value());
    return {};
}

pf::Result<std::shared_ptr<DnsPeerBrowsing>> DnsPeerBrowsing::start(
    const std::shared_ptr<DnsServiceDirectory>& directory, int interfaceIndex, std::string localID,
    std::string serviceType, std::function<void(const PeerID&)> onFound, std::function<void(const PeerID&)> onLost)
{
    auto browsing = create(std::move(localID), std::move(serviceType), std::move(onFound), std::move(onLost));
    if (auto begun = browsing->begin(directory, interfaceIndex); begun.isError())
        return begun.error();
    return browsing;
}

// Members are destroyed in reverse order of declaration, so the browse handle goes before this
// object's hold on the state.
DnsPeerBrowsing::~DnsPeerBrowsing() = default;

std::optional<PeerSighting> DnsPeerBrowsing::sighting(const std::string& uniqueID) const
{
    auto all = sightings(uniqueID);
    if (all.empty())
        return std::nullopt;
    return all.front();
}

std::vector<PeerSighting> DnsPeerBrowsing::sightings(const std::string& uniqueID) const
{
    std::vector<std::pair<uint64_t, PeerSighting>> held;
    {
        pf::MutexLocker lock(m_state->mutex);
        for (const auto& [key, instance] : m_state->instances)
            if (instance.sighting.peer.uniqueID() == uniqueID)
                held.emplace_back(instance.resolvedAt, instance.sighting);
    }
    // Stamps are unique, so the order is definite. Sorting works on copies, after the lock is
    // released.
    std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<PeerSighting> found;
    for (auto& [at, sighting] : held)
        found.push_back(std::move(sighting));
    return found;
}

void DnsPeerBrowsing::forget(const std::string& uniqueID, const std::string& address, uint16_t port)
{
    m_state->forget(uniqueID, address, port);
}

}
