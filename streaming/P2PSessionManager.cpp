#include "streaming/P2PSessionManager.h"

#include "streaming/P2PDeviceSession.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/PeerAdvertiser.h"
#include "platform/net/PeerBrowser.h"
#include "platform/net/PeerSession.h"
#include "platform/ui/Application.h"

#include <unistd.h>

namespace nearcast {

namespace {
constexpr double invitationTimeoutSeconds = 10;
}

std::shared_ptr<P2PSessionManager> P2PSessionManager::shared()
{
    static const std::shared_ptr<P2PSessionManager> manager = create(Configuration {});
    return manager;
}

std::shared_ptr<P2PSessionManager> P2PSessionManager::create(Configuration configuration)
{
    auto manager = std::shared_ptr<P2PSessionManager>(new P2PSessionManager(std::move(configuration)));
    manager->setUp();
    return manager;
}

P2PSessionManager::P2PSessionManager(Configuration configuration)
    : m_configuration(std::move(configuration))
{
    m_localPeerID = m_configuration.localPeerID
        ? *m_configuration.localPeerID
        : loadLocalPeerID(*pf::UserDefaults::standard(), deviceName());
}

P2PSessionManager::~P2PSessionManager()
{
    m_browser->stopBrowsingForPeers();
    m_advertiser->stopAdvertisingPeer();
    for (const auto& device : m_devices)
        device->disconnect();
}

std::string P2PSessionManager::deviceName()
{
    char name[256] {};
    if (gethostname(name, sizeof name - 1) != 0 || !*name)
        return "Orvane";
    return name;
}

net::PeerID P2PSessionManager::loadLocalPeerID(pf::PropertyListStore& defaults, const std::string& deviceName)
{
    if (auto stored = defaults.data("peerID")) {
        auto peer = net::PeerID::fromArchive(*stored);
        if (!peer.isError())
            return peer.value();
    }
    auto peer = net::PeerID::create(deviceName);
    if (auto archive = peer.archived(); !archive.isError()) {
        defaults.set("peerID", pf::PropertyList(std::move(archive.value())));
        (void)defaults.synchronize();
    }
    return peer;
}

void P2PSessionManager::setUp()
{
    std::weak_ptr<P2PSessionManager> weak = weak_from_this();
    m_advertiser = net::PeerAdvertiser::create(m_localPeerID, m_configuration.serviceType, m_configuration.discovery);
    m_browser = net::PeerBrowser::create(m_localPeerID, m_configuration.serviceType, m_configuration.discovery);
    m_advertiser->onInvitation = [weak](const net::PeerID& peer, net::PeerAdvertiser::InvitationHandler handler) {
        auto manager = weak.lock();
        if (!manager)
            return handler(false, nullptr);
        // Every invitation is accepted into the one session kept for that peer.
        auto device = manager->deviceFor(peer);
        device->connect();
        handler(true, device->session());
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
    m_messageObserver = center.addObserver(P2PDeviceSession::messageReceivedNotification,
        [weak](const pf::Notification& notification) {
            if (auto manager = weak.lock())
                manager->didReceiveMessage(notification);
        });
    m_stateObserver = center.addObserver(deviceDidChangeStateNotification, [weak](const pf::Notification& notification) {
        if (auto manager = weak.lock())
            manager->devicesDidUpdateState(notification);
    });
}

std::vector<std::shared_ptr<P2PDeviceSession>> P2PSessionManager::devices() const
{
    std::lock_guard lock(m_mutex);
    return m_devices;
}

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
    std::lock_guard lock(m_mutex);
    m_delegate = std::move(delegate);
}

std::shared_ptr<P2PSessionManagerDelegate> P2PSessionManager::delegate() const
{
    std::lock_guard lock(m_mutex);
    return m_delegate.lock();
}

void P2PSessionManager::startSession()
{
    {
        std::lock_guard lock(m_mutex);
        std::weak_ptr<P2PSessionManager> weak = weak_from_this();
        m_backgroundObserver = pf::NotificationCenter::defaultCenter().addObserver(
            ui::applicationDidEnterBackgroundNotification, [weak](const pf::Notification&) {
                if (auto manager = weak.lock())
                    manager->didEnterBackground();
            });
        if (m_started)
            return;
        m_started = true;
    }
    (void)m_advertiser->startAdvertisingPeer();
    (void)m_browser->startBrowsingForPeers();
}

std::shared_ptr<P2PDeviceSession> P2PSessionManager::deviceFor(const net::PeerID& peer)
{
    std::lock_guard lock(m_mutex);
    for (const auto& device : m_devices)
        if (device->peerID() == peer)
            return device;
    auto device = P2PDeviceSession::create(peer, weak_from_this());
    m_devices.push_back(device);
    return device;
}

void P2PSessionManager::foundPeer(const net::PeerID& peer)
{
    auto device = deviceFor(peer);
    device->connect();
    m_browser->invitePeer(device->peerID(), device->session(), invitationTimeoutSeconds);
}

void P2PSessionManager::lostPeer(const net::PeerID& peer)
{
    deviceFor(peer)->disconnect();
}

void P2PSessionManager::didEnterBackground()
{
    for (const auto& device : devices())
        device->disconnect();
}

bool P2PSessionManager::owns(const P2PDeviceSession& device) const
{
    return device.manager().get() == this;
}

void P2PSessionManager::devicesDidUpdateState(const pf::Notification& notification)
{
    auto* device = static_cast<const P2PDeviceSession*>(notification.object.get());
    if (!device || !owns(*device))
        return;
    pf::DispatchQueue::main().async([weak = weak_from_this()] {
        auto manager = weak.lock();
        if (!manager)
            return;
        if (auto delegate = manager->delegate())
            delegate->sessionManagerDevicesDidUpdate(*manager);
    });
}

void P2PSessionManager::didReceiveMessage(const pf::Notification& notification)
{
    auto* sender = notification.userInfoValue<std::shared_ptr<P2PDeviceSession>>("senderDevice");
    if (!sender || !*sender || !owns(**sender))
        return;
    auto bytes = std::static_pointer_cast<std::vector<uint8_t>>(notification.object);
    if (!bytes)
        return;
    pf::DispatchQueue::main().async([weak = weak_from_this(), bytes, device = *sender] {
        auto manager = weak.lock();
        if (!manager)
            return;
        if (auto delegate = manager->delegate())
            delegate->sessionManagerDidReceiveBuffer(*manager, *bytes, device);
    });
}

}
