#pragma once
// An open file descriptor closed when it goes, and a write that takes every byte, for the album's own file work.

#include <cerrno>
#include <cstddef>
#include <unistd.h>
#include <utility>

namespace orv {

/// Owns one descriptor (or none, -1). Not copyable.
struct Descriptor {
    int fd { -1 };
    Descriptor() = default;
    explicit Descriptor(int descriptor)
        : fd(descriptor)
    {
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }
    void reset()
    {
        if (fd >= 0)
            ::close(std::exchange(fd, -1));
    }
};

/// Writes every byte, again after an interruption; false when the file takes no more (a full disk).
inline bool writeAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        auto step = ::write(fd, bytes, size);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        bytes += step;
        size -= std::size_t(step);
    }
    return true;
}

}
