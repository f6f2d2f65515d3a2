/*
 * Keeps the finder variant in use for the whole process and answers questions about each variant.
 * Assignments and restores both go through setTesselVersion, which updates the value in memory and
 * then calls the persistence hook, if one is installed. The variant is atomic and read without a
 * lock, while the hook has a mutex of its own.
 */
#include "app/shell/TesselVersion.h"

#include "platform/core/Assert.h"
#include "platform/core/Mutex.h"

#include <atomic>
#include <optional>

namespace shell {

namespace {

// The mutex guards the hook alone, because a std::function cannot be copied by one thread while
// another replaces it.
struct TesselVersionState {
    std::atomic<TesselVersion> current { TesselVersion::tesselMkI };
    pf::Mutex mutex;
    std::function<void(int)> persist ORV_GUARDED_BY(mutex);
};

TesselVersionState& state()
{
    static TesselVersionState s_state;
    return s_state;
}

}

std::string title(TesselVersion version)
{
    switch (version) {
    case TesselVersion::tesselMkI:
        return "Orvane Tessel MkI";
    case TesselVersion::tesselMkII:
        return "Orvane Tessel  MkII";
    case TesselVersion::tesselXL:
        return "Orvane Tessel  XL";
    case TesselVersion::tesselMkI_Upgraded:
        return "Orvane Tessel MkI Upgraded";
    }
    ORV_UNREACHABLE("TesselVersion outside its cases");
}

// The three variants other than tesselXL share one flag.
std::string predicate(TesselVersion version)
{
    return version == TesselVersion::tesselXL ? "showInTesselXL == YES" : "showInTessel == YES";
}

double maskWidth(TesselVersion version)
{
    switch (version) {
    case TesselVersion::tesselMkI:
        return 38;
    case TesselVersion::tesselMkII:
        return 45.45;
    case TesselVersion::tesselXL:
        return 57;
    case TesselVersion::tesselMkI_Upgraded:
        return 48;
    }
    ORV_UNREACHABLE("TesselVersion outside its cases");
}

// Two variants have a fixed width and two take theirs from the device. With the default coverage,
// tesselMkII and tesselMkI_Upgraded both give 47.5, but they read separate fields that a device
// may set apart.
double finderSensorWidth(TesselVersion version, const DeviceCoverage& device)
{
    switch (version) {
    case TesselVersion::tesselMkI:
        return 34.5;
    case TesselVersion::tesselMkII:
        return device.defaultCoverage;
    case TesselVersion::tesselXL:
        return 70;
    case TesselVersion::tesselMkI_Upgraded:
        return device.defaultCoverageMKII;
    }
    ORV_UNREACHABLE("TesselVersion outside its cases");
}

TesselVersion tesselVersion()
{
    return state().current.load();
}

void setTesselVersion(TesselVersion version)
{
    auto& s = state();
    // Stored before the hook runs, so a hook that calls tesselVersion sees the new variant.
    s.current.store(version);
    std::function<void(int)> persist;
    {
        pf::MutexLocker lock(s.mutex);
        // The hook is copied under the lock and called after it is released, so a slow hook holds
        // nobody up and one that installs another hook does not deadlock.
        persist = s.persist;
    }
    if (persist)
        persist(rawValue(version));
}

// A stored 2 gives tesselXL, while 7 names no case and gives tesselMkII. As this is an ordinary
// assignment, a hook already installed is called with the resulting raw value, here 2 or 1.
void restoreTesselVersion(int storedRawValue)
{
    setTesselVersion(fromRawValue<TesselVersion>(storedRawValue).value_or(TesselVersion::tesselMkII));
}

// Installing a hook does not call it; the next assignment is the first it hears of. An empty
// function turns persistence off.
void setTesselVersionPersistence(std::function<void(int rawValue)> persist)
{
    auto& s = state();
    pf::MutexLocker lock(s.mutex);
    s.persist = std::move(persist);
}

}
