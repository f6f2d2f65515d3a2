// The folder settings sheet.

#include "app/galleryscreens/SceneDelete.h"

#include "app/galleryviews/BrowserLook.h"
#include "app/galleryviews/StretchyRoundedButton.h"

#include "app/foundation/Dispatch.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/viewkit/ContentShape.h"
#include "app/viewkit/MyFont.h"

#include "platform/decl/Animation.h"
#include "platform/decl/Grid.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

namespace {

using decl::AnyView;
using ViewOptions = SceneDelete::ViewOptions;

// Forward: a spring of mass 1, stiffness 170 and damping 20 (a damping ratio of about 0.77, at rest in about half a
// second). Back: a critically damped spring of half a second.
decl::Animation forwardSpring()
{
    // The ratio comes from 20 / (2 × √170) ≈ 0.767, rounded to 0.77. Being below 1, it lets the
    // incoming panel overshoot a little before it settles, which the spring used for going back
    // does not do.
    return decl::Animation::spring(0.5, 0.77);
}

decl::Animation backSpring()
{
    return decl::Animation::spring(0.5, 1);
}

AnyView message(const std::string& text)
{
    return titleStyle(decl::Text(text), MyFont::FontSize::regular)
        .lineLimit(3)
        .multilineTextAlignment(gfx::TextAlignment::center)
        .frame(200, std::nullopt);
}

// Closes the sheet and, once it has gone, sets the flag of what follows: another screen can come up (or the panel
// go) only then.
void handOver(
    const std::weak_ptr<GallerySettings>& weak, decl::Announced<bool> GallerySettings::*next, bool animated, bool value)
{
    auto settings = weak.lock();
    if (!settings)
        return;
    // Only the sheet's flag is lowered here. Unlike animateOut, this leaves sceneToEdit set, so
    // the screen raised by RENAME still has a folder to work on.
    decl::withAnimation([&] { settings->editScene = false; });
    // The closure runs after this function has returned, so it holds copies, and it locks the weak
    // pointer again because the settings may have gone during the wait. Capturing the shared
    // pointer instead would keep them alive until the delay ends.
    delay(sheetCloseDelaySeconds, [weak, next, animated, value] {
        auto settings = weak.lock();
        if (!settings)
            return;
        if (animated)
            decl::withAnimation([&] { (*settings).*next = value; });
        else
            (*settings).*next = value;
    });
}

AnyView button(const std::string& title, bool filled, std::function<void()> tap)
{
    return StretchyRoundedButton { .title = title, .filled = filled, .tap = std::move(tap) };
}

}

std::string SceneDelete::sceneTitle(const GallerySettings& settings)
{
    auto folder = settings.sceneToEdit.get();
    return folder ? folder->fullFolderTitle() : std::string("FOLDER");
}

bool SceneDelete::thereAreImages(const GallerySettings& settings)
{
    auto folder = settings.sceneToEdit.get();
    return folder && !folder->images().empty();
}

// A missing folder or a folder without a project counts as 0. The body tests for fewer than 2, so
// such a folder is treated like a project's only one and DELETE and MOVE are disabled.
int SceneDelete::numberProjectFolders(const GallerySettings& settings)
{
    auto folder = settings.sceneToEdit.get();
    auto project = folder ? folder->project() : nullptr;
    return project ? static_cast<int>(project->numberFolders()) : 0;
}

void SceneDelete::animateOut(GallerySettings& settings)
{
    decl::withAnimation([&] {
        settings.editScene = false;
        settings.sceneToEdit = nullptr;
    });
}

// Tries three sources in turn and stops at the first hit: the project's scenes, the other
// projects, then the project's own folders by name. It takes the first entry that differs from the
// current folder, not the next one: with scenes 1, 2 and 3, current 1 gives 2, but current 3 gives
// 1. Without a handler, a current folder or its project, or when nothing else is found, the
// selection stays as it was.
void SceneDelete::selectFirstSceneThatsNotCurrent(GallerySettings& settings)
{
    auto handler = settings.handler();
    auto current = settings.currentFolder.get();
    auto project = current ? current->project() : nullptr;
    if (!handler || !project)
        return;
    for (const auto& scene : project->scenes())
        if (scene != current) {
            handler->setAsCurrent(scene);
            settings.updateCurrentFolders();
            return;
        }
    auto currentProject = handler->currentProject();
    // Reached when the project has no scene besides the current folder. With Scene 1 current, a
    // named folder beside it and a second project in the list, the second project wins; the named
    // folder is used only when the list holds no other project.
    for (const auto& other : settings.allProjects.get())
        if (other != currentProject) {
            handler->setAsCurrent(other->newOrMostRecentScene());
            settings.updateCurrentFolders();
            return;
        }
    // Neither another scene nor another project: a named folder of the same project keeps the gallery on a folder
    // that will still be there.
    for (const auto& folder : project->alphabeticalOrder())
        if (folder != current) {
            handler->setAsCurrent(folder);
            settings.updateCurrentFolders();
            return;
        }
}

// The order matters. The replacement is chosen first, because that search starts from the current
// folder's project; then the folder is deleted, the published folders are refreshed, and
// animateOut clears sceneToEdit last. The local shared pointer keeps the object alive throughout.
void SceneDelete::deleteThisFolder(GallerySettings& settings)
{
    auto folder = settings.sceneToEdit.get();
    if (!folder) {
        animateOut(settings);
        return;
    }
    // Deleting a folder that is not the current one leaves the gallery where it is.
    if (settings.handler() && settings.handler()->currentFolder() == folder)
        selectFirstSceneThatsNotCurrent(settings);
    folder->deleteThisItem();
    settings.updateCurrentFolders();
    animateOut(settings);
}

AnyView SceneDelete::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    auto viewOptions = context.state(ViewOptions::mainButtons);
    auto positionOffset = context.state(slideDistance);
    if (!settings)
        return AnyView();
    std::weak_ptr<GallerySettings> weak = settings;

    // The offset is put back to 500 outside the animation, so a new panel starts below its place
    // instead of gliding down to it first. Going back skips this: the main buttons do not read the
    // offset, and changing it would shift the panel that is leaving.
    auto show = [viewOptions, positionOffset](ViewOptions screen, decl::Animation animation) {
        if (screen != ViewOptions::mainButtons)
            positionOffset.set(slideDistance);
        decl::withAnimation(animation, [&] { viewOptions.set(screen); });
    };
    // Runs when a panel appears. The first write is immediate and the second animated, so the
    // movement is 500 to 0 whatever value the offset held before.
    auto slideIn = [positionOffset] {
        positionOffset.set(slideDistance);
        decl::withAnimation([&] { positionOffset.set(0); });
    };
    // Turns an action on the settings into a tap handler that does nothing once they are gone. The
    // handler holds only a weak pointer, so the views do not keep the settings alive.
    auto withSettings = [weak](std::function<void(GallerySettings&)> action) {
        return [weak, action] {
            if (auto settings = weak.lock())
                action(*settings);
        };
    };

    AnyView screen;
    switch (*viewOptions) {
    case ViewOptions::mainButtons: {
        // With one folder, or none found, both buttons are disabled and dimmed to 0.4, and the
        // message is laid over them. From two folders on they work and no message is added.
        bool single = numberProjectFolders(*settings) < 2;
        AnyView deleteAndMove
            = decl::VStack({
                               button("DELETE", false, withSettings([show](GallerySettings& settings) {
                                   // An empty folder is deleted at once, without confirmation; the
                                   // question is asked only when images would be lost with it.
                                   if (thereAreImages(settings))
                                       show(ViewOptions::areyouSure, forwardSpring());
                                   else
                                       deleteThisFolder(settings);
                               })),
                               button("MOVE", false, [show] { show(ViewOptions::moveFolder, forwardSpring()); }),
                           })
                  .disabled(single)
                  .opacity(single ? 0.4 : 1);
        std::vector<AnyView> layers { deleteAndMove };
        if (single)
            layers.push_back(
                message("Sorry, this is the only scene in the project. You cannot move or delete it.").offset(250, 0));
        screen = decl::VStack({
            button("RENAME", false, [weak] { handOver(weak, &GallerySettings::newFolder, true, true); }),
            decl::ZStack(layers),
            button("SCENE SETTINGS", false,
                [weak] {
                    // The gallery shows the scene editor, and a screen shows one cover at a time: once this sheet has
                    // gone the panel makes way for the editor.
                    handOver(weak, &GallerySettings::showFolders, true, false);
                    // Both delays are counted from the same tap, not one after the other. With a
                    // delay of d the sheet starts to close at 0, the panel at d, and the editor
                    // comes up at 2d. A change to handOver's timing has to be matched here.
                    delay(2 * sheetCloseDelaySeconds, [weak] {
                        if (auto settings = weak.lock())
                            settings->showSceneSettings = true;
                    });
                }),
            button("CANCEL", true, withSettings([](GallerySettings& settings) {
                animateOut(settings);
            })).padding(decl::edgesVertical, 10),
        });
        break;
    }
    case ViewOptions::areyouSure:
        screen = decl::VStack(
            {
                message("There are images in this folder. Deleting it will also delete them."),
                button("I AM SURE", false, withSettings([](GallerySettings& settings) { deleteThisFolder(settings); })),
                button("GOD NO!", true, [show] { show(ViewOptions::mainButtons, backSpring()); }),
            })
                     .offset(0, *positionOffset)
                     .onAppear(slideIn);
        break;
    case ViewOptions::moveFolder: {
        std::vector<AnyView> rows;
        for (const auto& project : settings->allProjects.get()) {
            AnyView row
                = titleStyle(decl::Text(project->title()).foregroundColor(gfx::Color::black()), MyFont::FontSize::title)
                      .padding(10);
            // The rectangular content shape makes the whole padded row respond to a tap, not just
            // the letters. The tap itself performs the move; there is no separate selection to
            // confirm.
            rows.push_back(contentShape(row, [](const gfx::Rect& rect) { return gfx::BezierPath::rect(rect); })
                               .onTapGesture(withSettings([project](GallerySettings& settings) {
                                   // Without a folder to edit the tap is ignored and the sheet
                                   // stays open.
                                   if (!settings.sceneToEdit.get())
                                       return;
                                   // The move has to come before animateOut, which clears
                                   // sceneToEdit.
                                   settings.moveCurrentFolderTo(project);
                                   animateOut(settings);
                               }))
                               .id(rowId(*project)));
        }
        AnyView list
            = decl::ScrollView(decl::LazyVStack(decl::HorizontalAlignment::leading, std::nullopt, rows)
                                   .frame(decl::FrameBounds { .maxWidth = decl::infinity }, decl::Alignment::leading),
                decl::axisVertical, false)
                  .frame(300, 200)
                  .background(gfx::Color::white())
                  .cornerRadius(10);
        screen = decl::VStack(
            {
                list,
                button("MOVE", false, withSettings([](GallerySettings& settings) { animateOut(settings); })),
                button("CANCEL", true, [show] { show(ViewOptions::mainButtons, backSpring()); }),
            })
                     .offset(0, *positionOffset)
                     .onAppear(slideIn);
        break;
    }
    }

    AnyView heading
        = titleStyle(decl::Text(sceneTitle(*settings)), MyFont::FontSize::title, gfx::Color::gray(), true).padding(20);
    // The id follows the chosen screen, so a switch replaces the view instead of updating it in
    // place. The new panel therefore appears afresh, and its onAppear starts the slide.
    return decl::VStack({ AnyView(decl::Rectangle().fill(gfx::Color::clear())).frame(std::nullopt, 10), heading,
                            screen.id(decl::ViewId(static_cast<int>(*viewOptions))), decl::Spacer() })
        .background(AnyView(decl::Rectangle().fill(mainViewBack())).ignoresSafeArea());
}

}
