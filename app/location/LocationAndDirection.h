#pragma once
// LocationAndDirection: the device's position, compass heading, tilt and roll, and the writer of the place facts
// (position, zone, heading, tilt, address, three-word address) of the shot about to be taken.

#include "app/location/CurrentSettingsRow.h"
#include "app/location/MotionKit.h"
#include "app/location/ReverseGeocoder.h"
#include "app/location/ThreeWordsClient.h"
#include "app/location/ValueSubject.h"
#include "platform/location/LocationSource.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orv {

/// The tilt and heading readout; reads compassBearing, currentTilt and up itself.
class TiltDelegate {
public:
    virtual ~TiltDelegate() = default;
    virtual void updateTiltAndDirection() = 0;
};

/// The steadicam level readout.
class SteadicamDelegate {
public:
    virtual ~SteadicamDelegate() = default;
    virtual void updateSteadicam(double rollDegrees) = 0;
};

/// Receives the fused device motion on the main thread.
class MotionDelegate {
public:
    virtual ~MotionDelegate() = default;
    virtual void updateMotion(const loc::DeviceMotion&) { }
};

/// What the service depends on, handed over at creation.
struct LocationServiceParts {
    std::shared_ptr<loc::LocationSource> locationSource;
    std::shared_ptr<MotionKit> motionKit;
    std::shared_ptr<ReverseGeocoder> geocoder;
    std::shared_ptr<ThreeWordsClient> threeWordsClient;
    /// Runs a closure on the main thread later (the main queue in the program).
    loc::Poster mainPoster;
    /// Whether the network is reachable now; three-word look-ups run only while it is.
    std::function<bool()> isReachable;
    /// Posts a notification by name with a text object ("Address Changed", "ThreeWords").
    std::function<void(const std::string& name, const std::string& object)> postNotification;
    /// Address look-ups run only while the program uses a real camera; read at every look-up, absent means yes.
    std::function<bool()> useCamera;
    /// This edition turns the heading and roll the way the landscape-left viewfinder holds the device.
    bool orvanePro { true };
    bool isDravon { false };
};

/// The one location service of the program. The accelerometer handler runs on the motion source's thread and
/// writes the four attitude values atomically; everything else is main thread only.
class LocationAndDirection : public std::enable_shared_from_this<LocationAndDirection> {
public:
    /// An address belongs to the fix it was looked up for; a fix farther than this from it clears it.
    static constexpr double addressRadiusMeters = 100;

    static std::shared_ptr<LocationAndDirection> create(LocationServiceParts);
    ~LocationAndDirection();
    LocationAndDirection(const LocationAndDirection&) = delete;
    LocationAndDirection& operator=(const LocationAndDirection&) = delete;

    std::weak_ptr<SteadicamDelegate> steadicamDelegate;
    std::weak_ptr<TiltDelegate> tiltDelegate;
    std::weak_ptr<MotionDelegate> motionDelegate;

    double currentTilt() const { return m_currentTilt.load(); }
    double currentRoll() const { return m_currentRoll.load(); }
    double rawRoll() const { return m_rawRoll.load(); }
    bool up() const { return m_up.load(); }
    /// Whether a tilt has been reported in this run: never without a motion sensor.
    bool hasTilt() const { return m_hasTilt.load(); }
    /// The last heading reported; 0 until one is (see hasHeading).
    double compassBearing() const { return m_compassBearing; }
    /// Whether a heading has been reported in this run: never without a compass.
    bool hasHeading() const { return m_hasHeading; }
    double longitude() const { return m_longitude; }
    double latitude() const { return m_latitude; }
    const std::string& threeWords() const { return m_threeWords; }
    const std::string& locationString() const { return m_locationString; }
    const std::string& timeZone() const { return m_timeZone; }
    const std::optional<loc::Location>& location() const { return m_location; }
    bool locationDenied() const { return m_locationDenied; }
    bool noLocationAvailable() const { return m_noLocationAvailable; }
    /// True after every fix, false after every failure; new subscribers get the current value at once.
    ValueSubject<bool>& gpsUncertain() { return m_gpsUncertain; }
    /// Empty until the first fix.
    std::optional<loc::Coordinate> locationCoordinate() const;
    double tiltRoundedToFive() const;
    double compassRoundedToFive() const;

    /// The gallery's current-settings row; until it is set, readings stay in the service. The row takes this run's
    /// heading, or none until one is reported.
    void setMetaData(std::shared_ptr<CurrentSettingsRow>);
    const std::shared_ptr<CurrentSettingsRow>& metaData() const { return m_metaData; }

    void startUpdates();
    void stopUpdates();
    void updateLocation();
    void checkLocationPermissions(loc::LocationAuthorization);
    void checkAddress();

    /// The sun-app link and the day summary at the given place, or at the service's own position and zone.
    std::string returnBriselProStringForDate(std::optional<pf::Date>, const std::optional<loc::Location>&) const;
    std::string retrieveSunInfoForDate(
        pf::Date, const std::optional<loc::Location>&, const std::optional<std::string>& newTimeZone) const;

    /// A decimal clock time as "6:30 AM", hour 0 as 12; a minute that rounds to 60 carries into the hour (23.999
    /// gives 12:00 AM). A negative or non-finite time gives "—".
    static std::string timeToString(float time);

    /// Device motion every 0.01 s, each reading handed to the main thread and on to `motionDelegate`.
    void startUpdatingMotion();
    void stopUpdatingMotion();

    /// One accelerometer sample in g; public for the motion stream and for tests.
    void handleAccelerometer(double x, double y, double z);

private:
    explicit LocationAndDirection(LocationServiceParts);
    void wireSource();
    void didUpdateLocations(const std::vector<loc::Location>&);
    void didFail(const pf::Error&);
    void didUpdateHeading(const loc::Heading&);
    void updateAddress(const loc::Location&, uint64_t fixSequence);
    void update3Words(loc::Coordinate, uint64_t fixSequence);
    void startAccelerometer();
    void saveRow(const char* what);

    LocationServiceParts m_parts;
    std::atomic<double> m_currentTilt { 0 };
    std::atomic<double> m_currentRoll { 0 };
    std::atomic<double> m_rawRoll { 0 };
    std::atomic<bool> m_up { false };
    std::atomic<bool> m_hasTilt { false };
    double m_compassBearing { 0 };
    bool m_hasHeading { false };
    double m_longitude { 0 };
    double m_latitude { 0 };
    std::string m_threeWords;
    std::string m_locationString { "NO VALID LOCATION" };
    std::string m_timeZone;
    ValueSubject<bool> m_gpsUncertain { false };
    std::shared_ptr<CurrentSettingsRow> m_metaData;
    std::optional<loc::Location> m_location;
    bool m_locationDenied { false };
    bool m_noLocationAvailable { true };
    /// Counts fixes; a look-up reply is applied only when it belongs to the latest one.
    uint64_t m_fixSequence { 0 };
    /// Where the stored address and three-word address were looked up.
    std::optional<loc::Coordinate> m_addressCoordinate;
};

}
