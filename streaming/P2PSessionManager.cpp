/*
 * Keeps the nearby devices, decides which may connect, and runs pairings until they are settled.
 * The advertiser and browser report peers and invitations: a pinned peer is connected at once, a
 * stranger with a pairing code becomes a request in m_pairings, and confirming a request pins its
 * peer in the trust store. Sessions report back through the default notification centre, and the
 * delegate hears of changes and messages on the main queue. One mutex guards the lists. Methods
 * named Locked expect it held; answers, disconnects and posts are made outside it, since they can
 * lead back here.
 */
#include "streaming/P2PSessionManager.h"

#include "streaming/P2PDeviceSession.h"

#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Folders.h"
#include "platform/core/Mutex.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/PeerAdvertiser.h"
#include "platform/net/PeerBrowser.h"
#include "platform/net/PeerCredential.h"
#include "platform/net/PeerSession.h"
#include "platform/net/PeerTrustStore.h"
#include "platform/ui/Application.h"

#include <fmt/core.h>

#include <arpa/inet.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <utility>

namespace nearcast {

namespace {
// Seconds given to the invitation foundPeer() sends to a paired device by itself. pair() uses the
// configured answer time instead, since a person has to answer there.
constexpr double invitationTimeoutSeconds = 10;
}

namespace {

/// What the shared manager is made for: the discovery the settings name and the home's folders, where its key,
/// identity and paired devices are kept.
struct SharedKey {
    std::string serviceType;
    std::string interfaceAddress;
    uint16_t port;
    bool datagrams;
    std::filesystem::path settingsFolder;
    std::filesystem::path libraryFolder;
    // Compares all fields, so a change in any one of them makes shared() replace its manager.
    bool operator==(const SharedKey&) const = default;
};

SharedKey sharedKey(const P2PSessionManager::Configuration& configuration)
{
    return { configuration.serviceType, configuration.discovery.interfaceAddress, configuration.discovery.port,
        configuration.discovery.datagrams, pf::settingsFolder(), pf::libraryFolder() };
}

P2PSessionManager::Configuration settingsDiscovery()
{
    return P2PSessionManager::discoveryFromSettings([](const char* name) { return std::getenv(name); });
}

// Kept apart from settingsDiscovery(), which shared() calls each time: the store is wanted only
// once a manager is really made.
void keepPairedDevicesInHome(P2PSessionManager::Configuration& configuration)
{
    configuration.trust = net::PeerTrustStore::create(pf::settingsFolder() / "PairedDevices.plist");
}

}

// Reads the settings anew on each call and compares them with the key of the manager it holds. The
// check and the replacement happen under one lock, so two threads calling at once with the same
// settings get the same manager.
std::shared_ptr<P2PSessionManager> P2PSessionManager::shared()
{
    // Made again when the home or the discovery settings have changed since (a process that launches in one home
    // after another), so a launch never announces, pairs or trusts as an earlier one did.
    static pf::Mutex mutex;
    static std::shared_ptr<P2PSessionManager> manager ORV_GUARDED_BY(mutex);
    static SharedKey key ORV_GUARDED_BY(mutex);
    // Its threads would otherwise run until this static's own teardown, after statics they use (the archive
    // reader's tables, for one) have gone: the shared one stops as the program finishes its background work.
    static std::once_flag stopsAtTheEnd;
    std::call_once(stopsAtTheEnd, [] {
        pf::DispatchQueue::whenFinishingBackgroundWork([] {
            std::shared_ptr<P2PSessionManager> ending;
            {
                // Copied out so that stop() runs without this mutex, which a thread calling
                // shared() meanwhile needs.
                pf::MutexLocker lock(mutex);
                ending = manager;
            }
            if (ending)
                ending->stop("Nearby devices are no longer looked for: the program is ending.");
        });
    });
    auto configuration = settingsDiscovery();
    auto wanted = sharedKey(configuration);
    std::shared_ptr<P2PSessionManager> current, replaced;
    {
        pf::MutexLocker lock(mutex);
        if (!manager || key != wanted) {
            keepPairedDevicesInHome(configuration);
            // std::exchange hands back the earlier manager, null on the first call, so that it can
            // be stopped after the mutex is released.
            replaced = std::exchange(manager, create(std::move(configuration)));
            key = std::move(wanted);
        }
        current = manager;
    }
    // One still held (by a stream of an earlier launch) would go on announcing the earlier identity, taking
    // connections and pairing into the earlier home's store: it stops now rather than with its last holder.
    if (replaced)
        replaced->stopSession();
    return current;
}

P2PSessionManager::Configuration P2PSessionManager::standardConfiguration()
{
    auto configuration = settingsDiscovery();
    keepPairedDevicesInHome(configuration);
    return configuration;
}

// Starts from the defaults and overrides a field only with a value that passes its check, so one
// bad setting leaves the others in force. The lookup is passed in, which lets the parsing run
// without the process environment.
P2PSessionManager::Configuration P2PSessionManager::discoveryFromSettings(
    const std::function<const char*(const char*)>& setting)
{
    Configuration configuration;
    auto value = [&](const char* name) -> std::optional<std::string> {
        // A setting that is set but empty counts as not set and is not reported.
        const char* text = setting(name);
        if (!text || !*text)
            return std::nullopt;
        return std::string(text);
    };
    auto ignored = [](const char* name, const std::string& text, const char* expected) {
        pf::console(fmt::format("Nearcast: {} is not {}: \"{}\"; its default is kept", name, expected, text));
    };
    if (auto address = value("ORVANE_NEARBY_INTERFACE")) {
        // Serves only to check the text, which is itself what is kept. "10.0.0" is refused, as
        // inet_pton wants all four parts.
        in_addr parsed {};
        if (inet_pton(AF_INET, address->c_str(), &parsed) == 1)
            configuration.discovery.interfaceAddress = *address;
        else
            ignored("ORVANE_NEARBY_INTERFACE", *address, "an IPv4 address");
    }
    if (auto port = value("ORVANE_NEARBY_PORT")) {
        unsigned number = 0;
        auto [end, error] = std::from_chars(port->data(), port->data() + port->size(), number);
        // The end check refuses trailing text: "80a" parses as 80 but stops before the "a". "0"
        // and "65536" fail the range, and a number too large for unsigned comes back as an error.
        if (error == std::errc() && end == port->data() + port->size() && number >= 1 && number <= 65535)
            configuration.discovery.port = uint16_t(number);
        else
            ignored("ORVANE_NEARBY_PORT", *port, "a port from 1 to 65535");
    }
    if (auto datagrams = value("ORVANE_NEARBY_DATAGRAMS")) {
        if (*datagrams == "1" || *datagrams == "0")
            configuration.discovery.datagrams = *datagrams == "1";
        else
            ignored("ORVANE_NEARBY_DATAGRAMS", *datagrams, "1 or 0");
    }
    if (auto name = value("ORVANE_NEARBY_SERVICE")) {
        // An accepted "lab" gives the default type followed by "-lab"; a name with a space in it,
        // or one of 33 letters, keeps the default.
        bool plain = name->size() <= 32 && std::all_of(name->begin(), name->end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        });
        if (plain)
            configuration.serviceType = std::string(defaultServiceType) + "-" + *name;
        else
            ignored("ORVANE_NEARBY_SERVICE", *name, "a name of at most 32 letters, digits, '-' or '_'");
    }
    return configuration;
}

// Seconds from an arbitrary start, so only the difference of two readings means anything. Request
// ages and attempt windows must both be measured with it.
double P2PSessionManager::now() const
{
    // The discovery's clock, which tests step; the steady one otherwise.
    if (m_configuration.discovery.clock)
        return m_configuration.discovery.clock->now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Made in two steps because setUp() uses weak_from_this(), which works only once a shared_ptr owns
// the object. Called from the constructor it would give an empty pointer, and the callbacks would
// find no manager.
std::shared_ptr<P2PSessionManager> P2PSessionManager::create(Configuration configuration)
{
    auto manager = std::shared_ptr<P2PSessionManager>(new P2PSessionManager(std::move(configuration)));
    manager->setUp();
    return manager;
}

// Settles the peer and the trust store before setUp(), which hands them to the advertiser and the
// browser.
P2PSessionManager::P2PSessionManager(Configuration configuration)
    : m_configuration(std::move(configuration))
{
    m_localPeerID
        = m_configuration.localPeerID ? *m_configuration.localPeerID : loadLocalPeerID(*pf::UserDefaults::standard());
    m_trust = m_configuration.trust ? m_configuration.trust : net::PeerTrustStore::create();
}

// The weak pointers in the callbacks and observers no longer lock here, so what the disconnects
// report does not reach this object again.
P2PSessionManager::~P2PSessionManager()
{
    stopSession();
}

std::string P2PSessionManager::deviceName()
{
    // Zeroed and passed one byte short, so the name ends in a null even if gethostname cuts it
    // without writing one.
    char name[256] {};
    if (gethostname(name, sizeof name - 1) != 0 || !*name)
        return "Orvane";
    return name;
}

// A host named "studio" whose key is displayed starting with "3F2A" becomes "studio (3F2A)"; with
// an empty fingerprint the host name stands alone.
std::string P2PSessionManager::deviceName(const net::PeerCredential& key)
{
    // Every home on the machine shares its host name; the key is this home's own.
    auto group = net::fingerprintForDisplay(key.fingerprint()).substr(0, 4);
    return group.empty() ? deviceName() : fmt::format("{} ({})", deviceName(), group);
}

// Puts this device's identity together from two places: the key from a file and the name from the
// defaults. The name is worked out once and stored, so it stays the same when the host name
// changes later.
net::PeerID P2PSessionManager::loadLocalPeerID(
    pf::PropertyListStore& defaults, const std::string& deviceName, std::filesystem::path keyFile)
{
    if (keyFile.empty())
        keyFile = pf::libraryFolder() / "NearbyDeviceKey.pem";
    auto credential = net::PeerCredential::loadOrCreate(keyFile);
    if (credential.isError())
        pf::console("Nearcast: " + credential.error().message + "; nearby devices will have to pair again next time");
    // Without a usable key file the identity gets a key for this run. That can be missing too,
    // which is why the name below is chosen with a test of it.
    auto key = credential.isError() ? net::PeerCredential::generate() : credential.value();
    // Only the display name is taken from the stored peer; the key is the one found above. An
    // archive that cannot be read is passed over and replaced below.
    if (auto stored = defaults.data("peerID")) {
        auto peer = net::PeerID::fromArchive(*stored);
        if (!peer.isError())
            return net::PeerID(peer.value().displayName(), key);
    }
    std::string name = deviceName;
    if (name.empty())
        name = key ? P2PSessionManager::deviceName(*key) : P2PSessionManager::deviceName();
    net::PeerID peer(name, key);
    if (auto archive = peer.archived(); !archive.isError()) {
        defaults.set("peerID", pf::PropertyList(std::move(archive.value())));
        // discard: a setting not written stays pending; the store retries it and tells the user
        (void)defaults.synchronize();
    }
    return peer;
}

// Wires the advertiser, the browser and two observers to this manager. It owns all of them, so
// their callbacks hold it weakly; strong pointers would keep it from ever being destroyed.
void P2PSessionManager::setUp()
{
    std::weak_ptr<P2PSessionManager> weak = weak_from_this();
    m_advertiser = net::PeerAdvertiser::create(m_localPeerID, m_configuration.serviceType, m_configuration.discovery);
    m_browser = net::PeerBrowser::create(m_localPeerID, m_configuration.serviceType, m_configuration.discovery);
    m_advertiser->onInvitation = [weak](const net::PeerInvitation& invitation) {
        auto manager = weak.lock();
        if (!manager) {
            // Answered even with no manager left, so that the invitation does not stay open.
            invitation.answer(false, nullptr);
            return;
        }
        manager->invitedBy(invitation);
    };
    // Holds the trust store rather than the manager, so the answer does not depend on the manager
    // still being there.
    m_advertiser->isPinned = [trust = m_trust](const std::string& fingerprint) { return trust->isPinned(fingerprint); };
    m_advertiser->onRefused = [weak](const net::PeerID& claimed, const std::string& reason) {
        if (auto manager = weak.lock())
            manager->refused(claimed, reason);
    };
    m_browser->onFoundPeer = [weak](const net::PeerID& peer) {
        if (auto manager = weak.lock())
            manager->foundPeer(peer);
    };
    m_browser->onLostPeer = [weak](const net::PeerID& peer) {
        if (auto manager = weak.lock())
            manager->lostPeer(peer);
    };
    auto& center = pf::NotificationCenter::defaultCenter();
    // The centre is shared, so devices of other managers are heard here as well;
    // didReceiveMessage() and devicesDidUpdateState() sift them out with owns().
    m_messageObserver = center.addObserver(
        P2PDeviceSession::messageReceivedNotification, [weak](const pf::Notification& notification) {
            if (auto manager = weak.lock())
                manager->didReceiveMessage(notification);
        });
    m_stateObserver
        = center.addObserver(deviceDidChangeStateNotification, [weak](const pf::Notification& notification) {
              if (auto manager = weak.lock())
                  manager->devicesDidUpdateState(notification);
          });
}

std::vector<std::shared_ptr<P2PDeviceSession>> P2PSessionManager::devices() const
{
    pf::MutexLocker lock(m_mutex);
    return m_devices;
}

// Works on a copy of the list, so the devices' own mutexes are taken without holding the
// manager's. A device may change state before the caller looks at the result.
std::vector<std::shared_ptr<P2PDeviceSession>> P2PSessionManager::connectedDevices() const
{
    std::vector<std::shared_ptr<P2PDeviceSession>> connected;
    for (const auto& device : devices())
        if (device->state() == net::PeerSessionState::connected)
            connected.push_back(device);
    return connected;
}

void P2PSessionManager::setDelegate(std::weak_ptr<P2PSessionManagerDelegate> delegate)
{
    pf::MutexLocker lock(m_mutex);
    m_delegate = std::move(delegate);
}

std::shared_ptr<P2PSessionManagerDelegate> P2PSessionManager::delegate() const
{
    pf::MutexLocker lock(m_mutex);
    return m_delegate.lock();
}

// Starts announcing and browsing once. Each is tried even if the other fails, and what went wrong
// is kept for discoveryProblem() along with advice that fits the discovery settings in use.
void P2PSessionManager::startSession()
{
    {
        pf::MutexLocker lock(m_mutex);
        std::weak_ptr<P2PSessionManager> weak = weak_from_this();
        // Registered before the check of m_started, so a call on a manager already started still
        // renews the observer.
        m_backgroundObserver = pf::NotificationCenter::defaultCenter().addObserver(
            ui::applicationDidEnterBackgroundNotification, [weak](const pf::Notification&) {
                if (auto manager = weak.lock())
                    manager->didEnterBackground();
            });
        if (m_started)
            return;
        // Set under the mutex before anything starts, so of several callers one goes on. It stays
        // set after a failure, and a later call does not try again.
        m_started = true;
    }
    // Without them no nearby device can find or be found: the console says why, and the screens show it.
    std::string failure;
    if (auto advertising = m_advertiser->startAdvertisingPeer(); advertising.isError()) {
        pf::console("Nearcast: this device cannot be announced to nearby devices: " + advertising.error().message);
        failure = "This device cannot be announced (" + advertising.error().message + ").";
    }
    if (auto browsing = m_browser->startBrowsingForPeers(); browsing.isError()) {
        pf::console("Nearcast: nearby devices cannot be looked for: " + browsing.error().message);
        // When both fail, the message about announcing is the one kept; the console has both.
        if (failure.empty())
            failure = "Nearby devices cannot be looked for (" + browsing.error().message + ").";
    }
    if (failure.empty())
        return;
    const auto& discovery = m_configuration.discovery;
    // Without the program's own datagrams, the DNS-SD daemon is what announces and finds devices.
    auto check = !discovery.datagrams && discovery.interfaceAddress.empty()
        ? std::string("Check that this machine is on a network and that its DNS-SD daemon (Avahi) runs, or let the "
                      "program announce devices itself (ORVANE_NEARBY_DATAGRAMS=1).")
        : discovery.interfaceAddress.empty()
        ? fmt::format(
            "Check that this machine is on a network and that port {} is free (ORVANE_NEARBY_PORT).", discovery.port)
        : fmt::format("Check that {} is this machine's address (ORVANE_NEARBY_INTERFACE) and that port {} is free "
                      "(ORVANE_NEARBY_PORT).",
            discovery.interfaceAddress, discovery.port);
    pf::MutexLocker lock(m_mutex);
    m_discoveryProblem = failure + "\n\n" + check;
}

void P2PSessionManager::stopSession()
{
    stop("Nearby devices are no longer looked for here: the program was started again in another home or with "
         "other nearby settings.");
}

// Ends discovery and all sessions, leaving the given text as the problem to show. The destructor,
// a replacement by shared() and the end of the program all come through here.
void P2PSessionManager::stop(std::string problem)
{
    pf::ObserverToken background;
    {
        pf::MutexLocker lock(m_mutex);
        // Set although this stops the manager: startSession() then returns before it announces or
        // browses again.
        m_started = true;
        // Moved out so that the observer is released when this function returns, not while the
        // mutex is held.
        background = std::move(m_backgroundObserver);
        m_discoveryProblem = std::move(problem);
    }
    // Discovery ends before the sessions do; in the other order a device found or inviting in
    // between could be connected again after its disconnect.
    m_browser->stopBrowsingForPeers();
    m_advertiser->stopAdvertisingPeer();
    for (const auto& device : devices())
        device->disconnect();
}

std::string P2PSessionManager::discoveryProblem() const
{
    pf::MutexLocker lock(m_mutex);
    return m_discoveryProblem;
}

uint16_t P2PSessionManager::sessionPort() const
{
    return m_advertiser->sessionPort();
}

std::shared_ptr<P2PDeviceSession> P2PSessionManager::deviceFor(const net::PeerID& peer)
{
    pf::MutexLocker lock(m_mutex);
    return deviceForLocked(peer);
}

// Finds the device of a peer or makes one, and never returns null. The list is capped at
// maximumDevices, so strangers announcing themselves cannot make it grow without end.
std::shared_ptr<P2PDeviceSession> P2PSessionManager::deviceForLocked(const net::PeerID& peer)
{
    for (const auto& device : m_devices)
        if (device->peerID() == peer)
            return device;
    if (m_devices.size() >= maximumDevices) {
        // A device can lose its place only if it is neither connected or connecting nor paired.
        // state() takes the device's mutex while the manager's is held, so no code may take the
        // two in the opposite order.
        auto idle = std::find_if(m_devices.begin(), m_devices.end(), [&](const auto& device) {
            return device->state() == net::PeerSessionState::notConnected
                && !m_trust->isPinned(device->peerID().uniqueID());
        });
        if (idle != m_devices.end())
            m_devices.erase(idle);
    }
    auto device = P2PDeviceSession::create(peer, weak_from_this());
    // With the list full and nobody able to give way, the new device is returned without being
    // listed: it lives as long as its holders, and the next call for the same peer makes another.
    if (m_devices.size() < maximumDevices)
        m_devices.push_back(device);
    return device;
}

bool P2PSessionManager::isPaired(const P2PDeviceSession& device) const
{
    return m_trust->isPinned(device.peerID().uniqueID());
}

// Runs when the browser sees a peer. Any peer gets a device and the delegate is told, so that an
// unpaired one can be offered for pairing.
void P2PSessionManager::foundPeer(const net::PeerID& peer)
{
    auto device = deviceFor(peer);
    devicesDidUpdateState({});
    // Only a paired device is invited by itself; any other waits for its user to pair it.
    if (!m_trust->isPinned(peer.uniqueID()))
        return;
    // Comes first so that session() has a session to give the browser; it does nothing when there
    // is one already.
    device->connect();
    m_browser->invitePeer(device->peerID(), device->session(), invitationTimeoutSeconds);
}

// Ends what depended on a peer that has gone: its pairing, whichever side asked for it, and its
// session.
void P2PSessionManager::lostPeer(const net::PeerID& peer)
{
    std::vector<PendingPairing> dropped;
    {
        pf::MutexLocker lock(m_mutex);
        // Stable, because the order of the requests matters: the first is the one shown, and
        // incoming ones are made to give way oldest first.
        auto gone = std::stable_partition(m_pairings.begin(), m_pairings.end(),
            [&](const PendingPairing& pending) { return !(pending.request.peer == peer); });
        dropped.assign(std::make_move_iterator(gone), std::make_move_iterator(m_pairings.end()));
        m_pairings.erase(gone, m_pairings.end());
    }
    // Answered after the mutex is released. An outgoing pairing has no invitation and ends with
    // the disconnect below.
    for (auto& pending : dropped)
        if (pending.invitation)
            pending.invitation->answer(false, nullptr);
    if (!dropped.empty())
        postPairingChange();
    deviceFor(peer)->disconnect();
}

namespace {
// What the other user should see for this device; without a credential the peer's unique ID stands
// in for the fingerprint.
std::string ownFingerprint(const net::PeerID& local)
{
    return net::fingerprintForDisplay(local.credential() ? local.credential()->fingerprint() : local.uniqueID());
}
}

namespace {
// The budget every stranger's pairing spends, whoever and wherever it is.
const std::string strangersBudget = "strangers";
}

// Charges one attempt to all the budgets given, or to none. Returns 0 and names the budget in
// spent if one is used up, otherwise the number of attempts now in the first budget. With a limit
// of 3 and two attempts still in the window, this one returns 3 and the next 0.
int P2PSessionManager::countPairingAttemptLocked(double at, const std::vector<std::string>& budgets, std::string& spent)
{
    auto window = [](const std::string& budget) {
        return budget == strangersBudget ? strangerPairingSeconds : pairingAttemptSeconds;
    };
    auto limit = [](const std::string& budget) {
        return size_t(budget == strangersBudget ? maximumStrangerPairingAttempts : maximumPairingAttempts);
    };
    for (auto it = m_pairingAttempts.begin(); it != m_pairingAttempts.end();) {
        // Attempts older than the window no longer count. Once a budget has room again its refusal
        // mark goes as well, so the next time it runs out the user is told again.
        std::erase_if(it->second, [&](double started) { return at - started > window(it->first); });
        if (it->second.size() < limit(it->first))
            m_refusalsNoted.erase(it->first);
        it = it->second.empty() ? m_pairingAttempts.erase(it) : std::next(it);
    }
    // All budgets are checked before one is charged, so a refused attempt uses up nothing and does
    // not lengthen the wait.
    for (const auto& budget : budgets) {
        auto found = m_pairingAttempts.find(budget);
        if (found != m_pairingAttempts.end() && found->second.size() >= limit(budget)) {
            spent = budget;
            return 0;
        }
    }
    for (const auto& budget : budgets)
        m_pairingAttempts[budget].push_back(at);
    // The first budget decides the number, so callers put the one that counts this peer's attempts
    // at the front.
    return budgets.empty() ? 1 : int(m_pairingAttempts[budgets.front()].size());
}

// Adds a notice only for the first refusal since the budget ran out and returns whether it did;
// otherwise repeated asking would push other notices out of the list. countPairingAttemptLocked()
// clears the mark.
bool P2PSessionManager::noteRefusalOnceLocked(const std::string& spent, std::string message)
{
    if (!m_refusalsNoted.insert(spent).second)
        return false;
    // Notices draw their ids from the same counter as requests, so the two cannot clash.
    noteLocked(m_nextPairingID++, "PAIRING REFUSED", std::move(message));
    return true;
}

// Keeps the newest maximumPairingNotices notices; one more pushes out the oldest.
void P2PSessionManager::noteLocked(uint64_t id, std::string title, std::string message)
{
    m_notices.push_back({ id, std::move(title), std::move(message) });
    if (m_notices.size() > maximumPairingNotices)
        m_notices.erase(m_notices.begin());
}

// Carries the id of the request it is about, so the notice can be matched with the question that
// was shown.
void P2PSessionManager::noteWentAwayLocked(uint64_t requestID, const net::PeerID& peer)
{
    noteLocked(requestID, wentAwayTitle,
        fmt::format(
            "\u201c{}\u201d went away before the pairing was answered, so nothing was paired.", peer.displayName()));
}

std::vector<PairingNotice> P2PSessionManager::pairingNotices() const
{
    pf::MutexLocker lock(m_mutex);
    return m_notices;
}

// A pinned peer is let in at once, one without a pairing code is declined, and one with a code is
// listed to wait for the user if the limits allow. Refusals are answered after the mutex is
// released.
void P2PSessionManager::invitedBy(const net::PeerInvitation& invitation)
{
    const net::PeerID& peer = invitation.from();
    const std::string address = invitation.fromAddress();
    if (m_trust->isPinned(peer.uniqueID())) {
        // A paired device that has just proved its key: taken into the one session kept for it (a session that is
        // already connected declines the newcomer).
        auto device = deviceFor(peer);
        device->connect();
        invitation.answer(true, device->session());
        return;
    }
    if (invitation.pairingCode().empty()) {
        pf::console(
            fmt::format("Nearcast: declined \"{}\": a device not paired joins only by pairing", peer.displayName()));
        invitation.answer(false, nullptr);
        return;
    }
    uint64_t id = 0;
    std::shared_ptr<net::PeerInvitation> givenWay;
    {
        pf::MutexLocker lock(m_mutex);
        // Requests past their time are removed first, so they neither fill places nor make this
        // peer look as if it were waiting already.
        pruneRequestsLocked(now());
        // Looks at both directions: while this user is pairing with a device, an invitation to
        // pair from that same device is declined.
        bool already = std::any_of(m_pairings.begin(), m_pairings.end(),
            [&](const PendingPairing& pending) { return pending.request.peer == peer; });
        // The user's own pairings are not counted here: strangers filling these places cannot refuse them.
        size_t asked = 0, askedFromThere = 0;
        for (const auto& pending : m_pairings) {
            if (pending.request.direction != PairingRequest::Direction::incoming)
                continue;
            ++asked;
            askedFromThere += pending.address == address ? 1 : 0;
        }
        if (already || askedFromThere >= maximumPairingRequestsPerAddress) {
            lock.unlock();
            pf::console(fmt::format("Nearcast: declined an invitation from \"{}\": a pairing asked from {} is waiting",
                peer.displayName(), address));
            invitation.answer(false, nullptr);
            return;
        }
        std::string spent;
        // The peer's own budget comes first: its count becomes the attempt number of the request,
        // and it is the one named when several are spent. The budget of all strangers is named
        // only if the other two still have room.
        int attempt = countPairingAttemptLocked(
            now(), { "peer:" + peer.uniqueID(), "address:" + address, strangersBudget }, spent);
        if (attempt == 0) {
            // True when the budget's name starts with "address:". What is neither this nor the
            // strangers' budget is the peer's own, which the last message speaks of.
            const bool byAddress = spent.rfind("address:", 0) == 0;
            const bool byAll = spent == strangersBudget;
            bool told = noteRefusalOnceLocked(spent,
                byAll ? fmt::format("\u201c{}\u201d asked to pair, but {} pairings were asked by devices not "
                                    "paired in the last minute, so it was refused, and others will be for a while. "
                                    "To pair a device of yours, start the pairing on this device.",
                    peer.displayName(), maximumStrangerPairingAttempts)
                    : byAddress
                    ? fmt::format("\u201c{}\u201d asked to pair, but {} pairings were asked from its address ({}) in "
                                  "the last {} minutes, so it was refused, and others from there will be until then. "
                                  "Try again later.",
                        peer.displayName(), maximumPairingAttempts, address, int(pairingAttemptSeconds / 60))
                    : fmt::format("\u201c{}\u201d asked to pair, but it asked {} times in the last {} minutes, so it "
                                  "was refused. Try again later.",
                        peer.displayName(), maximumPairingAttempts, int(pairingAttemptSeconds / 60)));
            lock.unlock();
            pf::console(fmt::format("Nearcast: declined a pairing with \"{}\" from {}: too many pairings were asked {}",
                peer.displayName(), address,
                byAll           ? "by devices not paired"
                    : byAddress ? "from there"
                                : "by it"));
            invitation.answer(false, nullptr);
            // After a refusal the requests are unchanged, so observers hear of it only when a
            // notice was added.
            if (told)
                postPairingChange();
            return;
        }
        if (asked >= maximumPairingRequests) {
            // Questions left waiting cannot keep a newcomer out: the one that has waited longest gives way, except
            // the one shown (the first), which the user may be answering.
            auto oldest = std::find_if(std::next(m_pairings.begin()), m_pairings.end(),
                [](const PendingPairing& p) { return p.request.direction == PairingRequest::Direction::incoming; });
            if (oldest != m_pairings.end()) {
                pf::console(fmt::format("Nearcast: the pairing asked by \"{}\" gave way to a newer one",
                    oldest->request.peer.displayName()));
                // Taken out before the request is erased, so that it can be answered below without
                // the mutex.
                givenWay = std::move(oldest->invitation);
                m_pairings.erase(oldest);
            }
        }
        PairingRequest request;
        request.id = id = m_nextPairingID++;
        request.direction = PairingRequest::Direction::incoming;
        request.peer = peer;
        request.code = invitation.pairingCode();
        request.fingerprint = net::fingerprintForDisplay(peer.uniqueID());
        request.ownFingerprint = ownFingerprint(m_localPeerID);
        request.attempt = attempt;
        request.startedAt = now();
        // The invitation is kept to be answered later by whichever method takes the request. The
        // address serves the count per address above and the limit on notices in
        // pairingWithdrawn().
        m_pairings.push_back({ std::move(request), std::make_shared<net::PeerInvitation>(invitation), address });
    }
    if (givenWay)
        givenWay->answer(false, nullptr);
    // The request ends with its connection: the asking device hanging up takes the question away.
    invitation.whenWithdrawn([weak = weak_from_this(), id] {
        if (auto manager = weak.lock())
            manager->pairingWithdrawn(id);
    });
    postPairingChange();
    expireRequestLater();
}

void P2PSessionManager::pairingWithdrawn(uint64_t requestID)
{
    // Finds nothing if the request was confirmed, cancelled or expired first; the withdrawal then
    // needs no notice.
    auto taken = takePairing(requestID);
    if (!taken)
        return;
    pf::console(
        fmt::format("Nearcast: \"{}\" went away before its pairing was answered", taken->request.peer.displayName()));
    {
        // Asking and hanging up is free: from one address it is said once a window, so that strangers doing it
        // over and over cannot fill the screen with notices.
        pf::MutexLocker lock(m_mutex);
        const double at = now();
        // An address not seen before starts at 0, which is read as never told.
        auto& said = m_wentAwaySaid[taken->address];
        if (said == 0 || at - said > pairingAttemptSeconds) {
            said = at;
            noteWentAwayLocked(requestID, taken->request.peer);
        }
        // Bounds the map when many addresses come and go. The entries removed are past their
        // window and would allow a notice anyway, so dropping them changes nothing the user sees.
        if (m_wentAwaySaid.size() > 256)
            std::erase_if(m_wentAwaySaid, [&](const auto& entry) { return at - entry.second > pairingAttemptSeconds; });
    }
    postPairingChange();
}

// Fills in the code of an outgoing request, which is listed without one; until then
// confirmPairing() ignores it. A second code is not taken, so the one the user is comparing cannot
// change.
void P2PSessionManager::pairingCodeArrived(uint64_t requestID, const std::string& code)
{
    {
        pf::MutexLocker lock(m_mutex);
        auto found = std::find_if(m_pairings.begin(), m_pairings.end(),
            [&](const PendingPairing& pending) { return pending.request.id == requestID; });
        if (found == m_pairings.end() || !found->request.code.empty())
            return;
        found->request.code = code;
    }
    postPairingChange();
}

// The half second matters because pruneRequestsLocked() removes only what is older than the answer
// time. With an answer time of 30 seconds the check comes at 30.5, when the request is surely over
// the limit; at exactly 30 it could stay with no later check to remove it.
void P2PSessionManager::expireRequestLater()
{
    // A question nobody answered goes when its invitation does, and its alert with it.
    pf::DispatchQueue::global().asyncAfter(
        m_configuration.discovery.invitationAnswerSeconds + 0.5, [weak = weak_from_this()] {
            if (auto manager = weak.lock())
                manager->postPairingChange();
        });
}

// Only a device already listed is marked; a refused peer does not get an entry by claiming a name.
// The note is made after the mutex is released, because it posts a state notification that comes
// back to devicesDidUpdateState(), which takes the mutex.
void P2PSessionManager::refused(const net::PeerID& claimed, const std::string& reason)
{
    std::shared_ptr<P2PDeviceSession> known;
    {
        pf::MutexLocker lock(m_mutex);
        for (const auto& device : m_devices)
            if (device->peerID() == claimed)
                known = device;
    }
    if (known)
        known->noteRefusal(reason);
}

// Starts a pairing from this side. Nothing happens for a null or paired device, or while a pairing
// with it is listed in either direction. The request is listed before the session is used, so the
// code and an early end of the session find it there.
void P2PSessionManager::pair(const std::shared_ptr<P2PDeviceSession>& device)
{
    if (!device || m_trust->isPinned(device->peerID().uniqueID()))
        return;
    // Stays 0 when the attempt is refused, which is how the code below tells the two cases apart;
    // ids given out must therefore never be 0.
    uint64_t id = 0;
    {
        pf::MutexLocker lock(m_mutex);
        for (const auto& pending : m_pairings)
            if (pending.request.peer == device->peerID())
                return;
        // The user's own budget for this device: what other devices asked never counts against it.
        std::string spent;
        int attempt = countPairingAttemptLocked(now(), { "own:" + device->peerID().uniqueID() }, spent);
        if (attempt == 0) {
            noteLocked(m_nextPairingID++, "PAIRING REFUSED",
                fmt::format("Pairing with \u201c{}\u201d did not start: it was tried {} times in the last {} minutes. "
                            "Try again later.",
                    device->name(), maximumPairingAttempts, int(pairingAttemptSeconds / 60)));
        } else {
            PairingRequest request;
            request.id = id = m_nextPairingID++;
            request.direction = PairingRequest::Direction::outgoing;
            request.peer = device->peerID();
            request.fingerprint = net::fingerprintForDisplay(device->peerID().uniqueID());
            request.ownFingerprint = ownFingerprint(m_localPeerID);
            request.attempt = attempt;
            request.startedAt = now();
            // Listed without an invitation or an address. cancelPairing() goes by the missing
            // invitation to end the session instead.
            m_pairings.push_back({ std::move(request), {} });
        }
    }
    if (id == 0) {
        pf::console(fmt::format("Nearcast: did not pair with \"{}\": it was tried too many times", device->name()));
        postPairingChange();
        return;
    }
    device->connect();
    // The hold is placed before the invitation is sent, so the session already waits for approval
    // when the other side answers.
    if (auto session = device->session()) {
        // The other side's user decides in their own time; the session waits for this side's user as well. The
        // code is known once the other device has answered this side's commitment with its own value.
        session->holdForPairing([weak = weak_from_this(), id](const std::string& code) {
            if (auto manager = weak.lock())
                manager->pairingCodeArrived(id, code);
        });
        m_browser->invitePeer(device->peerID(), session, m_configuration.discovery.invitationAnswerSeconds, true);
    }
    postPairingChange();
    expireRequestLater();
}

// Copies only the part meant for display; the invitations stay with the manager.
std::vector<PairingRequest> P2PSessionManager::pairingRequests() const
{
    pf::MutexLocker lock(m_mutex);
    std::vector<PairingRequest> requests;
    for (const auto& pending : m_pairings)
        requests.push_back(pending.request);
    return requests;
}

// Removes the request and hands it over in one step under the mutex. Confirming, cancelling and
// withdrawing all go through here, so when two of them race, one gets the request and the other
// gets nothing.
std::optional<P2PSessionManager::PendingPairing> P2PSessionManager::takePairing(uint64_t requestID)
{
    pf::MutexLocker lock(m_mutex);
    auto found = std::find_if(m_pairings.begin(), m_pairings.end(),
        [&](const PendingPairing& pending) { return pending.request.id == requestID; });
    if (found == m_pairings.end())
        return std::nullopt;
    PendingPairing taken = std::move(*found);
    m_pairings.erase(found);
    return taken;
}

// Pins the peer, then lets the waiting connection in, and takes the pin back if that connection is
// gone. Does nothing for an unknown request or one that has no code yet.
void P2PSessionManager::confirmPairing(uint64_t requestID)
{
    {
        // Without a code there is nothing the user can have compared.
        pf::MutexLocker lock(m_mutex);
        bool comparable = std::any_of(m_pairings.begin(), m_pairings.end(), [&](const PendingPairing& pending) {
            return pending.request.id == requestID && !pending.request.code.empty();
        });
        if (!comparable)
            return;
    }
    // The mutex was free since the check above, so the request may have been taken by another
    // thread in between.
    auto taken = takePairing(requestID);
    if (!taken)
        return;
    const net::PeerID& peer = taken->request.peer;
    // Pinned before the connection is let in, so the peer already counts as paired when its
    // session reports that it is connected. A pin that cannot be saved does not stop the pairing.
    if (auto pinned = m_trust->pin(peer.uniqueID(), peer.displayName()); pinned.isError())
        pf::console("Nearcast: the pairing is kept for this run only: " + pinned.error().message);
    auto device = deviceFor(peer);
    bool joined = false;
    // An incoming pairing is joined by answering its invitation with a session; an outgoing one
    // has had its session since pair() and needs only this side's approval.
    if (taken->request.direction == PairingRequest::Direction::incoming) {
        device->connect();
        joined = taken->invitation && taken->invitation->answer(true, device->session());
    } else if (auto session = device->session()) {
        joined = session->approve();
    }
    if (!joined) {
        // The connection the code was shown for has ended: nothing is paired on its strength.
        // discard: a removal not written stays pending; the settings store retries it and tells the user
        (void)m_trust->unpin(peer.uniqueID());
        pf::console(fmt::format("Nearcast: did not pair with \"{}\": it went away", peer.displayName()));
        pf::MutexLocker lock(m_mutex);
        noteWentAwayLocked(requestID, peer);
    }
    // Posted on success and failure alike: the request has gone in both cases, and the list of
    // devices may show a different pairing.
    postPairingChange();
    devicesDidUpdateState({});
}

// Ends a request of either direction; an unknown id does nothing.
void P2PSessionManager::cancelPairing(uint64_t requestID)
{
    auto taken = takePairing(requestID);
    if (!taken)
        return;
    // An outgoing pairing is ended by closing its session. Its request has been taken already, so
    // devicesDidUpdateState() finds none to drop and the change is posted once.
    if (taken->invitation)
        taken->invitation->answer(false, nullptr);
    else
        deviceFor(taken->request.peer)->disconnect();
    postPairingChange();
}

// The pin goes before the session does, so that a device found again right after the disconnect is
// not invited back by foundPeer().
void P2PSessionManager::unpair(const std::shared_ptr<P2PDeviceSession>& device)
{
    if (!device)
        return;
    // discard: a removal not written stays pending; the settings store retries it and tells the user
    (void)m_trust->unpin(device->peerID().uniqueID());
    device->disconnect();
    devicesDidUpdateState({});
}

// Drops requests of both directions that are older than the answer time; one exactly that old
// stays. It runs before limits are counted and before each change is posted.
void P2PSessionManager::pruneRequestsLocked(double at)
{
    // The advertiser declines an invitation nobody answered in its answer time; the request goes with it.
    const double limit = m_configuration.discovery.invitationAnswerSeconds;
    for (auto it = m_pairings.begin(); it != m_pairings.end();) {
        if (at - it->request.startedAt > limit) {
            // Handed to another queue because the mutex is held here, and answering can set off
            // callbacks that need it. An outgoing request has no invitation to answer.
            if (it->invitation)
                pf::DispatchQueue::global().async(
                    [invitation = std::move(it->invitation)] { invitation->answer(false, nullptr); });
            it = m_pairings.erase(it);
        } else {
            ++it;
        }
    }
}

// Tells observers on the main queue that requests or notices have changed. Expired requests are
// removed first, so an observer does not read one that is over; with nothing else to do, this also
// serves as the timer's clean-up.
void P2PSessionManager::postPairingChange()
{
    pf::DispatchQueue::main().async([weak = weak_from_this()] {
        if (auto manager = weak.lock()) {
            {
                pf::MutexLocker lock(manager->m_mutex);
                manager->pruneRequestsLocked(manager->now());
            }
            // Posted after the inner block has released the mutex, as an observer will want to
            // call pairingRequests(), which takes it.
            pf::NotificationCenter::defaultCenter().post(pairingRequestsDidChangeNotification, manager);
        }
    });
}

// Closes the sessions but leaves announcing and browsing running.
void P2PSessionManager::didEnterBackground()
{
    for (const auto& device : devices())
        device->disconnect();
}

// Compares with the manager the device was made by; if that one is gone the pointer is null and
// the answer is false.
bool P2PSessionManager::owns(const P2PDeviceSession& device) const
{
    return device.manager().get() == this;
}

// Called by the centre with a device as object, and by the manager itself with an empty
// notification when the list or a pairing has changed. The empty form skips the checks on a device
// and goes straight to telling the delegate.
void P2PSessionManager::devicesDidUpdateState(const pf::Notification& notification)
{
    auto* device = static_cast<const P2PDeviceSession*>(notification.object.get());
    if (notification.object && (!device || !owns(*device)))
        return;
    // Reads the state as it is now, not as it was when posted. A refusal noted on a device posts
    // the same notification, so it also ends an outgoing pairing if the device is not connected.
    if (device && device->state() == net::PeerSessionState::notConnected) {
        // An outgoing pairing whose session ended was declined, refused or timed out on the other side.
        bool dropped = false;
        {
            pf::MutexLocker lock(m_mutex);
            auto gone = std::remove_if(m_pairings.begin(), m_pairings.end(), [&](const PendingPairing& pending) {
                return pending.request.direction == PairingRequest::Direction::outgoing
                    && pending.request.peer == device->peerID();
            });
            dropped = gone != m_pairings.end();
            m_pairings.erase(gone, m_pairings.end());
        }
        if (dropped)
            postPairingChange();
    }
    pf::DispatchQueue::main().async([weak = weak_from_this()] {
        auto manager = weak.lock();
        if (!manager)
            return;
        if (auto delegate = manager->delegate())
            delegate->sessionManagerDevicesDidUpdate(*manager);
    });
}

// Passes a message on to the delegate on the main queue, counting the bytes on their way so that a
// device sending faster than they are taken in cannot fill the memory.
void P2PSessionManager::didReceiveMessage(const pf::Notification& notification)
{
    auto* sender = notification.userInfoValue<std::shared_ptr<P2PDeviceSession>>("senderDevice");
    if (!sender || !*sender || !owns(**sender))
        return;
    auto bytes = std::static_pointer_cast<std::vector<uint8_t>>(notification.object);
    if (!bytes)
        return;
    // Serves as the key of m_waiting. The queued block holds the device, so the address cannot be
    // reused for another one while its bytes are counted.
    const P2PDeviceSession* from = sender->get();
    {
        pf::MutexLocker lock(m_mutex);
        auto& waiting = m_waiting[from];
        // The limit applies only while something is waiting, so a single message of any size gets
        // through. With a limit of 100 and 60 waiting, a message of 50 is dropped and one of 40 is
        // taken.
        if (waiting.bytes > 0 && waiting.bytes + bytes->size() > maximumBytesWaitingPerDevice) {
            // The console hears of the first drop only; the mark goes with the entry once nothing
            // is waiting any more.
            if (!std::exchange(waiting.dropped, true))
                pf::console(fmt::format("Nearcast: dropped a message of {} bytes from {}, and drops more until the "
                                        "{} bytes before it have been taken in",
                    bytes->size(), from->name(), waiting.bytes));
            return;
        }
        waiting.bytes += bytes->size();
    }
    pf::DispatchQueue::main().async([weak = weak_from_this(), bytes, device = *sender] {
        auto manager = weak.lock();
        if (!manager)
            return;
        if (auto delegate = manager->delegate())
            delegate->sessionManagerDidReceiveBuffer(*manager, *bytes, device);
        // Taken after the delegate has returned, so the bytes count as waiting while it works on
        // them and it can call the manager freely.
        pf::MutexLocker lock(manager->m_mutex);
        auto waiting = manager->m_waiting.find(device.get());
        // Subtracts exactly what was added for this message. Erasing the entry at zero keeps the
        // map to devices with bytes under way and clears the mark for dropped messages.
        if (waiting != manager->m_waiting.end() && (waiting->second.bytes -= bytes->size()) == 0)
            manager->m_waiting.erase(waiting);
    });
}

}
