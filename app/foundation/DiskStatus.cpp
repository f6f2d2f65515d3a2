/*
 * Reports free, total and used disk space and handles small file chores. Space figures go through
 * currentDiskSpace(), which asks an installed source or else the volume of the program's home
 * folder; nothing is cached, so each call is a new query. A failed query counts as 0 in the byte
 * figures and the texts made from them, while deviceRemainingFreeSpaceInBytes() keeps it apart
 * from a full disk. DeviceStorage and DiskStatus share the same numbers but differ in units and
 * wording.
 */
#include "app/foundation/DiskStatus.h"

#include "app/foundation/ByteCountText.h"

#include "platform/core/Console.h"
#include "platform/core/Folders.h"
#include "platform/core/Mutex.h"

namespace orv {

namespace {

struct SourceState {
    pf::Mutex mutex;
    DiskSpaceSource source ORV_GUARDED_BY(mutex);
};

SourceState& sourceState()
{
    static SourceState state;
    return state;
}

pf::Result<pf::DiskSpace> currentDiskSpace()
{
    DiskSpaceSource source;
    {
        // The source is copied out and called after the lock is released, so a slow source holds
        // up no other thread and may itself call setDiskSpaceSource().
        auto& state = sourceState();
        pf::MutexLocker lock(state.mutex);
        source = state.source;
    }
    if (source)
        return source();
    return pf::diskSpace(pf::programHomeFolder());
}

int64_t totalBytes()
{
    auto space = currentDiskSpace();
    return space.isError() ? 0 : space.value().totalBytes;
}

int64_t freeBytes()
{
    auto space = currentDiskSpace();
    return space.isError() ? 0 : space.value().availableBytes;
}

constexpr double bytesPerGigabyte = 1e9;
// Binary units, while the numeric GB figures of DeviceStorage divide by 1e9: 5,000,000,000 bytes
// are 5 there and about 4.66 in DiskStatus::format().
constexpr double bytesPerMebibyte = 1048576.0;
constexpr double bytesPerGibibyte = 1073741824.0;

}

// Hands back the previous source so that the caller can restore it; installing an empty one
// returns to the real volume.
DiskSpaceSource setDiskSpaceSource(DiskSpaceSource source)
{
    auto& state = sourceState();
    pf::MutexLocker lock(state.mutex);
    return std::exchange(state.source, std::move(source));
}

int64_t DeviceStorage::totalDiskSpaceInBytes()
{
    return totalBytes();
}
int64_t DeviceStorage::freeDiskSpaceInBytes()
{
    return freeBytes();
}
int64_t DeviceStorage::usedDiskSpaceInBytes()
{
    // Total and free come from two separate queries, so they can belong to slightly different
    // moments.
    return totalDiskSpaceInBytes() - freeDiskSpaceInBytes();
}
double DeviceStorage::numbericTotalDiskSpaceinGB()
{
    return static_cast<double>(totalDiskSpaceInBytes()) / bytesPerGigabyte;
}
double DeviceStorage::numbericFreeDiskSpaceinGB()
{
    return static_cast<double>(freeDiskSpaceInBytes()) / bytesPerGigabyte;
}
double DeviceStorage::numbericUsedDiskSpaceinGB()
{
    return static_cast<double>(usedDiskSpaceInBytes()) / bytesPerGigabyte;
}
std::string DeviceStorage::totalDiskSpaceInGB()
{
    return decimalByteCountText(totalDiskSpaceInBytes());
}
std::string DeviceStorage::freeDiskSpaceInGB()
{
    return decimalByteCountText(freeDiskSpaceInBytes());
}
std::string DeviceStorage::usedDiskSpaceInGB()
{
    return decimalByteCountText(usedDiskSpaceInBytes());
}
std::string DeviceStorage::totalDiskSpaceInMB()
{
    return MBFormatter(totalDiskSpaceInBytes());
}
std::string DeviceStorage::freeDiskSpaceInMB()
{
    return MBFormatter(freeDiskSpaceInBytes());
}
std::string DeviceStorage::usedDiskSpaceInMB()
{
    return MBFormatter(usedDiskSpaceInBytes());
}
std::string DeviceStorage::MBFormatter(int64_t bytes)
{
    return megabyteCountText(bytes);
}

// Picks the largest unit that gives at least 1: 1,610,612,736 bytes are 1.5 GB and 1,572,864 are
// 1.5 MB. There is no kilobyte step, so 500,000 stays a count of bytes.
std::string DiskStatus::format(int64_t bytes)
{
    double value = static_cast<double>(bytes);
    if (value / bytesPerGibibyte >= 1)
        return fixedTwoDecimals(value / bytesPerGibibyte) + " GB";
    if (value / bytesPerMebibyte >= 1)
        return fixedTwoDecimals(value / bytesPerMebibyte) + " MB";
    return fixedTwoDecimals(value) + " bytes";
}

double DiskStatus::numberRawMegabytes(int64_t bytes)
{
    return static_cast<double>(bytes) / bytesPerMebibyte;
}
int64_t DiskStatus::freeDiskSpaceInBytes()
{
    return freeBytes();
}
int64_t DiskStatus::totalDiskSpaceInBytes()
{
    return totalBytes();
}
int64_t DiskStatus::usedDiskSpaceInBytes()
{
    return totalDiskSpaceInBytes() - freeDiskSpaceInBytes();
}
std::string DiskStatus::freeSpace()
{
    return format(freeDiskSpaceInBytes());
}

bool DiskStatus::lowDiskSpace()
{
    pf::console(fixedTwoDecimals(numberRawMegabytes(freeDiskSpaceInBytes())));
    // The limit is 2000 binary megabytes, or 2,097,152,000 bytes, and exactly that much is not
    // low. A failed query reads as 0 and therefore as low.
    return numberRawMegabytes(freeDiskSpaceInBytes()) < 2000;
}

std::optional<int64_t> DiskStatus::deviceRemainingFreeSpaceInBytes() const
{
    auto space = currentDiskSpace();
    if (space.isError())
        return std::nullopt;
    return space.value().availableBytes;
}

std::optional<FileAttributes> fileAttributes(const std::filesystem::path& path)
{
    auto size = pf::fileSize(path);
    if (size.isError()) {
        pf::console("FileAttribute error: " + size.error().message);
        return std::nullopt;
    }
    FileAttributes attributes;
    attributes.size = size.value();
    // Dates are optional: if they cannot be read, the size is still returned.
    if (auto dates = pf::fileDates(path); !dates.isError()) {
        attributes.creationDate = dates.value().created;
        attributes.modificationDate = dates.value().modified;
    }
    return attributes;
}

uint64_t fileSize(const std::filesystem::path& path)
{
    auto attributes = fileAttributes(path);
    // 0 stands for an unreadable file as well as an empty one; fileAttributes() tells them apart.
    return attributes ? attributes->size : 0;
}

std::string fileSizeString(const std::filesystem::path& path)
{
    return fileByteCountText(static_cast<int64_t>(fileSize(path)));
}

std::optional<pf::Date> creationDate(const std::filesystem::path& path)
{
    auto attributes = fileAttributes(path);
    return attributes ? attributes->creationDate : std::nullopt;
}

bool fileExistsOnIcloud(const std::filesystem::path& path)
{
    // No item here has a cloud downloading state, so a file that exists locally is as current as it gets; without
    // this a local movie would never count as present and would be asked for from a cloud that is not there.
    std::error_code error;
    // The error_code form gives false on failure instead of throwing. A folder is not a regular
    // file and gives false too.
    return std::filesystem::is_regular_file(path, error);
}

// Downloads nothing: success means the file is already on the device, and otherwise the error is
// both printed and returned.
pf::Result<void> downloadFromiCloudIfNeccessary(const std::filesystem::path& path)
{
    if (fileExistsOnIcloud(path))
        return {};
    pf::Error error { pf::ErrorCode::unavailable,
        "The file " + path.filename().string()
            + " is not here and cannot be downloaded: no cloud service is reachable" };
    pf::console(error.message);
    return error;
}

// An existing target is left alone and gives false, the same answer as a failed copy; only the
// failed copy prints a message.
bool createTempFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (pf::fileExists(to))
        return false;
    auto copied = pf::copyItem(from, to);
    if (copied.isError()) {
        pf::console("Unable to copy file: " + copied.error().message);
        return false;
    }
    return true;
}

void deleteItem(const std::filesystem::path& file)
{
    // A file that is already gone is no failure and prints nothing.
    if (!pf::fileExists(file))
        return;
    auto removed = pf::removeItem(file);
    if (removed.isError())
        pf::console("Unable to delete file: " + removed.error().message);
}

}
