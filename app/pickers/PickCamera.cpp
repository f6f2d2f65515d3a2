/*
 * Builds the picker's screen as a stack of layers around one shared state object. The state goes
 * into the environment, so the menu bar, the list and the two panels draw from the same object,
 * and a choice made in one shows in the others. Choosing a camera raises the lens question, whose
 * answers either move the state to the lens makers or close the picker. makeCameraPicker wraps all
 * this in a full-screen controller.
 */
#include "app/pickers/PickCamera.h"

#include "app/alerts/CustomAlertHandler.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/PackageSetup.h"
#include "app/pickers/AddCustomLens.h"
#include "app/pickers/NewCustomCamera.h"
#include "app/pickers/PickCameraMainBody.h"
#include "app/pickers/PickCameraSettings.h"
#include "app/pickers/PickCameraTopMenu.h"
#include "app/ui/MainBarViewWithTopMenuBar.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/Context.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/HostingController.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/ui/ViewController.h"

namespace orv {

decl::AnyView PickCamera::body(decl::Context& context) const
{
    using namespace decl;
    // Copied out of this value so that the closure given to stateObject does not hold a pointer to
    // the view; an empty function falls back to PickCameraSettings::create.
    auto make = settings;
    auto state
        = context.stateObject<PickCameraSettings>([make] { return make ? make() : PickCameraSettings::create(); });
    // Reads the lens bag when it runs instead of capturing a name here, so the series shown is
    // that of the set-up after the camera switch; without a bag the second line is empty.
    auto question = [state] {
        const auto& bag = state->services().package->lensBag();
        return AnyView(VStack(HorizontalAlignment::center, 10,
            {
                titleStyle(Text("Currrent Lens Series"), MyFont::FontSize::small),
                titleStyle(Text(bag ? bag->seriesName() : std::string()), MyFont::FontSize::small, gfx::Color::white()),
            }));
    };
    auto answers = [state] {
        auto answer = [](const char* text) {
            return titleStyle(Text(text), MyFont::FontSize::regular, galleryAppColor()).fixedSize();
        };
        return AnyView(Group({
            Button(answer("Change Lenses"),
                [state] { withAnimation([&] { state->setStage(NewCameraStage::lensManufacturer); }); }),
            Button(answer("Done"), ButtonRole::cancel, [state] { state->close(); }),
        }));
    };
    auto layout = customAlert(MainBarViewWithTopMenuBar { PickCameraTopMenu {}, PickCameraMainBody {} }, std::nullopt,
        state->askAboutLensesBinding(), question, answers);
    // A later layer is drawn over an earlier one, so the panels must follow the layout; with both
    // flags set, the lens panel is on top.
    std::vector<AnyView> layers { layout };
    if (state->addCustomCamera())
        layers.push_back(NewCustomCamera {});
    if (state->addCustomLens())
        layers.push_back(AddCustomLens {});
    auto stage = startingStage;
    // create() has already prepared the default stage; appearing then moves the state to the stage
    // this screen was opened for.
    return ZStack(Alignment::center, std::move(layers)).environmentObject(state).onAppear([state, stage] {
        state->setStage(stage);
        state->updateDataForStage();
    });
}

std::shared_ptr<decl::HostingController> makeCameraPicker(NewCameraStage startingStage)
{
    // The state's constructor asserts that a package is present, so this check comes before a
    // screen is built. Callers must handle the null result.
    if (!currentCameraPackage())
        return nullptr;
    auto controller = decl::HostingController::create(PickCamera { {}, startingStage });
    controller->setModalPresentationStyle(ui::ModalPresentationStyle::fullScreen);
    return controller;
}

}
