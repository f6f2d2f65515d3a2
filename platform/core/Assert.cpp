/*
 * Ends the process on a failed assertion, and keeps one process-wide main-thread identity, which
 * the first call of either markMainThread or isMainThread sets.
 */
#include "platform/core/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace pf {

namespace {

struct MainThread {
    std::once_flag once;
    std::thread::id id;
};

MainThread& mainThread()
{
    static MainThread s_mainThread;
    return s_mainThread;
}

}

void assertionFailed(const char* condition, const char* message, const char* file, int line)
{
    std::fprintf(stderr, "ASSERTION FAILED: %s (%s) at %s:%d\n", message, condition, file, line);
    std::fflush(stderr);
    std::abort();
}

void markMainThread()
{
    auto& main = mainThread();
    std::call_once(main.once, [&] { main.id = std::this_thread::get_id(); });
    // Once isMainThread has claimed the identity the block above no longer runs, so this
    // assignment is what lets a later mark replace it.
    main.id = std::this_thread::get_id();
}

bool isMainThread()
{
    auto& main = mainThread();
    std::call_once(main.once, [&] { main.id = std::this_thread::get_id(); });
    return main.id == std::this_thread::get_id();
}

}
