#include "platform/core/KeyValueStore.h"

#include "platform/core/Folders.h"

#include <mutex>

namespace pf {

std::shared_ptr<KeyValueStore> KeyValueStore::defaultStore()
{
    static std::mutex mutex;
    static std::shared_ptr<KeyValueStore> current;
    std::filesystem::path file = syncedSettingsFile();
    std::lock_guard lock(mutex);
    if (!current || current->file() != file)
        current = std::shared_ptr<KeyValueStore>(new KeyValueStore(std::move(file)));
    return current;
}

}
