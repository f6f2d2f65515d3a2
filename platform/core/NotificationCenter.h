#pragma once
// NotificationCenter: named notifications broadcast to whoever observes them, with a sender and a user-info dictionary.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pf {

/// Values of any type under text keys; a reader asks for the type it expects and gets nothing for another.
using UserInfo = std::map<std::string, std::any, std::less<>>;

struct Notification {
    std::string name;
    std::shared_ptr<void> object; // The sender, or what the notification carries; empty for none.
    UserInfo userInfo;

    /// The value under the key when it holds exactly a T; null when it is missing or of another type.
    template <class T> const T* userInfoValue(std::string_view key) const
    {
        auto found = userInfo.find(key);
        return found == userInfo.end() ? nullptr : std::any_cast<T>(&found->second);
    }
};

class NotificationCenter;

/// Keeps one observation alive: destroying the token, or remove(), ends it. Movable, not copyable. A token may be
/// destroyed on any thread and may outlive its centre.
class ObserverToken {
public:
    ObserverToken() = default;
    ~ObserverToken();
    ObserverToken(ObserverToken&&) noexcept;
    ObserverToken& operator=(ObserverToken&&) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;

    bool isActive() const;
    void remove();

private:
    friend class NotificationCenter;
    struct Registry;
    ObserverToken(std::weak_ptr<Registry>, std::uint64_t id);

    std::weak_ptr<Registry> m_registry;
    std::uint64_t m_id { 0 };
};

/// Delivers every post synchronously on the posting thread, to the observers registered when the post began, in the
/// order they were added; an observer removed during a delivery is not called after its removal (a removal on another
/// thread does not wait for a call already under way). Thread-safe.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();
    static std::shared_ptr<NotificationCenter> create();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    /// An empty name observes every notification; a non-null `sender` limits the observation to posts whose object
    /// is that very object (compared by address, never dereferenced).
    [[nodiscard]] ObserverToken addObserver(std::string name, Handler, const void* sender = nullptr);

    void post(const Notification&);
    void post(std::string name, std::shared_ptr<void> object = {}, UserInfo userInfo = {});

protected:
    NotificationCenter();

private:
    std::shared_ptr<ObserverToken::Registry> m_registry;
};

}
