#include "platform/core/LoadedLibrary.h"

#include "platform/core/Console.h"
#include "platform/core/Mutex.h"

#include <fmt/format.h>

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <string>

namespace pf {

void* loadedSymbol(const char* library, const char* name, std::string_view cannotBeDone)
{
    // Never destroyed: a thread still at work while the program ends may make its first call then.
    static auto& mutex = *new pf::Mutex;
    static auto& loaded ORV_GUARDED_BY(mutex) = *new std::map<std::string, void*, std::less<>>; // Null for a failure.
    void* handle = nullptr;
    {
        pf::MutexLocker lock(mutex);
        auto [found, first] = loaded.try_emplace(library, nullptr);
        if (first) {
            found->second = dlopen(library, RTLD_NOW | RTLD_LOCAL);
            if (!found->second) {
                const char* why = dlerror();
                notice(
                    fmt::format("{} cannot be loaded ({}): {}.", library, why ? why : "unknown error", cannotBeDone));
            }
        }
        handle = found->second;
    }
    return handle ? dlsym(handle, name) : nullptr;
}

std::string moduleBeside(const void* address, const char* fileName)
{
    Dl_info here {};
    if (!dladdr(address, &here) || !here.dli_fname)
        return fileName;
    return (std::filesystem::path(here.dli_fname).parent_path() / fileName).string();
}

}
