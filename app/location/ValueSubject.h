#pragma once
// ValueSubject: a value that tells its subscribers of every new value, and a new subscriber of the current one.

#include <functional>
#include <map>
#include <memory>

namespace orv {

/// Main thread only. Subscriptions end when their token is destroyed; a token may outlive the subject.
template <class T> class ValueSubject {
public:
    using Observer = std::function<void(const T&)>;

    /// Ends the subscription it was returned for when destroyed.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(std::weak_ptr<std::map<int, Observer>> observers, int id)
            : m_observers(std::move(observers))
            , m_id(id)
        {
        }
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept
        {
            cancel();
            m_observers = std::move(other.m_observers);
            m_id = other.m_id;
            other.m_observers.reset();
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { cancel(); }

        void cancel()
        {
            if (auto observers = m_observers.lock())
                observers->erase(m_id);
            m_observers.reset();
        }

    private:
        std::weak_ptr<std::map<int, Observer>> m_observers;
        int m_id { 0 };
    };

    explicit ValueSubject(T initial)
        : m_value(std::move(initial))
    {
    }

    const T& value() const { return m_value; }

    /// Calls the observer with the current value at once, then with every value sent.
    [[nodiscard]] Subscription subscribe(Observer observer)
    {
        int id = m_nextId++;
        observer(m_value);
        (*m_observers)[id] = std::move(observer);
        return Subscription(m_observers, id);
    }

    void send(T value)
    {
        m_value = std::move(value);
        // A copy, so that observers may subscribe or cancel while being told.
        auto observers = *m_observers;
        for (auto& [id, observer] : observers)
            observer(m_value);
    }

private:
    T m_value;
    int m_nextId { 1 };
    std::shared_ptr<std::map<int, Observer>> m_observers { std::make_shared<std::map<int, Observer>>() };
};

}
