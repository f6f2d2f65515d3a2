/*
 * Draws random bytes from the kernel, or from a seeded sequence while a ScopedRandomSequence
 * lives. The integer and UUID functions take their bytes from randomBytes(), so that one switch
 * governs them all. The sequence's state is guarded by a mutex, while an atomic flag picks the
 * source.
 */
#include "platform/core/Random.h"

#include "platform/core/Assert.h"
#include "platform/core/Mutex.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace pf {

namespace {

// The sequence a ScopedRandomSequence puts in the system source's place.
std::atomic<bool> s_sequenced { false };
Mutex s_sequenceLock;
std::uint64_t s_sequence ORV_GUARDED_BY(s_sequenceLock) = 0;

void fillFromSequence(std::span<std::uint8_t> bytes)
{
    MutexLocker locker(s_sequenceLock);
    // Each step yields eight bytes, lowest first, and the unused rest of the last step is dropped:
    // a 12-byte fill takes two steps and discards four bytes. Replays therefore depend on the
    // sizes of the draws, not only on their total.
    for (std::size_t at = 0; at < bytes.size(); at += 8) {
        std::uint64_t z = (s_sequence += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        for (std::size_t i = at; i < bytes.size() && i < at + 8; ++i, z >>= 8)
            bytes[i] = std::uint8_t(z);
    }
}

}

ScopedRandomSequence::ScopedRandomSequence(std::uint64_t seed)
{
    ORV_ASSERT(!s_sequenced.load(), "two random sequences at once");
    {
        MutexLocker locker(s_sequenceLock);
        s_sequence = seed;
    }
    // Raised after the seed is stored, so a thread that sees the flag also sees the seed.
    s_sequenced = true;
}

ScopedRandomSequence::~ScopedRandomSequence()
{
    s_sequenced = false;
}

void randomBytes(std::span<std::uint8_t> bytes)
{
    if (s_sequenced.load(std::memory_order_acquire)) {
        fillFromSequence(bytes);
        return;
    }
    std::size_t filled = 0;
    // getrandom may deliver less than asked or be interrupted by a signal, so the loop goes on
    // from what is filled. An empty span makes no call.
    while (filled < bytes.size()) {
        ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // A kernel without getrandom: its device gives the same bytes.
            // Nothing may go on without it: an identifier from anything weaker could repeat on another machine.
            int device = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
            if (device < 0)
                ORV_UNREACHABLE("the system has no random source");
            while (filled < bytes.size()) {
                ssize_t step = ::read(device, bytes.data() + filled, bytes.size() - filled);
                if (step < 0 && errno == EINTR)
                    continue;
                // A read of zero bytes counts as failure too, since the loop would otherwise never
                // end.
                if (step <= 0)
                    ORV_UNREACHABLE("the system's random source gives nothing");
                filled += std::size_t(step);
            }
            ::close(device);
            return;
        }
        filled += std::size_t(got);
    }
}

std::uint64_t randomUInt64()
{
    std::uint8_t bytes[8];
    randomBytes(bytes);
    std::uint64_t value = 0;
    // The first byte becomes the most significant whatever the host's byte order: 01 02 ... 08
    // gives 0x0102030405060708.
    for (std::uint8_t byte : bytes)
        value = (value << 8) | byte;
    return value;
}

std::string newUUIDString()
{
    std::uint8_t b[16];
    randomBytes(b);
    // Only the top bits are fixed: 0xA7 becomes 0x47 here, and 0xFF becomes 0xBF in b[8]. The
    // other 122 bits stay random.
    b[6] = std::uint8_t((b[6] & 0x0F) | 0x40); // Version 4: random.
    b[8] = std::uint8_t((b[8] & 0x3F) | 0x80); // The variant of RFC 4122.
    return fmt::format(
        "{:02X}{:02X}{:02X}{:02X}-{:02X}{:02X}-{:02X}{:02X}-{:02X}{:02X}-{:02X}{:02X}{:02X}{:02X}{:02X}{:02X}", b[0],
        b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

}
