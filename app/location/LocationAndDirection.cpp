// The location and direction service: fixes, headings, attitude, and the place facts of the current shot.
#include "app/location/LocationAndDirection.h"

#include "app/foundation/NumberRounding.h"
#include "app/location/PlaceTime.h"
#include "app/location/PlaceTimeZone.h"
#include "app/location/SunClockText.h"
#include "app/location/SunTimes.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/Environment.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orv {

namespace {

constexpr double goodFixMeters = 60;
constexpr double monitoringAccuracyMeters = 100;
constexpr double headingFilterDegrees = 1;
constexpr double accelerometerIntervalSeconds = 0.1;

// Rounds to steps of 0.05 by splitting off the floor: 12.37 leaves 0.37, times 20 is 7.4, rounded
// 7, giving 12.35. The floor keeps the remainder from 0 to 1 for negative values too: −2.37 is −3
// plus 0.63, giving −2.35.
double roundedToTwentieth(double value)
{
    double whole = std::floor(value);
    return whole + std::round((value - whole) * 20) / 20;
}

}

std::shared_ptr<LocationAndDirection> LocationAndDirection::create(LocationServiceParts parts)
{
    // Updates start only once the shared_ptr owns the object: inside the constructor
    // weak_from_this is still empty, and callbacks wired there would never reach the service.
    auto service = std::shared_ptr<LocationAndDirection>(new LocationAndDirection(std::move(parts)));
    service->startUpdates();
    return service;
}

LocationAndDirection::LocationAndDirection(LocationServiceParts parts)
    : m_parts(std::move(parts))
{
}

// The source's callbacks hold the service weakly, so a later owner of the source is never cut off.
LocationAndDirection::~LocationAndDirection() = default;

std::optional<loc::Coordinate> LocationAndDirection::locationCoordinate() const
{
    // A fix clears this flag; coordinates taken from the row in startUpdates do not, so a stored
    // place is not passed off as the device's location.
    if (m_noLocationAvailable)
        return std::nullopt;
    return loc::Coordinate { m_latitude, m_longitude };
}

double LocationAndDirection::tiltRoundedToFive() const
{
    return roundedToTwentieth(currentTilt());
}
double LocationAndDirection::compassRoundedToFive() const
{
    return roundedToTwentieth(m_compassBearing);
}

// Attaches the row, or detaches it when null. Heading and tilt flow from the service into the row,
// while the row's coordinates are read only to mark where its address belongs, so that
// didUpdateLocations can tell when the device has left it.
void LocationAndDirection::setMetaData(std::shared_ptr<CurrentSettingsRow> row)
{
    ORV_ASSERT_MAIN_THREAD();
    m_metaData = std::move(row);
    // The stored heading is where the camera pointed when the row was last written, not where it points now.
    if (m_metaData && m_hasHeading)
        m_metaData->setCompassDirection(m_compassBearing);
    else if (m_metaData)
        m_metaData->clearCompassDirection();
    // Likewise its tilt: this run's, or none before a motion sensor reports.
    if (m_metaData && hasTilt())
        m_metaData->setTilt(static_cast<double>(std::lround(currentTilt())));
    else if (m_metaData)
        m_metaData->clearTilt();
    // The stored address was looked up where the row was last placed.
    if (m_metaData && !m_metaData->address().empty())
        m_addressCoordinate = loc::Coordinate { m_metaData->latitude(), m_metaData->longitude() };
}

void LocationAndDirection::wireSource()
{
    auto& source = *m_parts.locationSource;
    std::weak_ptr<LocationAndDirection> weak = weak_from_this();
    source.onLocations = [weak](const std::vector<loc::Location>& fixes) {
        if (auto self = weak.lock())
            self->didUpdateLocations(fixes);
    };
    source.onFailure = [weak](const pf::Error& error) {
        if (auto self = weak.lock())
            self->didFail(error);
    };
    source.onHeading = [weak](const loc::Heading& heading) {
        if (auto self = weak.lock())
            self->didUpdateHeading(heading);
    };
    source.onAuthorizationChange = [weak](loc::LocationAuthorization status) {
        if (auto self = weak.lock())
            self->checkLocationPermissions(status);
    };
}

void LocationAndDirection::startUpdates()
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_metaData) {
        m_longitude = m_metaData->longitude();
        m_latitude = m_metaData->latitude();
    }
    // The zone is that of the place the shot stands at; until a place is known, the machine's own.
    loc::Coordinate stored { m_latitude, m_longitude };
    // Both coordinates at exactly 0 count as no place. A single 0, as for a point on the equator,
    // is still looked up.
    m_timeZone
        = stored.isValid() && (m_latitude != 0 || m_longitude != 0) ? timeZoneOfPlace(stored) : pf::currentTimeZoneId();
    if (m_metaData)
        m_metaData->setTimezone(m_timeZone);
    // The callbacks are set before headings start and before permission is checked, so that the
    // first reply already finds its handler.
    wireSource();
    auto& source = *m_parts.locationSource;
    if (source.headingAvailable())
        source.startUpdatingHeading(headingFilterDegrees);
    // Starts with the strictest accuracy; didUpdateLocations relaxes it to 100 metres once a good
    // fix has come.
    source.setDesiredAccuracy(0);
    // Acts on the status as it stands now; later changes reach the same function through
    // onAuthorizationChange.
    checkLocationPermissions(source.authorizationStatus());
    if (!m_parts.isDravon)
        startAccelerometer();
}

// Ends the accelerometer and heading streams. Device motion is separate and ends with
// stopUpdatingMotion.
void LocationAndDirection::stopUpdates()
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_parts.motionKit)
        m_parts.motionKit->stopAccelerometerUpdates();
    m_parts.locationSource->stopUpdatingHeading();
}

void LocationAndDirection::updateLocation()
{
    ORV_ASSERT_MAIN_THREAD();
    m_locationDenied = false;
    m_parts.locationSource->requestLocation();
}

void LocationAndDirection::checkLocationPermissions(loc::LocationAuthorization status)
{
    ORV_ASSERT_MAIN_THREAD();
    switch (status) {
    case loc::LocationAuthorization::notDetermined:
        // The user's answer comes back as an authorization change, which enters this switch again
        // and then requests the location or marks it denied.
        m_parts.locationSource->requestWhenInUseAuthorization();
        break;
    case loc::LocationAuthorization::authorizedAlways:
    case loc::LocationAuthorization::authorizedWhenInUse:
        updateLocation();
        break;
    case loc::LocationAuthorization::restricted:
    case loc::LocationAuthorization::denied:
        m_locationDenied = true;
        break;
    }
}

// Stores whatever the row holds at this moment, not just the named part; `what` only words the
// console message. A failed save is logged and the service carries on.
void LocationAndDirection::saveRow(const char* what)
{
    if (!m_metaData)
        return;
    if (auto saved = m_metaData->save(); saved.isError())
        pf::console(fmt::format("could not save the {} of the current shot: {}", what, saved.error().message));
}

void LocationAndDirection::didUpdateLocations(const std::vector<loc::Location>& fixes)
{
    ORV_ASSERT_MAIN_THREAD();
    if (fixes.empty())
        return;
    // Sources deliver oldest first; the newest fix is the place the device is at.
    const loc::Location fix = fixes.back();
    m_location = fix;
    m_noLocationAvailable = false;
    m_gpsUncertain.send(true);
    m_longitude = fix.coordinate.longitude;
    m_latitude = fix.coordinate.latitude;
    m_locationString = fmt::format("Lat: {} Lon: {}", m_latitude, m_longitude);

    // An address and three words of a place the device has left would describe the wrong place.
    if (m_addressCoordinate && loc::distanceMeters(*m_addressCoordinate, fix.coordinate) > addressRadiusMeters) {
        // Cleared in the service and the row alike, and before the save below, so that the new
        // position is not stored beside the old address.
        m_addressCoordinate.reset();
        m_threeWords.clear();
        if (m_metaData) {
            m_metaData->setAddress("");
            m_metaData->setThreeWords("");
        }
    }
    // The place's own zone, not the machine's: a laptop kept on the crew's home zone would put every sun time off.
    if (std::string zone = timeZoneOfPlace(fix.coordinate); zone != m_timeZone) {
        m_timeZone = zone;
        if (m_metaData)
            m_metaData->setTimezone(zone);
    }
    if (m_metaData) {
        m_metaData->setLatitude(m_latitude);
        m_metaData->setLongitude(m_longitude);
        saveRow("position");
    }
    // The fix must be known to within 60 metres, 60 itself excluded; a negative accuracy marks an
    // invalid position. From then on significant moves are enough, so the accuracy asked for
    // drops.
    if (fix.horizontalAccuracy >= 0 && fix.horizontalAccuracy < goodFixMeters) {
        m_parts.locationSource->setDesiredAccuracy(monitoringAccuracyMeters);
        m_parts.locationSource->startMonitoringSignificantLocationChanges();
    }
    // Raised before the lookup starts: the request carries the new number, and replies still under
    // way for earlier fixes no longer match and are dropped.
    m_fixSequence++;
    checkAddress();
}

void LocationAndDirection::didFail(const pf::Error& error)
{
    ORV_ASSERT_MAIN_THREAD();
    m_gpsUncertain.send(false);
    pf::console(fmt::format("location error {}", error.message));
}

void LocationAndDirection::didUpdateHeading(const loc::Heading& heading)
{
    ORV_ASSERT_MAIN_THREAD();
    // Written as a negation so that a NaN accuracy is refused along with zero and negative ones.
    if (!(heading.headingAccuracy > 0))
        return;
    // A negative true heading means true north is unknown; the magnetic one is then the best there is.
    double north = heading.trueHeading >= 0 ? heading.trueHeading : heading.magneticHeading;
    // A compass of the top edge is turned by the roll into where the camera looks; a fused one already is.
    double roll = heading.followsCamera ? 0 : rawRoll();
    // The sum can leave the circle, so it goes through standardiseDegrees: north 10 with roll 30
    // gives 40 when added and −20 when subtracted.
    m_compassBearing = standardiseDegrees(m_parts.orvanePro ? north + roll : north - roll);
    m_hasHeading = true;
    // Only the value in memory changes; it is stored with the next save of the row, such as the
    // one after a fix.
    if (m_metaData)
        m_metaData->setCompassDirection(m_compassBearing);
}

void LocationAndDirection::checkAddress()
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_location)
        updateAddress(*m_location, m_fixSequence);
}

void LocationAndDirection::updateAddress(const loc::Location& location, uint64_t fixSequence)
{
    // A missing useCamera lets the lookup go ahead; only one that answers false stops it. In
    // update3Words a missing isReachable counts as offline instead.
    if ((m_parts.useCamera && !m_parts.useCamera()) || !m_parts.geocoder)
        return;
    loc::Coordinate coordinate = location.coordinate;
    m_parts.geocoder->reverseGeocode(
        coordinate, [weak = weak_from_this(), fixSequence, coordinate](pf::Result<std::vector<Placemark>> placemarks) {
            auto self = weak.lock();
            if (!self || fixSequence != self->m_fixSequence)
                return; // a reply for an earlier fix
            if (placemarks.isError()) {
                pf::console(fmt::format("Reverse geocoder failed with error{}", placemarks.error().message));
                return;
            }
            if (placemarks.value().empty())
                return;
            std::string address = addressText(placemarks.value().front());
            // A failed, empty or unreadable reply leaves the present address and its coordinate as
            // they are.
            if (address.empty())
                return;
            if (self->m_metaData)
                self->m_metaData->setAddress(address);
            // Kept even without a row: the distance check in didUpdateLocations measures from
            // here.
            self->m_addressCoordinate = coordinate;
            // The address is saved without waiting for the three words; their reply saves the row
            // again.
            self->update3Words(coordinate, fixSequence);
            self->saveRow("address");
        });
}

void LocationAndDirection::update3Words(loc::Coordinate coordinate, uint64_t fixSequence)
{
    if (!m_parts.threeWordsClient || !m_parts.isReachable || !m_parts.isReachable())
        return;
    m_parts.threeWordsClient->return3WordsFor(
        coordinate, [weak = weak_from_this(), fixSequence](pf::Result<std::string> words) {
            auto self = weak.lock();
            if (!self || fixSequence != self->m_fixSequence)
                return;
            if (words.isError()) {
                pf::console(fmt::format("no three-word address: {}", words.error().message));
                return;
            }
            self->m_threeWords = words.value();
            if (self->m_metaData) {
                self->m_metaData->setThreeWords(words.value());
                self->saveRow("three-word address");
            }
            // Posted after the address and the words are both in the row, so a listener that reads
            // it finds the matching pair.
            if (self->m_parts.postNotification) {
                self->m_parts.postNotification("Address Changed", "");
                self->m_parts.postNotification("ThreeWords", words.value());
            }
        });
}

void LocationAndDirection::startAccelerometer()
{
    if (!m_parts.motionKit)
        return;
    m_parts.motionKit->getAccelerometerValues(
        accelerometerIntervalSeconds, [weak = weak_from_this()](double x, double y, double z) {
            if (auto self = weak.lock())
                self->handleAccelerometer(x, y, z);
        });
}

void LocationAndDirection::handleAccelerometer(double x, double y, double z)
{
    constexpr double toRadians = std::numbers::pi / 180;
    // The z share is scaled in a straight line, not through an arcsine: 0.5 gives 45 degrees, and
    // a jolt of 1.2 is held at 90.
    double tilt = std::clamp(z * 90, -90.0, 90.0);
    // Leaves before any member changes, so a NaN keeps the last good tilt and never reaches lround
    // below.
    if (std::isnan(tilt))
        return;
    m_currentTilt = tilt;
    m_up = tilt > 0;
    m_hasTilt = true;
    // The common factor on x and y cancels, so this is the plain angle of the two in degrees, −180
    // to 180. For x 0 and y −1 it is 180, which makes raw 270 with the plus sign and −90 with the
    // minus.
    double a = std::atan2(x * 90 * toRadians, y * 90 * toRadians) / toRadians;
    double raw = (m_parts.orvanePro || m_parts.isDravon) ? 90 + a : 90 - a;
    m_rawRoll = raw;
    // Raw lies between −90 and 270, so one subtraction brings it into −180 up to 180: 270 becomes
    // −90.
    m_currentRoll = raw >= 180 ? raw - 360 : raw;

    // The members are set at once, while the row and the delegates are touched only in the posted
    // task. The tilt travels with the task; the roll is read when it runs and may already belong
    // to a later sample.
    m_parts.mainPoster([weak = weak_from_this(), tilt] {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto readout = self->tiltDelegate.lock())
            readout->updateTiltAndDirection();
        if (self->m_metaData) {
            // Half a degree rounds away from zero on both sides of the horizon.
            self->m_metaData->setTilt(static_cast<double>(std::lround(tilt)));
            self->m_metaData->setDutchAngle(self->currentRoll());
        }
        if (auto level = self->steadicamDelegate.lock())
            level->updateSteadicam(self->currentRoll());
    });
}

std::string LocationAndDirection::returnBriselProStringForDate(
    std::optional<pf::Date> date, const std::optional<loc::Location>& location) const
{
    // Without a location the last known position stands in. The zone stays the service's own even
    // when a location is given.
    loc::Coordinate place = location ? location->coordinate : loc::Coordinate { m_latitude, m_longitude };
    // The orv:: is needed: the member of the same name hides the free function.
    return orv::returnBriselProStringForDate(date, place, m_timeZone);
}

std::string LocationAndDirection::retrieveSunInfoForDate(
    pf::Date date, const std::optional<loc::Location>& location, const std::optional<std::string>& newTimeZone) const
{
    loc::Coordinate place { m_latitude, m_longitude };
    std::string zone = m_timeZone;
    // A new zone counts only together with a location; given alone it is ignored.
    if (location) {
        place = location->coordinate;
        // A place without a known zone falls back to the service's own.
        if (newTimeZone && zoneOffsetHours(date, *newTimeZone))
            zone = *newTimeZone;
    }
    return orv::retrieveSunInfoForDate(date, place, zone);
}

}

namespace orv {

std::string LocationAndDirection::timeToString(float time)
{
    // The upper bound keeps the cast to int in range, and the finite test catches NaN, which
    // passes both comparisons.
    if (!std::isfinite(time) || time < 0 || time > 1e6f)
        return sunNoTimeText;
    int hour = static_cast<int>(time);
    auto minute = roundToInt(60.0f * (time - static_cast<float>(hour)));
    // Rounding can fill the hour: 11.995 leaves 59.7 minutes, rounded to 60, and becomes 12:00 PM.
    // The carry comes before the wrap at 24, so 23.995 reads 12:00 AM.
    if (minute >= 60) {
        hour += 1;
        minute -= 60;
    }
    hour %= 24;
    const char* suffix = hour < 12 ? " AM" : " PM";
    int shown = hour > 12 ? hour % 12 : (hour == 0 ? 12 : hour);
    return fmt::format("{}:{:02}{}", shown, minute, suffix);
}

void LocationAndDirection::startUpdatingMotion()
{
    m_parts.motionKit->getDeviceMotionObject(
        0.01, [weak = weak_from_this(), post = m_parts.mainPoster](const loc::DeviceMotion& motion) {
            post([weak, motion] {
                auto self = weak.lock();
                // Null when either the service or its delegate is gone; the sample is then
                // dropped.
                if (auto delegate = self ? self->motionDelegate.lock() : nullptr)
                    delegate->updateMotion(motion);
            });
        });
}

void LocationAndDirection::stopUpdatingMotion()
{
    m_parts.motionKit->stopDeviceMotionUpdates();
}

}
