/*
 * Lists the user's own cameras from the picker's search results, with controls to choose, edit or
 * delete each one. Choosing acts on the settings at once, while editing and deleting first record
 * the camera there, because the steps that follow are not given one. Two local flags drive the
 * dialogs: one asks before a deletion, the other refuses it for the camera in use.
 */
#include "app/pickers/CustomCameraList.h"

#include "app/alerts/CustomAlertHandler.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/CustomCamera.h"
#include "app/controls/RoundedButton.h"
#include "app/pickers/AnimatedCheckmarkView.h"
#include "app/pickers/PickCameraSettings.h"
#include "app/pickers/PickerLook.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/Context.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/Grid.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

decl::AnyView CustomCameraList::body(decl::Context& context) const
{
    using namespace decl;
    auto settings = context.environmentObject<PickCameraSettings>();
    auto confirmDelete = context.state(false);
    auto warnAboutCurrentCamera = context.state(false);
    const auto& current = settings->services().package->currentCamera();

    std::vector<AnyView> rows;
    // The results are held under a common base type, so anything that is not a custom camera is
    // passed over.
    for (const auto& object : settings->searchResults()) {
        auto camera = std::dynamic_pointer_cast<CustomCamera>(object);
        if (!camera)
            continue;
        // A camera without an identifier is never counted as in use, nor is any camera while there
        // is no current one. The answer is fixed when the body is built, and the circle and the
        // trash button both rely on it.
        bool inUse = camera->uuid() && current && *camera->uuid() == current->uuid;
        // Shared by the title and the circle, so a tap on either selects the camera while the
        // space between them does not.
        auto choose = [settings, camera] { withAnimation([&] { settings->switchCustomCamera(camera); }); };
        auto circle = inUse ? AnyView(ZStack({
                          Circle().stroke(galleryAppColor(), 2),
                          Shape(checkmarkPath).stroke(galleryAppColor(), 2).frame(12, 10),
                      }))
                            : AnyView(Circle().stroke(gfx::Color::gray(), 2));
        auto trash = Button(trashSymbol(), [settings, camera, inUse, confirmDelete, warnAboutCurrentCamera] {
            withAnimation([&] {
                // The camera in use gets the warning and returns early, so it is neither recorded
                // for deletion nor put to the delete question.
                if (inUse) {
                    warnAboutCurrentCamera.set(true);
                    return;
                }
                // The dialog's YES button names no camera, so the one meant must be recorded
                // before the question is shown.
                settings->setCurrentCustomCamera(camera);
                confirmDelete.set(true);
            });
        });
        rows.push_back(HStack(VerticalAlignment::center, 20,
            {
                titleStyle(Text(camera->fullTitle()), MyFont::FontSize::regular, galleryAppColor())
                    .padding(10)
                    .onTapGesture(choose),
                Spacer(),
                AnyView(RoundedButtonFixedWidth { "EDIT", galleryAppColor(), false, 80,
                            [settings, camera] {
                                withAnimation([&] {
                                    // The camera is recorded before the form's flag is raised, so
                                    // that the form never opens with the previous choice.
                                    settings->setCurrentCustomCamera(camera);
                                    settings->setAddCustomCamera(true);
                                });
                            } })
                    .padding(5),
                trash,
                circle.frame(30, 30).padding(edgeTrailing, 10).onTapGesture(choose),
            })
                           .id(objectId(*camera)));
    }
    auto list = LazyVStack(HorizontalAlignment::center, std::nullopt, std::move(rows));
    // Returns a closure that builds the message when the alert asks for it. The closure keeps only
    // the pointer, so the text must outlive it, as string literals do.
    auto message = [](const char* text) {
        return [text] {
            return AnyView(
                VStack(HorizontalAlignment::center, 10, { titleStyle(Text(text), MyFont::FontSize::small) }));
        };
    };
    auto answer = [](const char* text, gfx::Color color) {
        return titleStyle(Text(text), MyFont::FontSize::regular, color).fixedSize();
    };
    // The alerts are nested: the warning wraps the list, and the delete question below wraps the
    // result. Each has its own flag, and a tap on the trash button raises just one of them.
    auto warned = customAlert(list, std::nullopt, warnAboutCurrentCamera.binding(),
        message("This Camera is currently in Use. You need to choose another camera before you can delete this one, "
                "or it will get very messy."),
        [answer] { return AnyView(Button(answer("OK", galleryAppColor()), ButtonRole::cancel, [] {})); });
    return customAlert(warned, std::nullopt, confirmDelete.binding(),
        message("Are You Sure you want to Delete this camera?"), [answer, settings] {
            // Only YES has an effect on the cameras; the cancel button's action is empty, so the
            // recorded camera simply stays recorded.
            return AnyView(Group({
                Button(
                    answer("YES!", systemRed), [settings] { withAnimation([&] { settings->deleteCustomCamera(); }); }),
                Button(answer("GOD, NO!", galleryAppColor()), ButtonRole::cancel, [] {}),
            }));
        });
}

}
