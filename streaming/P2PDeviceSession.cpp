/*
 * Keeps the session with one peer and turns its callbacks into notifications on the default
 * centre. connect() makes a session and wires its callbacks, the manager then invites or answers
 * with it, and disconnect() ends and releases it. The mutex guards the session, the state and the
 * refusal. It is let go before a notification is posted or the session is told to send or
 * disconnect, because observers and the session's own reports call back into this object.
 */
#include "streaming/P2PDeviceSession.h"

#include "streaming/P2PSessionManager.h"

#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/KeyedArchive.h"
#include "platform/core/Mutex.h"
#include "platform/core/NotificationCenter.h"
#include "platform/net/PeerSession.h"

#include <fmt/core.h>

#include <filesystem>

namespace nearcast {

namespace {
constexpr double unclaimedFileSeconds = 30;
}

std::shared_ptr<P2PDeviceSession> P2PDeviceSession::create(net::PeerID peerID, std::weak_ptr<P2PSessionManager> manager)
{
    return std::shared_ptr<P2PDeviceSession>(new P2PDeviceSession(std::move(peerID), std::move(manager)));
}

P2PDeviceSession::P2PDeviceSession(net::PeerID peerID, std::weak_ptr<P2PSessionManager> manager)
    : m_peerID(std::move(peerID))
    , m_name(m_peerID.displayName())
    , m_manager(std::move(manager))
{
}

P2PDeviceSession::~P2PDeviceSession()
{
    // Read without the mutex, as no other owner is left. The callbacks' weak pointers no longer
    // lock by now, so this disconnect posts nothing.
    if (m_session)
        m_session->disconnect();
}

std::shared_ptr<net::PeerSession> P2PDeviceSession::session() const
{
    pf::MutexLocker lock(m_mutex);
    return m_session;
}

net::PeerSessionState P2PDeviceSession::state() const
{
    pf::MutexLocker lock(m_mutex);
    return m_state;
}

std::string P2PDeviceSession::description() const
{
    return fmt::format(
        "<P2PDeviceSession {} ({}), {}>", m_name, m_peerID.uniqueID(), net::peerSessionStateDescription(state()));
}

std::string P2PDeviceSession::refusal() const
{
    pf::MutexLocker lock(m_mutex);
    return m_refusal;
}

// Leaves m_state alone and reuses the state notification, so an observer of it should read
// refusal() as well as state().
void P2PDeviceSession::noteRefusal(const std::string& reason)
{
    {
        pf::MutexLocker lock(m_mutex);
        m_refusal = reason;
    }
    pf::console(fmt::format("Nearcast: refused a device claiming to be \"{}\": {}", m_name, reason));
    pf::NotificationCenter::defaultCenter().post(
        P2PSessionManager::deviceDidChangeStateNotification, shared_from_this());
}

// Only makes the session; the caller then invites or answers with it. The mutex is held from the
// check to the assignment, so two callers at once cannot make two sessions.
void P2PDeviceSession::connect()
{
    auto manager = m_manager.lock();
    if (!manager)
        return;
    pf::MutexLocker lock(m_mutex);
    if (m_session)
        return;
    auto session = net::PeerSession::create(manager->localPeerID());
    // The session belongs to this device, so a strong pointer in its callbacks would keep both
    // alive for good.
    std::weak_ptr<P2PDeviceSession> weak = weak_from_this();
    // Compared as an address and never followed, so it may outlive the session it named.
    const net::PeerSession* identity = session.get();
    session->onStateChange = [weak, identity](net::PeerSessionState state) {
        if (auto device = weak.lock())
            device->sessionChangedState(identity, state);
    };
    session->onRefused = [weak](const std::string& reason) {
        if (auto device = weak.lock())
            device->noteRefusal(reason);
    };
    session->onData = [weak](std::vector<uint8_t> bytes) {
        auto device = weak.lock();
        if (!device)
            return;
        pf::NotificationCenter::defaultCenter().post(messageReceivedNotification,
            std::make_shared<std::vector<uint8_t>>(std::move(bytes)), pf::UserInfo { { "senderDevice", device } });
    };
    session->onResourceFinished = [weak](const std::string&, std::optional<std::filesystem::path> path) {
        pf::DispatchQueue::main().async([weak, path = std::move(path)] {
            auto device = weak.lock();
            if (!device)
                return;
            std::shared_ptr<void> object;
            if (path)
                object = std::make_shared<std::filesystem::path>(*path);
            pf::NotificationCenter::defaultCenter().post(
                mediaReceivedNotification, std::move(object), pf::UserInfo { { "senderDevice", device } });
            // A file nobody took (no receiver showing, a device being ignored) does not stay in the temporary
            // folder: whoever wants it moves it away well before this.
            if (path)
                pf::DispatchQueue::global().asyncAfter(unclaimedFileSeconds, [path = *path] {
                    std::error_code ignored;
                    // remove() returns false without an error when the file has been moved away,
                    // so nothing is printed then.
                    if (std::filesystem::remove(path, ignored))
                        pf::console("Nearcast: removed a received file nobody took");
                });
        });
    };
    m_session = std::move(session);
}

void P2PDeviceSession::disconnect()
{
    auto session = this->session();
    if (!session)
        return;
    // The session reports the end while it is still this device's, so the state follows it.
    session->disconnect();
    pf::MutexLocker lock(m_mutex);
    // Another thread may have ended this session and connected a new one meanwhile; only the
    // session ended here is let go.
    if (m_session == session)
        m_session.reset();
}

// Matching the pointer keeps a late end of an earlier session from overwriting the state of the
// one that replaced it.
void P2PDeviceSession::sessionChangedState(const net::PeerSession* session, net::PeerSessionState state)
{
    {
        pf::MutexLocker lock(m_mutex);
        if (m_session.get() != session)
            return; // A report of a session this device has already let go.
        m_state = state;
        if (state == net::PeerSessionState::connected)
            m_refusal.clear();
    }
    pf::NotificationCenter::defaultCenter().post(
        P2PSessionManager::deviceDidChangeStateNotification, shared_from_this());
}

void P2PDeviceSession::sendPacket(std::span<const uint8_t> bytes)
{
    // session() returns a strong copy, so a disconnect on another thread cannot destroy the
    // session during the send.
    if (auto session = this->session())
        (void)session->send(bytes); // discard: a send that fails has closed the connection, which both ends see
}

void P2PDeviceSession::sendDictionary(const pf::PropertyList::Dictionary& dictionary)
{
    auto session = this->session();
    if (!session)
        return;
    auto archive = pf::archiveRootObject(pf::PropertyList(dictionary));
    if (archive.isError()) {
        pf::console("could not write to dict");
        return;
    }
    (void)session->send(archive.value()); // discard: a send that fails has closed the connection, which both ends see
}

}
