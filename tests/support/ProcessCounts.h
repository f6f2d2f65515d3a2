#pragma once
// What the test process holds of the system's: its open descriptors and its threads.

#include "platform/core/ProcessFiles.h"

#include <filesystem>

namespace test {

/// The descriptors the process has open (the entries of /proc/self/fd, less the one reading them).
inline int openDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count - 1;
}

/// The threads the process runs; -1 when /proc cannot say.
inline int threadCount()
{
    auto threads = pf::processStatusNumber("Threads");
    return threads.isError() ? -1 : int(threads.value());
}

}
