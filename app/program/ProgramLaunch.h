#pragma once
// ProgramLaunch: the launch the program makes: its model over the camera data, and the first screen in a window.

#include "app/shell/Model.h"
#include "app/viewfinder/ViewfinderScreens.h"
#include "platform/core/NotificationCenter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace net {
class Reachability;
}
namespace shell {
class AppDelegate;
}
namespace ui {
class NavigationController;
class Window;
}

namespace orv {

class LocationAndDirection;
class OrvaneProViewController;
class ViewfinderRemote;
class PackageSetup;

/// One per run (tests make one per launch). Main thread only.
class ProgramLaunch {
public:
    /// Whether the launch is the program's one application (its window the key window, alerts shown in it) or a
    /// detached launch beside others (tests that launch twice).
    enum class Role { application, detached };

    struct Options {
        /// The window the first screen goes into.
        std::shared_ptr<ui::Window> window;
        Role role { Role::detached };
        /// Empty: this machine's routing tables.
        std::function<std::shared_ptr<net::Reachability>()> makeReachability;
        /// Empty: the machine's own position and motion sources.
        std::function<std::shared_ptr<LocationAndDirection>()> makeLocation;
        /// The screens the viewfinder opens, beside those of the program's own libraries, which fill the entries
        /// left empty; an entry still empty is a screen that is not part of the program.
        ViewfinderScreens screens;
        /// Ctrl+Q asks for the program to end, as closing its window does; empty: the key does nothing.
        std::function<void()> quit;
    };

    static std::unique_ptr<ProgramLaunch> create(Options);
    /// Shuts the application down when this launch started it.
    ~ProgramLaunch();
    ProgramLaunch(const ProgramLaunch&) = delete;
    ProgramLaunch& operator=(const ProgramLaunch&) = delete;

    /// Runs the start-up sequence; a URL the program was started with is dispatched as any opened URL.
    bool launch(std::optional<std::string> url = {});

    const std::shared_ptr<shell::AppDelegate>& delegate() const { return m_delegate; }
    const std::shared_ptr<shell::Model>& model() const { return m_model; }
    /// The set-up in use, once the model has made it.
    const std::shared_ptr<PackageSetup>& setup() const { return m_setup; }
    /// The first screen's navigation stack, once shown: the walkthrough while access is missing, else the
    /// viewfinder.
    const std::shared_ptr<ui::NavigationController>& navigation() const { return m_navigation; }
    /// The viewfinder at the root of the navigation stack, once shown; null while the walkthrough is up.
    const std::shared_ptr<OrvaneProViewController>& viewfinder() const { return m_viewfinder; }
    const std::shared_ptr<LocationAndDirection>& location() const { return m_location; }
    /// The screens the viewfinder opens, as this launch fills them.
    ViewfinderScreens filledScreens();
    /// A press of a volume button, which the viewfinder may take as its shutter.
    void volumeButtonPressed();
    /// A key the window's views left (the host's chord: "Ctrl+Q", "F11", "Escape"): Ctrl+Q quits, F11 turns the
    /// viewfinder's full screen on or off while it is the screen on top, Escape cancels the alert shown, else closes
    /// what the close cross of the screen on top closes, else leaves the viewfinder's full screen; Return presses
    /// the default button of the alert shown. False for any other key, or when there is nothing for it to do.
    bool keyPressed(std::string_view chord);
    /// A quit the user asked for (Ctrl+Q, the window closed, a terminating signal) finishes a movie being recorded
    /// first: it is stopped here and saved into the gallery (and the album) while the main loop runs on, until
    /// isSavingBeforeEnd() is false. Main thread only.
    void prepareToEnd();
    bool isSavingBeforeEnd() const;
    /// Runs `work` once the viewfinder's first camera picture is shown, or a second after the launch when none is
    /// (the launch's own work that waits for it runs first): what would hold that picture back waits for it this
    /// way. At once when that moment has passed, and for a detached launch. Main thread only.
    void whenFirstPictureIsShown(std::function<void()> work);

private:
    explicit ProgramLaunch(Options);
    class ApplicationDelegate;
    /// Made on first use: by the gallery at start-up or by the first screen.
    const std::shared_ptr<LocationAndDirection>& locationService();
    /// A new viewfinder with the program's screens, the one the launch keeps.
    std::shared_ptr<OrvaneProViewController> makeViewfinder();
    /// Tells the viewfinder and the screen shown that the set-up changed under them.
    void refreshShownScreens();
    /// Fills the empty entries with the screens of the program's libraries.
    void fillScreens(ViewfinderScreens&);
    /// A shot the gallery could not keep is told on screen ("SHOT NOT SAVED").
    void watchForShotsNotKept();
    /// What the gallery says about the cloud folder (gone, read-only, emptied) is shown over the top screen.
    void watchForCloudFolderNotices();
    /// Looks once a frame for the viewfinder's first camera picture on the display, for a second at most.
    void watchForFirstPicture(int framesLeft);
    /// The launch's work that waits for the first picture (see `GalleryLoading::afterFirstPicture`); once a run.
    void afterFirstPicture();

    Options m_options;
    std::shared_ptr<shell::AppDelegate> m_delegate;
    std::shared_ptr<shell::Model> m_model;
    std::shared_ptr<PackageSetup> m_setup;
    std::shared_ptr<ui::NavigationController> m_navigation;
    std::shared_ptr<OrvaneProViewController> m_viewfinder;
    std::shared_ptr<ViewfinderRemote> m_remote;
    std::shared_ptr<LocationAndDirection> m_location;
    std::shared_ptr<ApplicationDelegate> m_applicationDelegate;
    std::optional<std::string> m_launchURL;
    /// Whether this run said that its gallery lives only in memory.
    std::shared_ptr<bool> m_fallbackWarned = std::make_shared<bool>(false);
    pf::ObserverToken m_shotNotKeptObserver;
    pf::ObserverToken m_cloudFolderObserver;
    pf::ObserverToken m_settingsNotSavedObserver;
    bool m_afterFirstPictureDone { false };
    std::vector<std::function<void()>> m_waitingForFirstPicture;
    /// Held while the launch lives: the watch for the first picture and the services it hands to objects that may
    /// outlive it (the model, the set-up, the gallery) stop calling into it when it ends.
    std::shared_ptr<bool> m_living = std::make_shared<bool>(true);
};

}
