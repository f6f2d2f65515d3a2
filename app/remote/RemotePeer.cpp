// One nearby device in the model's lists.

#include "app/remote/RemotePeer.h"

#include "streaming/P2PDeviceSession.h"

namespace orv {

// Wraps one device session as a peer of the model; the name is read from the session at each call
// and is empty without one.
std::shared_ptr<RemotePeer> RemotePeer::create(std::shared_ptr<nearcast::P2PDeviceSession> device)
{
    return std::shared_ptr<RemotePeer>(new RemotePeer(std::move(device)));
}

RemotePeer::RemotePeer(std::shared_ptr<nearcast::P2PDeviceSession> device)
    : m_device(std::move(device))
{
}

std::string RemotePeer::displayName() const
{
    return m_device ? m_device->name() : std::string();
}

}
