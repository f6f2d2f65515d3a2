#pragma once
// RemotePeer: one nearby device of the streaming library as the model's lists of watching devices hold it.

#include "app/shell/Model.h"

#include <memory>

namespace nearcast {
class P2PDeviceSession;
}

namespace orv {

/// Made only by RemoteStream, once per device, so that two entries for one device are the same object. Main
/// thread only.
class RemotePeer : public shell::StreamPeer {
public:
    static std::shared_ptr<RemotePeer> create(std::shared_ptr<nearcast::P2PDeviceSession>);
    std::string displayName() const override;
    const std::shared_ptr<nearcast::P2PDeviceSession>& device() const { return m_device; }

protected:
    explicit RemotePeer(std::shared_ptr<nearcast::P2PDeviceSession>);

private:
    std::shared_ptr<nearcast::P2PDeviceSession> m_device;
};

}
