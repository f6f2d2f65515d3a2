#include "platform/core/FolderWatch.h"
#include "platform/core/Thread.h"

#include "platform/core/DispatchQueue.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace pf {

namespace {
std::atomic<void (*)()> s_folderMissing { nullptr };
}

struct FolderWatch::State {
    std::filesystem::path folder;
    Handler handler;
    int inotify { -1 };
    int wake[2] { -1, -1 };
    int folderWatch { -1 };
    int parentWatch { -1 };
    std::atomic<bool> stopped { false };
    PendingNames pending;
    Thread thread;
    std::weak_ptr<State> weakSelf;

    ~State()
    {
        for (int fd : { inotify, wake[0], wake[1] })
            if (fd >= 0)
                ::close(fd);
    }

    /// Watches the folder, or, while it is missing, its parent for its making. A folder made between the look that
    /// missed it and the parent's watch is never heard of from the parent, so it is looked for again once the parent
    /// is watched: true when it was found only then, with files perhaps made in it before its watch took hold.
    bool watchFolder()
    {
        constexpr uint32_t mask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CREATE | IN_MOVE_SELF;
        folderWatch = inotify_add_watch(inotify, folder.c_str(), mask | IN_ONLYDIR);
        if (folderWatch >= 0 || parentWatch >= 0)
            return false;
        if (auto hook = s_folderMissing.exchange(nullptr))
            hook();
        parentWatch = inotify_add_watch(inotify, folder.parent_path().c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
        if (parentWatch < 0)
            return false;
        folderWatch = inotify_add_watch(inotify, folder.c_str(), mask | IN_ONLYDIR);
        return folderWatch >= 0;
    }

    void deliverEntries()
    {
        std::error_code error;
        for (auto& entry : std::filesystem::directory_iterator(folder, error))
            deliver(entry.path().filename().string());
    }

    void deliver(std::string name)
    {
        if (pending.add(std::move(name)))
            scheduleDelivery();
    }

    // One delivery waits on the main queue at a time, taking everything heard until it runs.
    void scheduleDelivery()
    {
        DispatchQueue::main().async([self = weakSelf] {
            auto state = self.lock();
            if (!state)
                return;
            auto taken = state->pending.take();
            if (taken.unnamed)
                taken.names = { state->folder.filename().string() };
            for (const auto& name : taken.names)
                if (!state->stopped.load() && state->handler)
                    state->handler(name);
        });
    }

    void run()
    {
        alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
        while (!stopped.load()) {
            pollfd fds[2] { { inotify, POLLIN, 0 }, { wake[0], POLLIN, 0 } };
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[1].revents)
                return;
            ssize_t length = ::read(inotify, buffer, sizeof buffer);
            if (length <= 0)
                continue;
            for (char* at = buffer; at < buffer + length;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                at += sizeof(inotify_event) + event->len;
                if (event->mask & IN_Q_OVERFLOW) {
                    if (pending.addUnnamed())
                        scheduleDelivery();
                    continue;
                }
                std::string name = event->len ? std::string(event->name) : std::string();
                if (event->wd == parentWatch && parentWatch >= 0) {
                    if (folderWatch < 0 && name == folder.filename().string()) {
                        watchFolder();
                        // Files may have been made in it before the watch took hold.
                        deliverEntries();
                    }
                    continue;
                }
                if (event->wd == folderWatch && folderWatch >= 0 && (event->mask & IN_MOVE_SELF)) {
                    // Moved away (to the trash, say): what goes on there is no longer the folder's. Its watch ends,
                    // which is heard as for a folder removed.
                    // discard: a watch the system already ended is heard as ended all the same
                    (void)inotify_rm_watch(inotify, folderWatch);
                    continue;
                }
                if (event->wd == folderWatch && folderWatch >= 0 && (event->mask & IN_IGNORED)) {
                    // The folder itself was removed: its making again is heard from its parent, and the handler
                    // hears of the removal under the folder's own name.
                    folderWatch = -1;
                    watchFolder();
                    deliver(folder.filename().string());
                    continue;
                }
                if (event->wd == folderWatch && !name.empty())
                    deliver(std::move(name));
            }
        }
    }
};

bool PendingNames::add(std::string name)
{
    MutexLocker lock(m_mutex);
    bool waited = waitingLocked();
    if (m_unnamed || m_held.contains(name))
        return !waited;
    if (m_names.size() >= m_limit) {
        m_names.clear();
        m_held.clear();
        m_unnamed = true;
        return !waited;
    }
    m_held.insert(name);
    m_names.push_back(std::move(name));
    return !waited;
}

bool PendingNames::addUnnamed()
{
    MutexLocker lock(m_mutex);
    bool waited = waitingLocked();
    m_names.clear();
    m_held.clear();
    m_unnamed = true;
    return !waited;
}

PendingNames::Taken PendingNames::take()
{
    MutexLocker lock(m_mutex);
    Taken taken { std::move(m_names), m_unnamed };
    m_names.clear();
    m_held.clear();
    m_unnamed = false;
    return taken;
}

std::unique_ptr<FolderWatch> FolderWatch::create(std::filesystem::path folder, Handler handler)
{
    auto state = std::make_shared<State>();
    state->weakSelf = state;
    state->folder = std::move(folder);
    state->handler = std::move(handler);
    state->inotify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (state->inotify < 0 || ::pipe2(state->wake, O_CLOEXEC) != 0)
        return nullptr;
    if (state->watchFolder())
        state->deliverEntries();
    if (state->folderWatch < 0 && state->parentWatch < 0)
        return nullptr;
    // The thread holds the state, so the descriptors outlive its last read.
    state->thread = Thread("orv.folderwatch", [state] { state->run(); });
    return std::unique_ptr<FolderWatch>(new FolderWatch(std::move(state)));
}

FolderWatch::FolderWatch(std::shared_ptr<State> state)
    : m_state(std::move(state))
{
}

FolderWatch::~FolderWatch()
{
    m_state->stopped.store(true);
    char byte = 1;
    (void)!::write(m_state->wake[1], &byte, 1); // discard: a wake-up pipe that is full is already waking its reader
    if (m_state->thread.joinable())
        m_state->thread.join();
}

void FolderWatch::onNextFolderMissingForTesting(void (*hook)())
{
    s_folderMissing.store(hook);
}

const std::filesystem::path& FolderWatch::folder() const
{
    return m_state->folder;
}

}
