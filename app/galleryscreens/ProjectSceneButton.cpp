// The top menu's project and folder read-out, and the scene description capsule.

#include "app/galleryscreens/ProjectSceneButton.h"
#include "app/galleryscreens/SceneDescriptionButton.h"

#include "app/gallerydata/GalleryDataType.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"

#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

namespace {

using decl::AnyView;

AnyView small(const std::string& text, gfx::Color color)
{
    return titleStyle(decl::Text(text), MyFont::FontSize::small, color, false, true);
}

// Accepts null and answers with an empty string, so callers can pass a folder's project or the
// current project unchecked.
std::string projectTitle(const std::shared_ptr<ProjectFolder>& project)
{
    return project ? project->title() : std::string();
}

// Built only for listings that span folders. The caller has already checked that the state exists,
// since it is read here without a test.
AnyView allAssetsRow(const std::shared_ptr<GallerySettings>& settings)
{
    GalleryDataType listing = settings->galleryDataType.get();
    // A listing of one whole project is named by that project's title; the other listings go by
    // their own fixed title.
    std::string name
        = listing == GalleryDataType::project ? projectTitle(settings->currentProject.get()) : title(listing);
    AnyView column = decl::VStack(decl::HorizontalAlignment::leading, 0,
        { small("SHOWING ALL ASSETS IN:", galleryAppColor()), decl::HStack({ small(name, galleryHilightBlue()) }) });
    // The word keeps its one line however little room the bar leaves beside the listing's name.
    AnyView label = titleStyle(decl::Text("CANCEL").foregroundColor(galleryAppColor()), MyFont::FontSize::regular)
                        .lineLimit(1)
                        .fixedSize()
                        .frame(std::nullopt, 20)
                        .padding(decl::edgesHorizontal, 20)
                        .padding(decl::edgesVertical, 2)
                        .background(decl::RoundedRectangle(10).stroke(galleryAppColor(), 1));
    std::weak_ptr<GallerySettings> weak = settings;
    AnyView cancel = decl::Button(label, [weak] {
        // The body chooses its content from this value, so changing it is all the button needs to
        // do: the next drawing replaces this row. The weak pointer makes a late tap harmless once
        // the state is gone.
        if (auto settings = weak.lock())
            decl::withAnimation([&] { settings->galleryDataType = GalleryDataType::sort; });
    }).padding(decl::edgeLeading, 20);
    return decl::HStack({ column, cancel });
}

// The folder must not be null; its project may be, in which case the upper line is empty text. The
// column is the project's title over a row with the folder's title and perhaps its slug.
AnyView folderColumn(const std::shared_ptr<SceneFolder>& folder)
{
    // Two lines whatever the names: each is cut at its end rather than wrapped, the slug first, so the bar's
    // height holds both and the project's name stays clear of its top edge.
    std::vector<AnyView> second {
        small(folder->fullFolderTitle(), gfx::Color::white()).lineLimit(1).layoutPriority(1)
    };
    // Only a numbered scene adds its slug, so a custom folder's second line is its title alone.
    if (folder->isScene())
        second.push_back(small(folder->defaultScriptLocation(), gfx::Color::white()).lineLimit(1));
    return decl::VStack(decl::HorizontalAlignment::leading, 0,
        { small(projectTitle(folder->project()), gfx::Color::white()).lineLimit(1), decl::HStack(second) })
        .padding(decl::edgeLeading, 20);
}

// Both views of this file pass through here, so their outer margins match. An empty content is
// accepted and leaves just the paddings.
AnyView paddedRow(AnyView content)
{
    return decl::HStack({ std::move(content) }).padding(decl::edgesHorizontal, 3).padding(decl::edgesVertical, 1);
}

}

AnyView ProjectSceneButton::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    if (!settings)
        return AnyView();
    AnyView content;
    // The listing is tested before the folder, because a current folder can still be set while a
    // listing across folders is showing; testing the folder first would hide "CANCEL".
    if (allImages(settings->galleryDataType.get()))
        content = allAssetsRow(settings);
    else if (auto folder = settings->currentFolder.get())
        content = folderColumn(folder);
    // With neither a listing across folders nor a current folder, content is still the empty view
    // it started as.
    return paddedRow(content);
}

AnyView SceneDescriptionButton::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    AnyView content;
    // A missing gallery state and a missing current folder are handled alike: content stays empty,
    // and the capsule below is still drawn around the bare paddings.
    if (auto folder = settings ? settings->currentFolder.get() : nullptr)
        content = decl::VStack(decl::HorizontalAlignment::leading, 0,
            { titleStyle(decl::Text("Scene Description"), MyFont::FontSize::tiny),
                small(folder->defaultScriptLocation(), galleryAppColor()) })
                      .padding(decl::edgesHorizontal, 20);
    // The outline is laid over the padded row, not the text, so it encloses the margins: 20 from
    // the column and 3 from the row make 23 on each side.
    return paddedRow(content).overlay(decl::Capsule().stroke(gfx::Color::white().withAlpha(0.2), 1));
}

}
