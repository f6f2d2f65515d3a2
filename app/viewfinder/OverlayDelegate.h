#pragma once
// OverlayDelegate: how the viewfinder's overlay host reaches its screen, which opens other screens and streams.

namespace orv {

enum class MoveAwayOptions;

/// Called on the main thread.
class OverlayDelegate {
public:
    virtual ~OverlayDelegate() = default;
    virtual void moveAway(MoveAwayOptions) = 0;
    virtual void showDevices() = 0;
    virtual void sendCurrentMetaData() = 0;
    virtual void sendOverlay() = 0;
    virtual void sendLastPicture() = 0;
    virtual void shareSetup() = 0;
    virtual void toggleFullScreen() = 0;
    virtual void showHelp() = 0;
    virtual void streamingStart() = 0;
    virtual void showSnailOptions() = 0;
};

}
