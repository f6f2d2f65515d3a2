#pragma once
// media::Time: a point or length of media time as a value over a time scale.

#include <cstdint>
#include <ostream>

namespace media {

/// `value` units of 1/`timescale` seconds; a time scale of 0 marks an invalid time.
struct Time {
    std::int64_t value { 0 };
    std::int32_t timescale { 0 };

    static Time seconds(double s, std::int32_t timescale = 1000000000)
    {
        return { std::int64_t(s * timescale + (s < 0 ? -0.5 : 0.5)), timescale };
    }
    bool isValid() const { return timescale > 0; }
    double inSeconds() const { return timescale > 0 ? double(value) / timescale : 0; }

    bool operator==(const Time&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, Time t)
{
    return out << t.value << "/" << t.timescale;
}

}
