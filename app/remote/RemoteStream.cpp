// The stream manager behind the model.

#include "app/remote/RemoteStream.h"

#include "app/remote/RemotePeer.h"

#include "platform/core/Assert.h"
#include "streaming/P2PDeviceSession.h"
#include "streaming/P2PStreamManager.h"

namespace orv {

// Joins the streaming library's manager to the model. Sessions coming from the manager pass
// through peerFor, which finds or makes their RemotePeer, and devicesOf leads from the model's
// entries back to the sessions.
std::shared_ptr<RemoteStream> RemoteStream::create(std::shared_ptr<nearcast::P2PStreamManager> manager)
{
    ORV_ASSERT(manager, "a stream needs its manager");
    return std::shared_ptr<RemoteStream>(new RemoteStream(std::move(manager)));
}

RemoteStream::RemoteStream(std::shared_ptr<nearcast::P2PStreamManager> manager)
    : m_manager(std::move(manager))
{
}

std::shared_ptr<shell::StreamManaging> RemoteStream::makeForModel()
{
    auto manager = nearcast::P2PStreamManager::create(nearcast::VideoQuality::high);
    // The manager is set up in full before it is handed over, so the model does not hold one that
    // is half ready.
    manager->configureSession();
    manager->prepareForReceivingBuffers();
    return create(std::move(manager));
}

std::shared_ptr<RemoteStream> RemoteStream::fromModel(const shell::Model& model)
{
    return std::dynamic_pointer_cast<RemoteStream>(model.streamManager());
}

bool RemoteStream::isStreaming() const
{
    return m_manager->isStreaming();
}

std::shared_ptr<RemotePeer> RemoteStream::peerFor(const std::shared_ptr<nearcast::P2PDeviceSession>& device)
{
    // Matches by session pointer, not by name, so two devices of the same name stay apart. Entries
    // are not removed, so a session that comes back finds its old peer.
    for (const auto& peer : m_peers)
        if (peer->device() == device)
            return peer;
    m_peers.push_back(RemotePeer::create(device));
    return m_peers.back();
}

std::vector<std::shared_ptr<RemotePeer>> RemoteStream::peersOf(
    const std::vector<std::shared_ptr<nearcast::P2PDeviceSession>>& devices)
{
    std::vector<std::shared_ptr<RemotePeer>> peers;
    for (const auto& device : devices)
        peers.push_back(peerFor(device));
    return peers;
}

std::vector<std::shared_ptr<RemotePeer>> RemoteStream::nearbyPeers()
{
    return peersOf(m_manager->nearbyDevices());
}

std::vector<std::shared_ptr<nearcast::P2PDeviceSession>> devicesOf(
    const std::vector<std::shared_ptr<shell::StreamPeer>>& peers)
{
    std::vector<std::shared_ptr<nearcast::P2PDeviceSession>> devices;
    for (const auto& peer : peers)
        if (auto remote = std::dynamic_pointer_cast<RemotePeer>(peer))
            devices.push_back(remote->device());
    return devices;
}

}
