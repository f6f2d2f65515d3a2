#include "app/shell/AppDelegate.h"

#include "app/foundation/AppFacts.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/CameraSetup.h"
#include "app/shell/CloudFolder.h"
#include "app/shell/FileOperations.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "app/shell/Model.h"
#include "app/shell/Permissions.h"
#include "app/shell/ServiceKeys.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/HexDigit.h"
#include "platform/core/NotificationCenter.h"

#include <algorithm>
#include <cctype>

namespace shell {

namespace {

std::string percentDecoded(std::string_view text)
{
    std::string result;
    for (size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '%' && index + 2 < text.size()) {
            int high = pf::hexDigitValue(text[index + 1]);
            int low = pf::hexDigitValue(text[index + 2]);
            if (high >= 0 && low >= 0) {
                result += static_cast<char>(high * 16 + low);
                index += 2;
                continue;
            }
        }
        result += text[index];
    }
    return result;
}

std::string lowercased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}

bool isSetupFile(const std::filesystem::path& path)
{
    // The whole extension, not a part of it: "a.xOrvaneDatax" is no set-up file.
    return lowercased(path.extension().string()) == ".orvanedata";
}

std::filesystem::path pathOfURL(const std::string& url)
{
    constexpr std::string_view scheme = "file://";
    if (url.starts_with(scheme)) {
        std::string_view rest = std::string_view(url).substr(scheme.size());
        // "file://localhost/path" and "file:///path" both name /path.
        if (rest.starts_with("localhost/"))
            rest.remove_prefix(std::string_view("localhost").size());
        return percentDecoded(rest);
    }
    return url;
}

std::optional<std::string> unopenableFile(const std::string& url)
{
    auto path = pathOfURL(url);
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    if (std::filesystem::is_regular_file(status))
        return std::nullopt;
    std::string why = !std::filesystem::exists(status) ? "it does not exist"
        : std::filesystem::is_directory(status)        ? "it is a folder"
                                                       : "it is not a plain file";
    return "The file " + path.string() + " could not be opened: " + why + ".";
}

std::shared_ptr<AppDelegate> AppDelegate::create(LaunchEnvironment environment)
{
    return std::shared_ptr<AppDelegate>(new AppDelegate(std::move(environment)));
}

AppDelegate::AppDelegate(LaunchEnvironment environment)
    : m_environment(std::move(environment))
{
}

AppDelegate::~AppDelegate() = default;

bool AppDelegate::didFinishLaunching(std::optional<std::string> launchURL)
{
    ORV_ASSERT_MAIN_THREAD();
    ORV_ASSERT(!m_launched, "the program launches once");
    m_launched = true;

    if (m_environment.setAlertDefaults)
        m_environment.setAlertDefaults(AlertAppearance::standard());
    // There is no remote notification service here to register with.
    didFailToRegisterForRemoteNotifications();
    printAppDirectory();

    // The cloud folder is this machine's cloud from the start, so every store and folder below sees it.
    applyCloudFolder();
    m_model = m_environment.model ? m_environment.model() : Model::sharedInstance();
    // The media folder of this run is fixed before anything reads or writes media.
    if (GlobalSettings::latchMediaFolderChoice())
        pf::console("The media folder changed since the last launch: media now go to the "
            + std::string(GlobalSettings::mediaInCloud().get().value_or(false) ? "cloud" : "local") + " folder.");
    // Makes the local media folder when that is the one in use, before the gallery's first load.
    // discard: called for the folder it makes; the path is asked for again where it is used
    (void)getCurrentFolderPath();
    m_model->loadCameraSettings();
    m_model->initialLoad();
    // The edition flags are constants of this build, so everything made above already saw them.

    if (m_environment.tintNavigationBars)
        m_environment.tintNavigationBars();
    if (launchURL) {
        std::string extension = pathOfURL(*launchURL).extension().string();
        pf::console(extension.empty() ? extension : extension.substr(1));
    }
    if (GlobalSettingsiCloud::automaticBrightness().get() && m_environment.setScreenBrightness)
        m_environment.setScreenBrightness(1.0);

    m_firstScreen = isAlreadyAuthorized() ? FirstScreen::viewfinder : FirstScreen::walkthrough;
    m_currentScreen = m_firstScreen;
    std::optional<gfx::EdgeInsets> insets;
    if (m_environment.showWindow)
        insets = m_environment.showWindow(*m_firstScreen);
    if (!insets) {
        auto device = pf::currentDeviceProfile();
        insets
            = gfx::EdgeInsets { device.safeAreaTop, device.safeAreaLeft, device.safeAreaBottom, device.safeAreaRight };
    }
    orv::setMySafeAreaInsets(insets);

    if (m_environment.setUpSignInClient)
        m_environment.setUpSignInClient(serviceKey(OutsideService::signIn));

    // A URL the program was started with goes where any opened URL goes, now that a screen exists to take it.
    if (launchURL)
        openURL(*launchURL);
    return true;
}

bool AppDelegate::openURL(const std::string& url)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_environment.handleSignInRedirect) {
        if (auto outcome = m_environment.handleSignInRedirect(url)) {
            switch (outcome->kind) {
            case SignInOutcome::Kind::success:
                pf::console("Success! User is signed in to Dropbox.");
                break;
            case SignInOutcome::Kind::error:
                pf::console("Error: " + outcome->errorDescription.value_or(""));
                break;
            case SignInOutcome::Kind::cancelled:
                pf::console("Authorization flow was manually canceled by user!");
                break;
            }
            return true;
        }
    }
    pf::console(url);
    if (auto problem = unopenableFile(url)) {
        // Said on the console as well: the program may have been started on the file from a terminal.
        pf::notice(*problem);
        if (m_environment.alert)
            m_environment.alert(*problem);
        else
            orv::showMessageAlert(orv::MessageAlert { "FILE NOT FOUND", *problem, "OK" });
        return false;
    }
    std::filesystem::path path = pathOfURL(url);
    if (isSetupFile(path)) {
        importSetup(path);
        return true;
    }
    m_curvesLoaded = path;
    if (m_environment.checkImportedFile)
        m_environment.checkImportedFile();
    return true;
}

void AppDelegate::importSetup(const std::filesystem::path& path)
{
    // The package reads and checks the whole file before it changes anything.
    const auto& setup = m_model ? m_model->currentCameraPackage() : nullptr;
    if (!setup) {
        showAlert("The set-up could not be imported: no camera set-up is available.");
        return;
    }
    if (auto loaded = setup->loadFromURL(path); loaded.isError())
        showAlert("The set-up could not be imported: " + loaded.error().message);
}

void AppDelegate::showAlert(const std::string& message)
{
    pf::console(message);
    if (m_environment.alert)
        m_environment.alert(message);
    else
        orv::globalAlert(message);
}

std::optional<std::filesystem::path> AppDelegate::takeCurvesLoaded()
{
    ORV_ASSERT_MAIN_THREAD();
    auto pending = std::move(m_curvesLoaded);
    m_curvesLoaded.reset();
    return pending;
}

void AppDelegate::willResignActive()
{
    pf::NotificationCenter::defaultCenter().post("ResignActive");
}

void AppDelegate::didBecomeActive()
{
    pf::NotificationCenter::defaultCenter().post("RefreshApp");
}

void AppDelegate::didFailToRegisterForRemoteNotifications()
{
    pf::console("failed to register for Notification");
}

bool AppDelegate::videoAuthorized() const
{
    return isAuthorized(Permission::camera);
}

bool AppDelegate::checkPhotoLibraryPermission() const
{
    return isAuthorized(Permission::photoLibrary);
}

bool AppDelegate::haveAudioPermission() const
{
    return isAuthorized(Permission::microphone);
}

bool AppDelegate::isAlreadyAuthorized() const
{
    if (orv::isSimulator())
        return true;
    return videoAuthorized() && checkPhotoLibraryPermission() && haveAudioPermission();
}

void AppDelegate::jumpToOrvane()
{
    ORV_ASSERT_MAIN_THREAD();
    m_currentScreen = FirstScreen::viewfinder;
    if (m_environment.showViewfinder)
        m_environment.showViewfinder();
}

}
