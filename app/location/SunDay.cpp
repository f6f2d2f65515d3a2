// SunDay: the events of a place's clock day and positions interpolated between three full runs of the algorithm.
#include "app/location/SunDay.h"

#include "app/location/SolarPositionAlgorithm.h"
#include "platform/core/Mutex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

    findEvents();
}

SunDay::Sky SunDay::skyAt(double clockHours) const
{
    double jd = m_startJulianDay + clockHours / 24;
    double x = clockHours / 12 - 1;
    double alpha = limit_degrees(interpolate(m_alpha, x));
    double delta = interpolate(m_delta, x);
    double radius = interpolate(m_radius, x);
    double nu = greenwich_mean_sidereal_time(jd, julian_century(jd)) + interpolate(m_equinoxes, x);
    double h = observer_hour_angle(nu, m_location.longitude, alpha);
    double xi = sun_equatorial_horizontal_parallax(radius);
    double deltaAlpha = 0, deltaPrime = 0;
    right_ascension_parallax_and_topocentric_dec(m_location.latitude, 0, xi, h, delta, &deltaAlpha, &deltaPrime);
    Sky sky;
    sky.hourAngle = topocentric_local_hour_angle(h, deltaAlpha);
    sky.deltaPrime = deltaPrime;
    sky.elevation = topocentric_elevation_angle(m_location.latitude, deltaPrime, sky.hourAngle);
    return sky;
}

void SunDay::findEvents()
{
    // The events are found on the clock day itself, from the same positions the day shows: the sun's height is
    // sampled every few minutes and at each culmination (where the hour angle passes 0° or 180°, so that a dip
    // below the horizon or a peak above it between two samples is not missed), and each crossing of the rise
    // altitude (the sun's upper limb on the refracted horizon) is closed in on by halving.
    const double riseAltitude = -(sunRadius + fixedRefraction);
    constexpr int steps = 24 * 12;
    constexpr double step = 24.0 / steps;
    std::vector<double> times;
    times.reserve(steps + 8);
    double previousAngle = 0;
    for (int i = 0; i <= steps; i++) {
        double t = i * step;
        // Hour angle measured from the lower culmination, 0 up to 360: upper culmination at 180.
        double angle = limit_degrees(skyAt(t).hourAngle + 180);
        if (i > 0) {
            // The hour angle grows by some 1.25° a step; where it wraps or passes 180 a culmination lies between.
            double unwrapped = angle < previousAngle ? angle + 360 : angle;
            for (double culmination : { 180.0, 360.0 }) {
                if (previousAngle < culmination && unwrapped >= culmination) {
                    double c = t - step + step * (culmination - previousAngle) / (unwrapped - previousAngle);
                    times.push_back(c);
                    // The upper culmination is solar noon, the one nearest the day's middle when there are two.
                    if (culmination == 180
                        && (m_events.suntransit == spaNoRiseOrSet
                            || std::fabs(c - 12) < std::fabs(m_events.suntransit - 12)))
                        m_events.suntransit = c;
                }
            }
        }
        previousAngle = angle;
        times.push_back(t);
    }
    std::sort(times.begin(), times.end());

    std::vector<std::pair<double, bool>> crossings; // clock hours, and whether the sun rises there
    auto above = [&](double t) { return skyAt(t).elevation - riseAltitude; };
    double t0 = times.front(), v0 = above(t0);
    for (size_t i = 1; i < times.size(); i++) {
        double t1 = times[i], v1 = above(t1);
        if ((v0 < 0) != (v1 < 0)) {
            double a = t0, b = t1, va = v0;
            for (int n = 0; n < 40 && b - a > 1e-6; n++) {
                double m = (a + b) / 2, vm = above(m);
                if ((vm < 0) == (va < 0)) {
                    a = m;
                    va = vm;
                } else {
                    b = m;
                }
            }
            crossings.push_back({ (a + b) / 2, v1 >= 0 });
        }
        t0 = t1;
        v0 = v1;
    }

    const bool upAtStart = above(0) >= 0;
    if (crossings.empty()) {
        m_events.dayKind = upAtStart ? SunDayKind::polarDay : SunDayKind::polarNight;
        m_events.lengthOfDay = upAtStart ? 24 : 0;
        return;
    }

    std::vector<double> rises, sets;
    double up = 0, upSince = upAtStart ? 0 : -1;
    for (auto [t, rising] : crossings) {
        if (rising) {
            rises.push_back(t);
            upSince = t;
        } else {
            sets.push_back(t);
            if (upSince >= 0)
                up += t - upSince;
            upSince = -1;
        }
    }
    if (upSince >= 0)
        up += 24 - upSince;
    m_events.lengthOfDay = up;

    if (!rises.empty()) {
        m_events.sunrise = rises.front();
        if (rises.size() > 1)
            m_events.otherSunrise = rises[1];
    }
    if (!sets.empty()) {
        // The sunset after the day's sunrise; on a day whose own sunset falls after midnight, the one of the night
        // before. The day's other sunset, if it has one, is kept beside it.
        auto after = std::find_if(sets.begin(), sets.end(), [&](double s) { return s >= m_events.sunrise; });
        m_events.sunset = rises.empty() || after == sets.end() ? sets.back() : *after;
        for (double s : sets)
            if (s != m_events.sunset) {
                m_events.otherSunset = s;
                break;
            }
    }
    m_events.dayKind = rises.empty() ? SunDayKind::setOnly : sets.empty() ? SunDayKind::riseOnly : SunDayKind::normal;
}

bool SunDay::isFor(const CivilTime& day, loc::Coordinate place, double offset) const
{
    return m_day.year == day.year && m_day.month == day.month && m_day.day == day.day && sameBits(m_offset, offset)
        && sameBits(m_location.latitude, place.latitude) && sameBits(m_location.longitude, place.longitude);
}

std::shared_ptr<const SunDay> SunDay::shared(const CivilTime& day, loc::Coordinate place, double offset)
{
    static pf::Mutex mutex;
    static std::vector<std::shared_ptr<const SunDay>> kept ORV_GUARDED_BY(mutex);
    constexpr size_t keptDays = 16;
    {
        pf::MutexLocker lock(mutex);
        for (size_t i = 0; i < kept.size(); i++) {
            if (kept[i]->isFor(day, place, offset)) {
                auto hit = kept[i];
                std::rotate(kept.begin(), kept.begin() + static_cast<long>(i), kept.begin() + static_cast<long>(i) + 1);
                return hit;
            }
        }
    }
    auto made = std::make_shared<const SunDay>(day, place, offset);
    pf::MutexLocker lock(mutex);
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

    Sky sky = skyAt(hour + minute / 60.0);
    double e0 = sky.elevation;
    double refraction = atmospheric_refraction_correction(fixedPressure, fixedTemperature, fixedRefraction, e0);
    place.elevation = topocentric_elevation_angle_corrected(e0, refraction);
    place.azimuth = topocentric_azimuth_angle(
        topocentric_azimuth_angle_astro(sky.hourAngle, m_location.latitude, sky.deltaPrime));
    return 0;
}

}
