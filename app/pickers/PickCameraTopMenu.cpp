/*
 * Assembles the picker's bar from left to right according to the stage: a selector or the progress
 * trail, a spacer, the buttons that fit the stage, and the close cross. Taps write to the shared
 * state, whose observers refill the lists, or act on the package in use and then update the
 * state's copy of the matching flag. The two selectors keep plain indexes, which their callbacks
 * translate into a camera kind or the B camera flag.
 */
#include "app/pickers/PickCameraTopMenu.h"

#include "app/cameradata/CurrentCameraPackage.h"
#include "app/controls/RoundedButton.h"
#include "app/controls/SegmentedPicker.h"
#include "app/pickers/CameraProgress.h"
#include "app/pickers/PickCameraSettings.h"
#include "app/pickers/PickerLook.h"
#include "app/ui/CloseCross.h"
#include "app/viewkit/GalleryColors.h"
#include "platform/decl/Animation.h"
#include "platform/decl/Context.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"

namespace orv {

namespace {

// The outline lies over the picker, so hit testing is switched off for it; otherwise it could take
// taps meant for the segments. A radius of half the bar height gives fully rounded ends at that
// height.
decl::AnyView outlinedSelector(const decl::AnyView& picker, double width)
{
    return picker.frame(width, std::nullopt)
        .overlay(decl::RoundedRectangle(galleryTopMenuHeight / 2)
                     .stroke(gfx::Color::gray().withAlpha(0.2), 1)
                     .allowsHitTesting(false));
}

decl::AnyView menuButton(std::string title, double width, std::function<void()> tap)
{
    return decl::AnyView(RoundedButtonFixedWidth { std::move(title), galleryAppColor(), false, width, std::move(tap) })
        .padding(5);
}

}

decl::AnyView PickCameraTopMenu::body(decl::Context& context) const
{
    using namespace decl;
    auto settings = context.environmentObject<PickCameraSettings>();
    auto selectedIndex = context.state(0);
    auto bCam = context.state(0);
    auto stage = settings->stage();
    std::vector<AnyView> bar;

    if (stage == NewCameraStage::cameraManufacturer) {
        // The titles follow the order of allCameraPickTypes, and the callback turns the chosen
        // index back into a kind with cameraPickType, so the two must agree on that order. An
        // index without a kind leaves the state alone.
        std::vector<std::string> kinds;
        for (auto kind : allCameraPickTypes)
            kinds.push_back(title(kind));
        bar.push_back(
            outlinedSelector(SegmentedPicker { galleryAppColor(), kinds, selectedIndex.binding(), std::nullopt, false,
                                 [settings, selectedIndex] {
                                     withAnimation([&] {
                                         if (auto kind = cameraPickType(selectedIndex.get()))
                                             settings->setCameraType(*kind);
                                     });
                                 } },
                400));
    } else {
        bar.push_back(CameraProgress {});
    }
    bar.push_back(Spacer());

    if (isCamera(stage)) {
        // While a match camera is in use it can only be removed here; the A / B choice returns
        // once the flag is cleared.
        if (settings->usingCamerMatch()) {
            bar.push_back(menuButton("Remove B Cam", 150, [settings] {
                // The package is changed first. The flag is a copy of the package's own, and
                // writing it redraws the bar without waiting for the next stage to be prepared.
                settings->services().package->removeCameraMatch();
                settings->setUsingCamerMatch(false);
            }));
        } else {
            // Index 1 sets the B camera flag, after which a chosen camera is loaded as the match
            // and closes the picker; index 0 makes the choice replace the current camera.
            bar.push_back(outlinedSelector(AnyView(SegmentedPicker { galleryAppColor(), { "A Cam", "B Cam" },
                                               bCam.binding(), gfx::Color::gray().withAlpha(0.5), false,
                                               [settings, bCam] { settings->setBCamera(bCam.get() == 1); } }),
                150));
        }
    }
    if (stage == NewCameraStage::lensPicker) {
        bar.push_back(menuButton(
            "CUSTOM FOCAL LENGTH", 200, [settings] { withAnimation([&] { settings->setAddCustomLens(true); }); }));
        bar.push_back(menuButton(settings->usingExtender() ? "REMOVE EXTENDER" : "ADD EXTENDER", 200, [settings] {
            withAnimation([&] {
                const auto& package = settings->services().package;
                // The label comes from the state's flag, but the tap asks the package itself, so
                // it acts on the set-up as it is at that moment. Adding leads to the extender
                // makers and keeps the picker open, while removing closes it.
                if (!package->usingExtender()) {
                    settings->setStage(NewCameraStage::extenderManufacturer);
                    return;
                }
                package->removeExtender();
                settings->setUsingExtender(false);
                settings->close();
            });
        }));
    }
    // Added last, after the stage's own buttons, so the cross keeps its place at the trailing end.
    // It receives the same close function that the state's close() calls.
    bar.push_back(AnyView(CloseCross { settings->services().close }).padding(edgeLeading, 20));
    return HStack(VerticalAlignment::center, 0, std::move(bar));
}

}
