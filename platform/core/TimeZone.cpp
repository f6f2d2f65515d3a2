#include "platform/core/TimeZone.h"

#include "platform/core/Environment.h"
#include "platform/core/IcuInternal.h"
#include "platform/core/Mutex.h"
#include "platform/core/TimeZoneDatabase.h"

#include <unicode/basictz.h>
#include <unicode/dtrule.h>
#include <unicode/locid.h>
#include <unicode/rbtz.h>
#include <unicode/tzrule.h>
#include <unicode/tztrans.h>

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace pf {

using namespace icu_support;

namespace {

/// Transitions further than this from 1970 (the "big bang" times some files start with) lie outside the dates
/// ICU's calendars reach; the local time they start is taken as holding from the start.
constexpr std::int64_t farthestTransitionSeconds = 10'000'000'000'000;

/// A period of local time as ICU's rules hold it: the standard offset and the daylight saving on top, in seconds.
struct Split {
    std::int32_t raw { 0 };
    std::int32_t saving { 0 };
};

/// The standard offsets and daylight savings of a TZif's periods: period 0 before the first transition (time type
/// 0), period i + 1 from transition i. A file gives each local time's whole offset and a daylight flag; the saving is
/// its difference from the standard time beside it. `endsInNegativeSaving`: the last period stands for a footer's
/// rule whose daylight time is behind its standard time.
std::vector<Split> splitOffsets(const std::vector<const LocalTimeType*>& periods, bool endsInNegativeSaving)
{
    std::vector<Split> splits(periods.size());
    std::vector<bool> negative(periods.size(), false);
    for (size_t i = 0; i < periods.size(); ++i) {
        const LocalTimeType& type = *periods[i];
        splits[i] = { type.secondsFromGmt, 0 };
        if (!type.isDst)
            continue;
        std::optional<size_t> before;
        std::optional<size_t> after;
        for (size_t j = i; j-- > 0;) {
            if (!periods[j]->isDst) {
                before = j;
                break;
            }
        }
        for (size_t j = i + 1; j < periods.size(); ++j) {
            if (!periods[j]->isDst) {
                after = j;
                break;
            }
        }
        auto saving
            = [&](std::optional<size_t> j) { return j ? type.secondsFromGmt - periods[*j]->secondsFromGmt : 0; };
        // The standard time before, else the one after (a zone that changed its standard offset as daylight time
        // began, like Moscow's in 1991, keeps the new one).
        if (saving(before) > 0)
            splits[i] = { periods[*before]->secondsFromGmt, saving(before) };
        else if (saving(after) > 0)
            splits[i] = { periods[*after]->secondsFromGmt, saving(after) };
        else if (saving(before) < 0 || saving(after) < 0)
            negative[i] = true;
    }
    if (endsInNegativeSaving && !periods.empty())
        negative.back() = true;
    // Negative daylight saving (Europe/Dublin since 1971: winter's GMT is its "daylight" time, an hour behind the
    // summer's IST): a summer between two such winters is taken as the daylight time, as elsewhere and as ICU's own
    // data has it. A standard time that follows the last of them (Namibia's since 2017) stays standard.
    for (size_t i = 1; i + 1 < periods.size(); ++i) {
        if (periods[i]->isDst || !negative[i - 1] || !negative[i + 1])
            continue;
        const std::int32_t winter = std::min(periods[i - 1]->secondsFromGmt, periods[i + 1]->secondsFromGmt);
        if (periods[i]->secondsFromGmt > winter)
            splits[i] = { winter, periods[i]->secondsFromGmt - winter };
    }
    return splits;
}

icu::DateTimeRule* makeDateRule(const PosixTransitionDate& date)
{
    const int32_t millis = date.secondsAfterMidnight * 1000;
    const auto wall = icu::DateTimeRule::WALL_TIME;
    switch (date.kind) {
    case PosixTransitionDate::Kind::monthWeekDay:
        return new icu::DateTimeRule(
            date.month - 1, date.week == 5 ? -1 : date.week, UCAL_SUNDAY + date.day, millis, wall);
    case PosixTransitionDate::Kind::julianWithoutLeapDay:
        // Day 60 is 1 March in every year.
        return date.day <= 59 ? new icu::DateTimeRule(UCAL_JANUARY, date.day, millis, wall)
                              : new icu::DateTimeRule(UCAL_MARCH, date.day - 59, millis, wall);
    case PosixTransitionDate::Kind::dayOfYear:
        // ICU counts a day of the month past the month's end on into the next months, so "the (n + 1)th of
        // January" is the day n of the year, 29 February counted.
        return new icu::DateTimeRule(UCAL_JANUARY, date.day + 1, millis, wall);
    }
    return nullptr;
}

int yearOf(std::int64_t secondsSince1970)
{
    // Days to a civil year (Howard Hinnant's algorithm).
    std::int64_t days = secondsSince1970 / 86400 - (secondsSince1970 % 86400 < 0 ? 1 : 0) + 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    return static_cast<int>(yearOfEra + era * 400 + (monthIndex >= 10 ? 1 : 0));
}

/// ICU's zone of a TZif's rules: its transitions, then its footer's rule.
std::unique_ptr<icu::BasicTimeZone> buildZone(const std::string& id, const TzifZone& tzif)
{
    // The periods ICU can hold: a transition before its dates starts the first period.
    std::vector<const LocalTimeType*> periods { &tzif.types[0] };
    std::vector<std::int64_t> starts { std::numeric_limits<std::int64_t>::min() };
    for (size_t i = 0; i < tzif.transitionTimes.size(); ++i) {
        const std::int64_t time = tzif.transitionTimes[i];
        if (time > farthestTransitionSeconds)
            break;
        const LocalTimeType* type = &tzif.types[tzif.transitionTypes[i]];
        if (time < -farthestTransitionSeconds) {
            periods[0] = type;
            continue;
        }
        periods.push_back(type);
        starts.push_back(time);
    }
    // With no transitions at all, the footer's rule holds at every instant.
    const bool footerOnly = periods.size() == 1 && tzif.footer;
    LocalTimeType footerInitial;
    if (footerOnly) {
        footerInitial = tzif.footer->standard;
        if (tzif.footer->isDaylightAllYear())
            footerInitial = *tzif.footer->daylight;
        periods[0] = &footerInitial;
    }
    // The footer's standard time follows the last period, which may be daylight time kept all year.
    if (tzif.footer)
        periods.push_back(&tzif.footer->standard);
    const bool footerSavingNegative = tzif.footer && tzif.footer->daylight && !tzif.footer->isDaylightAllYear()
        && tzif.footer->daylight->secondsFromGmt < tzif.footer->standard.secondsFromGmt;
    auto splits = splitOffsets(periods, footerSavingNegative);
    if (tzif.footer) {
        periods.pop_back();
        splits.pop_back();
    }

    UErrorCode status = U_ZERO_ERROR;
    auto* initial = new icu::InitialTimeZoneRule(
        toUnicode(periods[0]->abbreviation), splits[0].raw * 1000, splits[0].saving * 1000);
    auto zone = std::make_unique<icu::RuleBasedTimeZone>(toUnicode(id), initial);

    // One rule per distinct local time, holding every instant it starts.
    using Key = std::tuple<std::string, std::int32_t, std::int32_t>;
    std::map<Key, std::vector<UDate>> startsOfType;
    Key current { periods[0]->abbreviation, splits[0].raw, splits[0].saving };
    for (size_t i = 1; i < periods.size(); ++i) {
        Key key { periods[i]->abbreviation, splits[i].raw, splits[i].saving };
        if (key == current)
            continue;
        startsOfType[key].push_back(static_cast<UDate>(starts[i]) * 1000.0);
        current = key;
    }
    for (const auto& [key, times] : startsOfType) {
        const auto& [abbreviation, raw, saving] = key;
        zone->addTransitionRule(new icu::TimeArrayTimeZoneRule(toUnicode(abbreviation), raw * 1000, saving * 1000,
                                    times.data(), static_cast<int32_t>(times.size()), icu::DateTimeRule::UTC_TIME),
            status);
    }

    // The footer's rule follows the last transition; one beyond ICU's dates leaves the zone on its last time.
    const bool lastTransitionKept
        = tzif.transitionTimes.empty() || tzif.transitionTimes.back() <= farthestTransitionSeconds;
    const PosixTimeZone* footer = tzif.footer ? &*tzif.footer : nullptr;
    if (footer && footer->daylight && !footer->isDaylightAllYear() && lastTransitionKept
        && footer->daylight->secondsFromGmt != footer->standard.secondsFromGmt) {
        LocalTimeType low = footer->standard;
        LocalTimeType high = *footer->daylight;
        PosixTransitionDate on = footer->start;
        PosixTransitionDate off = footer->end;
        if (high.secondsFromGmt < low.secondsFromGmt) {
            // Negative daylight saving, turned round as above: what the rule calls standard time is the summer.
            std::swap(low, high);
            std::swap(on, off);
        }
        const int32_t raw = low.secondsFromGmt * 1000;
        const int32_t saving = (high.secondsFromGmt - low.secondsFromGmt) * 1000;
        const int startYear = starts.size() > 1 ? yearOf(starts.back()) : 1900;
        zone->addTransitionRule(new icu::AnnualTimeZoneRule(toUnicode(high.abbreviation), raw, saving, makeDateRule(on),
                                    startYear, icu::AnnualTimeZoneRule::MAX_YEAR),
            status);
        zone->addTransitionRule(new icu::AnnualTimeZoneRule(toUnicode(low.abbreviation), raw, 0, makeDateRule(off),
                                    startYear, icu::AnnualTimeZoneRule::MAX_YEAR),
            status);
    }
    zone->complete(status);
    if (U_FAILURE(status))
        return nullptr;
    return zone;
}

bool icuKnows(std::string_view id)
{
    UErrorCode status = U_ZERO_ERROR;
    UBool isSystemId = false;
    icu::UnicodeString canonical;
    icu::TimeZone::getCanonicalID(toUnicode(id), canonical, isSystemId, status);
    return U_SUCCESS(status) && isSystemId;
}

struct BuiltZone {
    std::string id;
    /// None for an id neither the system's database nor ICU knows.
    std::unique_ptr<icu::TimeZone> zone;
    /// The rules are the system database's; ICU's own otherwise.
    bool fromDatabase { false };
    bool knownToIcu { false };
};

BuiltZone buildZone(std::string_view id)
{
    BuiltZone built { std::string(id), nullptr, false, icuKnows(id) };
    if (id.empty())
        return built;
    if (auto tzif = readSystemTimeZone(id); !tzif.isError()) {
        built.zone = buildZone(built.id, tzif.value());
        built.fromDatabase = built.zone != nullptr;
    }
    // A machine without the database, or with a damaged file, still has ICU's rules.
    if (!built.zone && built.knownToIcu)
        built.zone.reset(icu::TimeZone::createTimeZone(toUnicode(id)));
    return built;
}

/// The zones built so far, a few dozen at most: a program meets few zones, and a caller naming many made-up ids
/// only pushes the oldest out.
struct ZoneTable {
    static constexpr size_t capacity = 64;
    /// Ids whose being a zone was settled without building it: a list of every zone is checked whole (the place
    /// look-ups' table), and the database holds some six hundred.
    static constexpr size_t knownCapacity = 1024;
    Mutex mutex;
    std::vector<BuiltZone> zones ORV_GUARDED_BY(mutex); ///< oldest first
    std::unordered_map<std::string, bool> known ORV_GUARDED_BY(mutex);
};

ZoneTable& zoneTable()
{
    static ZoneTable s_table;
    return s_table;
}

const BuiltZone* findBuilt(ZoneTable& table, std::string_view id) ORV_REQUIRES(table.mutex)
{
    auto found
        = std::find_if(table.zones.begin(), table.zones.end(), [&](const BuiltZone& zone) { return zone.id == id; });
    return found == table.zones.end() ? nullptr : &*found;
}

const BuiltZone& builtZone(ZoneTable& table, std::string_view id) ORV_REQUIRES(table.mutex)
{
    if (const BuiltZone* found = findBuilt(table, id))
        return *found;
    if (table.zones.size() >= ZoneTable::capacity)
        table.zones.erase(table.zones.begin());
    table.zones.push_back(buildZone(id));
    // A file that reads but whose rules ICU refuses, for a zone ICU does not know, is no zone after all.
    if (!table.zones.back().zone)
        table.known.erase(table.zones.back().id);
    return table.zones.back();
}

bool isZone(ZoneTable& table, std::string_view id) ORV_REQUIRES(table.mutex)
{
    if (const BuiltZone* built = findBuilt(table, id))
        return built->zone != nullptr;
    std::string key(id);
    if (auto found = table.known.find(key); found != table.known.end())
        return found->second;
    const bool known = !id.empty() && (!readSystemTimeZone(id).isError() || icuKnows(id));
    if (table.known.size() >= ZoneTable::knownCapacity)
        table.known.clear();
    table.known.emplace(std::move(key), known);
    return known;
}

/// A zone of the built one's rules for the caller to keep; ICU's unknown zone for an id that is no zone.
std::unique_ptr<icu::TimeZone> copyOf(const BuiltZone& built)
{
    return std::unique_ptr<icu::TimeZone>(built.zone ? built.zone->clone() : icu::TimeZone::getUnknown().clone());
}

struct Offsets {
    int32_t raw { 0 };
    int32_t saving { 0 };
};

Offsets offsetsAt(const TimeZone& zone, Date date)
{
    auto& table = zoneTable();
    MutexLocker lock(table.mutex);
    const BuiltZone& built = builtZone(table, zone.id());
    Offsets offsets;
    if (!built.zone)
        return offsets;
    UErrorCode status = U_ZERO_ERROR;
    built.zone->getOffset(toUDate(date), false, offsets.raw, offsets.saving, status);
    if (U_FAILURE(status))
        return {};
    return offsets;
}

/// The name the rules give the local time at the instant: the TZif's abbreviation for a zone built from one.
std::string ruleNameAt(const icu::TimeZone& zone, Date date)
{
    const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(&zone);
    if (!basic)
        return {};
    icu::UnicodeString name;
    icu::TimeZoneTransition transition;
    if (basic->getPreviousTransition(toUDate(date), true, transition) && transition.getTo()) {
        transition.getTo()->getName(name);
    } else {
        UErrorCode status = U_ZERO_ERROR;
        const icu::InitialTimeZoneRule* initial = nullptr;
        const icu::TimeZoneRule* rules[1] {};
        int32_t count = 0;
        basic->getTimeZoneRules(initial, rules, count, status);
        if (U_FAILURE(status) || !initial)
            return {};
        initial->getName(name);
    }
    return toUtf8(name);
}

}

namespace icu_support {

std::unique_ptr<icu::TimeZone> makeZone(const TimeZone& zone)
{
    auto& table = zoneTable();
    MutexLocker lock(table.mutex);
    return copyOf(builtZone(table, zone.id()));
}

std::unique_ptr<icu::TimeZone> makeZone(const std::string& id, const TzifZone& tzif)
{
    return buildZone(id, tzif);
}

void forgetBuiltZones()
{
    auto& table = zoneTable();
    MutexLocker lock(table.mutex);
    table.zones.clear();
    table.known.clear();
}

}

bool TimeZone::isKnownId(std::string_view id)
{
    auto& table = zoneTable();
    MutexLocker lock(table.mutex);
    return isZone(table, id);
}

Result<TimeZone> TimeZone::named(std::string_view id)
{
    if (!isKnownId(id))
        return Error { ErrorCode::notFound, fmt::format("unknown time zone \"{}\"", id) };
    return TimeZone { std::string(id) };
}

TimeZone TimeZone::current()
{
    auto zone = named(currentTimeZoneId());
    return zone ? std::move(zone).value() : utc();
}

TimeZone TimeZone::utc()
{
    return TimeZone { "UTC" };
}

int TimeZone::secondsFromGmt(Date date) const
{
    auto offsets = offsetsAt(*this, date);
    return (offsets.raw + offsets.saving) / 1000;
}

bool TimeZone::isDaylightSavingTime(Date date) const
{
    return offsetsAt(*this, date).saving != 0;
}

std::string TimeZone::abbreviation(Date date) const
{
    std::unique_ptr<icu::TimeZone> zone;
    std::string ownName;
    {
        auto& table = zoneTable();
        MutexLocker lock(table.mutex);
        const BuiltZone& built = builtZone(table, id());
        zone = copyOf(built);
        // ICU names only the zones it knows; for a newer zone it can give no more than "GMT-7".
        if (built.fromDatabase && !built.knownToIcu)
            ownName = ruleNameAt(*built.zone, date);
    }
    const bool spelledOut = !ownName.empty() && std::all_of(ownName.begin(), ownName.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c));
    });
    if (spelledOut)
        return ownName;
    icu::Locale locale(currentLocaleId().c_str());
    icu::UnicodeString name;
    zone->getDisplayName(isDaylightSavingTime(date), icu::TimeZone::SHORT, locale, name);
    return name.isEmpty() ? ownName : toUtf8(name);
}

std::ostream& operator<<(std::ostream& out, const TimeZone& zone)
{
    return out << "TimeZone(" << zone.id() << ")";
}

}
