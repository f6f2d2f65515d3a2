/*
 * Asks the standard store itself whether a key is present, keeping no copy.
 */
#include "app/foundation/DefaultsHelpers.h"

#include "platform/core/UserDefaults.h"

namespace orv {

bool userDefaultsContains(const std::string& key)
{
    return pf::UserDefaults::standard()->contains(key);
}

}
