#pragma once
// RecordingVideo: a small self-running recording plate, a pulsing red dot and a red time code counting from its
// creation.

#include "platform/ui/View.h"

#include <memory>

namespace pf {
class Timer;
}

namespace orv {

class StandardLabel;

/// Runs from creation until `remove()`; the time code counts the timer's firings, not a clock. The plate is a third
/// of the given width high and hugs its dot and text. Main thread only.
class RecordingVideo : public ui::View {
public:
    static std::shared_ptr<RecordingVideo> create(double width);
    ~RecordingVideo() override;

    const std::shared_ptr<StandardLabel>& timeCode() const { return m_timeCode; }
    const std::shared_ptr<ui::View>& dot() const { return m_dot; }
    int currentSeconds() const { return m_currentSeconds; }

    /// Stops the time code, then fades the plate out and takes it off its superview.
    void remove();

protected:
    explicit RecordingVideo(gfx::Rect frame);
    void didMoveToWindow() override;

private:
    void build();
    void runTimer();

    std::shared_ptr<StandardLabel> m_timeCode;
    std::shared_ptr<ui::View> m_dot;
    std::shared_ptr<pf::Timer> m_timer;
    int m_currentSeconds { 0 };
};

}
