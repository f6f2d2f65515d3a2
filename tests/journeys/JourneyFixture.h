#pragma once
// JourneyFixture: the program launched exactly as its entry launches it (the same launch code, in the headless host,
// over a temporary home, on the synthetic cameras and a manual clock), with the helpers a journey needs to use it as
// a user would: touches, drags and keys, the clock moved by hand, views found by the text they show, screenshots.

#include "app/help/MenuChoices.h"
#include "app/program/ProgramLaunch.h"

#include "platform/core/DeviceProfile.h"
#include "platform/core/Environment.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/host/HeadlessHost.h"
#include "tests/app/ui/ShownTexts.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class View;
class ViewController;
}

namespace orv {
class OrvaneProViewController;
}

namespace test {

class JourneyFixture : public ::testing::Test {
protected:
    /// `model` is the device profile the program runs as; the desktop is the one the program picks by default.
    explicit JourneyFixture(const char* model = "desktop");
    ~JourneyFixture() override;

    // Launching.

    /// Launches the program as its entry does, with the URL it is started with (a set-up or look file), and lets
    /// the first screen come up. A launch already running is quit first.
    void launch(std::optional<std::string> url = {});
    /// Ends the running launch as the program ends: a movie being recorded is saved into the gallery, the camera
    /// stops, background work finishes, the application shuts down. What it stored stays in the home.
    void quit();
    /// Whether the program asked to end (Ctrl+Q) since it was launched; the entry would then end as `quit` does.
    bool quitAsked() const { return m_quitAsked; }
    /// The home as a previous run leaves it after the walkthrough: camera, photo-library and microphone access
    /// granted and the first launch done.
    void grantAccess();
    /// The machine as one without a microphone, from the next launch on (the journeys otherwise hear a tone).
    void removeMicrophone();
    orv::ProgramLaunch& program() const;
    host::HeadlessHost& host() const { return *m_host; }
    const std::filesystem::path& home() const { return m_home.path(); }
    /// The viewfinder at the root of the navigation stack; null while the walkthrough is up.
    std::shared_ptr<orv::OrvaneProViewController> viewfinder() const;
    /// The screen the user sees: the top of the stack, or what is presented over it.
    std::shared_ptr<ui::ViewController> topScreen() const;

    // Time.

    /// Moves the run loop's clock, the wall clock and the window's frames on together, 30 frames a second.
    void advance(double seconds);
    /// Advances frame by frame until the condition holds, while the camera's and the savers' threads run; false
    /// after `seconds` of real time, so a broken path fails the journey instead of hanging it. The real time is a
    /// safety net, never a measure: it is at least the suite's own (`test::waitBoundSeconds`), so a journey on a
    /// loaded machine, whose camera and encoder run slower than the manual clock, is not failed for that.
    bool waitFor(const std::function<bool()>& condition, double seconds = test::waitBoundSeconds);
    /// Waits for the viewfinder's live picture: the camera is up and the preview has shown pictures.
    bool waitForLivePicture();
    /// Takes `count` stills with the viewfinder's shutter into the current scene, each saved (the saving notice put
    /// away) and whole on disk with its thumbnail; false, with a failure, when one is not.
    bool takeStills(std::size_t count);
    /// Waits until each shot of the gallery is whole on disk with its thumbnail (a still's picture, a movie's file),
    /// written in the background; false, with a failure, when one is not.
    bool shotsWritten();
    /// Waits, while a movie is recorded, until it holds `pictures` pictures spanning at least `seconds` of the
    /// camera's time, as its recorder wrote them; false when it never does. What the movie holds is what a journey
    /// needs of it: the pictures the preview shows meanwhile are camera work a busy machine does slowly (and drops
    /// from the movie when the encoder falls behind), so counting them asks a busy machine for more than the movie.
    bool recorded(int pictures, double seconds = 0);

    // Input.

    void tap(gfx::Point);
    /// A tap on the centre of the view, in window points; fails the journey when the view is not on screen.
    void tap(const ui::View&);
    /// A tap on the visible view that shows `text`; false (and a failure listing what is on screen) when none does.
    bool tapText(std::string_view text);
    /// Opens the main menu with the viewfinder's menu button and taps the entry; false (and a failure) when the
    /// menu does not open or does not offer the entry.
    bool chooseMenuEntry(orv::TesselMenuChoice);
    void drag(gfx::Point from, gfx::Point to, double seconds = 0.3);
    /// A drag with the mouse's right button, as the desktop host delivers it: two fingers side by side.
    void rightDrag(gfx::Point from, gfx::Point to, double seconds = 0.3);
    /// A key press as the desktop delivers it ("Up" and "Down" are the volume buttons).
    void key(std::string_view name, bool shift = false, bool ctrl = false);
    /// A turn of the mouse wheel by `steps` (up, away from the user, positive) with the pointer at `at`.
    void wheel(gfx::Point at, double steps, bool ctrl = false);
    /// Typing into the text field that edits.
    bool type(const std::string& text);

    // What the screen shows.

    /// The visible view (in the window, not hidden, not transparent, on screen) showing exactly `text`: a label's
    /// text, a button's title or a text field's text. With several, the one drawn last (top-most).
    std::shared_ptr<ui::View> findViewByText(std::string_view text) const;
    /// The same with `fragment` anywhere in the text.
    std::shared_ptr<ui::View> findViewContainingText(std::string_view fragment) const;
    /// Every text visible on screen, in drawing order.
    std::vector<std::string> visibleTexts() const;
    /// The first visible view of the type (drawing order).
    template <typename T> std::shared_ptr<T> findView() const
    {
        for (const auto& view : visibleViews())
            if (auto found = std::dynamic_pointer_cast<T>(view))
                return found;
        return nullptr;
    }
    /// The first visible view of the type for which `matches` holds (drawing order).
    template <typename T, typename Match> std::shared_ptr<T> findView(Match matches) const
    {
        for (const auto& view : visibleViews())
            if (auto found = std::dynamic_pointer_cast<T>(view); found && matches(*found))
                return found;
        return nullptr;
    }
    /// The window drawn now, and kept as `name`.png in the journeys' screenshot folder (build/journeys).
    gfx::Image screenshot(const std::string& name);
    std::vector<std::shared_ptr<ui::View>> visibleViews() const;

    ManualRunLoop m_loop;
    TempHome m_home;
    pf::ScopedDeviceProfile m_device;
    pf::ScopedEnvironment m_environment { "en_US", "UTC", startOfJourney };
    /// The wall-clock time the journeys start at: 14 November 2023, 22:13:20 UTC.
    static constexpr double startOfJourney = 1'700'000'000.0;

private:
    struct Devices;
    std::unique_ptr<Devices> m_devices;
    std::unique_ptr<host::HeadlessHost> m_host;
    std::unique_ptr<orv::ProgramLaunch> m_program;
    double m_startOfLoop;
    bool m_quitAsked { false };
};

/// Whether the picture shows more than one colour inside the rectangle (window points at `scale` pixels a point):
/// something was drawn there over a plain background.
bool drawsSomething(const gfx::Image&, const gfx::Rect& points, double scale);

/// The text of a PDF as pdftotext reads it (laid out as on the page); empty when it cannot be read.
std::string pdfText(const std::filesystem::path&);

}
