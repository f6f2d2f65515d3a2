#pragma once
// Assertions for programmer errors, and the check that a mutator runs on the main thread.

namespace pf {

[[noreturn]] void assertionFailed(const char* condition, const char* message, const char* file, int line);

/// The main thread is the one that called markMainThread(), or else the first thread that asked.
void markMainThread();
bool isMainThread();

}

#if ORV_ENABLE_ASSERTS
#define ORV_ASSERT(condition, message)                                                                                 \
    do {                                                                                                               \
        if (!(condition)) [[unlikely]]                                                                                 \
            ::pf::assertionFailed(#condition, message, __FILE__, __LINE__);                                            \
    } while (0)
#else
#define ORV_ASSERT(condition, message)                                                                                 \
    do {                                                                                                               \
    } while (0)
#endif

#define ORV_UNREACHABLE(message) ::pf::assertionFailed("unreachable", message, __FILE__, __LINE__)
#define ORV_ASSERT_MAIN_THREAD() ORV_ASSERT(::pf::isMainThread(), "called off the main thread")
