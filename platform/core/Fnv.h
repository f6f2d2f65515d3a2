#pragma once
// The 64-bit FNV-1a hash: quick, not for secrets, and the same on every machine and in every run.

#include <cstdint>
#include <string_view>

namespace pf {

inline constexpr std::uint64_t fnvOffsetBasis = 14695981039346656037ull;
inline constexpr std::uint64_t fnvPrime = 1099511628211ull;

/// The hash of the bytes; `hash` carries on from bytes hashed before them.
constexpr std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = fnvOffsetBasis)
{
    for (char c : bytes)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * fnvPrime;
    return hash;
}

}
