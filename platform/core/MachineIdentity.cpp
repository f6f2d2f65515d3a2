#include "platform/core/MachineIdentity.h"

#include "platform/core/Console.h"
#include "platform/core/Date.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Fnv.h"
#include "platform/core/Folders.h"
#include "platform/core/Hex.h"
#include "platform/core/Mutex.h"
#include "platform/core/Random.h"

#include <fmt/core.h>
#include <systemd/sd-id128.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unistd.h>
#include <utility>

namespace pf {

namespace {

bool isIdentifier(const std::string& text)
{
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

/// Which machine this is as earlier builds noted it: an FNV-1a digest of /etc/machine-id, or else of the host name,
/// from a start one digit short of FNV's own.
std::string legacyMachine()
{
    std::string source;
    if (auto id = readTextFile("/etc/machine-id"); !id.isError())
        source = id.value();
    while (!source.empty() && (source.back() == '\n' || source.back() == ' '))
        source.pop_back();
    if (source.empty()) {
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) == 0)
            source = std::string("host:") + name;
    }
    if (source.empty())
        return {};
    return fmt::format("{:016x}", fnv1a(source, 1469598103934665603ull));
}

/// Which machine this is: the machine's id as the system derives it for this program alone (the id itself, which
/// other programs may use to know the machine, is never kept), or the earlier digest where the system has no id.
std::string thisMachine()
{
    // Orvane's own application id, from which the system derives the machine's id for it.
    const sd_id128_t application { { 0x67, 0x78, 0x35, 0x07, 0x4c, 0x6e, 0x4c, 0xe2, 0xb4, 0x44, 0xe7, 0xa3, 0xde, 0x76,
        0xee, 0x31 } };
    sd_id128_t machine {};
    if (sd_id128_get_machine_app_specific(application, &machine) == 0)
        return hexText(machine.bytes);
    return legacyMachine();
}

std::string newIdentifier()
{
    std::uint8_t bytes[16];
    randomBytes(bytes);
    return hexText(bytes);
}

struct Identity {
    pf::Mutex mutex;
    std::filesystem::path file ORV_GUARDED_BY(mutex); // Like the rest.
    std::string identifier;
    std::map<std::string, std::string> renewed; // Given up to what replaced it.
    std::optional<std::string> notice;
};

Identity& identity()
{
    static Identity instance;
    return instance;
}

/// Where the machine the identifier was made on is noted: beside the identifier's own file, which keeps the form
/// earlier builds read.
std::filesystem::path madeOnFile(const std::filesystem::path& file)
{
    return file.parent_path() / (file.filename().string() + ".madeOn");
}

void store(const std::filesystem::path& file, const std::string& identifier, const std::string& machine)
{
    // discard: a folder that cannot be made fails the writes below, which are warned of
    (void)createDirectories(file.parent_path());
    auto written = writeFileAtomically(file, identifier + "\n");
    if (!written.isError() && !machine.empty())
        written = writeFileAtomically(madeOnFile(file), machine + "\n");
    if (written.isError())
        warning("This machine's identifier could not be kept: " + written.error().message);
}

/// The first line of a file of this user's; one planted in its place (a link to another machine's, say) reads as
/// nothing, so it is replaced.
std::string firstLine(const std::filesystem::path& file)
{
    auto stored = readPlainFile(file, ownFileRules);
    if (stored.isError())
        return {};
    std::string text(stored.value().begin(), stored.value().end());
    auto line = text.substr(0, text.find('\n'));
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

}

std::string machineIdentifier()
{
    auto& state = identity();
    std::filesystem::path file = libraryFolder() / "MachineIdentifier";
    pf::MutexLocker lock(state.mutex);
    if (file == state.file && !state.identifier.empty())
        return state.identifier;
    std::string identifier = firstLine(file);
    std::string madeOn = firstLine(madeOnFile(file));
    auto here = thisMachine();
    if (isIdentifier(identifier) && !madeOn.empty() && madeOn != here && madeOn == legacyMachine()) {
        // Noted here by an earlier build, as its digest: the same machine, noted from now on as this build does.
        store(file, identifier, here);
        madeOn = here;
    }
    if (!isIdentifier(identifier)) {
        identifier = newIdentifier();
        store(file, identifier, here);
    } else if (!madeOn.empty() && !here.empty() && madeOn != here) {
        // The home was copied here from another machine, which still writes under the name it holds.
        identifier = newIdentifier();
        store(file, identifier, here);
        state.notice = "This program's home was made on another machine; this machine now writes to the synced folder "
                       "under a name of its own, so the two are kept apart.";
    } else if (madeOn.empty() && !here.empty()) {
        store(file, identifier, here); // Written by an earlier build: note where it lives from now on.
    }
    state.file = file;
    state.identifier = identifier;
    return identifier;
}

std::string renewMachineIdentifier(const std::string& previous)
{
    auto& state = identity();
    std::filesystem::path file = libraryFolder() / "MachineIdentifier";
    pf::MutexLocker lock(state.mutex);
    if (auto done = state.renewed.find(previous); done != state.renewed.end())
        return done->second;
    auto identifier = newIdentifier();
    state.renewed[previous] = identifier;
    if (state.identifier == previous || state.identifier.empty()) {
        store(file, identifier, thisMachine());
        state.file = file;
        state.identifier = identifier;
    }
    state.notice = "Another machine writes to the synced folder under this machine's name (its home was copied from "
                   "this one); this machine now writes under a name of its own, so the two are kept apart.";
    return identifier;
}

std::optional<std::string> takeMachineIdentityNotice()
{
    auto& state = identity();
    pf::MutexLocker lock(state.mutex);
    return std::exchange(state.notice, std::nullopt);
}

namespace {

pf::Mutex s_mutex;
double s_lastStamp ORV_GUARDED_BY(s_mutex) = 0;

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
    pf::MutexLocker lock(s_mutex);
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
    pf::MutexLocker lock(s_mutex);
    s_lastStamp = std::max(s_lastStamp, stamp);
}

double exchangeLatestChangeStamp(double latest)
{
    pf::MutexLocker lock(s_mutex);
    return std::exchange(s_lastStamp, latest);
}

}
