#pragma once
// DesktopHost: shows a window in an SDL window on the desktop, with the mouse as a finger and keys as volume buttons.

#include "platform/host/HostScreen.h"
#include "platform/host/Keys.h"
#include "platform/host/TwoFingerDrag.h"
#include "platform/host/WindowActivity.h"
#include "platform/ui/PointerShape.h"

#include "platform/core/Result.h"
#include "platform/graphics/EdgeInsets.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ui {
class View;
class Window;
}

namespace host {

/// How frames reach the display: copied into the window's own surface, which the display server takes rectangle by
/// rectangle (over shared memory on X11), where drawing runs on the processor; or uploaded into a texture that a GPU
/// draws.
enum class PresentPath { windowSurface, texture };

/// One frame put on the display.
struct PresentReport {
    /// What was sent, in the window's pixels; null when nothing had changed.
    gfx::Rect uploaded { gfx::Rect::null() };
    /// Copying, uploading and presenting it, after the window had rendered.
    double seconds { 0 };
    /// Whether the window's image was copied on the way; it was drawn straight into the display's image otherwise.
    bool copied { true };
};

/// The size of a desktop window showing a screen of `points` at the screen's proportions: `points` times `zoom`
/// when a zoom is given, otherwise as large as fits in `usable` (the display's free area) but no larger than the
/// screen at its own `scale` (its pixels a point). Never below one pixel.
gfx::Size desktopWindowSize(gfx::Size points, gfx::Size usable, std::optional<double> zoom, double scale);

/// Where a first window of a screen of `points` goes on the desktop, in the display's coordinates: its content
/// (what the program draws, sized as `desktopWindowSize` sizes it) such that the content with the window manager's
/// `decorations` around it (title bar, borders) fits in `usable`, the work area the desktop's bars leave, centred
/// there.
gfx::Rect desktopWindowFrame(
    gfx::Size points, gfx::Rect usable, gfx::EdgeInsets decorations, std::optional<double> zoom, double scale);

/// Where a window the user left at `saved` (its content, in the display's coordinates) opens again: there, when its
/// top edge, where the title bar is grabbed, lies in one of the displays' `workAreas` with at least a quarter of the
/// window on that display, kept as it was even partly beyond the area; a window larger than that work area is made to
/// fit it, moved in as little as it must. Null when no display has it, as
/// when the display it was on is gone or the arrangement changed: it is then placed as a first window is.
std::optional<gfx::Rect> restoredWindowFrame(gfx::Rect saved, std::span<const gfx::Rect> workAreas);

/// The smallest a window showing a screen of `points` lets the user make it: two thirds of the points, below which
/// the screen's small type and controls can no longer be read or hit, but never more than `firstWindow`, the size
/// it first opened at (a small display's, or the zoom asked for). At the screen's proportions, at least a pixel.
gfx::Size desktopMinimumWindowSize(gfx::Size points, gfx::Size firstWindow);

/// Where a screen of `points` lies in a window of `window` (any unit): scaled to fit whole, centred, the rest bare.
gfx::Rect desktopContentRect(gfx::Size points, gfx::Size window);

/// Opens a resizable SDL window of the profile's proportions, `zoom` times its size in points, or as large as the
/// display's work area allows with the window manager's decorations around it (up to the profile's scale) when no
/// zoom is given. A click on the window while another has the focus acts as well as focusing it. The ui window renders
/// at the SDL window's own pixels a point, so its image goes to the display as it is, without a scaling copy, and only
/// the part a render repainted is sent; a resized window renders at the scale that fits it, centred, black around it.
/// The path to the display is a texture where a GPU draws and the window's surface where there is none
/// (`ORVANE_PRESENT` set to `surface` or `texture` chooses). The left mouse button is finger 1; the wheel scrolls, else
/// pinches, else is a two-step drag (Ctrl+wheel pinches first); Up/Down or
/// +/- call `onVolumeButton`; typed text goes to `onTextInput`. Time comes from `now` (SDL's monotonic clock when
/// unset), and the window ticks before input is delivered and once per frame, when `onFrame` runs too. Main thread
/// only.
class DesktopHost {
public:
    struct Options {
        HostScreen profile { HostScreen::tablet() };
        std::optional<double> zoom;
        std::string title { "Orvane" };
        /// The window's icon, as the desktop shows it in its task bar and switcher; none when null.
        gfx::Image icon;
        std::function<double()> now;
        std::function<void(double now)> onFrame;
        std::function<void(VolumeButton)> onVolumeButton;
        std::function<void(const std::string&)> onTextInput;
        std::function<void(std::string_view chord)> onKey;
        /// The window's activity as the desktop reports it, for the application's states.
        std::function<void(WindowActivity)> onActivity;
        /// After each frame put on the display (for measurements).
        std::function<void(const PresentReport&)> onPresented;
        /// Where the user left the window last time (see `restoredWindowFrame`); it opens there when a display still
        /// has it, and as a first window otherwise. A zoom asked for keeps its size at that place.
        std::optional<gfx::Rect> lastFrame;
        /// The window's content frame, in the display's coordinates, each time the user has moved or resized it.
        std::function<void(gfx::Rect)> onFrameChanged;
    };

    /// Fails when no display can be opened.
    static pf::Result<std::unique_ptr<DesktopHost>> open(Options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    const std::shared_ptr<ui::Window>& window() const { return m_window; }
    PresentPath presentPath() const;
    void setRootView(const std::shared_ptr<ui::View>&);

    /// Handles the waiting events, ticks, and draws a frame when the window needs one. False once the user closed
    /// the window or `quit()` was called.
    bool pump(int waitMilliseconds = 0);
    /// Pumps until quit; waits for events while nothing animates.
    void run();
    void quit() { m_quit = true; }

    /// Text input on or off, as a text field takes or leaves focus.
    void setTextInputActive(bool);

    /// The pointer's shape over the window as the host last set it (`ui::pointerShapeAt` where the pointer is): an
    /// I-beam over text to type in, a hand over a control a click acts on, the arrow elsewhere and off the window.
    ui::PointerShape pointerShape() const;

    /// Brings the window to the front with the keyboard focus, restored when it was minimised: a second launch of
    /// the program shows the one running.
    void raise();

private:
    struct Impl;
    DesktopHost(Options, std::unique_ptr<Impl>);
    double now() const;
    /// Sets the ui window's scale to the SDL window's pixels a point and places the content centred in it.
    void fitToWindow();
    void present();
    /// Fits the first placement to the work area with the window manager's decorations, once they are known.
    void fitDecorations();
    /// After the window moved or changed size: tells `onFrameChanged` where it is now.
    void frameChanged();
    /// Shows again what was last presented, after the display lost it.
    void reshow();
    /// Has the ui window draw straight into the window's surface, where the surface's layout and size allow.
    void attachCanvas();
    void detachCanvas();
    /// Shows the pointer's shape for what lies under it now.
    void updatePointerShape();
    /// A point of the window's own coordinates (as the mouse reports them) in the screen's points.
    gfx::Point toPoints(int x, int y) const;

    Options m_options;
    std::unique_ptr<Impl> m_impl;
    std::shared_ptr<ui::Window> m_window;
    bool m_quit { false };
    bool m_mouseDown { false };
    TwoFingerDrag m_rightDrag;
};

}
