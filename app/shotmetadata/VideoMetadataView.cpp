/*
 * Draws one movie's page as layers: the player with its running time and the title card side by
 * side, then the gallery's spinner on top. The card image lives in the view's state, so one
 * drawing makes it and later ones reuse it; everything else is put together anew at each drawing.
 */
#include "app/shotmetadata/VideoMetadataView.h"

#include "app/galleryvideo/AutoDownloadingVideoPlayer.h"

#include "app/export/ActivityIndicator.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/videoedit/TitleCard.h"
#include "app/viewkit/MyFont.h"

#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/Image.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include <optional>

namespace orv {

decl::AnyView VideoMetadataView::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    // Both state values are requested before the early return below, so each drawing makes the
    // same state calls in the same order.
    auto shot = context.state(meta).get();
    auto card = context.state(std::optional<gfx::Image> {});
    // This test has to come before the title card and the duration, which both use the shot.
    if (!shot)
        return decl::AnyView();
    if (!card->has_value()) {
        // Drawn once and kept while the page lives, so the preview does not change under the viewer.
        gfx::Image image = titleCardImage(*shot);
        // A null image is not stored, so the next drawing tries again; until then the card's half
        // stays empty.
        if (!image.isNull())
            card.set(image);
    }

    // The gallery's handler is asked first; without settings or a handler the shot gives its own
    // duration.
    std::string duration = settings && settings->handler() ? settings->handler()->duration(shot) : shot->duration();
    decl::AnyView runningTime = titleStyle(decl::Text(duration), MyFont::FontSize::small, gfx::Color::pureRed())
                                    .padding(decl::edgesHorizontal, 5)
                                    .background(gfx::Color::black());
    decl::AnyView movie = decl::ZStack(
        { decl::ColorView(gfx::Color::black()), decl::AnyView(AutoDownloadingVideoPlayer { .meta = shot }),
            decl::VStack({ decl::HStack({ decl::Spacer(), runningTime }), decl::Spacer() }) });

    std::vector<decl::AnyView> cardColumn;
    if (card->has_value())
        cardColumn.push_back(decl::Image(**card).resizable().scaledToFit().overlay(
            decl::Rectangle().stroke(gfx::Color::white(), 1).padding(0.5)));
    // The spacer pushes the card to the top, and it keeps the column from being empty when there
    // is no card.
    cardColumn.push_back(decl::Spacer());

    std::vector<decl::AnyView> layers { decl::HStack({ movie, decl::VStack(std::move(cardColumn)) }) };
    if (settings && *settings->showSpinner)
        layers.push_back(decl::AnyView(ActivityIndicator()).frame(50, 50));
    return decl::ZStack(std::move(layers));
}

}
