#pragma once
// TimeZone: an Olson time zone, its offset from GMT and its abbreviation at an instant.

#include "platform/core/Date.h"
#include "platform/core/Result.h"

#include <string>
#include <string_view>

namespace pf {

/// A validated zone id; the rules come from the system's tz database, read by the program itself (ICU's built-in
/// rules where the database lacks the zone), never through the host's C library, so every part of the program agrees
/// on local time. A plain value; thread-safe.
class TimeZone {
public:
    /// Fails with notFound for an id neither the system's database nor ICU knows ("Mars/Olympus", "", "utc+1").
    static Result<TimeZone> named(std::string_view id);
    /// The zone of the environment, read at the call; UTC when the environment names an unknown zone.
    static TimeZone current();
    static TimeZone utc();
    static bool isKnownId(std::string_view id);

    const std::string& id() const { return m_id; }
    /// Seconds east of GMT at the instant, daylight-saving time included.
    int secondsFromGmt(Date) const;
    bool isDaylightSavingTime(Date) const;
    /// The short name at the instant in the environment's locale ("GMT", "BST", "EST"; "GMT+9" where the locale has
    /// no short name); for a zone only the system's database knows, its own abbreviation ("MST") where it has one.
    std::string abbreviation(Date) const;

    bool operator==(const TimeZone&) const = default;

private:
    explicit TimeZone(std::string id)
        : m_id(std::move(id))
    {
    }

    std::string m_id;
};

std::ostream& operator<<(std::ostream&, const TimeZone&);

}
