#include "platform/core/MachineIdentity.h"

#include "platform/core/Date.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>

namespace pf {

namespace {

bool isIdentifier(const std::string& text)
{
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

std::mutex s_mutex;
double s_lastStamp = 0; // Guarded by s_mutex.

}

std::string machineIdentifier()
{
    static std::mutex mutex;
    static std::filesystem::path cachedFile;
    static std::string cached;
    std::filesystem::path file = libraryFolder() / "MachineIdentifier";
    std::lock_guard lock(mutex);
    if (file == cachedFile && !cached.empty())
        return cached;
    std::string identifier;
    if (auto stored = readTextFile(file); !stored.isError()) {
        identifier = stored.value();
        while (!identifier.empty() && (identifier.back() == '\n' || identifier.back() == ' '))
            identifier.pop_back();
    }
    if (!isIdentifier(identifier)) {
        std::random_device device;
        std::mt19937_64 generator((std::uint64_t(device()) << 32) ^ device());
        identifier = fmt::format("{:016x}{:016x}", generator(), generator());
        (void)createDirectories(file.parent_path());
        (void)writeFileAtomically(file, identifier + "\n");
    }
    cachedFile = file;
    cached = identifier;
    return cached;
}

ChangeStampCheck checkChangeStamp(double stamp)
{
    if (!std::isfinite(stamp))
        return ChangeStampCheck::notFinite;
    if (stamp > Date::now().secondsSince1970 + changeStampTolerance)
        return ChangeStampCheck::tooFarAhead;
    return ChangeStampCheck::usable;
}

double nextChangeStamp()
{
    std::lock_guard lock(s_mutex);
    double now = Date::now().secondsSince1970;
    if (!std::isfinite(s_lastStamp))
        s_lastStamp = 0;
    s_lastStamp = now > s_lastStamp ? now : std::nextafter(s_lastStamp + 1e-6, INFINITY);
    return s_lastStamp;
}

void observeChangeStamp(double stamp)
{
    if (checkChangeStamp(stamp) != ChangeStampCheck::usable)
        return;
    std::lock_guard lock(s_mutex);
    s_lastStamp = std::max(s_lastStamp, stamp);
}

}
