/*
 * Maps each main-menu choice to its caption and its icon. Captions that depend on the edition or
 * on an installed app are worked out at each call, so a menu built later can show other text.
 */
#include "app/help/MenuChoices.h"

#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettingsiCloud.h"

namespace orv {

std::string title(TesselMenuChoice choice)
{
    // There is no default case, so a compiler that checks enum switches can report a choice added
    // without a caption. The group at the end is listed for that reason and gets an empty string.
    switch (choice) {
    case TesselMenuChoice::cameraSettings:
        return "ORVANE SETTINGS\n& PREFERNCES";
    case TesselMenuChoice::calibration:
        return shell::orvaneTessel() ? "CALIBRATE\nORVANE TESSEL" : "CALIBRATION\n& ACCURACY";
    case TesselMenuChoice::resetAll:
        return "RESET ALL\nFILTERS AND OVERLAYS";
    case TesselMenuChoice::iPro:
        return "PHYSICAL\nLENS ADAPTERS";
    case TesselMenuChoice::brisel:
        return shell::briselInstalled() ? "Open CURRENT LOCATION\nIN Brisel Pro" : "Discover Brisel Pro";
    case TesselMenuChoice::bugReport:
        return "PLEASE, I NEED HELP!";
    case TesselMenuChoice::review:
        return "SHOW US SOME LOVE\nREVIEW ORVANE";
    case TesselMenuChoice::shareSetup:
        return "SHARE CAMERA\nLENS SETUP";
    case TesselMenuChoice::orvaneRemote:
        return "STREAM ORVANE\nTO OTHER DEVICES";
    case TesselMenuChoice::metaData:
    case TesselMenuChoice::help:
    case TesselMenuChoice::settings:
    case TesselMenuChoice::remoteConnection:
    case TesselMenuChoice::orvaneGlobe:
        break;
    }
    return "";
}

// Gives the symbol that LogoCircle draws in its disc. As in title(), the choices without one are
// listed by name instead of being caught by a default.
SimpleButtonType icon(TesselMenuChoice choice)
{
    switch (choice) {
    case TesselMenuChoice::cameraSettings:
        return SimpleButtonType::cogButton;
    case TesselMenuChoice::calibration:
        return SimpleButtonType::focusButton;
    case TesselMenuChoice::resetAll:
        return SimpleButtonType::resetButton;
    case TesselMenuChoice::iPro:
        return SimpleButtonType::iPro;
    case TesselMenuChoice::bugReport:
        return SimpleButtonType::pray;
    case TesselMenuChoice::review:
        return SimpleButtonType::review;
    case TesselMenuChoice::shareSetup:
        return SimpleButtonType::exportImageButton;
    case TesselMenuChoice::orvaneRemote:
        return SimpleButtonType::remoteButton;
    case TesselMenuChoice::metaData:
    case TesselMenuChoice::help:
    case TesselMenuChoice::settings:
    case TesselMenuChoice::remoteConnection:
    case TesselMenuChoice::orvaneGlobe:
    // This entry has a caption but no icon here: LogoCircle gives it a RoundBriselLogo and does
    // not call icon() for it.
    case TesselMenuChoice::brisel:
        break;
    }
    return SimpleButtonType::noIproButton;
}

// The choice is ignored, and the setting is read at each call.
bool recordMovies(TesselMenuChoice)
{
    return shell::GlobalSettingsiCloud::recordMovies().get();
}

}
