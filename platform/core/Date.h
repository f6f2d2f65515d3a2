#pragma once
// Date: an instant on the wall clock, as seconds since 1 January 1970 UTC.

#include <compare>
#include <ostream>

namespace pf {

struct Date {
    /// Seconds between 1 January 1970 and 1 January 2001, both UTC: the reference date of stored times.
    static constexpr double referenceDateOffset = 978307200.0;

    double secondsSince1970 { 0 };

    /// The current instant, read from the environment's clock (tests fix it with ScopedEnvironment).
    static Date now();
    static Date fromSecondsSince1970(double seconds) { return Date { seconds }; }
    static Date fromReferenceDate(double secondsSince2001) { return Date { secondsSince2001 + referenceDateOffset }; }

    double timeIntervalSinceReferenceDate() const { return secondsSince1970 - referenceDateOffset; }
    double timeIntervalSince(Date other) const { return secondsSince1970 - other.secondsSince1970; }
    Date addingTimeInterval(double seconds) const { return Date { secondsSince1970 + seconds }; }

    auto operator<=>(const Date&) const = default;
};

std::ostream& operator<<(std::ostream&, Date);

}
