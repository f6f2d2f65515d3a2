/*
 * Holds the process-wide flags and answers whether sibling apps can be opened. All changeable
 * state sits in one Flags object: simple flags are atomics, while the opener and the answers it
 * gave share a mutex. A sibling check goes through keptAnswer, which returns a stored answer or
 * asks schemeAvailable, which in turn calls the installed opener. Installing another opener
 * discards the stored answers.
 */
#include "app/shell/GlobalFlags.h"

#include "platform/core/Mutex.h"

#include <atomic>
#include <optional>

namespace shell {

namespace {

// The initial values here are also what resetViewfinderFlags restores, so a changed default
// applies to both.
struct Flags {
    std::atomic<bool> orvaneTessel { orvaneTesselEdition };
    std::atomic<bool> useCamera { false };
    std::atomic<ScreenMode> screenMode { ScreenMode::regular };
    std::atomic<bool> thereAreFrameMarkings { false };
    pf::Mutex openerMutex;
    // The sibling apps' answers are the opener's: a new opener asks again.
    std::function<bool(std::string_view)> opener ORV_GUARDED_BY(openerMutex);
    // Counts the openers installed, so that an answer obtained from an earlier one can be
    // recognised and not stored.
    unsigned openerGeneration ORV_GUARDED_BY(openerMutex) { 0 };
    std::optional<bool> briselInstalled ORV_GUARDED_BY(openerMutex);
    std::optional<bool> dravonInstalled ORV_GUARDED_BY(openerMutex);
};

Flags& flags()
{
    static Flags s_flags;
    return s_flags;
}

bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A URL needs a scheme (a letter, then letters, digits, "+", "-" or ".") and a colon, and no blanks or
// control characters anywhere.
bool isValidUrl(std::string_view text)
{
    size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(text[0]))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        char c = text[i];
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    for (char c : text) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
        // refused as control characters.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

}

bool orvanePro()
{
    return orvaneProEdition;
}

bool orvaneTessel()
{
    return flags().orvaneTessel.load();
}

void setOrvaneTessel(bool value)
{
    flags().orvaneTessel.store(value);
}

bool isDravon()
{
    return false;
}

bool isOrvane()
{
    return !isDravon();
}

bool showNoVideo()
{
    return false;
}

bool useCamera()
{
    return flags().useCamera.load();
}

void setUseCamera(bool value)
{
    flags().useCamera.store(value);
}

ScreenMode screenMode()
{
    return flags().screenMode.load();
}

void setScreenMode(ScreenMode mode)
{
    flags().screenMode.store(mode);
}

bool thereAreFrameMarkings()
{
    return flags().thereAreFrameMarkings.load();
}

void setThereAreFrameMarkings(bool value)
{
    flags().thereAreFrameMarkings.store(value);
}

void resetViewfinderFlags()
{
    auto& f = flags();
    // A temporary object supplies the defaults. The edition flag, the opener and the kept answers
    // are left as they are.
    Flags fresh;
    f.useCamera.store(fresh.useCamera.load());
    f.screenMode.store(fresh.screenMode.load());
    f.thereAreFrameMarkings.store(fresh.thereAreFrameMarkings.load());
}

bool schemeAvailable(std::string_view scheme)
{
    if (!isValidUrl(scheme))
        return false;
    std::function<bool(std::string_view)> opener;
    {
        auto& f = flags();
        pf::MutexLocker lock(f.openerMutex);
        // Copied under the lock and called after it is released, so a slow opener blocks nobody
        // and one that calls back into these functions cannot deadlock.
        opener = f.opener;
    }
    return opener && opener(scheme);
}

void setSchemeOpener(std::function<bool(std::string_view url)> opener)
{
    auto& f = flags();
    pf::MutexLocker lock(f.openerMutex);
    f.opener = std::move(opener);
    // The new opener, the count and the cleared answers change under one lock, so no reader sees
    // an old answer beside a new opener.
    ++f.openerGeneration;
    f.briselInstalled.reset();
    f.dravonInstalled.reset();
}

namespace {

/// The opener's answer for the scheme, asked once and kept in `kept` until the opener changes.
bool keptAnswer(std::optional<bool> Flags::*kept, std::string_view scheme)
{
    auto& f = flags();
    unsigned generation = 0;
    {
        pf::MutexLocker lock(f.openerMutex);
        // Tests whether an answer is stored, not what it is: a kept false is returned without
        // asking again.
        if (auto answer = f.*kept)
            return *answer;
        generation = f.openerGeneration;
    }
    // Asked outside the lock: the desktop may take a while to answer.
    bool answer = schemeAvailable(scheme);
    pf::MutexLocker lock(f.openerMutex);
    // If the count was 3 before asking and a new opener made it 4 meanwhile, the answer goes to
    // this caller but is not kept. Two threads may both ask at first; each then stores its own
    // answer.
    if (f.openerGeneration == generation)
        f.*kept = answer;
    return answer;
}

}

bool briselInstalled()
{
    return keptAnswer(&Flags::briselInstalled, "briselPro://");
}

bool dravonInstalled()
{
    return keptAnswer(&Flags::dravonInstalled, "Dravon://");
}

}
