/*
 * Builds the page in one pass: the top bar first, then the content picked by the section state,
 * then an appearance handler around both. Two states move together: the switch writes the tab
 * index, and its change handler turns that index into the section that decides what is shown under
 * the bar. Text edits reach the shot through bindings as they are typed and shot-size taps go
 * through a helper, so the back button has only the save left to do. The scene row and "EXPORT"
 * act on the gallery's shared settings and do no editing or exporting themselves.
 */
#include "app/shotmetadata/EditMetaDataView.h"

#include "app/shotmetadata/MetadataTextField.h"
#include "app/shotmetadata/ShotMetadataParts.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/SceneFolder.h"

#include "app/controls/IconView.h"
#include "app/controls/RoundedButton.h"
#include "app/controls/SegmentedPicker.h"
#include "app/foundation/DeviceFacts.h"
#include "app/galleryviews/GalleryPalette.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"

#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/Focus.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

namespace {

using decl::AnyView;
using Size = MyFont::FontSize;

AnyView styled(const std::string& text, Size size, gfx::Color color)
{
    return titleStyle(decl::Text(text), size, color);
}

/// A caption of the project and scene rows: regular grey, its text at the trailing edge of 50 points.
AnyView rowCaption(const std::string& text)
{
    return styled(text, Size::regular, gfx::Color::gray())
        .multilineTextAlignment(gfx::TextAlignment::left)
        .frame(50, std::nullopt, decl::Alignment::trailing);
}

/// The project's title and the shot's place in its folder.
AnyView projectRow(const PhotoMetadata& meta)
{
    // A shot outside a folder, or in a folder outside a project, shows an empty title.
    std::vector<AnyView> row { rowCaption("Project"),
        styled(meta.projectName().value_or(""), Size::regular, gfx::Color::white()).fixedSize(decl::axisHorizontal),
        decl::Spacer() };
    // The label and the count come as a pair: without a count neither is added, and the row ends
    // with the spacer.
    if (auto count = meta.imagesCount()) {
        row.push_back(styled("Shot", Size::regular, gfx::Color::gray()));
        row.push_back(styled(*count, Size::regular, gfx::Color::white()));
    }
    return decl::HStack(decl::VerticalAlignment::center, std::nullopt, std::move(row));
}

/// The folder's or scene's name, description and slug, framed, with the hint; a tap anywhere on it asks for the
/// scene editor.
AnyView sceneRow(const PhotoMetadata& meta, const std::shared_ptr<GallerySettings>& settings)
{
    std::vector<AnyView> row;
    auto folder = meta.folder();
    // Needs both a name and a folder. With either missing, the row holds only its spacer, yet it
    // still gets the frame, the hint and the tap handler below.
    if (auto name = meta.simpleSceneName(); name && folder) {
        row.push_back(rowCaption(folder->isScene() ? "Scene" : "Folder"));
        std::vector<AnyView> lines { styled(*name, Size::regular, gfx::Color::white()) };
        // Description and slug are each optional, so the block is one to three lines high, and the
        // name is its first line.
        if (auto description = folder->sceneDescription())
            lines.push_back(styled(*description, Size::regular, gfx::Color::white()));
        if (auto slug = folder->scriptLocation())
            lines.push_back(styled(*slug, Size::regular, gfx::Color::white()));
        row.push_back(decl::VStack(decl::HorizontalAlignment::leading, std::nullopt, std::move(lines)));
    }
    row.push_back(decl::Spacer());
    // The tap closure may live as long as the view, so it holds the settings weakly and does
    // nothing once they are gone.
    std::weak_ptr<GallerySettings> weak = settings;
    // The outline and the hint are two layers. The spacer pushes the hint to the bottom edge, and
    // the offset of 5 lowers it onto the stroke, where its own page-coloured background interrupts
    // the line behind the words.
    AnyView frame = decl::ZStack({ decl::RoundedRectangle(10).stroke(galleryAppColor(), 0.5),
        decl::VStack({ decl::Spacer(),
            styled("Data common to all shots in this folder. Tap to Edit", Size::tiny, galleryAppColor())
                .padding(decl::edgesHorizontal, 10)
                .background(mainViewBack())
                .offset(0, 5) }) });
    // The frame is laid over the row with hit testing off. Otherwise it would cover the row and
    // take the taps meant for the gesture below it.
    return decl::HStack(decl::VerticalAlignment::top, std::nullopt, std::move(row))
        .padding(decl::edgesVertical, 10)
        .background(gfx::Color::clear())
        .onTapGesture([weak] {
            if (auto s = weak.lock())
                openSceneEditor(*s);
        })
        .overlay(frame.allowsHitTesting(false));
}

}

const std::vector<EditMetaDataView::ViewType>& EditMetaDataView::allViewTypes()
{
    // The position in this list must equal the enum value: the switch reports a position, and the
    // page stores it as the tab. Position 1 is therefore the location tab.
    static const std::vector<ViewType> all { ViewType::metaData, ViewType::location };
    return all;
}

std::string EditMetaDataView::title(ViewType type)
{
    return type == ViewType::metaData ? "SHOT INFORMATION" : "SHOOT LOCATION";
}

AnyView EditMetaDataView::body(decl::Context& context) const
{
    // Every state is asked for before the early return, so a drawing without a shot declares the
    // same states in the same order as a full one. The struct's fields supply the starting values
    // only.
    auto settings = context.environmentObject<GallerySettings>();
    auto tab = context.state(viewType);
    auto shot = context.state(meta).get();
    decl::FocusState nameIsFocused = context.focusState();
    auto chosen = context.state(selected);
    (void)context.state(mapSaved); // discard: declares the state the view keeps; its handle is not used here
    auto section = context.state(option);
    // Everything below dereferences the shot and the settings without further checks, so this
    // return has to stay ahead of it.
    if (!shot || !settings)
        return decl::ColorView(mainViewBack()).ignoresSafeArea();

    std::vector<std::string> titles;
    for (auto type : allViewTypes())
        titles.push_back(title(type));
    // The change handler reads the tab state rather than an argument, so it relies on the switch
    // having written its selection first. Index 0 gives the shot information and 1 the location; a
    // number that matches no section falls back to the shot information.
    AnyView tabs = SegmentedPicker { .items = titles,
        .selection = tab.binding(),
        .customChange = [tab, section] {
            decl::withAnimation([&] {
                section.set(GallerySettings::metadDataOptionsFromRawValue(tab.get()).value_or(MetadDataOptions::meta));
            });
        } };
    // Gives up the keyboard first, then saves. The typed text is already in the shot by then,
    // since both boxes write through their bindings, so nothing has to be collected from them
    // here.
    AnyView back = decl::Button(
        AnyView(IconView { appColor(), SimpleButtonType::backButton }).frame(40, 40), [nameIsFocused, shot] {
            nameIsFocused.set(false);
            // discard: a failed save is told to the user by its store
            decl::withAnimation([&] { (void)shot->save(); });
        }).frame(galleryTopMenuHeight, galleryTopMenuHeight);
    std::weak_ptr<GallerySettings> weak = settings;
    // Only raises a flag in the gallery's settings; no export starts from this closure.
    AnyView exportButton = RoundedButton { .text = "EXPORT", .closure = [weak] {
                                              if (auto s = weak.lock())
                                                  s->exportOptions = true;
                                          } };
    // The switch is a layer of its own, not a neighbour of the buttons, so it stays centred on the
    // bar even though "EXPORT" and the back button differ in width.
    AnyView bar = decl::ZStack(
        { decl::ColorView(topBarColor())
                .frame(std::nullopt, galleryTopMenuHeight)
                .ignoresSafeArea(decl::edgesHorizontal),
            tabs.frame(decl::FrameBounds { .maxWidth = 300 }),
            decl::HStack({ back, decl::Spacer(), exportButton }).padding(decl::edgesHorizontal, safePadding()) })
                      .frame(std::nullopt, galleryTopMenuHeight);

    AnyView content;
    if (*section == MetadDataOptions::meta) {
        // The selection is a position in the list of shot types, the same list that supplies the
        // segments, so both must keep the same order.
        AnyView picker = SegmentedPicker { .items = PhotoMetadata::shotTypes(),
            .selection = chosen.binding(),
            .customChange = [shot, chosen] { changeShotSize(*shot, chosen.get()); } };
        // Both text boxes share one focus flag: it turns true when either starts being edited, and
        // setting it false, as the back button does, makes whichever box holds the keyboard give
        // it up.
        AnyView column = decl::VStack(decl::HorizontalAlignment::leading, metadataColumnSpacing(),
            { projectRow(*shot).padding(decl::edgeBottom, 10), sceneRow(*shot, settings).padding(decl::edgeBottom, 10),
                metadataCaption("Shot Size"),
                picker.frame(decl::FrameBounds { .maxWidth = decl::infinity }).padding(decl::edgeBottom, 10),
                metadataCaption("Shot Description"),
                MetadataTextField { "Shot Description", descriptionBinding(shot), false, nameIsFocused.binding() },
                metadataCaption("Shot Notes"),
                MetadataTextField { "Shot Notes", notesBinding(shot), true, nameIsFocused.binding() },
                decl::Spacer() });
        content = decl::ScrollView(decl::HStack(decl::VerticalAlignment::center, std::nullopt,
                                       { leftHandStack(shot, settings, MetadataScreen::editor),
                                           decl::Spacer().frame(20, std::nullopt), column }))
                      .padding(decl::edgeTop, 10);
    } else {
        // The page maker may be empty, and calling an empty function object would throw, hence the
        // test before the call.
        content = locationPage ? locationPage(shot) : AnyView(decl::Spacer());
    }

    AnyView page = decl::VStack(decl::HorizontalAlignment::center, 0,
        { bar,
            content.padding(decl::edgesHorizontal, safePadding())
                .frame(decl::FrameBounds { .maxWidth = decl::infinity, .maxHeight = decl::infinity }) });
    return decl::ZStack({ decl::ColorView(mainViewBack()).ignoresSafeArea(), page })
        .onAppear([settings, tab, section, chosen, shot] {
            // Tab and section are set together because the switch displays the one while the
            // content is chosen by the other. When the flag is down, both keep their present
            // values, so a page that reappears stays on its tab.
            if (*settings->editMetaDataMap) {
                tab.set(static_cast<int>(ViewType::location));
                section.set(MetadDataOptions::Location);
            }
            // Replaces the starting index from the struct with the one worked out from the shot,
            // so the highlighted segment follows the shot on each appearance.
            chosen.set(startingShotSize(*shot));
        });
}

}
