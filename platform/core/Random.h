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

/// While it lives, every draw above comes from one sequence made from its seed instead of the system's source, so a
/// simulation whose outcome rests on the identifiers it makes replays exactly from its seed. For tests alone: what is
/// drawn meanwhile repeats in every run of the same seed. Construct and destroy on one thread; no two may live at once.
class ScopedRandomSequence {
public:
    explicit ScopedRandomSequence(std::uint64_t seed);
    ~ScopedRandomSequence();
    ScopedRandomSequence(const ScopedRandomSequence&) = delete;
    ScopedRandomSequence& operator=(const ScopedRandomSequence&) = delete;
};

}
