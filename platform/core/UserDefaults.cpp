/*
 * Shares one settings store across the process, opening another when the settings folder's path
 * changes; holders of the earlier store keep it alive.
 */
#include "platform/core/UserDefaults.h"

#include "platform/core/Folders.h"
#include "platform/core/Mutex.h"

namespace pf {

std::shared_ptr<UserDefaults> UserDefaults::standard()
{
    static pf::Mutex mutex;
    static std::shared_ptr<UserDefaults> current ORV_GUARDED_BY(mutex);
    std::filesystem::path file = settingsFolder() / "orvane.plist";
    pf::MutexLocker lock(mutex);
    if (!current || current->file() != file)
        current = std::shared_ptr<UserDefaults>(new UserDefaults(std::move(file)));
    return current;
}

}
