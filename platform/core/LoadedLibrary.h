#pragma once
// Shared libraries the program loads when a feature first needs them rather than at start-up, and the calls into
// them.

#include <string>
#include <string_view>

namespace pf {

/// The symbol `name` of the shared library `library` (its soname), which is loaded on the first symbol asked of it
/// and stays loaded. Null when the library has no such symbol or cannot be loaded; a library that cannot be loaded
/// is said once, with what then `cannotBeDone`. Thread-safe.
void* loadedSymbol(const char* library, const char* name, std::string_view cannotBeDone);

/// The path of the module `fileName` that lies beside the shared library holding `address` (a function or datum of
/// it); `fileName` alone, for the loader's own search, when no library holds it.
std::string moduleBeside(const void* address, const char* fileName);

}
