#pragma once
// DaysData: the sun over one day at one place: positions on a grid of clock minutes, the positions at sunrise,
// midday and sunset, the golden and blue hours and the sky colour of any time of the day.

#include "app/location/SunPosition.h"
#include "platform/core/Result.h"

#include <optional>
#include <string>
#include <vector>

namespace orv {

/// A colour of the sky, components 0 to 1.
struct SkyColor {
    double red { 0 };
    double green { 0 };
    double blue { 0 };

    /// Six lower-case hex digits without "#".
    std::string hexString() const;
    bool operator==(const SkyColor&) const = default;
};

/// One stop of the grey ramp that paints a day's samples.
struct SunGradientStop {
    double grey { 0 }; ///< 0 to 1, the same for red, green and blue
    double location { 0 }; ///< 0 to 1 along the gradient
};

/// Built at once on the caller's thread and then only read. A value; not shared between threads.
class DaysData {
public:
    static constexpr double blueHour = -6;
    static constexpr double goldenStart = -4;
    static constexpr double goldenEnd = 6;

    /// The day `day` (year, month, day) at the place whose clock is timeZoneOffset hours from UTC, sampled every
    /// granularity minutes (1 to 60).
    DaysData(const CivilTime& day, loc::Coordinate location, double timeZoneOffset, int granularity = 30);

    /// The calendar day and offset of the date as the zone's clocks show it (empty id: the device's zone).
    static pf::Result<DaysData> forDate(
        pf::Date date, loc::Coordinate location, const std::string& zoneId, int granularity = 30);

    std::vector<SunPosition> sunPositions;
    int granularity { 30 };
    /// The sun stays below the rise altitude all day: no sunrise, no sunset, no light periods.
    bool permanantNight { false };
    /// The sun stays above the rise altitude all day.
    bool permanentDay { false };
    CivilTime sunDate;
    loc::Coordinate location;
    double timeZoneOffset { 0 };
    /// Absent on days without that event.
    std::optional<SunPosition> sunsetPosition;
    std::optional<SunPosition> sunrisePosition;
    /// Half-way between sunrise and sunset; on a day without both, the solar noon; absent on a polar night.
    std::optional<SunPosition> middayPosition;
    bool useMilitaryTime { true };
    bool isSouth { false };
    bool equatorFlipped { false };

    /// Light times in clock hours, the minutes the sun crosses each period's height on its way up before its highest
    /// minute or on its way down after it, on any kind of day; −1 when the day has no such crossing (the sun never
    /// gets that low or high).
    double morningBlueHourStart { -1 };
    double morningGoldenHourStart { -1 };
    double morningGoldenHourEnd { -1 };
    double eveningBlueHourEnd { -1 };
    double eveningGoldenHourStart { -1 };
    double eveningGoldenHourEnd { -1 };

    double midday() const { return 0; }
    /// The algorithm accepted the day's place, date and offset; an invalid day has nothing to show.
    bool isValid() const { return m_sunDay->resultCode() == 0; }
    /// The day has both a sunrise and a sunset.
    bool hasRiseAndSet() const { return isValid() && dayKind() == SunDayKind::normal; }
    /// Whether the sun rises and sets on the clock day, only one of them, or neither.
    SunDayKind dayKind() const { return m_sunDay->events().dayKind; }
    bool haveData() const { return !sunPositions.empty(); }
    std::optional<SunPosition> firstPosition() const;
    std::optional<SunPosition> lastPosition() const;
    int firstHour() const;
    int lastHour() const;
    double decimalTimeFirst() const;
    double decimalTimeLast() const;
    /// Clock hours; 0 on an invalid day, −99999 on a day without that event.
    double decimalSunrise() const { return isValid() ? m_sunDay->events().sunrise : 0; }
    double decimalSunset() const { return isValid() ? m_sunDay->events().sunset : 0; }
    double decimalLOD() const { return m_sunDay->events().lengthOfDay; }
    /// Hours a time line of the samples spans; 0 without samples.
    double timeLineDayLength() const;
    std::string prettySunrise() const;
    std::string prettySunset() const;
    std::string prettyMidday() const;
    std::string prettyLengthOfDay() const;
    std::vector<SunPosition> daysDataInAzimuthOrder() const;
    std::vector<SunGradientStop> gradientPositions() const;

    /// The position of the day, to the minute, whose azimuth is nearest the target, distances measured around
    /// north. Empty when the day has no samples.
    std::optional<SunPosition> findClosest(double targetAzimuth) const;

    struct ShiftedTime {
        int hour { 0 };
        int minute { 0 };
    };
    /// Adds minuteShift (within ±60) to the minute with one carry either way; the hour may become −1 or 24.
    static ShiftedTime shiftedTime(int hour, int minute, int minuteShift);

    SkyColor skyColorForTimeOfDay(double time) const;
    bool somethingWrong() const;
    bool showBlueHour() const;
    /// The day has all six light times, so its periods follow each other from night to night.
    bool hasEveryLightTime() const;

private:
    /// The day worked out before for the day, place, offset and sampling, as it was; none when it is not kept.
    static std::optional<DaysData> keptDay(
        const CivilTime& day, loc::Coordinate location, double timeZoneOffset, int granularity);
    static void keepDay(const DaysData&);

    /// The samples, the positions at sunrise, midday and sunset and the light times of the day.
    void workOutDay();
    void updateGoldenHour();
    SunPosition positionAt(int hour, int minute) const;

    std::shared_ptr<const SunDay> m_sunDay;
};

}
