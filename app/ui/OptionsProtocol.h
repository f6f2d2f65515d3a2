#pragma once
// OptionsProtocol: what an option screen may ask of the viewfinder.

namespace orv {

/// Held weakly by the option screens; the viewfinder's overlay host adopts it. Main thread only.
class OptionsProtocol {
public:
    virtual ~OptionsProtocol() = default;
    virtual void addCalibrationOverlay() = 0;
    /// Opens the field-of-view measurement.
    virtual void measureFOV() = 0;
};

}
