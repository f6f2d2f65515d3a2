#include "platform/host/DesktopHost.h"

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The window the host opened: SDL numbers windows on, and the newest one is the host's.
SDL_Window* newestSdlWindow()
{
    SDL_Window* newest = nullptr;
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id))
            newest = window;
    return newest;
}

std::array<int, 3> surfacePixel(SDL_Surface* surface, int x, int y)
{
    Uint32 value = 0;
    std::memcpy(&value, static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return { r, g, b };
}

// A desktop host on SDL's offscreen driver, with a manual clock; `open` opens it with `options`.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        unsetenv("ORVANE_PRESENT");
        ui::AnimationEngine::shared().reset();
        options.profile = host::HostScreen::phone();
        options.now = [this] { return clock; };
    }

    /// Opens the host (closing one open before) and, given a root view, shows it and pumps once; the SDL window is
    /// `sdlWindow`. False with the reason in `unopened` where no display can be opened, for the case to skip.
    bool open(std::shared_ptr<ui::View> root = ui::View::create())
    {
        desktop.reset();
        auto opened = host::DesktopHost::open(options);
        if (opened.isError()) {
            unopened = opened.error().message;
            return false;
        }
        desktop = std::move(opened.value());
        sdlWindow = newestSdlWindow();
        if (root) {
            desktop->setRootView(root);
            EXPECT_TRUE(desktop->pump());
        }
        return sdlWindow != nullptr;
    }

    /// Hands the host an event for its window and pumps.
    void send(SDL_Event event)
    {
        event.window.windowID = SDL_GetWindowID(sdlWindow);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        ASSERT_TRUE(desktop->pump());
    }

    gfx::Rect windowFrame() const
    {
        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(sdlWindow, &x, &y);
        SDL_GetWindowSize(sdlWindow, &width, &height);
        return gfx::Rect(x, y, width, height);
    }

    host::DesktopHost::Options options;
    double clock { 0 };
    std::unique_ptr<host::DesktopHost> desktop;
    SDL_Window* sdlWindow { nullptr };
    std::string unopened;
};

}

TEST_F(DesktopHostTest, OpensOnTheOffscreenDriverAndDrawsFrames)
{
    int frames = 0;
    options.onFrame = [&](double) { ++frames; };
    if (!open())
        GTEST_SKIP() << unopened;
    clock = 0.5;
    EXPECT_TRUE(desktop->pump());
    EXPECT_EQ(frames, 2);
    EXPECT_FALSE(desktop->window()->needsFrame());
    desktop->quit();
    EXPECT_FALSE(desktop->pump());
}

TEST(DesktopWindowSizeTest, FillsTheDisplayAtTheScreensProportionsUnlessAZoomIsGiven)
{
    struct Case {
        gfx::Size points;
        gfx::Size usable;
        std::optional<double> zoom;
        gfx::Size expected;
        double scale { 2 };
    };
    const Case cases[] = {
        { { 1180, 820 }, { 1600, 1170 }, std::nullopt, { 1600, 1111 } }, // width bound
        { { 1180, 820 }, { 1920, 1040 }, std::nullopt, { 1496, 1040 } }, // height bound
        { { 844, 390 }, { 1600, 1170 }, std::nullopt, { 1600, 739 }, 3 }, // a phone, wide
        { { 1180, 820 }, { 1600, 1170 }, 0.5, { 590, 410 } }, // a zoom is taken as it stands
        { { 1180, 820 }, { 0, 0 }, std::nullopt, { 1180, 820 } }, // no display facts: one pixel a point
        { { 1180, 820 }, { 1600, 1170 }, -2.0, { 1600, 1111 } }, // a zoom of no size fits the display
        { { 1180, 820 }, { 2400, 1700 }, std::nullopt, { 2360, 1640 } }, // a larger display: the screen's own scale
        { { 1180, 820 }, { 5120, 2800 }, 3.0, { 3540, 2460 } }, // a zoom may pass the screen's scale
    };
    for (const auto& c : cases) {
        auto size = host::desktopWindowSize(c.points, c.usable, c.zoom, c.scale);
        EXPECT_EQ(size, c.expected) << c.points.width << "x" << c.points.height << " in " << c.usable.width << "x"
                                    << c.usable.height;
    }
}

TEST(DesktopWindowSizeTest, TheFirstWindowFitsTheWorkAreaWithItsDecorations)
{
    struct Case {
        const char* what;
        gfx::Rect usable;
        gfx::EdgeInsets decorations;
        std::optional<double> zoom;
        gfx::Rect expected;
    };
    const Case cases[] = {
        // A 22-point title bar and a 4-point handle below: the content is 26 less tall, below the title bar.
        { "title bar and handle", { 0, 0, 1366, 768 }, { 22, 1, 4, 1 }, std::nullopt, { 149, 22, 1067, 742 } },
        { "no decorations", { 0, 0, 1366, 768 }, {}, std::nullopt, { 130, 0, 1105, 768 } },
        // A panel along the top: the work area starts below it.
        { "a panel above", { 0, 30, 1920, 1050 }, { 24, 2, 2, 2 }, std::nullopt, { 223, 54, 1473, 1024 } },
        // A zoom taller than the work area keeps its size, its title bar at the top of the work area.
        { "a zoom too large", { 0, 0, 1366, 768 }, { 22, 1, 4, 1 }, 1.0, { 93, 22, 1180, 820 } },
    };
    for (const auto& c : cases) {
        auto frame = host::desktopWindowFrame({ 1180, 820 }, c.usable, c.decorations, c.zoom, 2);
        EXPECT_EQ(frame, c.expected) << c.what;
        if (!c.zoom) {
            EXPECT_LE(frame.maxY() + c.decorations.bottom, c.usable.maxY()) << c.what << ": the bottom is on screen";
            EXPECT_GE(frame.minY() - c.decorations.top, c.usable.minY()) << c.what << ": the title bar is on screen";
        }
    }
}

TEST(DesktopWindowSizeTest, AWindowOpensAgainWhereTheUserLeftItWhileADisplayHasThatPlace)
{
    const std::vector<gfx::Rect> twoDisplays { { 0, 0, 1920, 1050 }, { 1920, 0, 1280, 1024 } };
    struct Case {
        const char* what;
        gfx::Rect saved;
        std::optional<gfx::Rect> expected;
    };
    const Case cases[] = {
        { "on the first display", { 100, 80, 1180, 820 }, gfx::Rect { 100, 80, 1180, 820 } },
        { "on the second display", { 2000, 40, 900, 626 }, gfx::Rect { 2000, 40, 900, 626 } },
        // Partly past the right edge: kept where the user put it, its title bar still on screen.
        { "half off the right edge", { 1400, 200, 1000, 700 }, gfx::Rect { 1400, 200, 1000, 700 } },
        // The second display is gone, or the window was mostly beyond every display.
        { "beyond every display", { 3400, 100, 800, 600 }, std::nullopt },
        { "its title bar above the displays", { 100, -300, 800, 600 }, std::nullopt },
        { "a sliver on the display", { -760, 100, 800, 600 }, std::nullopt },
        // Larger than the display it is on now (a smaller monitor): made to fit, moved in as little as it must.
        { "larger than its display", { 1950, 10, 1600, 1200 }, gfx::Rect { 1920, 0, 1280, 1024 } },
        { "no size", { 100, 100, 0, 0 }, std::nullopt },
        { "not a number", { std::nan(""), 100, 800, 600 }, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::restoredWindowFrame(c.saved, twoDisplays), c.expected) << c.what;
    EXPECT_EQ(host::restoredWindowFrame({ 100, 80, 1180, 820 }, {}), std::nullopt) << "no display at all";
}

TEST_F(DesktopHostTest, OpensWhereTheUserLeftTheWindowAndSaysWhereItMoves)
{
    std::vector<gfx::Rect> told;
    options.onFrameChanged = [&](gfx::Rect frame) { told.push_back(frame); };
    if (!open(nullptr))
        GTEST_SKIP() << unopened;
    SDL_Rect display { 0, 0, 0, 0 };
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);

    // Left at a place of its own on the display, at a size of its own.
    gfx::Rect left(display.x + 10, display.y + 20, std::min(600, display.w - 10), std::min(300, display.h - 20));
    options.lastFrame = left;
    ASSERT_TRUE(open()) << unopened;
    EXPECT_EQ(windowFrame(), left);

    // The user drags it along and makes it larger: each place is told, the last one last.
    SDL_SetWindowPosition(sdlWindow, int(left.minX()) + 5, int(left.minY()) + 7);
    SDL_SetWindowSize(sdlWindow, int(left.width()) + 20, int(left.height()) + 10);
    ASSERT_TRUE(desktop->pump());
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), windowFrame());
    EXPECT_EQ(told.back().size, gfx::Size(left.width() + 20, left.height() + 10));
}

TEST_F(DesktopHostTest, ReportsTheWindowsFocusAndVisibilityAsTheDesktopSendsThem)
{
    std::vector<host::WindowActivity> reported;
    options.onActivity = [&](host::WindowActivity activity) { reported.push_back(activity); };
    if (!open())
        GTEST_SKIP() << unopened;
    struct Case {
        Uint8 event;
        host::WindowActivity expected;
    };
    const Case cases[] = {
        { SDL_WINDOWEVENT_FOCUS_LOST, host::WindowActivity::unfocused },
        { SDL_WINDOWEVENT_FOCUS_GAINED, host::WindowActivity::focused },
        { SDL_WINDOWEVENT_MINIMIZED, host::WindowActivity::hidden },
        { SDL_WINDOWEVENT_RESTORED, host::WindowActivity::shown },
        { SDL_WINDOWEVENT_HIDDEN, host::WindowActivity::hidden },
        { SDL_WINDOWEVENT_SHOWN, host::WindowActivity::shown },
    };
    for (const auto& c : cases) {
        reported.clear();
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = c.event;
        send(event);
        EXPECT_EQ(reported, std::vector<host::WindowActivity> { c.expected }) << int(c.event);
    }
}

TEST(DesktopWindowSizeTest, TheWindowShrinksToTwoThirdsOfItsPointsOrTheSizeItFirstOpenedAt)
{
    struct Case {
        gfx::Size points;
        gfx::Size firstWindow;
        gfx::Size expected;
        const char* what;
    };
    const Case cases[] = {
        { { 1180, 820 }, { 2033, 1413 }, { 786, 546 }, "a large display: two thirds of the points" },
        { { 1180, 820 }, { 900, 625 }, { 786, 546 }, "a window first opened above two thirds" },
        { { 1180, 820 }, { 590, 410 }, { 590, 410 }, "a zoom of a half, or a small display: the first window" },
        { { 1180, 820 }, { 1180, 300 }, { 431, 300 }, "a first window cut short keeps the proportions" },
        { { 1180, 820 }, { 0, 0 }, { 786, 546 }, "no first window known" },
        { { 0, 0 }, { 800, 600 }, { 1, 1 }, "no screen" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::desktopMinimumWindowSize(c.points, c.firstWindow), c.expected) << c.what;
}

TEST_F(DesktopHostTest, TheWindowCannotBeMadeSmallerThanItsMinimum)
{
    options.profile = host::HostScreen::tablet();
    if (!open())
        GTEST_SKIP() << unopened;
    // The display is larger than two thirds of the points.
    auto smallest = host::desktopMinimumWindowSize(options.profile.screenSize, options.profile.screenSize);
    // The user drags the window's corner far in.
    SDL_SetWindowSize(sdlWindow, 200, 150);
    ASSERT_TRUE(desktop->pump());
    EXPECT_EQ(windowFrame().size, smallest);
    // A window left smaller than that, before the minimum was kept, opens at the minimum.
    options.lastFrame = gfx::Rect(10, 20, 300, 200);
    ASSERT_TRUE(open()) << unopened;
    EXPECT_EQ(windowFrame().size, smallest);
}

TEST_F(DesktopHostTest, ThePointerShowsAHandOverAButtonAndAnIBeamOverAField)
{
    options.profile = host::HostScreen::tablet();
    options.zoom = 0.5;
    auto root = ui::View::create();
    root->addSubview(ui::Button::create({ 100, 100, 200, 100 }));
    root->addSubview(ui::TextField::create({ 100, 300, 200, 100 }));
    if (!open(root))
        GTEST_SKIP() << unopened;
    auto moveTo = [&](int x, int y) {
        SDL_Event event {};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(sdlWindow);
        event.motion.x = x;
        event.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        ASSERT_TRUE(desktop->pump());
    };
    // At half a pixel a point.
    struct Case {
        int x, y;
        ui::PointerShape expected;
    };
    const Case cases[] = {
        { 100, 75, ui::PointerShape::hand },
        { 100, 175, ui::PointerShape::text },
        { 300, 300, ui::PointerShape::arrow },
    };
    for (const auto& c : cases) {
        moveTo(c.x, c.y);
        EXPECT_EQ(desktop->pointerShape(), c.expected) << c.x << "," << c.y;
    }
    // The screen changes under a pointer that stays: a field comes where it rests.
    moveTo(300, 300);
    root->addSubview(ui::TextField::create({ 500, 500, 200, 200 }));
    ASSERT_TRUE(desktop->pump());
    EXPECT_EQ(desktop->pointerShape(), ui::PointerShape::text);
    // Off the window, the desktop's arrow.
    SDL_Event leave {};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    send(leave);
    EXPECT_EQ(desktop->pointerShape(), ui::PointerShape::arrow);
}

TEST(DesktopWindowSizeTest, AResizedWindowShowsTheWholeScreenCentred)
{
    auto wide = host::desktopContentRect({ 1000, 500 }, { 3000, 1000 });
    EXPECT_EQ(wide, gfx::Rect(500, 0, 2000, 1000)) << "bars left and right";
    auto tall = host::desktopContentRect({ 1000, 500 }, { 500, 1000 });
    EXPECT_EQ(tall, gfx::Rect(0, 375, 500, 250)) << "bars above and below";
    EXPECT_EQ(host::desktopContentRect({ 1000, 500 }, { 0, 0 }), gfx::Rect(0, 0, 0, 0));
}

TEST_F(DesktopHostTest, RendersAtTheWindowsOwnPixelsAndSendsOnlyWhatChanged)
{
    std::vector<host::PresentReport> reports;
    options.onPresented = [&](const host::PresentReport& report) { reports.push_back(report); };
    if (!open(nullptr))
        GTEST_SKIP() << unopened;
    EXPECT_EQ(desktop->presentPath(), host::PresentPath::windowSurface) << "no GPU draws on the offscreen driver";
    int pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSizeInPixels(sdlWindow, &pixelWidth, &pixelHeight);
    auto points = options.profile.screenSize;
    auto shown = host::desktopContentRect(points, { double(pixelWidth), double(pixelHeight) });
    EXPECT_DOUBLE_EQ(desktop->window()->scale(), shown.size.width / points.width)
        << "the ui window renders at the SDL window's own pixels a point, so nothing is scaled on the way";

    auto root = ui::View::create();
    root->setBackgroundColor(gfx::Color::black());
    auto patch = ui::View::create({ 400, 200, 40, 20 });
    patch->setBackgroundColor(gfx::Color::rgba(1, 0, 0));
    root->addSubview(patch);
    desktop->setRootView(root);
    ASSERT_TRUE(desktop->pump());
    ASSERT_EQ(reports.size(), 1u);
    SDL_Surface* surface = SDL_GetWindowSurface(sdlWindow);
    ASSERT_TRUE(surface);
    const double scale = desktop->window()->scale();
    int patchX = int(shown.origin.x + 420 * scale), patchY = int(shown.origin.y + 210 * scale);
    EXPECT_EQ(surfacePixel(surface, patchX, patchY), (std::array<int, 3> { 255, 0, 0 }));
    EXPECT_EQ(surfacePixel(surface, int(shown.origin.x + 100 * scale), patchY), (std::array<int, 3> { 0, 0, 0 }));
    EXPECT_GE(reports[0].uploaded.width() * reports[0].uploaded.height(), 0.99 * shown.size.width * shown.size.height)
        << "the first frame sends the whole picture";
    EXPECT_FALSE(reports[0].copied) << "the window draws straight into the window's surface";

    // A change in one small view sends about that view's pixels and nothing else.
    patch->setBackgroundColor(gfx::Color::rgba(0, 1, 0));
    clock = 0.1;
    ASSERT_TRUE(desktop->pump());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(surfacePixel(surface, patchX, patchY), (std::array<int, 3> { 0, 255, 0 }));
    gfx::Rect patchPixels(shown.origin.x + 400 * scale, shown.origin.y + 200 * scale, 40 * scale, 20 * scale);
    const auto& sent = reports[1].uploaded;
    EXPECT_TRUE(sent.contains(patchPixels)) << "what changed is sent";
    EXPECT_LE(sent.width() * sent.height(), 2 * (40 * scale + 4) * (20 * scale + 4)) << "and little more";

    // Nothing changed: nothing is sent or presented.
    clock = 0.2;
    ASSERT_TRUE(desktop->pump());
    EXPECT_EQ(reports.size(), 2u);
}

TEST(DesktopKeysTest, KeysHeldAsTheWindowTookTheFocusPressNothingUntilLetGo)
{
    // Scan codes (SDL's) and the desktop's key codes of the keys in play.
    constexpr int ctrl = 224, q = 20, c = 6;
    constexpr unsigned desktopCtrl = 37, desktopQ = 24, desktopC = 54;
    // One step of what the window meets, and whether it takes the key event or text of that step.
    enum class Step { desktopPress, desktopRelease, keyDown, keyUp, text, focusLost };
    struct Event {
        Step step;
        int code { 0 };
        bool taken { true };
    };
    struct Case {
        const char* what;
        std::vector<int> heldScancodes;
        std::vector<unsigned> heldDesktopCodes;
        std::vector<Event> events;
    };
    const Case cases[] = {
        { "Ctrl held: SDL reports it pressed as the focus comes", { ctrl }, { desktopCtrl },
            { { Step::keyDown, ctrl, false } } },
        { "Q held with it: the desktop repeats it, each repeat passed over with its text", { ctrl },
            { desktopCtrl, desktopQ },
            { { Step::keyDown, ctrl, false }, { Step::desktopPress, int(desktopQ) }, { Step::keyDown, q, false },
                { Step::desktopPress, int(desktopQ) }, { Step::keyDown, q, false }, { Step::text, 0, false } } },
        { "let go and pressed again, Q is a press", {}, { desktopQ },
            { { Step::desktopPress, int(desktopQ) }, { Step::keyDown, q, false },
                { Step::desktopRelease, int(desktopQ) }, { Step::keyUp, q }, { Step::desktopPress, int(desktopQ) },
                { Step::keyDown, q }, { Step::text, 0, true } } },
        { "a key pressed after the focus came, while another stays held", {}, { desktopQ },
            { { Step::desktopPress, int(desktopQ) }, { Step::keyDown, q, false }, { Step::desktopPress, int(desktopC) },
                { Step::keyDown, c }, { Step::text, 0, true }, { Step::desktopPress, int(desktopQ) },
                { Step::keyDown, q, false } } },
        { "Ctrl let go and pressed again is a Ctrl", { ctrl }, { desktopCtrl },
            { { Step::keyDown, ctrl, false }, { Step::desktopRelease, int(desktopCtrl) }, { Step::keyUp, ctrl },
                { Step::desktopPress, int(desktopCtrl) }, { Step::keyDown, ctrl } } },
        { "nothing held: every press is taken", {}, {},
            { { Step::desktopPress, int(desktopQ) }, { Step::keyDown, q }, { Step::text, 0, true },
                { Step::keyDown, c }, { Step::text, 0, true } } },
        { "a desktop that says nothing of its presses", { ctrl }, {},
            { { Step::keyDown, ctrl, false }, { Step::keyDown, q }, { Step::text, 0, true } } },
        { "the focus gone and back with nothing held", {}, { desktopQ },
            { { Step::focusLost }, { Step::desktopPress, int(desktopQ) }, { Step::keyDown, q } } },
    };
    for (const auto& c : cases) {
        host::HeldKeys held;
        held.focusTaken(c.heldScancodes, c.heldDesktopCodes);
        int index = 0;
        for (const auto& event : c.events) {
            switch (event.step) {
            case Step::desktopPress:
                held.desktopPressed(unsigned(event.code));
                break;
            case Step::desktopRelease:
                held.desktopReleased(unsigned(event.code));
                break;
            case Step::keyDown:
                EXPECT_EQ(held.takesKeyDown(event.code), event.taken) << c.what << ", step " << index;
                break;
            case Step::keyUp:
                held.keyUp(event.code);
                break;
            case Step::text:
                EXPECT_EQ(held.takesText(), event.taken) << c.what << ", step " << index;
                break;
            case Step::focusLost:
                held.focusLost();
                break;
            }
            ++index;
        }
    }
}
