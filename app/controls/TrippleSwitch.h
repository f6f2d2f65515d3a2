#pragma once
// TrippleSwitch: the segmented control dressed as a pill-shaped switch of a few titled positions.

#include "app/controls/XMSegmentedControl.h"

namespace orv {

/// White titles on a dark orange pill, the selected one black on the accent colour. Main thread only.
class TrippleSwitch : public XMSegmentedControl {
public:
    /// Slides from the first position to `jumpTo`.
    static std::shared_ptr<TrippleSwitch> create(gfx::Rect frame, std::vector<std::string> titles, int jumpTo);

protected:
    explicit TrippleSwitch(gfx::Rect frame);
};

}
