#pragma once
// The edition flags, the viewfinder state several screens share, and whether the maker's sibling apps are
// installed. Each flag is read and written by name; all are thread-safe to read and written on the main thread.

#include "app/shell/ScreenMode.h"

#include <functional>
#include <string_view>

namespace shell {

/// The edition of this build, fixed when it is compiled, so that everything made during the launch (the gallery's
/// album name, the restore of the range extender) already sees it.
inline constexpr bool orvaneProEdition = true;
inline constexpr bool orvaneTesselEdition = false;

/// The main edition: orvaneProEdition.
bool orvanePro();
/// The other edition: orvaneTesselEdition. The launch never changes it.
bool orvaneTessel();
/// For tests of the other edition's looks only.
void setOrvaneTessel(bool);
/// The look of the maker's other app; never changes from false.
bool isDravon();
bool isOrvane();

/// While true, the viewfinder neither starts nor stops the camera preview.
bool showNoVideo();
/// Whether the viewfinder uses the camera; it sets this when its view loads.
bool useCamera();
void setUseCamera(bool);
ScreenMode screenMode();
void setScreenMode(ScreenMode);
/// True while the viewfinder draws at least one frame-line set-up.
bool thereAreFrameMarkings();
void setThereAreFrameMarkings(bool);
/// The viewfinder's flags above (the camera in use, the screen mode, the frame lines) as a new process starts with
/// them: a launch starts from these, not from what an earlier launch in the same process left.
void resetViewfinderFlags();

/// Whether the desktop can open a URL of this scheme ("briselPro://"); a text that is no valid URL gives false.
bool schemeAvailable(std::string_view scheme);
/// The desktop's answer to "can this URL be opened". Without a host answer no sibling app is installed.
void setSchemeOpener(std::function<bool(std::string_view url)>);

/// The sibling-app tests run once, at their first read, and keep the answer until the opener changes.
bool briselInstalled();
bool dravonInstalled();

}
