/*
 * Draws a shot's page as two columns, with the picture stack on the left and a scrolling column of
 * details on the right. Texts are not edited in place: a button raises a flag, the flag presents a
 * full-screen pop-up, and the pop-up writes through a binding into the shot and lowers the same
 * flag to close. The shot size is the exception, changed directly by its segments.
 */
#include "app/shotmetadata/MetaDataView.h"

#include "app/shotmetadata/EditTextPopUp.h"
#include "app/shotmetadata/ShotMetadataParts.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GallerySettings.h"

#include "app/controls/RoundedButton.h"
#include "app/controls/SegmentedPicker.h"
#include "app/galleryviews/GalleryPalette.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"

#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

namespace {

using decl::AnyView;

/// A text section: the caption with "ADD" while empty, else the caption over the text with "Edit"; both set the
/// section's flag.
AnyView textSection(const std::string& caption, bool empty, const std::string& text, const decl::State<bool>& flag)
{
    // The caller decides emptiness, and the text is ignored in that case. A shot that still has
    // its default title therefore shows "ADD" and not that title.
    if (empty)
        return decl::HStack({ metadataCaption(caption), decl::Spacer(),
            AnyView(RoundedButton { .text = "ADD", .closure = [flag] { flag.set(true); } })
                .padding(decl::edgesHorizontal, 10) });
    AnyView edit = decl::Button(
        titleStyle(decl::Text("Edit"), MyFont::FontSize::regular, galleryAppColor()).padding(decl::edgesHorizontal, 20),
        [flag] { flag.set(true); });
    return decl::VStack(decl::HorizontalAlignment::leading, 0,
        { metadataCaption(caption),
            decl::HStack(decl::VerticalAlignment::center, 0,
                { titleStyle(decl::Text(text), MyFont::FontSize::small, gfx::Color::white()), decl::Spacer(),
                    edit }) });
}

}

AnyView MetaDataView::body(decl::Context& context) const
{
    // The states are all requested before the check for a shot, so a page without one still
    // declares the full set and then shows only its backdrop.
    auto settings = context.environmentObject<GallerySettings>();
    (void)context.state(viewType); // discard: declares the state the view keeps; its handle is not used here
    auto shot = context.state(meta).get();
    (void)context.state(false); // discard: the focus the page keeps and never reads
    auto chosen = context.state(selected);
    (void)context.state(mapSaved); // discard: declares the state the view keeps; its handle is not used here
    auto titleShown = context.state(editTitle);
    auto notesShown = context.state(editNotes);
    if (!shot)
        return decl::ColorView(galleryOffWhite()).ignoresSafeArea();

    // The tapped segment's position in the list of shot types is what gets passed on, read from
    // the state the switch is bound to.
    AnyView picker = SegmentedPicker { .items = PhotoMetadata::shotTypes(),
        .selection = chosen.binding(),
        .customChange = [shot, chosen] { changeShotSize(*shot, chosen.get()); } };

    // The appearance handler at the end of this column recomputes the selected segment from the
    // shot, overriding the index the struct started with.
    AnyView column = decl::VStack(decl::HorizontalAlignment::leading, metadataColumnSpacing(),
        { cameraLensMetaData(shot, settings, MetadataScreen::page).padding(decl::edgeBottom, 20),
            metadataCaption("Shot Size"),
            picker.frame(decl::FrameBounds { .maxWidth = decl::infinity }).padding(decl::edgeBottom, 10),
            textSection("Shot Description", shot->isDefaultTitle(), shot->savedImageTitle(), titleShown),
            textSection("Notes", !shot->thereAreNotes(), shot->notes(), notesShown), decl::Spacer() })
                         .onAppear([shot, chosen] { chosen.set(startingShotSize(*shot)); });

    // Each cover is tied to its own flag, and the pop-up receives that same binding as its
    // `presented`. Lowering it from inside is what takes the cover away; passing the other
    // section's flag would leave the pop-up open. The description gets a one-line box, the notes
    // the taller one.
    AnyView scroll = decl::ScrollView(column)
                         .fullScreenCover(titleShown.binding(),
                             [shot, titleShown] {
                                 return AnyView(EditTextPopUp {
                                     descriptionBinding(shot), titleShown.binding(), "Shot Description", false });
                             })
                         .fullScreenCover(notesShown.binding(), [shot, notesShown] {
                             return AnyView(EditTextPopUp { notesBinding(shot), notesShown.binding(), "Notes", true });
                         });

    // Only the details scroll here. The picture stack sits outside the scroll view and stays in
    // place, 20 points to the left.
    return decl::HStack(decl::VerticalAlignment::center, std::nullopt,
        { leftHandStack(shot, settings, MetadataScreen::page), decl::Spacer().frame(20, std::nullopt), scroll })
        .padding(decl::edgeTop, 10)
        .background(decl::ColorView(galleryOffWhite()).ignoresSafeArea());
}

}
