/*
 * Fills the picker's services with the program's shared ones; the two functions look up the model
 * and the top screen when called, not when the value is made.
 */
#include "app/pickers/PickerServices.h"

#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/PackageSetup.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "app/shell/Model.h"
#include "app/ui/CloseModalPopUp.h"

namespace orv {

PickerServices PickerServices::standard()
{
    return {
        currentCameraPackage(),
        StaticCameraServiceAndUpdate::create(),
        CameraServiceAndUpdate::create(),
        [] { return shell::Model::sharedInstance()->widestAngleWeCanShow(); },
        [] { closeModalPopUp(); },
    };
}

}
