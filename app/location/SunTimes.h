#pragma once
// The sun texts of a place and date: the link into the sun-position app and a one-line sunrise and sunset
// summary; and SunMoment, one moment of a sun path.

#include "platform/core/Date.h"
#include "platform/location/Coordinate.h"

#include <optional>
#include <string>

namespace orv {

/// One moment of a sun path, as plain data.
struct SunMoment {
    int thishour { 0 };
    int originalHour { 0 };
    int minute { 0 };
    float azimuth { 0 };
    float elevation { 0 };
    float shadowFactor { 0 };
    std::string ampm;
    std::string stringMin;
    float myazdet { 0 };
    float myedet { 0 };
    float lod { 0 };
};

/// A coordinate in fixed decimal notation with up to seven decimals and no trailing zeros ("0.00005", never
/// "5e-05"; "-0.1275", "51.5"), as web services and app links expect.
std::string coordinateText(double degrees);

/// "briselPro://?location=LON,LAT" and, with a date, "&date=D:M:YYYY", the day taken in the place's zone (empty id:
/// the device's zone; an unknown id falls back to the device's zone).
std::string returnBriselProStringForDate(
    std::optional<pf::Date> date, loc::Coordinate location, const std::string& zoneId);

/// "DATE: yyyy-MM-dd \nSunrise H:MM Sunset H:MM" for the date at the place, in the place's zone (empty id: the
/// device's). Empty text when the zone id names no zone.
std::string retrieveSunInfoForDate(pf::Date date, loc::Coordinate location, const std::string& zoneId);

}
