#pragma once
// MetalCameraProtocol: the receiver of a camera's white-balance, lens-position and exposure-offset reports.

namespace orv {

/// Called on the camera's session queue, never on the main thread.
class MetalCameraProtocol {
public:
    virtual ~MetalCameraProtocol();
    /// Kelvin and tint.
    virtual void updateWhiteBalance(float wb, float tint) = 0;
    /// 0 nearest to 1 farthest.
    virtual void updateFocus(float focus) = 0;
    /// Stops between the metered exposure and the target.
    virtual void updateExposure(float exposure) = 0;
};

}
