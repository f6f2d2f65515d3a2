#pragma once
// OverlayMenuProtocol: what the viewfinder's right-hand menu reports, one operation a button.

namespace orv {

/// Called on the main thread.
class OverlayMenuProtocol {
public:
    virtual ~OverlayMenuProtocol() = default;
    virtual void openIpro() = 0;
    virtual void remoteTouched() = 0;
    virtual void standinTouched() = 0;
    virtual void filterTouched() = 0;
    virtual void wireframesTouched() = 0;
    virtual void snailTouched() = 0;
    virtual void openExposureSlider() = 0;
};

}
