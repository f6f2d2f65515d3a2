#pragma once
// LocationSource: where position fixes and compass headings come from, behind one small interface.

#include "platform/core/Error.h"
#include "platform/location/Location.h"

#include <functional>
#include <memory>
#include <vector>

namespace loc {

class MotionSource;

/// Whether the user lets the program read its position.
enum class LocationAuthorization {
    notDetermined,
    restricted,
    denied,
    authorizedAlways,
    authorizedWhenInUse,
};

/// Runs a closure later on the thread that owns the receiver (the main queue in the program).
using Poster = std::function<void(std::function<void()>)>;

/// A source of fixes and headings. Callbacks arrive through the poster the source was made with, so the owner sees
/// them on its own thread. Main thread only.
class LocationSource {
public:
    virtual ~LocationSource();
    LocationSource(const LocationSource&) = delete;
    LocationSource& operator=(const LocationSource&) = delete;

    /// Fixes, oldest first; never empty.
    std::function<void(const std::vector<Location>&)> onLocations;
    /// A request that could not be answered; with no source at all this comes once per request, never in a loop.
    std::function<void(const pf::Error&)> onFailure;
    std::function<void(const Heading&)> onHeading;
    std::function<void(LocationAuthorization)> onAuthorizationChange;

    virtual LocationAuthorization authorizationStatus() const = 0;
    virtual void requestWhenInUseAuthorization() = 0;
    /// Asks for one fix at the desired accuracy.
    virtual void requestLocation() = 0;
    /// Further fixes whenever the position moves by a few hundred metres, until the source is destroyed.
    virtual void startMonitoringSignificantLocationChanges() = 0;
    /// Metres; 0 asks for the best the source can do.
    virtual void setDesiredAccuracy(double meters) = 0;
    virtual double desiredAccuracy() const = 0;
    virtual bool headingAvailable() const = 0;
    /// Headings whenever the heading changes by at least filterDegrees.
    virtual void startUpdatingHeading(double filterDegrees) = 0;
    virtual void stopUpdatingHeading() = 0;
    /// A text for logs and settings screens ("gpsd", "fixed position", "none").
    virtual const char* sourceName() const = 0;

protected:
    LocationSource() = default;
};

/// The best source of this machine: gpsd when one answers (on the local port, or at ORVANE_GPSD "host:port"), else
/// the fixed position of the setting ORVANE_FIXED_LOCATION ("latitude,longitude"), else none, whose requests fail
/// with "unavailable". Headings come from the machine's motion sensors (createSystemMotionSource()) when it has a
/// magnetometer: tilt-compensated magnetic headings, true ones once a fix tells the place's declination.
std::shared_ptr<LocationSource> createSystemLocationSource(Poster poster);
/// The same with the compass fused from the given motion source's device motion (tests give a fake one).
std::shared_ptr<LocationSource> createSystemLocationSource(Poster poster, std::shared_ptr<MotionSource> compass);

}
