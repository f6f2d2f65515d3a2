#pragma once
// PeerSessionState: how far a peer session has got with its remote peer.

namespace net {

enum class PeerSessionState {
    notConnected = 0,
    connecting = 1,
    connected = 2,
};

/// "Connected", "Connecting" or "Not Connected".
const char* peerSessionStateDescription(PeerSessionState);

}
