#pragma once
// Questions about the device's standard settings store that its typed reads cannot answer.

#include <string>

namespace orv {

/// True when the standard user defaults hold any value under the key, whatever its kind (false and 0 count).
/// Thread-safe.
bool userDefaultsContains(const std::string& key);

}
