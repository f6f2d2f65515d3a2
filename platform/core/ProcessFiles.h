#pragma once
// What the kernel's files under /proc say of a process (its stat line, its status fields, its I/O counters and its
// resident size), each read with a bound and parsed by one function here.

#include "platform/core/Result.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace pf {

// All functions here are safe to call from any thread.

/// The most readProcessFile() reads unless told otherwise: far more than a stat, status or io file ever holds. The
/// kernel gives these files no size, so the bound is what keeps a read finite.
inline constexpr std::uint64_t processFileReadLimit = std::uint64_t(1) << 20;

/// A file of this process's folder under /proc (`name` as "status" or "task/<id>/comm"), or of another process's by
/// its id. A process that has ended and been waited for, or never was, gives notFound; a file longer than
/// `maxBytes` is malformed.
Result<std::string> readProcessFile(std::string_view name, std::uint64_t maxBytes = processFileReadLimit);
Result<std::string> readProcessFile(pid_t, std::string_view name, std::uint64_t maxBytes = processFileReadLimit);

/// What a process's stat line says of it. The times are in seconds, to the kernel's clock tick.
struct ProcessStat {
    /// One letter: R running, S sleeping, D waiting on a device, T stopped, Z ended and not yet waited for, X or x
    /// dead, and the few others the kernel has.
    char state { '?' };
    /// The kernel's flags of the process's first thread (PF_EXITING among them).
    std::uint64_t flags { 0 };
    double userSeconds { 0 };
    double systemSeconds { 0 };
    /// When the process started, counted from the system's boot (CLOCK_BOOTTIME).
    double startedSecondsSinceBoot { 0 };

    /// Whether the process has ended or is being torn down: ended and not yet waited for, dead, or flagged by the
    /// kernel as exiting (one with a large memory or many threads takes a while to let go of its files).
    bool isEnding() const;
    double processorSeconds() const { return userSeconds + systemSeconds; }

    bool operator==(const ProcessStat&) const = default;
};
std::ostream& operator<<(std::ostream&, const ProcessStat&);

/// The stat line ("pid (name) state ppid …"), its fields counted from the last ')' since the name may hold
/// anything, spaces and parentheses among it; `ticksPerSecond` is the kernel's clock tick (sysconf(_SC_CLK_TCK)).
/// A line without its name's end, with fields missing, or with one that is not what it should be is malformed.
Result<ProcessStat> parseProcessStat(std::string_view text, long ticksPerSecond);
/// This process's stat line, read and parsed; or another's by its id (notFound once it has been waited for).
Result<ProcessStat> processStat();
Result<ProcessStat> processStat(pid_t);

/// The value of the line "key: value" in a text of such lines (/proc/<pid>/status, /proc/<pid>/io), without the
/// blanks around it; the first such line when there are more. notFound when no line has the key.
Result<std::string> statusField(std::string_view text, std::string_view key);
/// The same value as a count: the number it starts with, which a unit may follow after a blank ("VmHWM:  1234 kB"
/// gives 1234; the unit is the caller's to know). malformed when the value is no such count.
Result<std::uint64_t> statusNumber(std::string_view text, std::string_view key);
/// A count of this process's status file (/proc/self/status): "Threads", "TracerPid", "VmRSS" (in KiB) and the like.
Result<std::uint64_t> processStatusNumber(std::string_view key);

/// What a process has read and written through the kernel so far (its io file).
struct ProcessIo {
    /// Bytes that reads of any kind gave the process (files, pipes, sockets), whether or not storage was touched.
    std::uint64_t readBytes { 0 };
    std::uint64_t writtenBytes { 0 };
    std::uint64_t readCalls { 0 };
    std::uint64_t writeCalls { 0 };
    /// Bytes the process had the storage itself read or write (what the page cache did not serve).
    std::uint64_t storageReadBytes { 0 };
    std::uint64_t storageWrittenBytes { 0 };

    bool operator==(const ProcessIo&) const = default;
};
std::ostream& operator<<(std::ostream&, const ProcessIo&);

/// The io file's text; one with a counter missing or not a count is malformed.
Result<ProcessIo> parseProcessIo(std::string_view text);
/// This process's counters.
Result<ProcessIo> processIo();

/// The resident size a statm text ("size resident shared …", in pages) gives, in bytes.
Result<std::uint64_t> parseResidentBytes(std::string_view text, std::uint64_t pageBytes);
/// This process's resident size in bytes, from the cheapest file that says it (/proc/self/statm).
Result<std::uint64_t> processResidentBytes();

}
