/*
 * Runs the program's life as a small state machine around one window, a weakly held delegate and a
 * device profile. launch fills these in and goes through inactive to active; the activity calls
 * then move between states through changeState, and shutDown returns everything to its starting
 * point. Each activity call checks the current state first, so repeated or misplaced calls do
 * nothing. URLs go to an installed opener if there is one, otherwise to xdg-open after a scheme
 * check.
 */
#include "platform/ui/Application.h"

#include "platform/ui/DesktopCommand.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/NotificationCenter.h"

#include <algorithm>
#include <cctype>

namespace ui {

namespace {

std::string lowerScheme(std::string_view url)
{
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return {};
    std::string scheme(url.substr(0, colon));
    for (char c : scheme) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
    }
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return scheme;
}

bool isDesktopScheme(std::string_view url)
{
    auto scheme = lowerScheme(url);
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

}

Application& Application::shared()
{
    static Application application;
    return application;
}

Application::Application()
    : m_profile(pf::DeviceProfile::builtInDesktop())
{
}

gfx::Size Application::screenSize() const
{
    double a = m_profile.screenWidth;
    double b = m_profile.screenHeight;
    // A profile of 390 by 844 gives 844 by 390, whichever way round it lists its sides.
    return { std::max(a, b), std::min(a, b) };
}

gfx::EdgeInsets Application::safeAreaInsets() const
{
    return { m_profile.safeAreaTop, m_profile.safeAreaLeft, m_profile.safeAreaBottom, m_profile.safeAreaRight };
}

bool Application::launch(const pf::DeviceProfile& profile, std::weak_ptr<ApplicationDelegate> delegate)
{
    return launch(nullptr, profile, std::move(delegate));
}

bool Application::launch(
    std::shared_ptr<Window> window, const pf::DeviceProfile& profile, std::weak_ptr<ApplicationDelegate> delegate)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_state != ApplicationState::notRunning) {
        pf::console("The application is running already");
        return false;
    }
    // The profile must be stored before the window is made, since screenSize() and
    // safeAreaInsets() read it. A window passed in is used as it is.
    m_profile = profile;
    m_delegate = std::move(delegate);
    m_window = window ? std::move(window) : Window::create(screenSize(), m_profile.scale, safeAreaInsets());
    // becomeActive acts only from inactive, so this state has to be set before it is called.
    m_state = ApplicationState::inactive;

    bool launched = true;
    if (auto handler = m_delegate.lock())
        launched = handler->didFinishLaunching(*this);
    // The program becomes active even when the delegate returns false. The caller gets that false,
    // the same result as for a refused launch; state() tells the two apart.
    becomeActive();
    return launched;
}

void Application::shutDown()
{
    if (m_state == ApplicationState::notRunning)
        return;
    // The delegate and observers are told first, while the window and root screen can still be
    // reached. No resign or background call is made on the way, whatever the state was.
    if (auto handler = m_delegate.lock())
        handler->willTerminate(*this);
    pf::NotificationCenter::defaultCenter().post(applicationWillTerminateNotification);
    if (auto root = rootViewController()) {
        // A presented screen is dismissed, without animation, before the root that presents it is
        // taken away.
        if (root->presentedViewController())
            root->dismiss(false);
        m_window->setRootViewController(nullptr);
    }
    m_window.reset();
    m_delegate.reset();
    // Hooks last for one run only: a host that launches again has to install them again.
    m_urlOpener = nullptr;
    m_hapticHook = nullptr;
    m_idleTimerDisabled = false;
    m_state = ApplicationState::notRunning;
    m_profile = pf::DeviceProfile::builtInDesktop();
}

void Application::setRootViewController(std::shared_ptr<ViewController> root)
{
    ORV_ASSERT(m_window, "setRootViewController() before launch()");
    m_window->setRootViewController(std::move(root));
}

std::shared_ptr<ViewController> Application::rootViewController() const
{
    return m_window ? m_window->rootViewController() : nullptr;
}

std::shared_ptr<ViewController> Application::topViewController() const
{
    auto screen = rootViewController();
    while (screen) {
        // A presented screen is followed before a navigation stack: if a navigation controller
        // showing A itself presents B, the walk goes on from B. An empty navigation controller is
        // returned itself, and without a root the result is null.
        if (auto presented = screen->presentedViewController()) {
            screen = presented;
            continue;
        }
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(screen)) {
            if (auto top = navigation->topViewController()) {
                screen = top;
                continue;
            }
        }
        break;
    }
    return screen;
}

void Application::changeState(
    ApplicationState state, const char* notification, void (ApplicationDelegate::*call)(Application&))
{
    // The state changes before anyone is told, so even the "will" calls see the new state. The
    // delegate hears before the observers, and the notification is posted even when the delegate
    // is gone.
    m_state = state;
    if (auto handler = m_delegate.lock())
        (handler.get()->*call)(*this);
    pf::NotificationCenter::defaultCenter().post(notification);
}

void Application::resignActive()
{
    if (m_state == ApplicationState::active)
        changeState(ApplicationState::inactive, applicationWillResignActiveNotification,
            &ApplicationDelegate::willResignActive);
}

void Application::becomeActive()
{
    if (m_state == ApplicationState::inactive)
        changeState(
            ApplicationState::active, applicationDidBecomeActiveNotification, &ApplicationDelegate::didBecomeActive);
}

void Application::enterBackground()
{
    // An active program passes through inactive here, so two changes are announced, resigning
    // first; an inactive one announces only the second.
    resignActive();
    if (m_state == ApplicationState::inactive)
        changeState(ApplicationState::background, applicationDidEnterBackgroundNotification,
            &ApplicationDelegate::didEnterBackground);
}

void Application::enterForeground()
{
    // Ends inactive, so the host still has to call becomeActive.
    if (m_state == ApplicationState::background)
        changeState(ApplicationState::inactive, applicationWillEnterForegroundNotification,
            &ApplicationDelegate::willEnterForeground);
}

bool Application::handleOpenURL(const std::string& url)
{
    auto handler = m_delegate.lock();
    return handler && handler->openURL(*this, url);
}

bool Application::canOpenURL(std::string_view url) const
{
    // An installed opener is taken to handle whatever has a well-formed scheme, and xdg-open is
    // not looked for.
    if (m_urlOpener)
        return !lowerScheme(url).empty();
    return isDesktopScheme(url) && DesktopCommand::find("xdg-open").has_value();
}

void Application::openURL(const std::string& url, std::function<void(bool)> completion)
{
    if (m_urlOpener) {
        // The opener gets the URL without a scheme check and takes over the duty of calling the
        // completion.
        m_urlOpener(url, std::move(completion));
        return;
    }
    // Only the schemes the desktop opens go to xdg-open, and never as an option: a URL starting with "-" has no scheme.
    if (!canOpenURL(url)) {
        // A refused URL is answered before openURL returns, so callers must be ready for the
        // completion during the call.
        if (completion)
            completion(false);
        return;
    }
    DesktopCommand::runInBackground(
        { "xdg-open", url }, false,
        [completion = std::move(completion)](pf::Result<CommandOutcome> result) {
            // The error test comes first so that value() is read only from a result that has one.
            // A non-zero exit status counts as not opened.
            if (completion)
                completion(!result.isError() && result.value().exitStatus == 0);
        },
        AtProgramEnd::leftRunning);
}

void Application::setURLOpener(URLOpener opener)
{
    m_urlOpener = std::move(opener);
}

void Application::playHaptic(HapticStyle style)
{
    // Calling an empty std::function throws, so without a hook the tap is dropped.
    if (m_hapticHook)
        m_hapticHook(style);
}

}
