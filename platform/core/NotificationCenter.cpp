/*
 * Keeps the observers in a list behind a mutex; a post copies the matching ones out under the lock
 * and calls their handlers once it is let go. The centre owns the list, while a token holds a weak
 * reference to it and an id, so a token whose centre is gone does nothing. Removal takes the entry
 * off the list, then sets a flag that a delivery under way reads before each call.
 */
#include "platform/core/NotificationCenter.h"

#include "platform/core/Assert.h"
#include "platform/core/Mutex.h"

#include <atomic>
#include <utility>
#include <vector>

namespace pf {

namespace {

struct Observer {
    std::uint64_t id;
    std::string name;
    const void* sender;
    NotificationCenter::Handler handler;
    // Atomic because post() reads it without the mutex while another thread may be setting it.
    std::atomic<bool> removed { false };
};

}

struct ObserverToken::Registry {
    pf::Mutex mutex;
    std::vector<std::shared_ptr<Observer>> observers ORV_GUARDED_BY(mutex); // In the order added.
    // Starts at 1: an id of 0 marks a token that observes nothing.
    std::uint64_t nextId ORV_GUARDED_BY(mutex) { 1 };

    void remove(std::uint64_t id)
    {
        // Declared outside the locked block so that a handler whose last reference goes here is
        // destroyed with the mutex free; a handler that captured a token of this centre would
        // otherwise lock it twice.
        std::shared_ptr<Observer> removed;
        {
            pf::MutexLocker lock(mutex);
            for (auto it = observers.begin(); it != observers.end(); ++it) {
                if ((*it)->id == id) {
                    removed = *it;
                    observers.erase(it);
                    break;
                }
            }
        }
        if (removed)
            removed->removed = true;
        // A delivery in progress may still hold the observer; its handler is destroyed when that delivery ends.
    }
};

ObserverToken::ObserverToken(std::weak_ptr<Registry> registry, std::uint64_t id)
    : m_registry(std::move(registry))
    , m_id(id)
{
}

ObserverToken::~ObserverToken()
{
    remove();
}

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : m_registry(std::move(other.m_registry))
    , m_id(std::exchange(other.m_id, 0))
{
}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept
{
    if (this != &other) {
        // Without this the observer held so far would stay in the list with no token left to
        // remove it.
        remove();
        m_registry = std::move(other.m_registry);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

bool ObserverToken::isActive() const
{
    auto registry = m_registry.lock();
    if (!registry || m_id == 0)
        return false;
    pf::MutexLocker lock(registry->mutex);
    for (const auto& observer : registry->observers) {
        if (observer->id == m_id)
            return true;
    }
    return false;
}

void ObserverToken::remove()
{
    if (auto registry = m_registry.lock(); registry && m_id != 0)
        registry->remove(m_id);
    // Clearing both makes a second call do nothing, such as the destructor's after an explicit
    // remove().
    m_registry.reset();
    m_id = 0;
}

NotificationCenter::NotificationCenter()
    : m_registry(std::make_shared<ObserverToken::Registry>())
{
}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Never destroyed: objects that are themselves kept in statics (the shared model and what it owns) post as they
    // go at exit, after a centre kept as a static would have gone.
    static NotificationCenter& s_default = *new NotificationCenter;
    return s_default;
}

std::shared_ptr<NotificationCenter> NotificationCenter::create()
{
    return std::shared_ptr<NotificationCenter>(new NotificationCenter);
}

ObserverToken NotificationCenter::addObserver(std::string name, Handler handler, const void* sender)
{
    ORV_ASSERT(handler != nullptr, "an observer needs a handler");
    auto observer = std::make_shared<Observer>();
    observer->name = std::move(name);
    observer->sender = sender;
    observer->handler = std::move(handler);
    pf::MutexLocker lock(m_registry->mutex);
    observer->id = m_registry->nextId++;
    m_registry->observers.push_back(observer);
    return ObserverToken(m_registry, observer->id);
}

void NotificationCenter::post(const Notification& notification)
{
    std::vector<std::shared_ptr<Observer>> snapshot;
    {
        pf::MutexLocker lock(m_registry->mutex);
        for (const auto& observer : m_registry->observers) {
            if (!observer->name.empty() && observer->name != notification.name)
                continue;
            // A post without an object has a null address here, so it never reaches an observer
            // that named a sender.
            if (observer->sender && observer->sender != notification.object.get())
                continue;
            snapshot.push_back(observer);
        }
    }
    // Runs unlocked, so a handler may add, remove or post itself. With A, B and C in the snapshot,
    // if A removes B, B is skipped and C still called; one that A adds waits for the next post.
    for (const auto& observer : snapshot) {
        if (!observer->removed)
            observer->handler(notification);
    }
}

void NotificationCenter::post(std::string name, std::shared_ptr<void> object, UserInfo userInfo)
{
    post(Notification { std::move(name), std::move(object), std::move(userInfo) });
}

}
