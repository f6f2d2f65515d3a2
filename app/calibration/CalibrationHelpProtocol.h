#pragma once
// CalibrationHelpProtocol: what the owner of the calibration help is told as the user goes through it.

namespace orv {

/// Held weakly by the wizard; without one every notice is skipped and the flow goes on. Main thread only.
class CalibrationHelpProtocol {
public:
    virtual ~CalibrationHelpProtocol() = default;
    /// Back on the first position, or "Finish".
    virtual void calibrationHelpFinished() = 0;
    /// The comparison instructions are about to appear.
    virtual void comparisonStepStarted() = 0;
    /// The distance page is set up, or the measurement instructions are about to appear.
    virtual void measurementStepStarted() = 0;
    /// The distance from the lens to the tape the user entered, in decimal feet.
    virtual void distanceMeasured(double feet) = 0;
};

}
