/*
 * Keeps a process-wide, mutex-guarded list of named tests that tell whether a hook has been
 * filled. Registration appends to it, and the queries walk it in that order; a name registered
 * twice is listed twice.
 */
#include "app/foundation/LaunchHooks.h"

#include "platform/core/Mutex.h"

#include <utility>

namespace orv {

namespace {

struct Registry {
    pf::Mutex mutex;
    std::vector<std::pair<std::string, std::function<bool()>>> hooks ORV_GUARDED_BY(mutex);
};

Registry& registry()
{
    // Built on first call, so static initialisers in other source files can register whatever
    // order they run in.
    static Registry s_registry;
    return s_registry;
}

}

bool registerLaunchHook(std::string name, std::function<bool()> isFilled)
{
    auto& all = registry();
    pf::MutexLocker lock(all.mutex);
    all.hooks.emplace_back(std::move(name), std::move(isFilled));
    return true;
}

std::vector<std::string> unfilledLaunchHooks()
{
    std::vector<std::pair<std::string, std::function<bool()>>> hooks;
    {
        auto& all = registry();
        pf::MutexLocker lock(all.mutex);
        // The tests are copied out and run after the lock is released, so a test may itself use
        // the registry without deadlocking.
        hooks = all.hooks;
    }
    std::vector<std::string> empty;
    // A hook registered without a test function counts as unfilled; calling an empty std::function
    // would throw.
    for (const auto& [name, isFilled] : hooks)
        if (!isFilled || !isFilled())
            empty.push_back(name);
    return empty;
}

std::vector<std::string> registeredLaunchHooks()
{
    auto& all = registry();
    pf::MutexLocker lock(all.mutex);
    std::vector<std::string> names;
    for (const auto& hook : all.hooks)
        names.push_back(hook.first);
    return names;
}

}
