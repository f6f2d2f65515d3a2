/*
 * Draws a grid cell as layers from back to front: black ground, thumbnail, marks, labels and
 * selection frame. The thumbnail alone carries the tap gesture, and the layers above it refuse
 * hits so that taps get through. A tap goes to `tapped`, which changes the shared settings; `body`
 * reads the same settings to decide on the frame and on the first label.
 */
#include "app/galleryscreens/MetaGridCell.h"

#include "app/controls/IconView.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/AsyncThumb.h"
#include "app/galleryviews/GalleryPalette.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"
#include "platform/decl/Animation.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include <algorithm>
#include <string>

namespace orv {

namespace {

/// The platform's standard red, the colour of a movie's running time.
constexpr gfx::Color standardRed = gfx::Color::rgba(1, 0.231, 0.188);

decl::AnyView label(const std::string& text, gfx::Color color)
{
    return titleStyle(decl::Text(text), MyFont::FontSize::small, color)
        .padding(decl::edgesHorizontal, 5)
        .background(gfx::Color::black());
}

// In selection mode a tap toggles: with A and B selected, tapping B leaves A, and tapping C gives
// A, B, C, so the list keeps the order of tapping. Shots are compared as pointers, not by content.
// Adding only after a failed search keeps the list free of duplicates.
void tapped(const std::shared_ptr<GallerySettings>& settings, const std::shared_ptr<PhotoMetadata>& meta)
{
    if (*settings->selectable) {
        settings->selectedItems.modify([&](GallerySettings::Shots& selected) {
            if (std::find(selected.begin(), selected.end(), meta) == selected.end())
                selected.push_back(meta);
            else
                std::erase(selected, meta);
        });
        // Leaving here keeps a selecting tap from also opening the shot.
        return;
    }
    // Layout and jump share one animation block, so the change of view and the move to the shot
    // animate together.
    decl::withAnimation([&] {
        settings->galleryViewOption = GalleryViewOption::detail;
        settings->jumpToThis(meta);
    });
}

}

decl::AnyView MetaGridCell::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    ORV_ASSERT(settings, "a grid cell needs the gallery's settings in its environment");
    // A local copy for the tap closure, which then keeps the shot alive and does not depend on
    // this cell value.
    auto meta = this->meta;
    std::vector<decl::AnyView> layers;
    layers.push_back(decl::ColorView(gfx::Color::black()));
    layers.push_back(decl::AnyView(AsyncThumb { meta }).onTapGesture([settings, meta] { tapped(settings, meta); }));
    if (meta->archived())
        layers.push_back(decl::AnyView(IconView { warningRed(), SimpleButtonType::cross })
                             .aspectRatio(1, decl::ContentMode::fit)
                             .allowsHitTesting(false));

    // The spacer comes first to push the pencil to the right edge; without metadata the row holds
    // just the spacer and shows nothing.
    std::vector<decl::AnyView> pencilRow { decl::Spacer() };
    if (!meta->noMetaData())
        pencilRow.push_back(decl::AnyView(IconView { appColor(), SimpleButtonType::pencilButton })
                                .frame(20, 20)
                                .background(gfx::Color::black())
                                .cornerRadius(10)
                                .padding(decl::edgesHorizontal, 3));
    layers.push_back(decl::VStack({ decl::HStack(std::move(pencilRow)), decl::Spacer() }).allowsHitTesting(false));

    // In shot sequence the label is the position counted from one, so a `folderOrder()` of 0 reads
    // "1".
    bool sequence = *settings->galleryDataType == GalleryDataType::sort;
    std::vector<decl::AnyView> topRow;
    topRow.push_back(sequence ? label(std::to_string(meta->folderOrder() + 1), gfx::Color::white())
                              : label(meta->smartTakenDate(), galleryHilightBlue()));
    topRow.push_back(decl::Spacer());
    if (meta->recordMovies())
        topRow.push_back(label(meta->duration(), standardRed));
    // The spacer between the two rows holds the lens label at the bottom, and the one inside the
    // lower row holds it at the right.
    layers.push_back(decl::VStack(decl::HorizontalAlignment::center, 0,
        { decl::HStack(decl::VerticalAlignment::center, 0, std::move(topRow)), decl::Spacer(),
            decl::HStack(
                decl::VerticalAlignment::center, 0, { decl::Spacer(), label(meta->lensMM(), gfx::Color::white()) }) })
                         .allowsHitTesting(false));

    // The frame layer is added either way, clear when the shot is not selected, so the number of
    // layers does not change with the selection. Of its 8-point stroke the inner 4 points remain
    // after clipping.
    const auto& selected = *settings->selectedItems;
    bool isSelected = std::find(selected.begin(), selected.end(), meta) != selected.end();
    // Drawn inside the cell's edge: a stroke of twice the width, centred on the edge, clipped to the cell.
    layers.push_back(decl::Rectangle()
                         .stroke(isSelected ? galleryHilightBlue() : gfx::Color::clear(), 8)
                         .clipped()
                         .disabled(true)
                         .allowsHitTesting(false));
    return decl::ZStack(std::move(layers));
}

}
