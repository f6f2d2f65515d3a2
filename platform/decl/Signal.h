#pragma once
// Signal: a list of observers told of a change, each held through the Subscription its observer keeps.

#include <functional>
#include <memory>
#include <vector>

namespace decl {

/// Keeps one observer connected: cancelling it, or destroying it, disconnects the observer, so an observer that is
/// released is never called again. Move-only. Main thread only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel)
        : m_cancel(std::move(cancel))
    {
    }
    ~Subscription() { cancel(); }
    Subscription(Subscription&& other) noexcept
        : m_cancel(std::exchange(other.m_cancel, {}))
    {
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    bool isActive() const { return bool(m_cancel); }
    void cancel()
    {
        if (auto cancel = std::exchange(m_cancel, {}))
            cancel();
    }

private:
    std::function<void()> m_cancel;
};

/// Observers are called in the order they connected, over a copy of the list: one connected during a send waits
/// for the next send, one cancelled during a send is not called after its cancellation. Main thread only.
template <class... Args> class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription connect(std::function<void(Args...)> observer)
    {
        auto slot = std::make_shared<Slot>(Slot { std::move(observer), true });
        m_slots->push_back(slot);
        std::weak_ptr<Slots> slots = m_slots;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([slots, weakSlot] {
            auto list = slots.lock();
            auto slot = weakSlot.lock();
            if (!list || !slot)
                return;
            slot->active = false;
            std::erase(*list, slot);
        });
    }

    void send(const Args&... args) const
    {
        auto copy = *m_slots;
        for (auto& slot : copy) {
            if (slot->active)
                slot->observer(args...);
        }
    }

    size_t observerCount() const { return m_slots->size(); }

private:
    struct Slot {
        std::function<void(Args...)> observer;
        bool active;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;
    std::shared_ptr<Slots> m_slots { std::make_shared<Slots>() };
};

}
