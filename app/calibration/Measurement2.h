#pragma once
// Measurement2: the calibration help's page that takes the distance from the lens to the tape.

#include "app/calibration/Measurement.h"

namespace orv {

/// Tells the wizard's delegate that the measurement step started each time it is set up. Main thread only.
class Measurement2 : public Measurement {
public:
    static std::shared_ptr<Measurement2> create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>&);

    std::string mainText() const override;
    void postSetUp() override;
    /// The entry of the distance, started by "Feet Measured".
    virtual void startDistanceEntry();
    /// The check of an entered distance (commas already points): an empty text or one that is no decimal number is
    /// refused; any number is handed to the delegate in feet, the help moves on, and the entry may close.
    bool distanceEntered(const std::string& text);

protected:
    using Measurement::Measurement;
};

}
