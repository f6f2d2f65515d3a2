#pragma once
// AppDelegate: the program's start-up sequence, the first screen it chooses, the URLs other programs open with it,
// and the two notifications that follow its activity.

#include "app/shell/AlertAppearance.h"
#include "platform/graphics/EdgeInsets.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace shell {

class Model;

/// The screen the navigation stack starts with.
enum class FirstScreen {
    /// The viewfinder, once camera, photo-library and microphone access are all granted.
    viewfinder,
    /// The first-run walkthrough that asks for the missing access and then hands over to the viewfinder.
    walkthrough,
};

/// The outcome of the file-sharing sign-in for a URL that was its redirect.
struct SignInOutcome {
    enum class Kind { success, error, cancelled };
    Kind kind { Kind::success };
    std::optional<std::string> errorDescription;
};

/// What the launch asks of the layers above the shell. Every part may be empty; the launch then does without it
/// (no window, no dialogs) and says so where a user would miss it.
struct LaunchEnvironment {
    /// The shared model; empty uses Model::sharedInstance().
    std::function<std::shared_ptr<Model>()> model;
    std::function<void(const AlertAppearance&)> setAlertDefaults;
    /// Tints all navigation bars, those of the document browser included, with the accent colour.
    std::function<void()> tintNavigationBars;
    std::function<void(double)> setScreenBrightness;
    /// Makes the window with the first screen at the root of a navigation stack and records nothing; returns the
    /// window's safe-area insets, or nothing to take the device's own.
    std::function<std::optional<gfx::EdgeInsets>(FirstScreen)> showWindow;
    /// Replaces the whole navigation stack with one new viewfinder.
    std::function<void()> showViewfinder;
    /// The sign-in client's answer for a URL: nothing when it is no sign-in redirect.
    std::function<std::optional<SignInOutcome>(const std::string& url)> handleSignInRedirect;
    /// Sets up the sign-in client with the app key.
    std::function<void(const std::string& appKey)> setUpSignInClient;
    /// The visible screen's import check of a pending look file; empty while the visible screen is not one of the
    /// code-built screens, and the file then stays pending.
    std::function<void()> checkImportedFile;
    /// Shows a message to the user; empty uses the foundation's global alert.
    std::function<void(const std::string& message)> alert;
};

/// Runs once per program. Main thread only.
class AppDelegate : public std::enable_shared_from_this<AppDelegate> {
public:
    static std::shared_ptr<AppDelegate> create(LaunchEnvironment = {});
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    /// The start-up sequence: appearance, the model and its set-up, the first screen, the insets, then a URL the
    /// program was started with, dispatched as any opened URL. Always true.
    bool didFinishLaunching(std::optional<std::string> launchURL = {});
    /// A URL opened from another program: the sign-in redirect, a shared set-up file (an extension containing
    /// "OrvaneData", in any letter case) or a look file kept for the visible screen's import check. Always true.
    bool openURL(const std::string& url);

    /// Post "ResignActive" and "RefreshApp" on the default notification centre.
    void willResignActive();
    void didBecomeActive();
    void didFailToRegisterForRemoteNotifications();

    bool isAlreadyAuthorized() const;
    bool videoAuthorized() const;
    bool checkPhotoLibraryPermission() const;
    bool haveAudioPermission() const;
    /// The walkthrough is done: the stack becomes the viewfinder alone.
    void jumpToOrvane();

    bool hasLaunched() const { return m_launched; }
    const std::shared_ptr<Model>& model() const { return m_model; }
    /// The first screen chosen while launching; empty before.
    std::optional<FirstScreen> viewController() const { return m_firstScreen; }
    /// The screen at the top of the stack.
    std::optional<FirstScreen> currentViewController() const { return m_currentScreen; }

    /// The look file waiting for the visible screen's import check.
    const std::optional<std::filesystem::path>& curvesLoaded() const { return m_curvesLoaded; }
    /// The import check's read: hands over the pending file and leaves none pending, so that a file is offered once.
    std::optional<std::filesystem::path> takeCurvesLoaded();

protected:
    explicit AppDelegate(LaunchEnvironment);

private:
    void importSetup(const std::filesystem::path&);
    void showAlert(const std::string& message);

    LaunchEnvironment m_environment;
    bool m_launched { false };
    std::shared_ptr<Model> m_model;
    std::optional<FirstScreen> m_firstScreen;
    std::optional<FirstScreen> m_currentScreen;
    std::optional<std::filesystem::path> m_curvesLoaded;
};

/// A shared set-up file: its extension is "OrvaneData" in any letter case.
bool isSetupFile(const std::filesystem::path&);
/// The file a URL names: the path of a "file://" URL, else the text itself as a path.
std::filesystem::path pathOfURL(const std::string& url);
/// Why the file a URL names cannot be opened ("The file … could not be opened: it does not exist."); none when it
/// is a file that exists.
std::optional<std::string> unopenableFile(const std::string& url);

}
