#include "platform/core/LoadedLibrary.h"

#include "platform/core/Console.h"

#include <fmt/format.h>

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

namespace pf {

void* loadedSymbol(const char* library, const char* name, std::string_view cannotBeDone)
{
    static std::mutex mutex;
    static std::map<std::string, void*, std::less<>> loaded; // Guarded by mutex; null for one that failed.
    void* handle = nullptr;
    {
        std::lock_guard lock(mutex);
        auto [found, first] = loaded.try_emplace(library, nullptr);
        if (first) {
            found->second = dlopen(library, RTLD_NOW | RTLD_LOCAL);
            if (!found->second) {
                const char* why = dlerror();
                notice(fmt::format("{} cannot be loaded ({}): {}.", library, why ? why : "unknown error", cannotBeDone));
            }
        }
        handle = found->second;
    }
    return handle ? dlsym(handle, name) : nullptr;
}

}
