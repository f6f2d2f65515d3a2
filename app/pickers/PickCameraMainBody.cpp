/*
 * Chooses what fills the picker below its bar from just two values of the shared state, the stage
 * and the camera kind. body stacks an optional search field, an optional button and the stage's
 * list, and stageList maps stage and kind to that list. The lists get no arguments here: the state
 * has been filled for the stage by the time they are built.
 */
#include "app/pickers/PickCameraMainBody.h"

#include "app/controls/RoundedButton.h"
#include "app/pickers/CameraList.h"
#include "app/pickers/CustomCameraList.h"
#include "app/pickers/ExtenderList.h"
#include "app/pickers/GridList.h"
#include "app/pickers/LensManufacturer.h"
#include "app/pickers/LensPicker.h"
#include "app/pickers/PickCameraSettings.h"
#include "app/pickers/SearchBar.h"
#include "app/pickers/VerticalList.h"
#include "app/viewkit/GalleryColors.h"
#include "platform/decl/Animation.h"
#include "platform/decl/Context.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"

namespace orv {

namespace {

// The kind matters at the camera maker stage alone; elsewhere the stage decides. The switch has no
// default label, so a compiler can warn when a new stage is left out. The lens maker stage yields
// an empty view because body places that list itself.
decl::AnyView stageList(NewCameraStage stage, CameraPickType kind)
{
    switch (stage) {
    case NewCameraStage::cameraManufacturer:
        // Follows how the state is filled: the custom kind puts the user's cameras in
        // searchResults, a search puts its matches there, and the remaining kinds offer maker
        // names from filterResults.
        if (kind == CameraPickType::custom)
            return CustomCameraList {};
        if (kind == CameraPickType::search)
            return CameraList {};
        return GridList {};
    case NewCameraStage::cameraSensor:
    case NewCameraStage::lensSeries:
        return VerticalList {};
    case NewCameraStage::cameraFormat:
        return CameraList {};
    case NewCameraStage::extenderManufacturer:
        return GridList {};
    case NewCameraStage::lensPicker:
        return LensPicker {};
    case NewCameraStage::extender:
        return ExtenderList {};
    case NewCameraStage::lensManufacturer:
        break;
    }
    return {};
}

}

decl::AnyView PickCameraMainBody::body(decl::Context& context) const
{
    using namespace decl;
    auto settings = context.environmentObject<PickCameraSettings>();
    auto stage = settings->stage();
    auto kind = settings->cameraType();
    std::vector<AnyView> column;
    if (kind == CameraPickType::search && stage == NewCameraStage::cameraManufacturer)
        column.push_back(SearchBar {});
    if (kind == CameraPickType::custom) {
        column.push_back(HStack({
            AnyView(RoundedButtonFixedWidth { "ADD CUSTOM CAMERA", galleryAppColor(), false, 200,
                        [settings] {
                            withAnimation([&] {
                                // Must be cleared before the form opens. The form edits the
                                // current custom camera when there is one, and switchCustomCamera
                                // leaves the last chosen camera there, so without this line the
                                // button would reopen that camera instead of starting a new one.
                                settings->setCurrentCustomCamera(nullptr);
                                settings->setAddCustomCamera(true);
                            });
                        } })
                .padding(5),
        }));
    }
    // This list is placed straight in the column, while the other stages share the scroll view and
    // vertical padding below.
    if (stage == NewCameraStage::lensManufacturer) {
        column.push_back(LensManufacturer {});
    } else {
        column.push_back(ScrollView(VStack({ stageList(stage, kind), Spacer() }).padding(edgesVertical, 20)));
    }
    return VStack(HorizontalAlignment::center, 5, std::move(column));
}

}
