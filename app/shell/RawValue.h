#pragma once
// Integer raw values of the settings enumerations: what the settings stores keep and how they turn back.

#include <optional>
#include <type_traits>

namespace shell {

/// Declares the raw values of an enumeration whose cases run from 0 to count - 1.
template <class E> struct RawValueRange;

template <class E> constexpr int rawValue(E value)
{
    static_assert(std::is_enum_v<E>);
    return static_cast<int>(value);
}

/// The case with this raw value, or none for an integer outside the listed cases.
template <class E> constexpr std::optional<E> fromRawValue(int raw)
{
    if (raw < 0 || raw >= RawValueRange<E>::count)
        return std::nullopt;
    return static_cast<E>(raw);
}

}
