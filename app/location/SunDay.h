#pragma once
// SunDay: the sun over one local calendar day at one place: the day's sunrise, solar noon and sunset, worked out
// once, and the sun's position at any clock minute of that day without running the whole algorithm again.

#include "app/location/PlaceTime.h"
#include "platform/location/Coordinate.h"

#include <memory>

namespace orv {

/// Whether the sun crosses the rise and set altitude on the clock day.
enum class SunDayKind {
    normal, ///< rises and sets
    riseOnly, ///< rises and is still up when the clock day ends: its sunset falls on the next day
    setOnly, ///< sets, having been up since the clock day began: its sunrise fell on the day before
    polarDay, ///< stays above the rise altitude all day
    polarNight, ///< stays below it all day
};

/// The events of one local calendar day, as clock hours of that day (0 up to 24), or −99999 where the day has none.
/// A clock day near the midnight sun can hold a crossing twice (a sunset just after midnight, the sun's own from
/// the evening before, and another before the next midnight): the day's sunrise is its first, its sunset the first
/// after that sunrise (or, with none after it, the last), and a second crossing each way is kept beside them.
struct SunDayEvents {
    double sunrise { -99999 };
    double suntransit { -99999 }; ///< solar noon, the upper culmination, on every kind of day that has one
    double sunset { -99999 };
    double otherSunrise { -99999 };
    double otherSunset { -99999 };
    double lengthOfDay { 0 }; ///< hours the sun is up within the clock day; 24 on a polar day, 0 on a polar night
    SunDayKind dayKind { SunDayKind::normal };
};

/// Where the sun stands at one clock time of the day.
struct SunPlace {
    double elevation { 0 }; ///< degrees, refraction included
    double azimuth { 0 }; ///< degrees clockwise from north
};

/// One place's local day with the program's fixed atmosphere. Immutable once made, so any thread may read it.
class SunDay {
public:
    /// The calendar day is `day` (year, month and day only); timeZoneOffset is how far the place's clock is from
    /// UTC in hours. Rise, transit and set are those falling within that clock day, not within the day that starts
    /// at 0 h UT.
    SunDay(const CivilTime& day, loc::Coordinate location, double timeZoneOffset);

    /// The day as made before for the same day, place and offset, kept for the few places and days in use.
    static std::shared_ptr<const SunDay> shared(const CivilTime& day, loc::Coordinate location, double timeZoneOffset);

    /// Whether the day was made for that calendar day (year, month and day), place and offset, to the last bit.
    bool isFor(const CivilTime& day, loc::Coordinate location, double timeZoneOffset) const;

    /// 0, or the algorithm's code for the input it rejected (an offset beyond ±18 h, coordinates out of range).
    int resultCode() const { return m_resultCode; }
    const CivilTime& day() const { return m_day; }
    loc::Coordinate location() const { return m_location; }
    double timeZoneOffset() const { return m_offset; }
    const SunDayEvents& events() const { return m_events; }

    /// The position at the clock time; 0, or the code of a rejected time (hour −1, 24:10), leaving `place` as is.
    int positionAt(int hour, int minute, SunPlace& place) const;

private:
    struct Sky {
        double elevation { 0 }; ///< topocentric, degrees, without refraction
        double hourAngle { 0 }; ///< topocentric local hour angle, degrees
        double deltaPrime { 0 }; ///< topocentric declination, degrees
    };
    /// The sun at a clock time of the day in hours (0 up to 24), interpolated.
    Sky skyAt(double clockHours) const;
    void findEvents();

    CivilTime m_day;
    loc::Coordinate m_location;
    double m_offset { 0 };
    int m_resultCode { 0 };
    double m_startJulianDay { 0 };
    // The geocentric sun at the clock's 0, 12 and 24 h: right ascension (unwrapped), declination, distance, and
    // the nutation's share of sidereal time. Positions in between are interpolated.
    double m_alpha[3] {};
    double m_delta[3] {};
    double m_radius[3] {};
    double m_equinoxes[3] {};
    SunDayEvents m_events;
};

}
