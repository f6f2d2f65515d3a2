#include "platform/core/UserDefaults.h"

#include "platform/core/Folders.h"

#include <mutex>

namespace pf {

std::shared_ptr<UserDefaults> UserDefaults::standard()
{
    static std::mutex mutex;
    static std::shared_ptr<UserDefaults> current;
    std::filesystem::path file = settingsFolder() / "orvane.plist";
    std::lock_guard lock(mutex);
    if (!current || current->file() != file)
        current = std::shared_ptr<UserDefaults>(new UserDefaults(std::move(file)));
    return current;
}

}
