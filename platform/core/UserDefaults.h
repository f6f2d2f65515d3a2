#pragma once
// UserDefaults: the settings that stay on this device, in orvane.plist of the settings folder (pf::settingsFolder).

#include "platform/core/PropertyListStore.h"

#include <memory>

namespace pf {

/// Thread-safe, like every PropertyListStore.
class UserDefaults final : public PropertyListStore {
public:
    /// The store of the current program home; a new one is opened when ORVANE_HOME has moved since the last call.
    static std::shared_ptr<UserDefaults> standard();

private:
    using PropertyListStore::PropertyListStore;
};

}
