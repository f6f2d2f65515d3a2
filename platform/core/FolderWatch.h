#pragma once
// FolderWatch: hears files appear, change or go in one folder (not below it) and tells the main queue.

#include "platform/core/Mutex.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace pf {

/// The names a watch has heard and the main queue has not yet taken: however fast another program changes the
/// folder, what waits is bounded. A name heard again while it waits is held once; past `limit` names, or once the
/// system has dropped events, the names give way to one mark that the folder changed in ways not named. Thread-safe.
class PendingNames {
public:
    static constexpr std::size_t defaultLimit = 1024;
    explicit PendingNames(std::size_t limit = defaultLimit)
        : m_limit(limit)
    {
    }

    /// Holds the name; true when nothing waited before it, so the taker must be told.
    bool add(std::string name);
    /// What changed is not known (the system dropped events); true when the taker must be told.
    bool addUnnamed();

    struct Taken {
        std::vector<std::string> names; // In the order first heard; empty when unnamed.
        bool unnamed { false };
    };
    /// Everything held, leaving nothing.
    Taken take();

private:
    bool waitingLocked() const ORV_REQUIRES(m_mutex) { return m_unnamed || !m_names.empty(); }

    const std::size_t m_limit;
    Mutex m_mutex;
    std::vector<std::string> m_names ORV_GUARDED_BY(m_mutex);
    std::unordered_set<std::string> m_held ORV_GUARDED_BY(m_mutex);
    bool m_unnamed ORV_GUARDED_BY(m_mutex) { false };
};

/// Watches a folder with inotify on a thread of its own and calls the handler on the main queue with the name of
/// each file written, moved in or removed there. What the main queue has not taken yet is merged (PendingNames): a
/// name changed many times meanwhile is told once, and when too many names wait or the system dropped events, the
/// handler hears the folder's own name instead, for a change it must read the folder again to find. A folder that
/// does not exist yet is watched from the moment it appears (its parent is watched until then); so is one removed or
/// moved away once it is made again, however soon after it went, and the handler hears of the removal under the
/// folder's own name too (what goes on in a folder moved away is not heard). The handler is not
/// called after the watch is destroyed. Create and destroy on the main thread.
class FolderWatch {
public:
    using Handler = std::function<void(const std::string& fileName)>;
    /// Null when inotify cannot be used here (the caller then sees changes only when it reads again).
    static std::unique_ptr<FolderWatch> create(std::filesystem::path folder, Handler);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    const std::filesystem::path& folder() const;

    /// Tests: the next watch to find its folder missing calls the hook before it watches the parent for the folder's
    /// making (to make the folder again between that look and the parent's watch, as another thread may).
    static void onNextFolderMissingForTesting(void (*hook)());

private:
    struct State;
    explicit FolderWatch(std::shared_ptr<State>);
    std::shared_ptr<State> m_state;
};

}
