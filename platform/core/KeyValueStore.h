#pragma once
// KeyValueStore: the settings meant to follow the user between devices, kept in Library/SyncedKeyValueStore.plist.

#include "platform/core/PropertyListStore.h"

#include <memory>

namespace pf {

/// No cloud service is reachable here: the values stay on this machine, and the store says so. Thread-safe, like
/// every PropertyListStore.
class KeyValueStore final : public PropertyListStore {
public:
    enum class AccountStatus { available, noAccount };

    /// The store of the current program home; a new one is opened when ORVANE_HOME has moved since the last call.
    static std::shared_ptr<KeyValueStore> defaultStore();

    bool isCloudAvailable() const { return false; }
    AccountStatus accountStatus() const { return AccountStatus::noAccount; }

private:
    using PropertyListStore::PropertyListStore;
};

}
