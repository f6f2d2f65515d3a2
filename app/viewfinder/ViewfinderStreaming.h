#pragma once
// ViewfinderStreaming: what the viewfinder hands to the sharing of its live picture, which lives above it.

namespace orv {

/// The program installs one when sharing is part of it; without one the viewfinder says the screen is missing.
/// Main thread only.
class ViewfinderStreaming {
public:
    virtual ~ViewfinderStreaming() = default;
    /// The streaming menu's entry: explain, share, watch or cancel.
    virtual void streamingStart() = 0;
    virtual void showDevices() = 0;
    /// The camera and lens changed: the watchers get the new readouts.
    virtual void sendCurrentMetaData() = 0;
    /// The frame markings changed: the watchers get the new overlay.
    virtual void sendOverlay() = 0;
    /// A shot was saved: the device that asked for it gets it.
    virtual void sendLastPicture() = 0;
    /// The viewfinder leaves or the program goes to the background.
    virtual void closeStreamingifYouNeedTo() = 0;
};

}
