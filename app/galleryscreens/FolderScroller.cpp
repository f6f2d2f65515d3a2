// The projects panel: its columns, bottom strip and sheets.

#include "app/galleryscreens/FolderScroller.h"

#include "app/galleryscreens/AllImagesChoice.h"
#include "app/galleryscreens/HideProjectsBar.h"
#include "app/galleryscreens/NewFolderSwiftUI.h"
#include "app/galleryscreens/NewProjectSwiftUI.h"
#include "app/galleryscreens/NewScene.h"
#include "app/galleryscreens/ProjectScroller.h"
#include "app/galleryscreens/ProjectsTopBar.h"
#include "app/galleryscreens/SceneDelete.h"
#include "app/galleryscreens/ScenesScroller.h"
#include "app/galleryscreens/ScenesTopBar.h"
#include "app/galleryviews/BrowserLook.h"

#include "app/controls/IconView.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/SettingsEnumerations.h"
#include "app/viewkit/ContentShape.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"

#include "platform/decl/Animation.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include <fmt/core.h>

namespace orv {

namespace {

using decl::AnyView;

// Gives both forms of the bottom strip the same font size and padding, so only the text and its
// colour differ.
AnyView stripText(const std::string& text, gfx::Color color)
{
    return titleStyle(
        decl::Text(text).foregroundColor(color), MyFont::FontSize::regular, gfx::Color::gray(), false, true)
        .padding(5);
}

// Reads the selection while the panel is being built: three selected shots give "MOVING 3 ASSETS".
// The reference is not kept, as the banner has no action.
AnyView moveBanner(const GallerySettings& settings)
{
    AnyView row = decl::HStack({ AnyView(IconView { gfx::Color::black(), SimpleButtonType::images }).frame(30, 30),
        stripText(fmt::format("MOVING {} ASSETS", settings.selectedItems.get().size()), gfx::Color::black()) });
    // Equal minimum and maximum heights fix the banner's height, while the unbounded maximum width
    // lets it fill the strip.
    return decl::ZStack({ AnyView(decl::RoundedRectangle(5).fill(galleryHilightBlue()))
                              .frame(decl::FrameBounds { .maxWidth = decl::infinity,
                                  .minHeight = FolderScroller::bannerHeight,
                                  .maxHeight = FolderScroller::bannerHeight }),
        row });
}

AnyView showAllBar(const std::shared_ptr<GallerySettings>& settings)
{
    AnyView inner = decl::HStack({ AnyView(IconView { appColor(), SimpleButtonType::grid }).frame(30, 30),
        stripText("SHOW ALL ASSETS IN PROJECTS / ARCHIVE", galleryAppColor()) });
    std::weak_ptr<GallerySettings> weak = settings;
    // The rectangular content shape makes the whole row respond, including the gaps between the
    // icon and the letters. The tap only raises the flag; the cover bound to it in body() presents
    // the choice.
    AnyView tappable = contentShape(decl::HStack({ inner }), [](const gfx::Rect& rect) {
        return gfx::BezierPath::rect(rect);
    }).onTapGesture([weak] {
        if (auto settings = weak.lock())
            decl::withAnimation([&] { settings->showAllProjects = true; });
    });
    // The background lies outside the tap gesture, so the strip beside the row does not open the
    // choice.
    return decl::ZStack(
        { AnyView(decl::Rectangle().fill(mainViewBack()))
                .frame(decl::FrameBounds {
                    .maxWidth = decl::infinity, .minHeight = galleryTopMenuHeight, .maxHeight = galleryTopMenuHeight }),
            tappable });
}

// A spacer with no minimum length and a fixed width: it holds the inset open and leaves the height
// to the row.
AnyView leftInsetSpacer()
{
    return decl::Spacer(0).frame(leftInset(), std::nullopt);
}

}

AnyView FolderScroller::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    // The flag is the panel's own state, true at first showing. HideProjectsBar gets a binding to
    // it, so a change made there redraws the columns.
    auto showProjects = context.state(true);
    // Everything below dereferences the settings, so without them the panel is empty.
    if (!settings)
        return AnyView();

    // The row ignores the horizontal safe area, so the inset at the left is put back by hand as
    // the first column.
    std::vector<AnyView> columns { leftInsetSpacer() };
    // When hidden, the column is left out altogether. The scenes column has no fixed width and
    // takes over the space.
    if (*showProjects)
        columns.push_back(decl::VStack(decl::HorizontalAlignment::center, 0,
            { AnyView(ProjectsTopBar {}).frame(std::nullopt, galleryTopMenuHeight), ProjectScroller {} })
                              .frame(leftWidth, std::nullopt));
    columns.push_back(HideProjectsBar { showProjects.binding() });
    // Only the top bar is padded at the trailing edge, by the same inset as on the left; the
    // scroller below it runs to the edge.
    columns.push_back(decl::VStack(decl::HorizontalAlignment::center, 0,
        { AnyView(ScenesTopBar {}).frame(std::nullopt, galleryTopMenuHeight).padding(decl::edgeTrailing, leftInset()),
            ScenesScroller {} }));
    AnyView row = decl::HStack(decl::VerticalAlignment::center, 0, columns).ignoresSafeArea(decl::edgesHorizontal);
    // While shots are being moved the banner takes the place of the other bar, so the listing
    // choice cannot be opened from the strip in the middle of a move.
    AnyView strip = (settings->addToFolder.get() ? moveBanner(*settings) : showAllBar(settings)).ignoresSafeArea();

    // The background ignores the safe area on its own account, so the colour reaches the screen's
    // edges whatever the content keeps to.
    AnyView panel = decl::VStack(decl::HorizontalAlignment::center, 0, { row, strip })
                        .background(AnyView(decl::Rectangle().fill(mainViewBack())).ignoresSafeArea());

    // The panel keeps the sheet builders below, so they hold the settings weakly and lock them
    // when a sheet is built.
    std::weak_ptr<GallerySettings> weak = settings;
    // Each cover is tied to one flag of the settings: raising it anywhere in the gallery presents
    // the sheet, and closing the sheet lowers it. The modifier returns a new view, so the result
    // must be assigned back to `panel` or the cover is lost.
    panel = panel.fullScreenCover(decl::bind(settings, &GallerySettings::newFolder), [weak]() -> AnyView {
        auto settings = weak.lock();
        // The option is read when the sheet is built, so a changed folder setting takes effect at
        // the next opening.
        AnyView sheet = shell::GlobalSettingsiCloud::folderViewOption().get() == shell::FolderViewOption::customFolders
            ? AnyView(NewFolderSwiftUI {})
            : AnyView(NewScene {});
        return sheet.environmentObject(settings);
    });
    panel = panel.fullScreenCover(
        decl::bind(settings, &GallerySettings::showAllProjects), [] { return AnyView(AllImagesChoice {}); });
    panel = panel.fullScreenCover(decl::bind(settings, &GallerySettings::newProject), [weak]() -> AnyView {
        auto settings = weak.lock();
        // The sheet edits when a project is set at the moment it is built, and otherwise creates
        // one. Whoever opens it for editing must therefore set `projectToEdit` before raising
        // `newProject`.
        return NewProjectSwiftUI { .edit = settings && settings->projectToEdit.get() != nullptr };
    });
    // The settings are handed to the sheet explicitly, as for the folder and scene sheets above.
    panel = panel.fullScreenCover(decl::bind(settings, &GallerySettings::editScene),
        [weak] { return AnyView(SceneDelete {}).environmentObject(weak.lock()); });
    return panel;
}

}
