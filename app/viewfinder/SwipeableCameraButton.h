#pragma once
// SwipeableCameraButton: the viewfinder's shutter, a pill that switches between stills and movies by swipes and shows
// a running time code while a movie records.

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace pf {
class Timer;
}

namespace orv {

class PlainIcon;
class StandardLabel;

/// Handles no taps and reports nothing: its users attach their own tap handling and say when recording starts and
/// stops. The mode is the synced "recordMovies" setting, read when built and when swiped; swipes are ignored while
/// recording. The time code counts the timer's firings, not a clock. Main thread only.
class SwipeableCameraButton : public ui::View {
public:
    static std::shared_ptr<SwipeableCameraButton> create(gfx::Rect frame);
    ~SwipeableCameraButton() override;

    const std::shared_ptr<PlainIcon>& stillsCamera() const { return m_stillsCamera; }
    const std::shared_ptr<PlainIcon>& videoCamera() const { return m_videoCamera; }
    const std::shared_ptr<ui::View>& toggle() const { return m_toggle; }
    const std::shared_ptr<StandardLabel>& timeCode() const { return m_timeCode; }
    int currentSeconds() const { return m_currentSeconds; }
    bool recording() const { return m_recording; }
    /// Whether the shutter records movies: the setting.
    bool recordVideo() const;

    /// The red, pulsing recording look with the time code from 00:00.
    void startRecording();
    /// Back to the movie-mode look, the time code stopped and hidden.
    void stopRecording();
    void swipeRight();
    void swipeLeft();
    /// A tap at a point of the button on the other mode's icon switches to that mode, as the swipe does, and is
    /// taken (true); a tap on the current mode's side or the middle, or while recording, is the shutter's (false).
    bool switchModeForTap(gfx::Point);
    static std::string timeString(double time);

protected:
    explicit SwipeableCameraButton(gfx::Rect frame);

private:
    void build();
    void runTimer();
    void updateTimeCode();
    void showMode(bool movies);

    std::shared_ptr<PlainIcon> m_stillsCamera;
    std::shared_ptr<PlainIcon> m_videoCamera;
    std::shared_ptr<ui::View> m_toggle;
    std::shared_ptr<StandardLabel> m_timeCode;
    std::shared_ptr<pf::Timer> m_timer;
    int m_currentSeconds { 0 };
    bool m_recording { false };
};

}
