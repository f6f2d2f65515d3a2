#pragma once
// SunPosition: where the sun stands at one local clock minute of a day at one place, with that day's sunrise,
// solar noon, sunset and length of day.

#include "app/location/SunDay.h"

#include <memory>
#include <string>

namespace orv {

/// The sun at one clock time with the program's fixed atmosphere, and the events of that clock day (the day's
/// own sunrise, transit and sunset, worked out once per place and day). A value; any thread, not shared.
struct SunPosition {
    /// The calendar day is `day` (its year, month and day only); hour and minute are the place's clock time, and
    /// timeZoneOffset is how far that clock is from UTC in hours. Inputs the algorithm rejects (hour −1, 24:10, an
    /// offset beyond ±18 h, coordinates out of range) leave an invalid position whose numbers are all 0.
    SunPosition(const CivilTime& day, int hour, int minute, loc::Coordinate location, double timeZoneOffset);
    /// The same from a day already made, for callers that sample one day many times.
    SunPosition(const SunDay& day, int hour, int minute);

    /// The position at the date's own clock time in the zone (empty id: the device's zone), with the zone's offset
    /// at that date. Invalid when the zone is unknown.
    static SunPosition atInstant(pf::Date date, loc::Coordinate location, const std::string& zoneId);

    double elevation { 1000 }; ///< degrees, refraction included
    double azimuth { 0 }; ///< degrees clockwise from north, 0 up to 360
    double sunrise { 0 }; ///< clock hours, or −99999 on a day without one
    double sunset { 0 }; ///< clock hours, or −99999
    double sf { 0 }; ///< shadow factor, 1 / tan(elevation); infinite at elevation 0
    double incidence { 0 };
    double suntransit { 0 };
    double midday { 0 }; ///< clock hours of the transit, or −99999
    double lengthOfDay { 0 }; ///< hours; 24 on a polar day, 0 on a polar night
    int hour { 0 };
    int minute { 0 };
    CivilTime sunDate;
    double timeZoneOffset { 0 };
    double gradientDegrees { 0 };
    bool useMagDec { false };
    bool useMilitaryTime { true };
    loc::Coordinate location;
    SunDayKind dayKind { SunDayKind::normal };
    /// 0, or the algorithm's code for the input it rejected.
    int resultCode { 0 };

    /// The algorithm accepted the inputs; an invalid position must not be shown or compared.
    bool isValid() const { return resultCode == 0; }
    /// The day has both a sunrise and a sunset.
    bool hasRiseAndSet() const { return isValid() && dayKind == SunDayKind::normal; }

    std::string time() const;
    double currentTimeAsPropOfLOD() const;
    double decimalTime() const { return hour + minute / 60.0; }
    double decimalHour() const { return hour; }
    double compensatedAzimuth() const { return azimuth; }
    std::string prettyCompensatedAzimuth() const;
    std::string prettyElevation() const;
    double decimalSunrise() const { return sunrise; }
    double decimalSunset() const { return sunset; }
    std::string prettySunrise() const;
    std::string prettySunset() const;
    std::string prettyTime() const;
    std::string truncatedTime() const;
    std::string dataSnapShot() const;
};

}
