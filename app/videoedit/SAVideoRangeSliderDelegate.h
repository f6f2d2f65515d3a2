#pragma once
// SAVideoRangeSliderDelegate: what the range slider tells its owner while the user trims and scrubs.

namespace orv {

/// Called on the main thread.
class SAVideoRangeSliderDelegate {
public:
    virtual ~SAVideoRangeSliderDelegate() = default;
    /// False when the range is the whole movie, true otherwise.
    virtual void trimButtonRequired(bool) = 0;
    /// The time in seconds the player should show.
    virtual void scrubbedToTime(float seconds) = 0;
};

}
