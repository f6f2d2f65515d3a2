// SunDay: the events of a place's clock day and positions interpolated between three full runs of the algorithm.
#include "app/location/SunDay.h"

#include "app/location/SolarPositionAlgorithm.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace orv {

namespace {

constexpr double fixedDeltaT = 64.797;
constexpr double fixedPressure = 835;
constexpr double fixedTemperature = 10;
constexpr double fixedRefraction = 0.5667;
constexpr double sunRadius = 0.26667;

spa_data record(const CivilTime& day, int hour, int minute, loc::Coordinate place, double offset, int function)
{
    spa_data r;
    r.year = day.year;
    r.month = day.month;
    r.day = day.day;
    r.hour = hour;
    r.minute = minute;
    r.timezone = offset;
    r.delta_t = fixedDeltaT;
    r.longitude = place.longitude;
    r.latitude = place.latitude;
    r.pressure = fixedPressure;
    r.temperature = fixedTemperature;
    r.atmos_refract = fixedRefraction;
    r.function = function;
    return r;
}

// Days from 1970-01-01 on the proleptic Gregorian calendar, and back.
long daysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilTime civilFromDays(long z)
{
    z += 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long y = yoe + era * 400;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    CivilTime t;
    t.year = static_cast<int>(y + (m <= 2));
    t.month = m;
    t.day = d;
    return t;
}

// Quadratic through the values at x = −1, 0 and 1.
double interpolate(const double v[3], double x)
{
    return v[1] + x * (v[2] - v[0]) / 2 + x * x * (v[0] - 2 * v[1] + v[2]) / 2;
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}

SunDay::SunDay(const CivilTime& day, loc::Coordinate place, double offset)
    : m_location(place)
    , m_offset(offset)
{
    m_day.year = day.year;
    m_day.month = day.month;
    m_day.day = day.day;
    // NaN fails no range check, so it is refused here.
    if (!std::isfinite(offset) || !std::isfinite(place.latitude) || !std::isfinite(place.longitude)) {
        m_resultCode = 10;
        return;
    }
    spa_data check = record(m_day, 12, 0, place, offset, SPA_ZA);
    m_resultCode = validate_inputs(&check);
    if (m_resultCode != 0)
        return;

    // The geocentric sun at the clock day's start, noon and end.
    for (int i = 0; i < 3; i++) {
        spa_data r = record(m_day, 0, 0, place, offset, SPA_ZA);
        r.jd = julian_day(m_day.year, m_day.month, m_day.day, 12 * i, 0, 0, 0, offset);
        if (i == 0)
            m_startJulianDay = r.jd;
        calculate_geocentric_sun_right_ascension_and_declination(&r);
        m_alpha[i] = r.alpha;
        m_delta[i] = r.delta;
        m_radius[i] = r.r;
        m_equinoxes[i] = r.nu - r.nu0;
    }
    for (int i = 1; i < 3; i++) {
        while (m_alpha[i] - m_alpha[i - 1] > 180)
            m_alpha[i] -= 360;
        while (m_alpha[i] - m_alpha[i - 1] < -180)
            m_alpha[i] += 360;
    }

    // The algorithm finds the events of a day starting at 0 h UT. The clock day overlaps two or three of those;
    // each event is taken from whichever of them puts it inside the clock day.
    struct Candidates {
        std::vector<double> rise, transit, set;
    } found;
    long base = daysFromCivil(m_day.year, m_day.month, m_day.day);
    for (int k = -1; k <= 1; k++) {
        spa_data r = record(civilFromDays(base + k), 0, 0, place, 0, SPA_ZA_RTS);
        if (spa_calculate(&r) != 0 || r.sunrise == spaNoRiseOrSet)
            continue;
        auto add = [&](std::vector<double>& into, double utHours) {
            double local = k * 24 + utHours + offset;
            if (local >= 0 && local < 24)
                into.push_back(local);
        };
        add(found.rise, r.sunrise);
        add(found.transit, r.suntransit);
        add(found.set, r.sunset);
    }

    if (!found.transit.empty())
        m_events.suntransit = *std::min_element(found.transit.begin(), found.transit.end(),
            [](double a, double b) { return std::fabs(a - 12) < std::fabs(b - 12); });
    if (found.rise.empty() || found.set.empty()) {
        // Which side of the rise altitude the sun stays on follows from the declination at the day's noon.
        double h0 = deg2rad(-(sunRadius + fixedRefraction));
        double phi = deg2rad(place.latitude);
        double delta = deg2rad(m_delta[1]);
        double argument = (std::sin(h0) - std::sin(phi) * std::sin(delta)) / (std::cos(phi) * std::cos(delta));
        m_events.dayKind = argument < 0 ? SunDayKind::polarDay : SunDayKind::polarNight;
        m_events.lengthOfDay = m_events.dayKind == SunDayKind::polarDay ? 24 : 0;
        return;
    }
    m_events.sunrise = *std::min_element(found.rise.begin(), found.rise.end());
    // The sunset after the day's sunrise; on a day whose own sunset falls after midnight, the one of the night before.
    auto after = std::find_if(found.set.begin(), found.set.end(), [&](double s) { return s >= m_events.sunrise; });
    m_events.sunset = after != found.set.end() ? *after : *std::max_element(found.set.begin(), found.set.end());
    m_events.lengthOfDay = m_events.sunset >= m_events.sunrise ? m_events.sunset - m_events.sunrise
                                                               : m_events.sunset + 24 - m_events.sunrise;
}

bool SunDay::isFor(const CivilTime& day, loc::Coordinate place, double offset) const
{
    return m_day.year == day.year && m_day.month == day.month && m_day.day == day.day && sameBits(m_offset, offset)
        && sameBits(m_location.latitude, place.latitude) && sameBits(m_location.longitude, place.longitude);
}

std::shared_ptr<const SunDay> SunDay::shared(const CivilTime& day, loc::Coordinate place, double offset)
{
    static std::mutex mutex;
    static std::vector<std::shared_ptr<const SunDay>> kept;
    constexpr size_t keptDays = 16;
    {
        std::lock_guard lock(mutex);
        for (size_t i = 0; i < kept.size(); i++) {
            if (kept[i]->isFor(day, place, offset)) {
                auto hit = kept[i];
                std::rotate(kept.begin(), kept.begin() + static_cast<long>(i), kept.begin() + static_cast<long>(i) + 1);
                return hit;
            }
        }
    }
    auto made = std::make_shared<const SunDay>(day, place, offset);
    std::lock_guard lock(mutex);
    kept.insert(kept.begin(), made);
    if (kept.size() > keptDays)
        kept.pop_back();
    return made;
}

int SunDay::positionAt(int hour, int minute, SunPlace& place) const
{
    if (m_resultCode != 0)
        return m_resultCode;
    spa_data check = record(m_day, hour, minute, m_location, m_offset, SPA_ZA);
    if (int code = validate_inputs(&check); code != 0)
        return code;

    double jd = julian_day(m_day.year, m_day.month, m_day.day, hour, minute, 0, 0, m_offset);
    double x = (jd - m_startJulianDay) * 2 - 1;
    double alpha = limit_degrees(interpolate(m_alpha, x));
    double delta = interpolate(m_delta, x);
    double radius = interpolate(m_radius, x);
    double nu = greenwich_mean_sidereal_time(jd, julian_century(jd)) + interpolate(m_equinoxes, x);

    double h = observer_hour_angle(nu, m_location.longitude, alpha);
    double xi = sun_equatorial_horizontal_parallax(radius);
    double deltaAlpha = 0, deltaPrime = 0;
    right_ascension_parallax_and_topocentric_dec(m_location.latitude, 0, xi, h, delta, &deltaAlpha, &deltaPrime);
    double hPrime = topocentric_local_hour_angle(h, deltaAlpha);
    double e0 = topocentric_elevation_angle(m_location.latitude, deltaPrime, hPrime);
    double refraction = atmospheric_refraction_correction(fixedPressure, fixedTemperature, fixedRefraction, e0);
    place.elevation = topocentric_elevation_angle_corrected(e0, refraction);
    place.azimuth = topocentric_azimuth_angle(topocentric_azimuth_angle_astro(hPrime, m_location.latitude, deltaPrime));
    return 0;
}

}
