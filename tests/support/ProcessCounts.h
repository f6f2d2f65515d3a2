#pragma once
// What the test process holds of the system's: its open descriptors and its threads.

#include <filesystem>
#include <fstream>
#include <string>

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
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return -1;
}

}
