#pragma once
// What the viewfinder's benchmarks share: a fresh home, the process's and its threads' processor time and memory,
// percentiles.

#include "app/program/ProgramMain.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/Permissions.h"
#include "platform/core/Assert.h"
#include "platform/core/MemoryPolicy.h"
#include "platform/core/ProcessFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace bench {

/// Sets the process up as the program's entry does (this thread the main one, large blocks kept in the heap, the first
/// picture's memory mapped in, free memory given back once it has grown), so a benchmark measures the launched
/// program's process, not one set up otherwise.
inline void setUpAsTheProgram()
{
    pf::markMainThread();
    pf::keepLargeAllocations();
    pf::mapInHeapMemory(orv::firstFrameMemory);
    pf::boundFreeMemory(orv::freeMemoryGrowth);
}

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    size_t index = std::min(values.size() - 1, size_t(fraction * double(values.size() - 1) + 0.5));
    return values[index];
}

// Milliseconds of processor time the calling thread (CLOCK_THREAD_CPUTIME_ID) or all threads
// (CLOCK_PROCESS_CPUTIME_ID) used since they started.
inline double processorMilliseconds(clockid_t clock)
{
    timespec used {};
    clock_gettime(clock, &used);
    return double(used.tv_sec) * 1000 + used.tv_nsec / 1e6;
}

// The whole process's user and system time, as the kernel accounts it, in milliseconds.
inline double processUsageMilliseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The processor time of every thread of a process so far, in milliseconds, summed by thread name (the scheduler's
// own nanosecond count of each task); the process's first thread is named "main".
inline std::map<std::string, double> threadProcessorMilliseconds(const std::string& process = "self")
{
    std::map<std::string, double> byName;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + process + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        std::ifstream comm(task.path() / "comm");
        double nanoseconds = 0;
        std::string name;
        if (!(schedstat >> nanoseconds) || !std::getline(comm, name))
            continue;
        if (task.path().filename() == task.path().parent_path().parent_path().filename()
            || (process == "self" && task.path().filename() == std::to_string(::getpid())))
            name = "main";
        byName[name] += nanoseconds / 1e6;
    }
    return byName;
}

inline double totalOf(const std::map<std::string, double>& byName)
{
    double total = 0;
    for (const auto& [name, milliseconds] : byName)
        total += milliseconds;
    return total;
}

// A field of the process's status in MiB (VmHWM: the peak resident size; VmRSS: the resident size now); 0 when
// the kernel does not say it.
inline double statusMebibytes(const std::string& field)
{
    return double(pf::processStatusNumber(field).valueOr(0)) / 1024;
}

// The process's mappings with what each keeps resident (its smaps, which runs to megabytes for a program with many
// mappings); empty when the kernel does not say them.
inline std::string processMappings()
{
    return pf::readProcessFile("smaps", std::uint64_t(64) << 20).valueOr("");
}

// Starts the peak resident size afresh from the resident size now.
inline void resetPeakResidentSize()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A fresh home for the run, as a user has who went through the first-run walkthrough (access granted, so the
// program opens on the viewfinder), removed afterwards.
struct FreshHome {
    std::filesystem::path path;
    FreshHome()
    {
        char pattern[] = "/tmp/orvane-viewfinder-bench-XXXXXX";
        path = ::mkdtemp(pattern);
        ::setenv("ORVANE_HOME", path.c_str(), 1);
        for (auto permission :
            { shell::Permission::camera, shell::Permission::photoLibrary, shell::Permission::microphone })
            shell::setAuthorizationStatus(permission, shell::AuthorizationStatus::authorized);
        shell::GlobalSettings::firstLaunch().set(false);
    }
    ~FreshHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;
};

}
