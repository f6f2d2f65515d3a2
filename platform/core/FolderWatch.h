#pragma once
// FolderWatch: hears files appear, change or go in one folder (not below it) and tells the main queue.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace pf {

/// Watches a folder with inotify on a thread of its own and calls the handler on the main queue with the name of
/// each file written, moved in or removed there; bursts of one name are not merged. A folder that does not exist yet
/// is watched from the moment it appears (its parent is watched until then); so is one removed once it is made again,
/// and the handler hears of the removal under the folder's own name. The handler is not called after the watch is
/// destroyed. Create and destroy on the main thread.
class FolderWatch {
public:
    using Handler = std::function<void(const std::string& fileName)>;
    /// Null when inotify cannot be used here (the caller then sees changes only when it reads again).
    static std::unique_ptr<FolderWatch> create(std::filesystem::path folder, Handler);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    const std::filesystem::path& folder() const;

private:
    struct State;
    explicit FolderWatch(std::shared_ptr<State>);
    std::shared_ptr<State> m_state;
};

}
