#pragma once
// Disk space of the volume that holds the program's home, and the sizes, dates, cloud state, copies and removals of
// single files.

#include "platform/core/Date.h"
#include "platform/core/FileSystem.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orv {

/// Where the disk figures come from; tests install a fixed answer. Every query asks afresh (nothing is cached).
using DiskSpaceSource = std::function<pf::Result<pf::DiskSpace>()>;
/// Installs the source (an empty function restores the real volume of the program home) and returns the old one.
DiskSpaceSource setDiskSpaceSource(DiskSpaceSource);

// Device storage. Thread-safe. Byte counts fall back to 0 when the volume cannot be read.
struct DeviceStorage {
    static int64_t totalDiskSpaceInBytes();
    static int64_t freeDiskSpaceInBytes();
    static int64_t usedDiskSpaceInBytes();
    /// Decimal gigabytes (10^9 bytes).
    static double numbericTotalDiskSpaceinGB();
    static double numbericFreeDiskSpaceinGB();
    static double numbericUsedDiskSpaceinGB();
    static std::string totalDiskSpaceInGB();
    static std::string freeDiskSpaceInGB();
    static std::string usedDiskSpaceInGB();
    static std::string totalDiskSpaceInMB();
    static std::string freeDiskSpaceInMB();
    static std::string usedDiskSpaceInMB();
    static std::string MBFormatter(int64_t bytes);
};

/// The older disk report with its own binary units and low-space threshold. Thread-safe.
class DiskStatus {
public:
    /// "%.2f GB" at 1,073,741,824 bytes and above, else "%.2f MB" at 1,048,576 and above, else "%.2f bytes".
    static std::string format(int64_t bytes);
    static double numberRawMegabytes(int64_t bytes);
    static int64_t freeDiskSpaceInBytes();
    static int64_t totalDiskSpaceInBytes();
    static int64_t usedDiskSpaceInBytes();
    static std::string freeSpace();
    /// Prints the free megabytes, then asks again and is true below 2000 MiB.
    static bool lowDiskSpace();
    /// The free bytes of the volume that holds the Documents folder; none when it cannot be read.
    std::optional<int64_t> deviceRemainingFreeSpaceInBytes() const;
};

// Single files. Thread-safe.
struct FileAttributes {
    uint64_t size { 0 };
    std::optional<pf::Date> creationDate;
    std::optional<pf::Date> modificationDate;

    bool operator==(const FileAttributes&) const = default;
};

/// The item's attributes; prints "FileAttribute error: " and the reason and gives none when they cannot be read.
std::optional<FileAttributes> fileAttributes(const std::filesystem::path&);
/// 0 when the attributes cannot be read.
uint64_t fileSize(const std::filesystem::path&);
std::string fileSizeString(const std::filesystem::path&);
std::optional<pf::Date> creationDate(const std::filesystem::path&);
/// Whether the item's local copy is current. No cloud service is reachable here, so no file has a cloud
/// downloading state: a file that exists locally is current, any other path is not.
bool fileExistsOnIcloud(const std::filesystem::path&);
/// Asks for the cloud item's download when its local copy is not current; returns at once. Here the request
/// cannot be made: it prints why and returns the error, so the caller can tell the file will not arrive.
pf::Result<void> downloadFromiCloudIfNeccessary(const std::filesystem::path&);
/// Copies a file for handing on; false (and no copy) when something is already at the destination, which is left
/// as it is, or when the copy fails ("Unable to copy file: " and the reason on the console).
bool createTempFile(const std::filesystem::path& from, const std::filesystem::path& to);
/// Removes the file when one is there; a failure prints "Unable to delete file: " and the reason.
void deleteItem(const std::filesystem::path&);

}
