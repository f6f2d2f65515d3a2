#pragma once
// HeadlessHost: runs a window without a screen, on a clock moved by hand, with scripted touches and PNG frames.

#include "platform/host/HostScreen.h"
#include "platform/host/Keys.h"
#include "platform/host/TwoFingerDrag.h"
#include "platform/host/WindowActivity.h"

#include "platform/core/Result.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Point.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ui {
class View;
class Window;
}

namespace host {

/// Owns a window of the profile's size, scale and safe area. Time only passes through `advance` or `setTime`,
/// each of which ticks the window (and runs `onFrame`), so a test or script is deterministic. Touch helpers tick
/// the window at the current time before delivering, as the desktop host does. Main thread only.
class HeadlessHost {
public:
    explicit HeadlessHost(HostScreen = HostScreen::tablet(), double startTime = 0);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    const HostScreen& profile() const { return m_profile; }
    const std::shared_ptr<ui::Window>& window() const { return m_window; }
    void setRootView(const std::shared_ptr<ui::View>&);

    double now() const { return m_now; }
    /// Moves the clock to `time` (never back) and ticks the window.
    void setTime(double time);
    /// Moves the clock by `seconds` in frames of at most `frame` seconds, ticking the window each frame.
    void advance(double seconds, double frame = 1.0 / 60);
    /// Runs once a frame after the window ticks (the lead's run loop hooks in here).
    std::function<void(double now)> onFrame;

    void touchDown(gfx::Point, int finger = 1);
    void touchMove(gfx::Point, int finger = 1);
    void touchUp(gfx::Point, int finger = 1);
    void tap(gfx::Point);
    /// A drag from one point to another in `steps` moves spread over `seconds`.
    void drag(gfx::Point from, gfx::Point to, double seconds = 0.3, int steps = 10, int finger = 1);
    /// A drag with the mouse's right button as the desktop host delivers one (see `TwoFingerDrag`); from == to is
    /// a right click.
    void rightDrag(gfx::Point from, gfx::Point to, double seconds = 0.3, int steps = 10);

    /// A key press as the desktop host delivers one (SDL's key names: "Up", "Return", "A"): the window's key
    /// commands, then typing, then `onVolumeButton` or `onKey`.
    void key(std::string_view name, bool shift = false, bool ctrl = false);
    /// A turn of the mouse wheel as the desktop host delivers one (see `deliverWheelTurn`).
    void wheel(gfx::Point at, gfx::Point steps, bool ctrl = false);
    /// Typed text for the text field that edits; false when none takes it.
    bool type(const std::string& text);
    std::function<void(VolumeButton)> onVolumeButton;
    std::function<void(std::string_view chord)> onKey;

    /// The window's activity as a desktop would report it (the focus moving to another window, the window
    /// minimised or shown again), for `onActivity`.
    void reportActivity(WindowActivity);
    std::function<void(WindowActivity)> onActivity;

    /// Lays out and draws the window at the profile's scale.
    gfx::Image frame();
    pf::Result<void> writePng(const std::filesystem::path&);

private:
    HostScreen m_profile;
    std::shared_ptr<ui::Window> m_window;
    double m_now;
};

}
