#pragma once
// CheetahManager: the one clock of the chained view animations, one display link on the window's clock.

#include <cstdint>
#include <map>
#include <memory>

namespace ui {
class DisplayLink;
}

namespace orv {

class Cheetah;

/// Advances every running chain once a frame by the time since the previous frame, drops finished chains and
/// ends its display link in the frame the last one finishes. Chain ids run from 1 and are never reused; a chain
/// registered during a frame first advances on the next. Main thread only.
class CheetahManager {
public:
    static CheetahManager& sharedInstance();
    CheetahManager(const CheetahManager&) = delete;
    CheetahManager& operator=(const CheetahManager&) = delete;

    const std::map<std::uint32_t, std::shared_ptr<Cheetah>>& cheetahs() const { return m_cheetahs; }
    std::uint32_t counter() const { return m_counter; }
    const std::shared_ptr<ui::DisplayLink>& displayLink() const { return m_displayLink; }
    double lastLoopTime() const { return m_lastLoopTime; }

    /// Registers the chain (again) and starts the display link when none runs.
    void add(const std::shared_ptr<Cheetah>&);
    /// One frame at the link's timestamp.
    void update(ui::DisplayLink&);
    void pause();
    /// Restarts a paused link; the paused time is not counted.
    void resume();
    /// Ends the display link; the chains stay registered and continue with the next `add`.
    void stop();
    /// Drops every chain and the link; for tests and hosts starting afresh with a new clock.
    void reset();

private:
    CheetahManager() = default;

    std::map<std::uint32_t, std::shared_ptr<Cheetah>> m_cheetahs;
    std::uint32_t m_counter { 0 };
    std::shared_ptr<ui::DisplayLink> m_displayLink;
    double m_lastLoopTime { 0 };
};

}
