#pragma once
// RemoteStream: the streaming library's stream manager as the model holds it while this device shares or watches.

#include "app/shell/Model.h"

#include <memory>
#include <mutex>
#include <vector>

namespace nearcast {
class P2PDeviceSession;
class P2PStreamManager;
}

namespace orv {

class RemotePeer;

/// Keeps one RemotePeer per device for the life of the stream. Main thread only, except manager(), which the frame
/// path reads on the camera's thread.
class RemoteStream : public shell::StreamManaging {
public:
    static std::shared_ptr<RemoteStream> create(std::shared_ptr<nearcast::P2PStreamManager>);
    /// A manager of high quality on the shared session, ready to receive: what the model makes for either side.
    static std::shared_ptr<shell::StreamManaging> makeForModel();
    /// The model's stream, when it holds one of these.
    static std::shared_ptr<RemoteStream> fromModel(const shell::Model&);

    bool isStreaming() const override;
    const std::shared_ptr<nearcast::P2PStreamManager>& manager() const { return m_manager; }

    std::shared_ptr<RemotePeer> peerFor(const std::shared_ptr<nearcast::P2PDeviceSession>&);
    /// Every device the library has seen, in the order first seen.
    std::vector<std::shared_ptr<RemotePeer>> nearbyPeers();
    std::vector<std::shared_ptr<RemotePeer>> peersOf(const std::vector<std::shared_ptr<nearcast::P2PDeviceSession>>&);

protected:
    explicit RemoteStream(std::shared_ptr<nearcast::P2PStreamManager>);

private:
    std::shared_ptr<nearcast::P2PStreamManager> m_manager;
    std::vector<std::shared_ptr<RemotePeer>> m_peers;
};

/// The devices behind the model's entries, skipping entries of another kind.
std::vector<std::shared_ptr<nearcast::P2PDeviceSession>> devicesOf(
    const std::vector<std::shared_ptr<shell::StreamPeer>>&);

}
