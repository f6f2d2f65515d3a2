// The viewfinder screen's routing to the other screens, and the warnings it raises.
#include "app/viewfinder/OrvaneProViewController.h"

#include "app/alerts/AlertView.h"
#include "app/foundation/Dispatch.h"
#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/help/MenuChoices.h"
#include "app/location/LocationAndDirection.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/MediaFolders.h"
#include "app/ui/DefaultOptionsViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "platform/core/Console.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/PopupDialogButton.h"

namespace orv {

// Passes `available` straight through, so callers can use it as the condition for calling the
// factory. The set is keyed by the name text and belongs to this controller: asking for a missing
// "globe" twice inserts it once, logs once, and answers false both times.
bool OrvaneProViewController::screenIsThere(bool available, const std::string& name)
{
    // The order of the operands matters: a name is recorded only when its screen is unavailable,
    // so available screens never enter the set.
    if (!available && m_reportedMissing.insert(name).second)
        pf::console("The " + name + " screen is not part of this program yet.");
    return available;
}

void OrvaneProViewController::push(const std::shared_ptr<ui::ViewController>& screen)
{
    // A factory may return null; nothing is pushed then. Without a navigation controller the
    // screen is simply released.
    if (!screen)
        return;
    if (auto navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void OrvaneProViewController::pushFrom(const ViewfinderScreens::Factory& factory, const std::string& name)
{
    // The check comes first because an empty factory must not be called; `push` then deals with a
    // factory that ran but returned null.
    if (screenIsThere(bool(factory), name))
        push(factory());
}

void OrvaneProViewController::popUpFrom(const ViewfinderScreens::Factory& factory, const std::string& name)
{
    // Same guard as `pushFrom`, but `popUp` presents the screen, so this route needs no navigation
    // controller.
    if (screenIsThere(bool(factory), name))
        popUp(factory());
}

void OrvaneProViewController::moveAway(MoveAwayOptions type)
{
    const auto& screens = m_services.screens;
    // The cases that return at once include `editImage` and `editPallette`, which need a shot and
    // are served by the two-argument overload. There is no default branch, so an enumerator
    // without a case would do nothing.
    switch (type) {
    case MoveAwayOptions::map:
    case MoveAwayOptions::editImage:
    case MoveAwayOptions::editMetaData:
    case MoveAwayOptions::editPallette:
    case MoveAwayOptions::connectToRemote:
    case MoveAwayOptions::editVideo:
        return;
    case MoveAwayOptions::settings: {
        auto gallery = GalleryHandler::fromModel();
        // A missing gallery and a gallery without a current shot both end as null here, so the
        // single test below covers both.
        auto current = gallery ? gallery->currentMetaData() : nullptr;
        // The options page edits the current-settings shot; without one there is nothing to show.
        if (!current) {
            pf::console("There are no current shot settings to show.");
            return;
        }
        // `pushFrom` cannot be used here, since this factory takes the shot as an argument; the
        // same check is therefore made by hand before the call.
        if (!screenIsThere(bool(screens.options), "options"))
            return;
        auto options = screens.options(current);
        // The overlay view becomes the page's delegate. The cast yields null for a null screen or
        // one of another type; the latter is still pushed, only without a delegate.
        if (auto page = std::dynamic_pointer_cast<DefaultOptionsViewController>(options))
            page->delegate = std::static_pointer_cast<OptionsProtocol>(m_overlayView);
        push(options);
        return;
    }
    case MoveAwayOptions::formats:
        openCameraPick(NewCameraStage::cameraManufacturer);
        return;
    case MoveAwayOptions::lensManufacturers:
        openCameraPick(NewCameraStage::lensManufacturer);
        return;
    case MoveAwayOptions::lenses:
        openCameraPick(NewCameraStage::lensPicker);
        return;
    case MoveAwayOptions::globe:
        pushFrom(screens.globe, "globe");
        return;
    case MoveAwayOptions::feedBack:
        openHelp();
        return;
    case MoveAwayOptions::gallery:
        openGallery(std::nullopt);
        return;
    case MoveAwayOptions::FOV:
        pushFrom(screens.fieldOfViewMeasure, "field-of-view measure");
        return;
    case MoveAwayOptions::calibration:
        openCalibrationHelp();
        return;
    case MoveAwayOptions::addLens:
        pushFrom(screens.lensCalibration, "lens calibration");
        return;
    case MoveAwayOptions::showHelp:
        showHelp();
        return;
    case MoveAwayOptions::orvaneRemote:
        streamingStart();
        return;
    case MoveAwayOptions::recentCameras:
    case MoveAwayOptions::favorites:
        openFavorites();
        return;
    case MoveAwayOptions::frameOverlays:
        pushFrom(screens.frameLineList, "frame-line list");
        return;
    case MoveAwayOptions::LUT:
        pushFrom(screens.looks, "looks");
        return;
    }
}

void OrvaneProViewController::moveAway(MoveAwayOptions type, const std::shared_ptr<PhotoMetadata>& shot)
{
    closeEverythingDown();
    const auto& screens = m_services.screens;
    // The drawing and palette screens are the only destinations that take the shot. If the drawing
    // factory is missing, the first condition fails after reporting it, the second fails on the
    // type, and nothing is pushed.
    if (type == MoveAwayOptions::editImage && screenIsThere(bool(screens.painting), "drawing"))
        push(screens.painting(shot));
    else if (type == MoveAwayOptions::editPallette && screenIsThere(bool(screens.palette), "palette"))
        push(screens.palette(shot));
}

void OrvaneProViewController::popUp(const std::shared_ptr<ui::ViewController>& screen)
{
    if (!screen)
        return;
    // The styles are set before `present`, so that full screen is already chosen when the
    // presentation starts.
    setModalPresentationStyle(ui::ModalPresentationStyle::fullScreen);
    if (auto navigation = navigationController())
        navigation->setModalPresentationStyle(ui::ModalPresentationStyle::fullScreen);
    screen->setModalPresentationStyle(ui::ModalPresentationStyle::fullScreen);
    present(screen, true);
}

void OrvaneProViewController::openCameraPick(NewCameraStage stage)
{
    if (screenIsThere(bool(m_services.screens.cameraPicker), "camera picker"))
        popUp(m_services.screens.cameraPicker(stage));
}

void OrvaneProViewController::openFavorites()
{
    popUpFrom(m_services.screens.favoritesAndRecent, "favourite set-ups");
}

void OrvaneProViewController::showSnailOptions()
{
    popUpFrom(m_services.screens.framingGuides, "framing guides");
}

void OrvaneProViewController::openHelp()
{
    // The navigation controller is tested first: without one, the factory would build a screen
    // that `push` could only drop.
    if (navigationController())
        pushFrom(m_services.screens.helpPage, "help");
}

void OrvaneProViewController::openGallery(std::optional<double> which)
{
    // `which` is empty when the gallery is opened from the menu and holds a value when a thumbnail
    // was tapped; it reaches the factory unchanged. As with help, no screen is built when there is
    // nowhere to push it.
    if (navigationController() && screenIsThere(bool(m_services.screens.gallery), "gallery"))
        push(m_services.screens.gallery(which));
}

void OrvaneProViewController::openCalibrationHelp()
{
    const auto& make = m_services.screens.calibrationExplanation;
    // This factory makes a view, not a controller. It is laid over the viewfinder at the bounds of
    // this moment, so the viewfinder stays the current screen underneath. A null view adds
    // nothing.
    if (screenIsThere(bool(make), "calibration explanation"))
        if (auto page = make(view()->bounds(), std::static_pointer_cast<OptionsProtocol>(m_overlayView)))
            view()->addSubview(page);
}

// Warnings.

void OrvaneProViewController::checkIcloudBackup()
{
    // The gallery is asked only while the first-launch flag is set; in all other cases, including
    // no gallery, `missing` stays false and `libraryQuestion` just clears the flag.
    bool missing = false;
    if (shell::GlobalSettings::firstLaunch().get())
        if (auto gallery = GalleryHandler::fromModel())
            missing = gallery->missingItemsOniCloud();
    libraryQuestion(missing);
}

void OrvaneProViewController::checkLocalBackup()
{
    // Follows the same path as the iCloud check, but asks the gallery about local items.
    bool missing = false;
    if (shell::GlobalSettings::firstLaunch().get())
        if (auto gallery = GalleryHandler::fromModel())
            missing = gallery->missingLocalItems();
    libraryQuestion(missing);
}

void OrvaneProViewController::libraryQuestion(bool missing)
{
    // The flag survives this test only if it is set and something is missing. With the flag true
    // and `missing` false, it is cleared and later checks no longer query the gallery.
    if (!shell::GlobalSettings::firstLaunch().get() || !missing) {
        shell::GlobalSettings::firstLaunch().set(false);
        return;
    }
    // The alert keeps the action, so a weak reference avoids the alert keeping this screen alive.
    std::weak_ptr<OrvaneProViewController> weak = self<OrvaneProViewController>();
    auto update = [weak] {
        // Clearing the flag is handed to `recoverLostImages` as a callback instead of being done
        // on the tap, so the flag stays set until that callback runs.
        if (auto screen = weak.lock())
            screen->recoverLostImages([] { shell::GlobalSettings::firstLaunch().set(false); });
    };
    auto dontAsk = [] { shell::GlobalSettings::firstLaunch().set(false); };
    // Three titles but two actions: "MAYBE LATER" has none, so the flag stays set and a later
    // check can ask again.
    addOverView(AlertView::create("Import Files?", { "UPDATE", "DON'T ASK AGAIN", "MAYBE LATER" },
        "It looks like we may need to update your library to the new version of Orvane.",
        std::vector<AlertView::Action> { update, dontAsk }));
}

void OrvaneProViewController::locationWarning()
{
    // Without a location service `denied` is false, which selects the general message about
    // accuracy.
    bool denied = m_services.location && m_services.location->locationDenied();
    std::string message = denied
        ? "It looks like location services may be denied for this app. Please check in settings and grant us "
          "permission if you'd like us to record your location with your images"
        : "It looks like we cannot get an accurate location at present.";
    addOverView(AlertView::create("NO LOCATION", { "OK" }, message));
}

void OrvaneProViewController::possibleiCloudWarning()
{
    // One warning on screen at a time: the failures of one spell come in bursts.
    if (m_alreadyWarnedaboutIcloud || presentedViewController())
        return;
    auto dialog = ui::PopupDialog::create("iCloud Problem",
        "We're getting an error trying to sync data to iCloud, It's pssible it's at full capcity. \n It's worth "
        "checking you have not reached your icloud storage limit");
    std::weak_ptr<OrvaneProViewController> weak = self<OrvaneProViewController>();
    dialog->addButton(ui::PopupDialogButton::create(
        "OK", ui::PopupButtonStyle::cancel, ui::PopupDialogButton::standardHeight, true, [weak] {
            // The flag is set on OK, not on presentation. In a burst of five failures, the first
            // shows the dialog and the next four stop at `presentedViewController()`; after OK,
            // the flag stops later ones.
            if (auto screen = weak.lock())
                screen->m_alreadyWarnedaboutIcloud = true;
        }));
    present(dialog, true);
}

void OrvaneProViewController::showSyncedFolderNotices()
{
    std::weak_ptr<OrvaneProViewController> weak = self<OrvaneProViewController>();
    if (presentedViewController()) {
        // One dialog at a time: the notices wait for the one on screen to go, and however many arrive meanwhile,
        // one look again serves them all.
        if (m_noticesWaiting)
            return;
        m_noticesWaiting = true;
        delay(2, [weak] {
            auto screen = weak.lock();
            if (!screen)
                return;
            // Cleared before looking again: if a dialog is still up, the repeated call must be
            // able to arm a new wait, and a flag left true would make it return and end the
            // waiting.
            screen->m_noticesWaiting = false;
            // A screen that is no longer visible presents nothing, and the notices have not been
            // taken yet at this point.
            if (screen->m_visible)
                screen->showSyncedFolderNotices();
        });
        return;
    }
    // Taken only once the way is clear, because taking them earlier would use them up without
    // showing them.
    auto notices = GalleryCoreDataManager::takeSyncedFolderNotices();
    if (notices.empty())
        return;
    std::string text;
    // The separator goes before every notice but the first: "A" and "B" become "A", a blank line,
    // "B". The parentheses keep the choice of separator apart from the joining.
    for (const auto& notice : notices)
        text += (text.empty() ? "" : "\n\n") + notice;
    auto dialog = ui::PopupDialog::create("Synced folder", text);
    dialog->addButton(ui::PopupDialogButton::create("OK", ui::PopupButtonStyle::cancel));
    present(dialog, true);
}

void OrvaneProViewController::icloudWarning()
{
    std::shared_ptr<ui::PopupDialog> dialog;
    // The cloud setting is read at the time of the failure and decides the wording; both branches
    // create a dialog, so the shared OK button below always has one to go on.
    if (shell::isCloudEnabled())
        dialog = ui::PopupDialog::create("iCloud Problem",
            "This image or video failed to back-up to iCloud, which may be at full capacity. \nIn order for Orvane "
            "to create a secure back-up of your files you will need to add more iCloud storage for the account, or "
            "delete existing images stored on iCloud. Without this, images and videos will be lost when upgrading "
            "or reinstalling this software.");
    else
        dialog = ui::PopupDialog::create("Could not save file",
            "We failed to save this item to yor documents dirctory. It's possible you have no more space.");
    dialog->addButton(ui::PopupDialogButton::create("OK", ui::PopupButtonStyle::cancel));
    present(dialog, true);
}

}
