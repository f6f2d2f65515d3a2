#pragma once
// Application: the running program's one window, root screen, activity state, delegate and system services.

#include "platform/core/DeviceProfile.h"

#include "platform/graphics/EdgeInsets.h"
#include "platform/graphics/Size.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

class Application;
class ViewController;
class Window;

/// Told of the program's life; every call comes on the main thread. The application holds its delegate weakly.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    /// After the window exists and before the root screen appears; set the root screen here.
    virtual bool didFinishLaunching(Application&) { return true; }
    /// The program was asked to open a URL or file (a shared set-up, a cube file); true when it was handled.
    virtual bool openURL(Application&, const std::string& /*url*/) { return false; }
    virtual void willResignActive(Application&) { }
    virtual void didBecomeActive(Application&) { }
    virtual void didEnterBackground(Application&) { }
    virtual void willEnterForeground(Application&) { }
    virtual void willTerminate(Application&) { }
};

enum class ApplicationState { notRunning, inactive, active, background };
enum class HapticStyle { light, medium, heavy, selection, success, warning, error };

/// Notification names posted on the default centre beside the delegate calls, with the application's state changes.
inline constexpr const char* applicationWillResignActiveNotification = "ApplicationWillResignActive";
inline constexpr const char* applicationDidBecomeActiveNotification = "ApplicationDidBecomeActive";
inline constexpr const char* applicationDidEnterBackgroundNotification = "ApplicationDidEnterBackground";
inline constexpr const char* applicationWillEnterForegroundNotification = "ApplicationWillEnterForeground";
inline constexpr const char* applicationWillTerminateNotification = "ApplicationWillTerminate";

/// One per program, `shared()`. `launch` makes the window from a device profile: landscape (longest side by
/// shortest), at the profile's scale, with its safe-area insets recorded for the program's lifetime. The states
/// follow the platform: launch ends active; leaving for the background first resigns; coming back enters the
/// foreground inactive until the host says it is active again. A call that does not fit the current state is
/// ignored. Hosts drive the activity calls from their window's visibility. Main thread only.
class Application {
public:
    static Application& shared();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Starts the program on a device: window, delegate's didFinishLaunching (which sets the root screen), active. A
    /// second launch without shutDown() is refused (false).
    bool launch(const pf::DeviceProfile&, std::weak_ptr<ApplicationDelegate>);
    /// The same in a window a host made already (the desktop or headless host's); the profile gives the screen facts.
    bool launch(std::shared_ptr<Window>, const pf::DeviceProfile&, std::weak_ptr<ApplicationDelegate>);
    /// Tells the delegate it terminates, takes the root screen off screen and forgets the window, the delegate and
    /// every hook; the application can then launch again (hosts that restart, tests).
    void shutDown();

    ApplicationState state() const { return m_state; }
    void resignActive();
    void becomeActive();
    void enterBackground();
    void enterForeground();

    std::shared_ptr<ApplicationDelegate> delegate() const { return m_delegate.lock(); }
    const std::shared_ptr<Window>& window() const { return m_window; }
    /// The window's root screen.
    std::shared_ptr<ViewController> rootViewController() const;
    /// Makes the screen the window's root (its view fills the window); the previous root disappears.
    void setRootViewController(std::shared_ptr<ViewController>);
    /// The screen the user sees: the root's presented chain to its end, and the visible screen of a navigation
    /// controller there.
    std::shared_ptr<ViewController> topViewController() const;

    // Screen facts, from the launch profile (or the built-in desktop profile before launch).
    const pf::DeviceProfile& deviceProfile() const { return m_profile; }
    /// The screen in points, landscape: longest side by shortest.
    gfx::Size screenSize() const;
    double scale() const { return m_profile.scale; }
    /// The window's safe-area insets in landscape, as recorded at launch.
    gfx::EdgeInsets safeAreaInsets() const;

    /// A URL or file the program was asked to open; handed to the delegate. False when nobody handled it.
    bool handleOpenURL(const std::string& url);

    /// Whether the desktop can open a URL: http, https and mailto through xdg-open; other schemes (another
    /// program's) cannot be opened here.
    bool canOpenURL(std::string_view url) const;
    /// Opens a URL with the desktop (xdg-open, in the background); the completion, if any, gets whether it opened.
    void openURL(const std::string& url, std::function<void(bool)> completion = {});
    /// Replaces how URLs are opened (tests, hosts); an empty function restores xdg-open.
    using URLOpener = std::function<void(const std::string& url, std::function<void(bool)> completion)>;
    void setURLOpener(URLOpener);

    /// Keeps the screen from blanking while set; hosts read it (the desktop host turns the screen saver off).
    bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }
    void setIdleTimerDisabled(bool disabled) { m_idleTimerDisabled = disabled; }

    /// A haptic tap: the desktop has none, so it only reaches the hook a host or test installs.
    void playHaptic(HapticStyle);
    void setHapticHook(std::function<void(HapticStyle)> hook) { m_hapticHook = std::move(hook); }

private:
    Application();
    void changeState(ApplicationState, const char* notification, void (ApplicationDelegate::*)(Application&));

    ApplicationState m_state { ApplicationState::notRunning };
    pf::DeviceProfile m_profile;
    std::weak_ptr<ApplicationDelegate> m_delegate;
    std::shared_ptr<Window> m_window;
    URLOpener m_urlOpener;
    bool m_idleTimerDisabled { false };
    std::function<void(HapticStyle)> m_hapticHook;
};

}
