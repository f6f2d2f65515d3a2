#pragma once
// Measurement1: the calibration help's page on putting a length of tape on the wall.

#include "app/calibration/Measurement.h"

namespace orv {

/// Main thread only.
class Measurement1 : public Measurement {
public:
    static std::shared_ptr<Measurement1> create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>&);

    std::string mainText() const override;
    void postSetUp() override;

protected:
    using Measurement::Measurement;
};

}
