#pragma once
// TimeZoneDatabase: the system's tz database, its TZif files (RFC 8536) read and checked, and POSIX TZ rules.

#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

/// One local time of a zone: its offset east of GMT, whether it is daylight-saving time, its abbreviation.
struct LocalTimeType {
    std::int32_t secondsFromGmt { 0 };
    bool isDst { false };
    std::string abbreviation; ///< "CST", "EEST", "+05"

    bool operator==(const LocalTimeType&) const = default;
};

/// The day and time of year a POSIX TZ rule changes the clock.
struct PosixTransitionDate {
    enum class Kind {
        julianWithoutLeapDay, ///< "Jn": day 1...365, 29 February never counted
        dayOfYear, ///< "n": day 0...365, 29 February counted
        monthWeekDay, ///< "Mm.w.d": weekday d (0 Sunday) of week w (5 the last) of month m
    };
    Kind kind { Kind::monthWeekDay };
    int day { 0 }; ///< Jn, n: the day; Mm.w.d: the weekday
    int month { 1 }; ///< Mm.w.d only: 1...12
    int week { 1 }; ///< Mm.w.d only: 1...5
    /// Local time of the change in the time in effect before it: -167 h to +167 h, so a change may fall on another
    /// day than the one named.
    std::int32_t secondsAfterMidnight { 7200 };

    bool operator==(const PosixTransitionDate&) const = default;
};

/// A POSIX TZ string ("EST5EDT,M3.2.0,M11.1.0", "<+05>-5"), its offsets turned east of GMT.
struct PosixTimeZone {
    LocalTimeType standard;
    std::optional<LocalTimeType> daylight;
    /// When daylight-saving time starts and ends; meaningful only with `daylight`.
    PosixTransitionDate start;
    PosixTransitionDate end;

    /// Daylight-saving time the whole year ("EST5EDT,0/0,J365/25"): the clock never changes back.
    bool isDaylightAllYear() const;

    bool operator==(const PosixTimeZone&) const = default;
};

/// Reads a POSIX TZ string with RFC 8536's extensions (hours of a change from -167 to 167). Fails with malformed for
/// anything else, a rule of daylight-saving time without its dates among them.
Result<PosixTimeZone> parsePosixTimeZone(std::string_view);

/// The rules of a zone as a TZif file holds them.
struct TzifZone {
    /// Ascending seconds since 1970 at which the local time changes.
    std::vector<std::int64_t> transitionTimes;
    /// For each transition, the index in `types` of the local time it starts.
    std::vector<std::uint8_t> transitionTypes;
    /// At least one; the first is the local time before the first transition.
    std::vector<LocalTimeType> types;
    /// The rule for instants after the last transition (from the footer of a version 2 or later file).
    std::optional<PosixTimeZone> footer;
};

/// A real TZif file is a few KiB; anything past this is refused unread.
inline constexpr std::size_t maxTzifBytes = 256 * 1024;

/// Reads a TZif file of version 1 to 4, checking every count, index and designation against the bytes there are.
/// A damaged or truncated file, and a file with leap-second records (the "right/" zones, whose clock is not UTC's),
/// fail with malformed.
Result<TzifZone> parseTzif(std::span<const std::uint8_t>);

/// Whether `id` has the shape of a zone id that names a file under the database's folder: relative, no "." or ".."
/// parts, letters, digits and "/_-+." only, and not one of the folder's files that are no zone ("posix/…",
/// "localtime").
bool isTimeZoneFileId(std::string_view id);

/// The folder of the system's database, /usr/share/zoneinfo unless a ScopedTimeZoneDatabase points elsewhere.
std::filesystem::path timeZoneDatabaseFolder();

/// The zone `id` of the system's database, read and checked. Fails with notFound for an id that has no file there
/// (or is not shaped like one), malformed for a damaged file.
Result<TzifZone> readSystemTimeZone(std::string_view id);

/// The id of the host's zone by the system's database: $TZ when it names a zone there, else the zone /etc/localtime
/// links to; none when neither names a zone of the database's shape that the program knows.
std::optional<std::string> hostTimeZoneIdFromDatabase();

/// Points the database at another folder for its lifetime (tests); zones built before are forgotten, at the start
/// and at the end.
class ScopedTimeZoneDatabase {
public:
    explicit ScopedTimeZoneDatabase(std::filesystem::path folder);
    ~ScopedTimeZoneDatabase();
    ScopedTimeZoneDatabase(const ScopedTimeZoneDatabase&) = delete;
    ScopedTimeZoneDatabase& operator=(const ScopedTimeZoneDatabase&) = delete;

private:
    std::optional<std::filesystem::path> m_previous;
};

}
