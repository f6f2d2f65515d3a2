// The projects column: tiles, the tap that switches project, and the rename and delete alerts.

#include "app/galleryscreens/ProjectScroller.h"

#include "app/galleryviews/BrowserLook.h"

#include "app/alerts/CustomAlertHandler.h"
#include "app/foundation/StringHelpers.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/viewkit/ContentShape.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"

#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/Grid.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include <fmt/core.h>

namespace orv {

namespace {

using decl::AnyView;

AnyView alertLabel(const std::string& text, gfx::Color color)
{
    return titleStyle(decl::Text(text).foregroundColor(color), MyFont::FontSize::regular);
}

AnyView alertMessage(const std::string& text)
{
    return titleStyle(decl::Text(text), MyFont::FontSize::title, gfx::Color::gray(), true);
}

// Builds one row. Its gestures hold the gallery state weakly but the project strongly, so a
// gesture acts on the project the row was built for. The edit flag is the body's own state, shared
// by all rows, so one alert serves the whole list.
AnyView tile(const std::shared_ptr<GallerySettings>& settings, const std::shared_ptr<ProjectFolder>& project,
    const decl::State<bool>& editProject)
{
    bool current = ProjectScroller::isCurrentProject(*settings, project);
    // Other rows get a clear stroke rather than no outline, so the layout is the same whether or
    // not a project is current.
    gfx::Color border = current ? galleryHilightBlue() : gfx::Color::clear();
    // A stroke is centred on its path, so a 1 point line reaches half a point outside it; the 0.5
    // padding keeps that half within the tile.
    AnyView outline = decl::HStack(
        { decl::RoundedRectangle(5).stroke(border, 1).padding(0.5).frame(std::nullopt, ProjectScroller::tileHeight),
            decl::Spacer() });
    AnyView title
        = titleStyle(decl::Text(project->title()).foregroundColor(current ? galleryHilightBlue() : galleryAppColor()),
            MyFont::FontSize::regular, gfx::Color::gray(), false, true)
              .padding(decl::edgeLeading, 10);
    AnyView layers = decl::ZStack({ outline, decl::HStack({ title, decl::Spacer() }) })
                         .frame(std::nullopt, ProjectScroller::tileHeight);
    std::weak_ptr<GallerySettings> weak = settings;
    // The tile is mostly empty space beside the title. The rectangle makes all of it respond to
    // touches, not just the drawn text and outline.
    return contentShape(layers, [](const gfx::Rect& rect) { return gfx::BezierPath::rect(rect); })
        .onTapGesture([weak, project] {
            auto settings = weak.lock();
            if (!settings || !settings->handler())
                return;
            // The store moves to the new project first, so the gallery's switch and folder refresh
            // below run against that project and not the one being left.
            settings->handler()->setAsCurrent(project->newOrMostRecentScene());
            settings->showAllProjects = false;
            settings->switchToCurrentFolder();
            settings->updateCurrentFolders();
        })
        .onLongPressGesture([weak, project, editProject] {
            auto settings = weak.lock();
            if (!settings)
                return;
            // Set before the alert goes up, because the alert's title and its rename and delete
            // choices work from this field.
            settings->projectToEdit = project;
            editProject.set(true);
        });
}

}

bool ProjectScroller::isCurrentProject(const GallerySettings& settings, const std::shared_ptr<ProjectFolder>& project)
{
    // Compares identity, not titles, so two projects of the same name stay distinct. The null test
    // matters when no project is current: null would otherwise equal null and count as current.
    return project && settings.currentProject.get() == project;
}

void ProjectScroller::selectFirstProjectThatsNotCurrent(GallerySettings& settings)
{
    auto handler = settings.handler();
    if (!handler)
        return;
    // Asks the store rather than the gallery state for the current project. With A, B and C
    // listed, a current A gives B, while a current B or C gives A. If the list holds no other
    // project, the loop ends and nothing changes.
    auto current = handler->currentProject();
    for (const auto& project : settings.allProjects.get()) {
        if (project == current)
            continue;
        handler->setAsCurrent(project->newOrMostRecentScene());
        settings.updateCurrentFolders();
        return;
    }
}

// Leaves the gallery's project list as it was, so each caller refreshes it afterwards. Does
// nothing for a null project or without a handler.
void ProjectScroller::deleteProject(GallerySettings& settings, const std::shared_ptr<ProjectFolder>& project)
{
    if (!project || !settings.handler())
        return;
    // Must come before the deletion, so that the store's current folder is not one of those about
    // to go. Deleting a project that is not current leaves the selection alone.
    if (settings.handler()->currentProject() == project)
        selectFirstProjectThatsNotCurrent(settings);
    project->deleteThisItem();
}

void ProjectScroller::deletOptions(GallerySettings& settings, const std::function<void()>& showWarning)
{
    auto project = settings.projectToEdit.get();
    if (!project)
        return;
    // A count of 0 goes straight to deletion; a count of 1 or more only raises the warning. The
    // project to edit stays set on that path, because the warning reads it for its message and its
    // delete button.
    if (project->allImagesCount() != 0) {
        showWarning();
        return;
    }
    deleteProject(settings, project);
    settings.updateCurrentFolders();
    decl::withAnimation([&] { settings.updateProjectsList(); });
}

AnyView ProjectScroller::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    // Two separate flags, one per alert. They live in the view's state and so survive the redraws
    // that follow each change of the gallery state.
    auto editProject = context.state(false);
    auto projectWarning = context.state(false);
    if (!settings)
        return AnyView();

    // A plain gap of 5 above the first tile, which scrolls with the list.
    std::vector<AnyView> rows { decl::Spacer().frame(std::nullopt, 5) };
    // Each row's identity comes from its project rather than its position, so a row stays the same
    // one when projects are added, renamed or removed around it.
    for (const auto& project : settings->allProjects.get())
        rows.push_back(tile(settings, project, editProject).id(rowId(*project)));
    AnyView list = decl::LazyVStack(decl::HorizontalAlignment::leading, 2, rows);

    std::weak_ptr<GallerySettings> weak = settings;
    list = customAlert(
        list, std::nullopt, projectWarning.binding(),
        [weak] {
            // The project is looked up when the message is built, not when the body runs, so the
            // text names the count of the project last pressed. If the state or the project is
            // gone, the message is empty.
            auto settings = weak.lock();
            auto project = settings ? settings->projectToEdit.get() : nullptr;
            if (!project)
                return AnyView();
            return alertMessage(fmt::format("There are {} images held in folders in this project. If you delete it "
                                            "the images will be deleted too.",
                project->allImagesCount()));
        },
        [weak, projectWarning] {
            auto settings = weak.lock();
            auto project = settings ? settings->projectToEdit.get() : nullptr;
            if (!project)
                return AnyView();
            return AnyView(decl::Group({
                decl::Button(alertLabel("DELETE ALL", gfx::Color::gray()),
                    [weak, project, projectWarning] {
                        // The warning is lowered before anything else, so it closes even when the
                        // gallery state no longer exists.
                        decl::withAnimation([&] { projectWarning.set(false); });
                        auto settings = weak.lock();
                        if (!settings)
                            return;
                        deleteProject(*settings, project);
                        decl::withAnimation([&] { settings->updateProjectsList(); });
                    }),
                decl::Button(alertLabel("CANCEL", gfx::Color::gray()), decl::ButtonRole::cancel,
                    [projectWarning] { decl::withAnimation([&] { projectWarning.set(false); }); }),
            }));
        });
    // Wraps the list that already carries the warning, so both alerts hang on the same view and
    // each follows its own flag.
    list = customAlert(
        list, std::nullopt, editProject.binding(),
        [weak] {
            auto settings = weak.lock();
            auto project = settings ? settings->projectToEdit.get() : nullptr;
            return alertMessage(project ? uppercased(project->title()) : std::string());
        },
        [weak, editProject, projectWarning] {
            auto settings = weak.lock();
            std::vector<AnyView> actions;
            // Raises the same sheet as the header's plus, but leaves the project to edit set.
            actions.push_back(decl::Button(alertLabel("RENAME", gfx::Color::gray()), [weak] {
                if (auto settings = weak.lock())
                    decl::withAnimation([&] { settings->newProject = true; });
            }));
            // Deletion is offered from two projects up, so there is another one to move to when
            // the current project goes.
            if (settings && settings->allProjects.get().size() >= 2)
                actions.push_back(
                    decl::Button(alertLabel("DELETE", gfx::Color::gray()), [weak, editProject, projectWarning] {
                        // Lowered first, because the next call may raise the warning, and the two
                        // alerts should not be up together.
                        editProject.set(false);
                        if (auto settings = weak.lock())
                            deletOptions(*settings, [projectWarning] { projectWarning.set(true); });
                    }));
            actions.push_back(decl::Button(alertLabel("CANCEL", gfx::Color::white()), decl::ButtonRole::cancel, [] {}));
            return AnyView(decl::Group(actions));
        });

    // The grey is a background of the scroll view that ignores the safe area, so it fills the
    // column to the screen's edges while the tiles stay inside.
    return decl::ScrollView(list, decl::axisVertical, false)
        .frame(listWidth, std::nullopt)
        .padding(decl::edgeBottom, 1)
        .background(decl::AnyView(decl::Rectangle().fill(galleryOffWhite())).ignoresSafeArea());
}

}
