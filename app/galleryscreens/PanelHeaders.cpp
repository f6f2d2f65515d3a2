// The two headers of the projects panel.

#include "app/galleryscreens/ProjectsTopBar.h"
#include "app/galleryscreens/ScenesTopBar.h"

#include "app/galleryviews/BrowserLook.h"

#include "app/controls/IconView.h"
#include "app/controls/SegmentedPicker.h"
#include "app/foundation/DeviceFacts.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/ui/CloseCross.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"

#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include <fmt/core.h>

namespace orv {

namespace {

using decl::AnyView;

// The fixed size keeps the word at its natural width, so a crowded header takes room from the
// spacers rather than cutting the title.
AnyView headerTitle(const std::string& text)
{
    return titleStyle(
        decl::Text(text).foregroundColor(galleryAppColor()), MyFont::FontSize::title, gfx::Color::gray(), false, true)
        .fixedSize();
}

AnyView plusIcon()
{
    return AnyView(IconView { appColor(), SimpleButtonType::addButton }).frame(40, 40);
}

}

AnyView ProjectsTopBar::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    // The action holds the gallery state weakly, so the button does not keep it alive. A missing
    // state gives an empty weak pointer, and the tap then does nothing.
    std::weak_ptr<GallerySettings> weak = settings;
    AnyView add = decl::Button(decl::HStack({ headerTitle("PROJECTS"), plusIcon(), decl::Spacer() }), [weak] {
        if (auto settings = weak.lock())
            decl::withAnimation([&] {
                // Cleared before the sheet is raised: the projects column's "RENAME" raises the
                // same flag with this field set, so a project left over from a long press must not
                // reach a request for a new one.
                settings->projectToEdit = nullptr;
                settings->newProject = true;
            });
    });
    return decl::HStack({ add, decl::Spacer() });
}

AnyView ScenesTopBar::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    // The counts and the picker's binding below read the state directly, so without it the header
    // is empty.
    if (!settings)
        return AnyView();
    std::weak_ptr<GallerySettings> weak = settings;
    AnyView add = decl::Button(
        decl::HStack({ isIphone6OrSmaller() ? AnyView(decl::Text("")) : headerTitle("FOLDERS"), plusIcon() }), [weak] {
            if (auto settings = weak.lock())
                decl::withAnimation([&] {
                    // The scene sheet renumbers when it finds a scene here, so this has to be
                    // empty for the plus to add.
                    settings->sceneToEdit = nullptr;
                    settings->newFolder = true;
                });
        }).padding(decl::edgeLeading, 10);

    // Both counts stay 0 when there is no handler or no current project, and the picker then reads
    // "Scenes (0)" and "Custom (0)".
    std::size_t scenes = 0;
    std::size_t custom = 0;
    if (auto project = settings->handler() ? settings->handler()->currentProject() : nullptr) {
        scenes = project->scenes().size();
        custom = project->customFolders().size();
    }
    decl::Binding<std::int64_t> fvo = decl::bind(settings, &GallerySettings::fvo);
    // The picker works with int while the gallery state stores 64 bits, so this binding converts
    // both ways. Index 0 is the scenes segment and 1 the custom one; choosing "Custom" stores 1.
    decl::Binding<int> selection([fvo] { return static_cast<int>(fvo.get()); }, [fvo](int index) { fvo.set(index); });
    AnyView choice = AnyView(
        SegmentedPicker { .items = { fmt::format("Scenes ({})", scenes), fmt::format("Custom ({})", custom) },
            .selection = selection,
            .courier = true,
            .customChange
            = [] {} }).frame(choiceWidth, std::nullopt);

    // The cross closes the panel through its presentation, so the gallery state reads it closed at once.
    auto dismiss = context.environment<decl::DismissKey>();
    CloseCross close;
    // The action is replaced only when the environment supplies a dismissal; otherwise the cross
    // keeps its own default.
    if (dismiss.action)
        close.close = [dismiss] { dismiss(); };
    return decl::HStack({ add, decl::Spacer(), choice, close });
}

}
