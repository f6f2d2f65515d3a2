// Every clock day of a year at places of every latitude and clock offset: the day's sunrises and sunsets against an
// independent calculation, the published low-precision solar equations (mean longitude and anomaly, equation of
// centre, obliquity, equation of time) root-found at the standard rise altitude. Where the sun only grazes the
// horizon the two calculations may rightly differ by minutes, so such a day is checked against the full algorithm's
// own positions, second by second, instead.
#include "app/location/DaysData.h"
#include "app/location/SolarPositionAlgorithm.h"
#include "app/location/SunClockText.h"
#include "app/location/SunDay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace orv {
namespace {

constexpr double riseAltitude = -0.8333;
constexpr double degree = std::numbers::pi / 180;

struct Crossing {
    double hours; ///< clock hours of the day
    bool rising;
};

// The sun's centre above the horizon, in degrees without refraction, at a Julian day (UT), by the published
// low-precision equations.
struct Published {
    double elevation;
    double trueSolarMinutes; ///< 0 at the lower culmination, 720 at solar noon
};

Published publishedSun(double julianDay, double latitude, double longitude)
{
    double t = (julianDay - 2451545) / 36525;
    double l0 = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360);
    double m = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    double c = std::sin(m * degree) * (1.914602 - t * (0.004817 + 0.000014 * t))
        + std::sin(2 * m * degree) * (0.019993 - 0.000101 * t) + std::sin(3 * m * degree) * 0.000289;
    double omega = 125.04 - 1934.136 * t;
    double lambda = l0 + c - 0.00569 - 0.00478 * std::sin(omega * degree);
    double epsilon0 = 23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
    double epsilon = epsilon0 + 0.00256 * std::cos(omega * degree);
    double declination = std::asin(std::sin(epsilon * degree) * std::sin(lambda * degree));
    double y = std::pow(std::tan(epsilon * degree / 2), 2);
    double equationOfTime = 4 / degree
        * (y * std::sin(2 * l0 * degree) - 2 * e * std::sin(m * degree)
            + 4 * e * y * std::sin(m * degree) * std::cos(2 * l0 * degree) - 0.5 * y * y * std::sin(4 * l0 * degree)
            - 1.25 * e * e * std::sin(2 * m * degree));
    double utMinutes = (julianDay + 0.5 - std::floor(julianDay + 0.5)) * 1440;
    double trueSolar = std::fmod(utMinutes + equationOfTime + 4 * longitude, 1440);
    if (trueSolar < 0)
        trueSolar += 1440;
    double hourAngle = trueSolar / 4 - 180;
    double cosZenith = std::sin(latitude * degree) * std::sin(declination)
        + std::cos(latitude * degree) * std::cos(declination) * std::cos(hourAngle * degree);
    return { 90 - std::acos(std::clamp(cosZenith, -1.0, 1.0)) / degree, trueSolar };
}

// Julian day (UT) at the clock hours of a civil day whose clock is `offset` hours from UT.
double julianDayAt(const CivilTime& day, double clockHours, double offset)
{
    return julian_day(day.year, day.month, day.day, 0, 0, 0, 0, offset) + clockHours / 24;
}

// The crossings of the rise altitude in the clock day of a height function, sampled every two minutes and at the
// given extra times (culminations), each closed in on to a fraction of a second.
std::vector<Crossing> crossingsOf(const std::function<double(double)>& height, std::vector<double> times)
{
    for (int i = 0; i <= 720; i++)
        times.push_back(i / 30.0);
    std::sort(times.begin(), times.end());
    std::vector<Crossing> found;
    double t0 = times.front(), v0 = height(t0) - riseAltitude;
    for (size_t i = 1; i < times.size(); i++) {
        double t1 = times[i], v1 = height(t1) - riseAltitude;
        if ((v0 < 0) != (v1 < 0)) {
            double a = t0, b = t1, va = v0;
            while (b - a > 0.1 / 3600) {
                double mid = (a + b) / 2, vm = height(mid) - riseAltitude;
                if ((vm < 0) == (va < 0)) {
                    a = mid;
                    va = vm;
                } else {
                    b = mid;
                }
            }
            if ((a + b) / 2 < 24)
                found.push_back({ (a + b) / 2, v1 >= 0 });
        }
        t0 = t1;
        v0 = v1;
    }
    return found;
}

// The crossings by the published equations, with their culminations, and how near the sun comes to the rise
// altitude at any culmination of the day.
std::vector<Crossing> publishedCrossings(
    const CivilTime& day, loc::Coordinate where, double offset, double& closestCulmination)
{
    auto at = [&](double h) { return publishedSun(julianDayAt(day, h, offset), where.latitude, where.longitude); };
    std::vector<double> culminations;
    double previous = at(0).trueSolarMinutes;
    for (int i = 1; i <= 24 * 30; i++) {
        double h = i / 30.0, now = at(h).trueSolarMinutes;
        double unwrapped = now < previous ? now + 1440 : now;
        for (double mark : { 720.0, 1440.0 })
            if (previous < mark && unwrapped >= mark)
                culminations.push_back(h - (unwrapped - mark) / (unwrapped - previous) / 30);
        previous = now;
    }
    closestCulmination = 1000;
    for (double c : culminations)
        closestCulmination = std::min(closestCulmination, std::fabs(at(c).elevation - riseAltitude));
    return crossingsOf([&](double h) { return at(h).elevation; }, culminations);
}

// The crossings of the full algorithm's own positions, run afresh at each time.
std::vector<Crossing> fullAlgorithmCrossings(const CivilTime& day, loc::Coordinate where, double offset)
{
    auto run = [&](double h) {
        spa_data s;
        s.year = day.year;
        s.month = day.month;
        s.day = day.day;
        double seconds = h * 3600;
        s.hour = static_cast<int>(seconds / 3600);
        s.minute = static_cast<int>(std::fmod(seconds, 3600) / 60);
        s.second = std::fmod(seconds, 60);
        if (s.hour == 24) {
            s.hour = 23;
            s.minute = 59;
            s.second = 59.999;
        }
        s.timezone = offset;
        s.delta_t = 64.797;
        s.longitude = where.longitude;
        s.latitude = where.latitude;
        s.pressure = 835;
        s.temperature = 10;
        s.atmos_refract = 0.5667;
        s.function = SPA_ZA;
        spa_calculate(&s);
        return s;
    };
    std::vector<double> culminations;
    double previous = limit_degrees(run(0).h_topo + 180);
    for (int i = 1; i <= 24 * 30; i++) {
        double h = i / 30.0, now = limit_degrees(run(h).h_topo + 180);
        double unwrapped = now < previous ? now + 360 : now;
        for (double mark : { 180.0, 360.0 })
            if (previous < mark && unwrapped >= mark)
                culminations.push_back(h - (unwrapped - mark) / (unwrapped - previous) / 30);
        previous = now;
    }
    return crossingsOf([&](double h) { return run(h).e0; }, culminations);
}

// The program's crossings of a day, in time order.
std::vector<Crossing> programCrossings(const SunDayEvents& e)
{
    std::vector<Crossing> found;
    for (double t : { e.sunrise, e.otherSunrise })
        if (t >= 0)
            found.push_back({ t, true });
    for (double t : { e.sunset, e.otherSunset })
        if (t >= 0)
            found.push_back({ t, false });
    std::sort(found.begin(), found.end(), [](const Crossing& a, const Crossing& b) { return a.hours < b.hours; });
    return found;
}

// The crossings of `a` save one within `near` of the day's start or end that `b` has no counterpart of: two
// calculations a few seconds apart may put such an event on either side of midnight.
std::vector<Crossing> withoutUnmatchedEdges(const std::vector<Crossing>& a, const std::vector<Crossing>& b, double near)
{
    std::vector<Crossing> kept;
    for (const auto& crossing : a) {
        bool atEdge = crossing.hours < near || crossing.hours > 24 - near;
        bool matched = std::any_of(b.begin(), b.end(), [&](const Crossing& other) {
            return other.rising == crossing.rising && std::fabs(other.hours - crossing.hours) < near;
        });
        if (!atEdge || matched)
            kept.push_back(crossing);
    }
    return kept;
}

// The largest time difference between two lists of crossings, or infinity where they disagree in number or way.
double largestDifference(const std::vector<Crossing>& allOfA, const std::vector<Crossing>& allOfB)
{
    constexpr double minute = 1.0 / 60;
    auto a = withoutUnmatchedEdges(allOfA, allOfB, minute), b = withoutUnmatchedEdges(allOfB, allOfA, minute);
    if (a.size() != b.size())
        return INFINITY;
    double largest = 0;
    for (size_t i = 0; i < a.size(); i++) {
        if (a[i].rising != b[i].rising)
            return INFINITY;
        largest = std::max(largest, std::fabs(a[i].hours - b[i].hours));
    }
    return largest;
}

struct YearPlace {
    const char* name;
    loc::Coordinate where;
    double offset;
};

const YearPlace yearPlaces[] = {
    { "New York", { 40.7128, -74.0060 }, -4 },
    { "Kolkata", { 22.5726, 88.3639 }, 5.5 },
    { "Kathmandu", { 27.7172, 85.3240 }, 5.75 },
    { "Quito", { -0.1807, -78.4678 }, -5 },
    { "Marquesas", { -9.0, -139.5 }, -9.5 },
    { "Apia", { -13.8333, -171.7500 }, 13 },
    { "Kiritimati", { 1.87, -157.43 }, 14 },
    { "Honolulu", { 21.3069, -157.8583 }, -10 },
    { "Darwin", { -12.4634, 130.8456 }, 9.5 },
    { "Ushuaia", { -54.8019, -68.3030 }, -3 },
    { "Reykjavik", { 64.1466, -21.9426 }, 0 },
    { "Nuuk", { 64.1814, -51.6941 }, -2 },
    { "Tromsø", { 69.6492, 18.9553 }, 2 },
    { "Murmansk", { 68.9585, 33.0827 }, 3 },
    { "Utqiagvik", { 71.2906, -156.7886 }, -8 },
    { "Anadyr", { 64.7337, 177.4968 }, 12 },
    { "Longyearbyen", { 78.2232, 15.6267 }, 1 },
    { "Alert", { 82.5018, -62.3481 }, -4 },
    { "McMurdo", { -77.8419, 166.6863 }, 13 },
    { "South Pole", { -90, 0 }, 12 },
};

TEST(SunYearTest, EveryDayOfTheYearAgreesWithThePublishedEquations)
{
    // The published equations are good to well under a minute at these heights; on a grazing day (the sun within a
    // tenth of a degree of the rise altitude at a culmination) the full algorithm's positions decide instead.
    constexpr double minute = 1.0 / 60;
    double largestPublished = 0, largestGrazing = 0;
    int grazingDays = 0;
    for (const auto& place : yearPlaces) {
        SCOPED_TRACE(place.name);
        for (int dayOfYear = 0; dayOfYear < 365; dayOfYear++) {
            double jd = julian_day(2026, 1, 1, 12, 0, 0, 0, 0) + dayOfYear;
            // The civil date of the day: from the Julian day's calendar.
            long z = static_cast<long>(jd + 0.5), alpha = static_cast<long>((z - 1867216.25) / 36524.25);
            long a = z + 1 + alpha - alpha / 4, b = a + 1524, c = static_cast<long>((b - 122.1) / 365.25);
            long d = static_cast<long>(365.25 * c), e = static_cast<long>((b - d) / 30.6001);
            CivilTime day;
            day.day = static_cast<int>(b - d - static_cast<long>(30.6001 * e));
            day.month = static_cast<int>(e < 14 ? e - 1 : e - 13);
            day.year = static_cast<int>(day.month > 2 ? c - 4716 : c - 4715);
            SCOPED_TRACE(testing::Message() << day.year << "-" << day.month << "-" << day.day);

            SunDay sun(day, place.where, place.offset);
            ASSERT_EQ(sun.resultCode(), 0);
            const SunDayEvents& events = sun.events();
            auto program = programCrossings(events);
            double closest = 0;
            auto published = publishedCrossings(day, place.where, place.offset, closest);
            double difference = largestDifference(program, published);
            if (closest < 0.1 && difference > minute) {
                grazingDays++;
                auto own = fullAlgorithmCrossings(day, place.where, place.offset);
                double grazing = largestDifference(program, own);
                largestGrazing = std::max(largestGrazing, grazing);
                EXPECT_LE(grazing, minute) << "grazing day, against the full algorithm";
                continue;
            }
            largestPublished = std::max(largestPublished, difference);
            ASSERT_LE(difference, minute)
                << "program " << program.size() << " crossings, published " << published.size();

            // The kind of day follows from its crossings, and the sun is up as long as they say.
            bool risesOnce = events.sunrise >= 0, setsOnce = events.sunset >= 0;
            SunDayKind kind = risesOnce && setsOnce ? SunDayKind::normal
                : risesOnce                         ? SunDayKind::riseOnly
                : setsOnce                          ? SunDayKind::setOnly
                : publishedSun(julianDayAt(day, 0, place.offset), place.where.latitude, place.where.longitude).elevation
                    > riseAltitude
                ? SunDayKind::polarDay
                : SunDayKind::polarNight;
            EXPECT_EQ(events.dayKind, kind);
            double up = 0, since = kind == SunDayKind::setOnly || kind == SunDayKind::polarDay ? 0 : -1;
            if (!program.empty() && !program.front().rising)
                since = 0;
            for (const auto& crossing : program) {
                if (crossing.rising)
                    since = crossing.hours;
                else if (since >= 0) {
                    up += crossing.hours - since;
                    since = -1;
                }
            }
            if (since >= 0)
                up += 24 - since;
            EXPECT_NEAR(events.lengthOfDay, up, 1e-9);
            // Every day has its solar noon where the sun culminates within the clock day, polar days too.
            if (kind == SunDayKind::polarDay && std::fabs(place.where.latitude) < 89) {
                EXPECT_GE(events.suntransit, 0);
            }
        }
    }
    std::printf("largest difference from the published equations %.1f s, on %d grazing days from the full "
                "algorithm %.1f s\n",
        largestPublished * 3600, grazingDays, largestGrazing * 3600);
}

struct NamedDay {
    const char* why;
    loc::Coordinate where;
    double offset;
    CivilTime day;
    SunDayKind kind;
    double sunrise; ///< clock hours, or −1 for none
    double sunset;
};

TEST(SunYearTest, DaysWhoseEventsCrossMidnightUt)
{
    // Each of these days once lost an event at 0 h UT, or had one night's sunset for another, and was called polar.
    const NamedDay days[] = {
        { "New York, sunset at 0 h UT", { 40.7128, -74.0060 }, -4, { 2026, 8, 11 }, SunDayKind::normal, 6.13, 20.0 },
        { "Kolkata, sunrise at 0 h UT", { 22.5726, 88.3639 }, 5.5, { 2026, 4, 1 }, SunDayKind::normal, 5.5, 17.9 },
        { "Tromsø, sets after midnight", { 69.6492, 18.9553 }, 2, { 2026, 5, 16 }, SunDayKind::riseOnly, 1.53, -1 },
        { "Tromsø, midnight sun", { 69.6492, 18.9553 }, 2, { 2026, 6, 21 }, SunDayKind::polarDay, -1, -1 },
        { "Tromsø, polar night", { 69.6492, 18.9553 }, 1, { 2026, 12, 21 }, SunDayKind::polarNight, -1, -1 },
        // Sets at 0:13, rises at 1:29 and sets again at 23:59: both sunsets are the day's.
        { "Tromsø, two sunsets", { 69.6492, 18.9553 }, 2, { 2026, 7, 27 }, SunDayKind::normal, 1.49, 23.98 },
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.why);
        SunDay sun(d.day, d.where, d.offset);
        const auto& e = sun.events();
        EXPECT_EQ(e.dayKind, d.kind);
        if (d.sunrise >= 0) {
            EXPECT_NEAR(e.sunrise, d.sunrise, 0.1);
        } else {
            EXPECT_LT(e.sunrise, 0);
        }
        if (d.sunset >= 0) {
            EXPECT_NEAR(e.sunset, d.sunset, 0.1);
        } else {
            EXPECT_LT(e.sunset, 0);
        }
        EXPECT_GE(e.suntransit, 11) << "solar noon on every kind of day";
        EXPECT_LE(e.suntransit, 14);
        // As the day's texts show it: a missing event reads "—", and the sun's noon is shown save on a polar night.
        DaysData shown(d.day, d.where, d.offset, 60);
        EXPECT_EQ(shown.prettySunrise() == sunNoTimeText, d.sunrise < 0) << shown.prettySunrise();
        EXPECT_EQ(shown.prettySunset() == sunNoTimeText, d.sunset < 0) << shown.prettySunset();
        EXPECT_EQ(shown.prettyMidday() == sunNoTimeText, d.kind == SunDayKind::polarNight) << shown.prettyMidday();
        EXPECT_EQ(shown.hasRiseAndSet(), d.kind == SunDayKind::normal);
    }
    SunDay twoSunsets({ 2026, 7, 27 }, { 69.6492, 18.9553 }, 2);
    EXPECT_NEAR(twoSunsets.events().otherSunset, 0.22, 0.02) << "the evening before's, just after midnight";
    EXPECT_NEAR(twoSunsets.events().lengthOfDay,
        twoSunsets.events().otherSunset + twoSunsets.events().sunset - twoSunsets.events().sunrise, 1e-9);
}

}
}
