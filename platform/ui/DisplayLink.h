#pragma once
// DisplayLink: a callback run once a frame on the window's clock, told the frame's time and the step since the last.

#include <functional>
#include <memory>

namespace ui {

/// Runs from its creation until invalidated or released (the engine holds it weakly), once per window tick, with
/// monotonic timestamps on the window clock. `duration()` is the step since the previous callback; the first step
/// counts from the link's creation. Main thread only.
class DisplayLink : public std::enable_shared_from_this<DisplayLink> {
public:
    static std::shared_ptr<DisplayLink> create(std::function<void(DisplayLink&)> callback);
    ~DisplayLink();
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;

    void invalidate();
    bool isValid() const { return static_cast<bool>(m_callback); }
    /// A paused link skips frames; the step after resuming counts from the last callback.
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }

    double timestamp() const { return m_timestamp; }
    double duration() const { return m_duration; }

private:
    friend class AnimationEngine;
    explicit DisplayLink(std::function<void(DisplayLink&)>);
    void fire(double now);

    std::function<void(DisplayLink&)> m_callback;
    bool m_paused { false };
    double m_timestamp { 0 };
    double m_duration { 0 };
};

}
