#pragma once
// Posted: a poster for location sources whose closures the test runs one at a time, waiting for each.

#include "platform/location/LocationSource.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace loc {

class Posted {
public:
    Poster poster()
    {
        return [this](std::function<void()> work) {
            std::lock_guard lock(m_mutex);
            m_work.push_back(std::move(work));
            m_arrived.notify_all();
        };
    }
    /// Waits up to 10 s for the next posted closure and runs it.
    bool runNext()
    {
        std::unique_lock lock(m_mutex);
        if (!m_arrived.wait_for(lock, std::chrono::seconds(10), [this] { return !m_work.empty(); }))
            return false;
        auto work = std::move(m_work.front());
        m_work.pop_front();
        lock.unlock();
        work();
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<std::function<void()>> m_work;
};

}
