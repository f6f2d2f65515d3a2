// A day of sun data and its golden and blue hours.
#include "app/location/DaysData.h"

#include "app/foundation/NumberTexts.h"
#include "app/location/SunClockText.h"
#include "platform/core/Assert.h"
#include "platform/core/Mutex.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace orv {

namespace {

constexpr double lowestKeptElevation = -13;

SkyColor colorFromHex(unsigned rgb)
{
    return { ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0 };
}

const SkyColor nightColor = colorFromHex(0x192231);
const SkyColor blueHourColor = colorFromHex(0x30343d);
const SkyColor goldenHourColor = colorFromHex(0x9e6b4c);
const SkyColor dayEdgeColor = colorFromHex(0x6f7994);
const SkyColor middayColor = colorFromHex(0xc1cddb);

SkyColor interpolate(SkyColor from, SkyColor to, double fraction)
{
    if (!std::isfinite(fraction))
        fraction = 1;
    fraction = std::clamp(fraction, 0.0, 1.0);
    return { from.red + (to.red - from.red) * fraction, from.green + (to.green - from.green) * fraction,
        from.blue + (to.blue - from.blue) * fraction };
}

double angularDistance(double a, double b)
{
    double d = std::fabs(a - b);
    d = std::fmod(d, 360.0);
    return std::min(d, 360.0 - d);
}

// A clock time of the day, wrapped into 0 up to 24 and split at the truncated minute.
HourAndMinutes clockOfDay(double hours)
{
    double wrapped = std::fmod(hours, 24.0);
    if (wrapped < 0)
        wrapped += 24.0;
    return decimalTimeToComponants(wrapped);
}

// The days worked out last, newest first: one day's work is some 1,500 positions of the sun. As many are kept as
// hold 4,096 samples between them (some 700 KB): 160 days or more sampled hourly, as a project's shot plans ask for
// them (a day for each place and date its scenes are shot at, in whatever order their shots come), two by the minute.
pf::Mutex keptDaysMutex;
std::vector<DaysData> keptDays ORV_GUARDED_BY(keptDaysMutex);
constexpr size_t keptSamples = 4096;

}

std::optional<DaysData> DaysData::keptDay(const CivilTime& day, loc::Coordinate place, double offset, int step)
{
    pf::MutexLocker lock(keptDaysMutex);
    for (size_t i = 0; i < keptDays.size(); i++) {
        const DaysData& kept = keptDays[i];
        if (kept.granularity == step && kept.m_sunDay->isFor(day, place, offset)) {
            std::rotate(
                keptDays.begin(), keptDays.begin() + static_cast<long>(i), keptDays.begin() + static_cast<long>(i) + 1);
            return keptDays.front();
        }
    }
    return std::nullopt;
}

void DaysData::keepDay(const DaysData& made)
{
    pf::MutexLocker lock(keptDaysMutex);
    keptDays.insert(keptDays.begin(), made);
    size_t samples = 0;
    auto last = std::find_if(keptDays.begin(), keptDays.end(), [&](const DaysData& day) {
        samples += day.sunPositions.size() + 1;
        return samples > keptSamples;
    });
    // The newest is kept whatever its size: it is the day being asked for.
    keptDays.erase(last == keptDays.begin() ? last + 1 : last, keptDays.end());
}

std::string SkyColor::hexString() const
{
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return fmt::format("{:02x}{:02x}{:02x}", byte(red), byte(green), byte(blue));
}

DaysData::DaysData(const CivilTime& day, loc::Coordinate place, double offset, int step)
{
    ORV_ASSERT(step >= 1 && step <= 60, "sun samples are 1 to 60 minutes apart");
    // A day is worked out once for its place, offset and sampling: the shots of a scene share them, and each of
    // their pages and views asks for the same day. Only the clock time the day was asked at differs.
    if (auto kept = keptDay(day, place, offset, step)) {
        *this = std::move(*kept);
        sunDate = day;
        for (auto& position : sunPositions)
            position.sunDate = day;
        for (auto* position : { &sunsetPosition, &sunrisePosition, &middayPosition })
            if (*position)
                (*position)->sunDate = day;
        return;
    }
    granularity = step;
    sunDate = day;
    location = place;
    timeZoneOffset = offset;
    m_sunDay = SunDay::shared(day, place, offset);
    workOutDay();
    keepDay(*this);
}

void DaysData::workOutDay()
{
    for (int hour = 0; hour < 24; hour++) {
        for (int i = 0; i < 60 / granularity; i++) {
            SunPosition position = positionAt(hour, granularity * i);
            if (position.isValid() && position.elevation > lowestKeptElevation)
                sunPositions.push_back(position);
        }
    }
    isSouth = location.latitude < 0;

    if (!isValid()) {
        permanantNight = true;
        return;
    }
    updateGoldenHour();
    const SunDayEvents& events = m_sunDay->events();
    if (events.dayKind == SunDayKind::polarNight || events.dayKind == SunDayKind::polarDay) {
        permanantNight = events.dayKind == SunDayKind::polarNight;
        permanentDay = events.dayKind == SunDayKind::polarDay;
    }
    auto positionAtClock = [&](double hours) {
        auto clock = clockOfDay(hours);
        return positionAt(static_cast<int>(clock.hour), static_cast<int>(clock.minutes));
    };
    if (events.sunrise >= 0)
        sunrisePosition = positionAtClock(events.sunrise);
    if (events.sunset >= 0)
        sunsetPosition = positionAtClock(events.sunset);
    if (events.dayKind == SunDayKind::normal)
        middayPosition = positionAtClock(decimalSunrise() + decimalLOD() / 2);
    else if (events.suntransit >= 0)
        // A day the sun does not both rise and set on still has its solar noon: the sun culminates.
        middayPosition = positionAtClock(events.suntransit);
    else if (permanentDay && haveData())
        middayPosition = *std::max_element(sunPositions.begin(), sunPositions.end(),
            [](const SunPosition& a, const SunPosition& b) { return a.elevation < b.elevation; });
    if (permanantNight)
        middayPosition.reset();
    if (middayPosition)
        equatorFlipped = middayPosition->azimuth < 90 || middayPosition->azimuth > 270;
}

pf::Result<DaysData> DaysData::forDate(pf::Date date, loc::Coordinate place, const std::string& zoneId, int step)
{
    auto day = civilTimeInZone(date, zoneId);
    auto offset = dayOffsetHours(date, zoneId);
    if (!day || !offset)
        return pf::Error { pf::ErrorCode::invalidArgument, fmt::format("unknown time zone \"{}\"", zoneId) };
    return DaysData(*day, place, *offset, step);
}

SunPosition DaysData::positionAt(int hour, int minute) const
{
    SunPosition position(*m_sunDay, hour, minute);
    position.sunDate = sunDate;
    position.useMilitaryTime = useMilitaryTime;
    return position;
}

std::optional<SunPosition> DaysData::firstPosition() const
{
    if (sunPositions.empty())
        return std::nullopt;
    return sunPositions.front();
}

std::optional<SunPosition> DaysData::lastPosition() const
{
    if (sunPositions.empty())
        return std::nullopt;
    return sunPositions.back();
}

int DaysData::firstHour() const
{
    return sunPositions.empty() ? 0 : sunPositions.front().hour;
}
int DaysData::lastHour() const
{
    return sunPositions.empty() ? 0 : sunPositions.back().hour;
}
double DaysData::decimalTimeFirst() const
{
    return sunPositions.empty() ? 0 : sunPositions.front().decimalTime();
}
double DaysData::decimalTimeLast() const
{
    return sunPositions.empty() ? 0 : sunPositions.back().decimalTime();
}

double DaysData::timeLineDayLength() const
{
    return sunPositions.empty() ? 0 : lastHour() + 1 - firstHour();
}

std::string DaysData::prettySunrise() const
{
    return isValid() ? sunClockText(decimalSunrise(), useMilitaryTime) : sunNoTimeText;
}

std::string DaysData::prettySunset() const
{
    return isValid() ? sunClockText(decimalSunset(), useMilitaryTime) : sunNoTimeText;
}

std::string DaysData::prettyMidday() const
{
    return middayPosition ? sunClockText(middayPosition->decimalTime(), useMilitaryTime) : sunNoTimeText;
}

std::string DaysData::prettyLengthOfDay() const
{
    return sunDurationText(decimalLOD());
}

std::vector<SunPosition> DaysData::daysDataInAzimuthOrder() const
{
    auto sorted = sunPositions;
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const SunPosition& a, const SunPosition& b) { return a.azimuth < b.azimuth; });
    return sorted;
}

std::vector<SunGradientStop> DaysData::gradientPositions() const
{
    auto sorted = sunPositions;
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const SunPosition& a, const SunPosition& b) { return a.gradientDegrees < b.gradientDegrees; });
    std::vector<SunGradientStop> stops;
    stops.reserve(sorted.size());
    for (const auto& position : sorted) {
        double grey = position.elevation <= 0 ? 0 : (2 * position.elevation + 76) / 255;
        stops.push_back({ grey, position.gradientDegrees / 360 });
    }
    return stops;
}

DaysData::ShiftedTime DaysData::shiftedTime(int hour, int minute, int minuteShift)
{
    int sum = minute + minuteShift;
    if (sum < 0)
        return { hour - 1, sum + 60 };
    if (sum >= 60)
        return { hour + 1, sum - 60 };
    return { hour, sum };
}

std::optional<SunPosition> DaysData::findClosest(double targetAzimuth) const
{
    double bestDistance = 360;
    std::optional<SunPosition> best;
    for (const auto& position : daysDataInAzimuthOrder()) {
        double distance = angularDistance(position.azimuth, targetAzimuth);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = position;
        }
    }
    if (!best)
        return std::nullopt;
    const SunPosition sample = *best;
    for (int shift = -granularity; shift < granularity; shift++) {
        auto time = shiftedTime(sample.hour, sample.minute, shift);
        SunPosition candidate = positionAt(time.hour, time.minute);
        // Minutes before 0:00 or after 24:00 belong to other days and are refused by the algorithm.
        if (!candidate.isValid())
            continue;
        double distance = angularDistance(candidate.azimuth, targetAzimuth);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

bool DaysData::somethingWrong() const
{
    if (!sunrisePosition || !sunsetPosition)
        return false;
    return sunsetPosition->decimalTime() < sunrisePosition->decimalTime();
}

bool DaysData::showBlueHour() const
{
    return !sunPositions.empty() && sunPositions.front().elevation < blueHour;
}

void DaysData::updateGoldenHour()
{
    // The sun's height at every clock minute of the day, 0:00 to 24:00.
    constexpr int minutes = 24 * 60;
    std::vector<double> elevation;
    elevation.reserve(minutes + 1);
    for (int minute = 0; minute <= minutes; minute++) {
        SunPlace place;
        if (m_sunDay->positionAt(minute / 60, minute % 60, place) != 0)
            break;
        elevation.push_back(place.elevation);
    }
    if (elevation.size() < 2)
        return;

    // The morning climbs to the day's highest minute and the evening falls from it. Each light time is where the
    // sun crosses its height: in the morning the last minute below it, in the evening the first minute below it.
    // A height the sun does not cross on its way (it never gets that high, or never that low) leaves its time
    // absent: a day near the poles is not given a golden or blue hour the sun does not make.
    const int highest
        = static_cast<int>(std::distance(elevation.begin(), std::max_element(elevation.begin(), elevation.end())));
    auto morning = [&](double height) {
        for (int minute = highest - 1; minute >= 0; minute--) {
            if (elevation[minute] < height && elevation[minute + 1] >= height)
                return minute / 60.0;
        }
        return -1.0;
    };
    auto evening = [&](double height) {
        for (int minute = highest + 1; minute < static_cast<int>(elevation.size()); minute++) {
            if (elevation[minute] < height && elevation[minute - 1] >= height)
                return minute / 60.0;
        }
        return -1.0;
    };
    morningBlueHourStart = morning(blueHour);
    morningGoldenHourStart = morning(goldenStart);
    morningGoldenHourEnd = morning(goldenEnd);
    eveningGoldenHourStart = evening(goldenEnd);
    eveningGoldenHourEnd = evening(goldenStart);
    eveningBlueHourEnd = evening(blueHour);
}

bool DaysData::hasEveryLightTime() const
{
    return morningBlueHourStart >= 0 && morningGoldenHourStart >= 0 && morningGoldenHourEnd >= 0
        && eveningGoldenHourStart >= 0 && eveningGoldenHourEnd >= 0 && eveningBlueHourEnd >= 0;
}

SkyColor DaysData::skyColorForTimeOfDay(double time) const
{
    if (!hasRiseAndSet() || somethingWrong() || !hasEveryLightTime()) {
        // Without sunrise and sunset, with a sunset after the clock's midnight, or on a day the sun does not pass
        // through every light period, the periods cannot order the day: the colour follows the sun's height.
        auto clock = clockOfDay(time);
        SunPosition position = positionAt(static_cast<int>(clock.hour), static_cast<int>(clock.minutes));
        if (!position.isValid() || position.elevation < blueHour)
            return nightColor;
        if (position.elevation < goldenStart)
            return blueHourColor;
        if (position.elevation < goldenEnd)
            return goldenHourColor;
        double highest = middayPosition ? middayPosition->elevation : goldenEnd;
        double fraction = highest > goldenEnd ? (highest - position.elevation) / (highest - goldenEnd) : 1;
        return interpolate(middayColor, dayEdgeColor, fraction);
    }

    if (time < morningBlueHourStart || time > eveningBlueHourEnd)
        return nightColor;
    if (time < morningGoldenHourStart || time > eveningGoldenHourEnd)
        return blueHourColor;
    if (time < morningGoldenHourEnd || time > eveningGoldenHourStart)
        return goldenHourColor;
    double m = middayPosition->decimalTime();
    double fraction = std::fabs(time - m) / (m - morningGoldenHourEnd);
    return interpolate(middayColor, dayEdgeColor, fraction);
}

}
