#pragma once
// CurrentSettingsRow: the place facts of the gallery's current-settings shot, as the location service writes them.

#include "platform/core/Result.h"

#include <string>

namespace orv {

/// The gallery's row that every new shot copies. The gallery store implements it; the location service only
/// writes these fields and asks for a save. Main thread only.
class CurrentSettingsRow {
public:
    virtual ~CurrentSettingsRow() = default;

    virtual double latitude() const = 0;
    virtual double longitude() const = 0;
    virtual void setLatitude(double) = 0;
    virtual void setLongitude(double) = 0;
    virtual void setTimezone(const std::string&) = 0;
    virtual void setCompassDirection(double) = 0;
    /// The row has no heading: none has been reported in this run.
    virtual void clearCompassDirection() = 0;
    /// Whole degrees.
    virtual void setTilt(double) = 0;
    /// The row has no tilt: no motion sensor has reported in this run.
    virtual void clearTilt() = 0;
    virtual void setDutchAngle(double) = 0;
    virtual std::string address() const = 0;
    virtual void setAddress(const std::string&) = 0;
    virtual std::string threeWords() const = 0;
    virtual void setThreeWords(const std::string&) = 0;
    /// Stores the row; a failure leaves the values in memory.
    virtual pf::Result<void> save() = 0;
};

}
