// The project and folder name sheets.

#include "app/galleryscreens/NewFolderSwiftUI.h"
#include "app/galleryscreens/NewProjectSwiftUI.h"

#include "app/galleryscreens/NameSheetLayout.h"
#include "app/galleryviews/BrowserLook.h"

#include "app/animation/Shake.h"
#include "app/controls/RoundedButton.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"

#include "platform/decl/Focus.h"
#include "platform/decl/Stack.h"

namespace orv {

using decl::AnyView;

namespace {

template <class T> using Target = decl::Announced<std::shared_ptr<T>> GallerySettings::*;

// Writes the title into the sheet's target, saves it and hands the target back. False when there is none: a second
// tap while the sheet closes finds it already retitled and handed back.
template <class T> bool retitle(GallerySettings& settings, Target<T> target, const std::string& title)
{
    auto object = (settings.*target).get();
    if (!object)
        return false;
    object->setTitle(title);
    (void)orv::save(*object); // discard: a failed save is told to the user by its store
    settings.*target = nullptr;
    return true;
}

// The sheet's mode as it appears: renaming while it has a target, the field then filled with the target's title;
// the keyboard comes up either way.
template <class T>
std::function<void()> seedFromTarget(std::weak_ptr<GallerySettings> weak, Target<T> target,
    decl::State<std::string> title, decl::State<bool> renaming, decl::State<bool> focused)
{
    return [weak, target, title, renaming, focused] {
        auto settings = weak.lock();
        auto object = settings ? ((*settings).*target).get() : nullptr;
        renaming.set(object != nullptr);
        if (object)
            title.set(object->title());
        focused.set(true);
    };
}

}

AnyView NewProjectSwiftUI::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    auto title = context.state(newTitle);
    auto renaming = context.state(edit);
    decl::FocusState focused = context.focusState();
    if (!settings)
        return AnyView();
    std::weak_ptr<GallerySettings> weak = settings;

    auto dismiss = sheetCloser(weak, focused, &GallerySettings::newProject);
    auto save = [weak, title, renaming, dismiss] {
        auto settings = weak.lock();
        if (!settings || title->empty())
            return;
        if (*renaming) {
            if (retitle(*settings, &GallerySettings::projectToEdit, *title))
                dismiss();
            return;
        }
        if (!settings->handler())
            return;
        settings->handler()->fetchOrCreateProjectFolderWith(*title);
        settings->updateProjectsList();
        dismiss();
    };

    auto project = settings->projectToEdit.get();
    std::string placeholder = *renaming && project ? project->title() : std::string();
    AnyView buttons = decl::HStack({ AnyView(RoundedButton { .text = "SAVE PROJECT", .closure = save }).fixedSize(),
        AnyView(RoundedButton { .text = "CANCEL", .filled = true, .closure = dismiss }).fixedSize() });
    return nameSheetLayout(*renaming ? "RENAME PROJECT" : "ADD NEW PROJECT",
        nameSheetField(placeholder, title.binding(), focused.binding()).onSubmit(save), buttons)
        .onAppear(seedFromTarget(weak, &GallerySettings::projectToEdit, title, renaming, focused));
}

AnyView NewFolderSwiftUI::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    decl::FocusState focused = context.focusState();
    auto title = context.state(newTitle);
    auto shaking = context.state(shake);
    auto renaming = context.state(edit);
    if (!settings)
        return AnyView();
    std::weak_ptr<GallerySettings> weak = settings;

    auto dismiss = sheetCloser(weak, focused, &GallerySettings::newFolder);
    auto save = [weak, title, renaming, shaking, dismiss] {
        auto settings = weak.lock();
        if (!settings || title->empty())
            return;
        if (*renaming) {
            if (retitle(*settings, &GallerySettings::sceneToEdit, *title))
                dismiss();
            return;
        }
        auto project = settings->handler() ? settings->handler()->currentProject() : nullptr;
        if (!project)
            return;
        if (project->sceneExists(*title)) {
            shaking.set(true);
            return;
        }
        project->returnNewScene(std::optional<std::string>(*title));
        settings->updateCurrentFolders();
        dismiss();
    };

    AnyView buttons = decl::HStack({ AnyView(RoundedButton { .text = "SAVE FOLDER", .closure = save }).fixedSize(),
        AnyView(RoundedButton { .text = "CANCEL", .filled = true, .closure = dismiss }).fixedSize() });
    // The field's placeholder is its own text, so an empty field shows none.
    // Return saves, as "SAVE FOLDER" does.
    AnyView field
        = orv::shake(nameSheetField(*title, title.binding(), focused.binding()).onSubmit(save), shaking.binding());
    return nameSheetLayout(*renaming ? "RENAME SCENE" : "ADD NEW FOLDER", field, buttons)
        .onAppear(seedFromTarget(weak, &GallerySettings::sceneToEdit, title, renaming, focused));
}

}
