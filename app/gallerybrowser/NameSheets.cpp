// The project and folder name sheets.

#include "app/gallerybrowser/NewFolderSwiftUI.h"
#include "app/gallerybrowser/NewProjectSwiftUI.h"

#include "app/gallerybrowser/BrowserLook.h"
#include "app/gallerybrowser/NameSheetLayout.h"

#include "app/foundation/ManagedObjectHelpers.h"
#include "app/gallery/GalleryHandler.h"
#include "app/gallery/ProjectFolder.h"
#include "app/gallery/SceneFolder.h"
#include "app/ui/RoundedButton.h"
#include "app/ui/Shake.h"

#include "platform/decl/Stack.h"

namespace orv {

using decl::AnyView;

// One sheet serves both adding and renaming. The `renaming` state, settled when the sheet appears,
// picks the heading, the placeholder and the branch that save takes.
AnyView NewProjectSwiftUI::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    auto title = context.state(newTitle);
    auto renaming = context.state(edit);
    auto focused = context.state(false);
    if (!settings)
        return AnyView();
    // The closures below outlive this call, so they hold the settings weakly and look them up
    // again each time they run.
    std::weak_ptr<GallerySettings> weak = settings;

    // Gives up the field's focus before asking for the sheet to close; the buttons and both
    // branches of save share this one way out.
    auto dismiss = [weak, focused] {
        focused.set(false);
        if (auto settings = weak.lock())
            closeSheetLater(settings, &GallerySettings::newProject);
    };
    // An empty title does nothing and leaves the sheet open. Renaming changes the project held in
    // projectToEdit; adding goes through the gallery's handler and does nothing without one.
    auto save = [weak, title, renaming, dismiss] {
        auto settings = weak.lock();
        if (!settings || title->empty())
            return;
        if (*renaming) {
            // A second tap while the sheet closes finds the project already renamed and handed back.
            auto project = settings->projectToEdit.get();
            if (!project)
                return;
            project->setTitle(*title);
            (void)orv::save(*project);
            settings->projectToEdit = nullptr;
            dismiss();
            return;
        }
        if (!settings->handler())
            return;
        settings->handler()->fetchOrCreateProjectFolderWith(*title);
        // The list is brought up to date before the sheet closes, so the gallery underneath is
        // told of the new project.
        settings->updateProjectsList();
        dismiss();
    };

    auto project = settings->projectToEdit.get();
    // While renaming, emptying the field shows the project's present title as the placeholder;
    // while adding there is none.
    std::string placeholder = *renaming && project ? project->title() : std::string();
    AnyView buttons = decl::HStack({ AnyView(RoundedButton { .text = "SAVE PROJECT", .closure = save }).fixedSize(),
        AnyView(RoundedButton { .text = "CANCEL", .filled = true, .closure = dismiss }).fixedSize() });
    return nameSheetLayout(*renaming ? "RENAME PROJECT" : "ADD NEW PROJECT",
        nameSheetField(placeholder, title.binding(), focused.binding()), buttons)
        .onAppear([weak, title, renaming, focused] {
            // A project waiting in projectToEdit means rename, and its title fills the field; no
            // project means add, and the title state keeps its starting value.
            auto settings = weak.lock();
            auto project = settings ? settings->projectToEdit.get() : nullptr;
            renaming.set(project != nullptr);
            if (project)
                title.set(project->title());
            focused.set(true);
        });
}

// Built like the project sheet, with sceneToEdit deciding between rename and add, plus a shake of
// the field when a new folder's title is refused.
AnyView NewFolderSwiftUI::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    auto focused = context.state(false);
    auto title = context.state(newTitle);
    auto shaking = context.state(shake);
    auto renaming = context.state(edit);
    if (!settings)
        return AnyView();
    std::weak_ptr<GallerySettings> weak = settings;

    auto dismiss = [weak, focused] {
        focused.set(false);
        if (auto settings = weak.lock())
            closeSheetLater(settings, &GallerySettings::newFolder);
    };
    auto save = [weak, title, renaming, shaking, dismiss] {
        auto settings = weak.lock();
        if (!settings || title->empty())
            return;
        if (*renaming) {
            // Cleared after a successful pass below, so a further tap while the sheet is closing
            // finds no folder and stops here.
            auto folder = settings->sceneToEdit.get();
            if (!folder)
                return;
            folder->setTitle(*title);
            (void)orv::save(*folder);
            settings->sceneToEdit = nullptr;
            dismiss();
            return;
        }
        // A new scene needs a project to go into; without a handler or a current project the tap
        // has no effect and the sheet stays.
        auto project = settings->handler() ? settings->handler()->currentProject() : nullptr;
        if (!project)
            return;
        // A title the project already has creates nothing: the field shakes and the sheet stays
        // open for another try.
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
    AnyView field = orv::shake(nameSheetField(*title, title.binding(), focused.binding()), shaking.binding());
    return nameSheetLayout(*renaming ? "RENAME SCENE" : "ADD NEW FOLDER", field, buttons)
        .onAppear([weak, title, renaming, focused] {
            // The mode is read from the settings at the moment the sheet appears, not when its
            // body was built.
            auto settings = weak.lock();
            auto folder = settings ? settings->sceneToEdit.get() : nullptr;
            renaming.set(folder != nullptr);
            if (folder)
                title.set(folder->title());
            focused.set(true);
        });
}

}
