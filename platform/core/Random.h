#pragma once
// Randomness from the system's source (getrandom), for what must never repeat between machines or runs:
// identifiers of shots, scenes, projects and files, and the names of temporary files.

#include <cstdint>
#include <span>
#include <string>

namespace pf {

/// Fills the bytes from the kernel's random source. Thread-safe.
void randomBytes(std::span<std::uint8_t>);
std::uint64_t randomUInt64();
/// A new version-4 UUID as upper-case text ("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"). Thread-safe.
std::string newUUIDString();

}
