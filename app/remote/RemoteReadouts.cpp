// The readouts of a set-up.

#include "app/remote/RemoteReadouts.h"

#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensBag.h"

namespace orv {

// Copies the readouts out of the camera package into a plain value, so later changes to the
// package do not reach it.
RemoteReadouts RemoteReadouts::of(CurrentCameraPackage& package, double scale, const std::string& lensMakerDescription)
{
    RemoteReadouts readouts;
    readouts.camera = package.cameraFullTitle() + " " + lensMakerDescription;
    // Without a lens bag the focal length stays an empty text.
    if (package.lensBag())
        readouts.lensMM = package.lensBag()->lensMMString();
    readouts.scale = scale;
    readouts.extenderMM = package.usingExtender() ? package.extenderMM() : std::string();
    readouts.fov = package.horozontalFieldOfViewForCurrentCamera(package.effectiveLensMM());
    return readouts;
}

}
