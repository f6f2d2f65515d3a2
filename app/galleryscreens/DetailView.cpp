/*
 * Builds the page of a single shot as layers on black: the movie player or the still's picture at
 * the bottom, then the archive mark, then the running time. The still's picture loads in the
 * background, and a tap on it passes the shot to the gallery settings and raises their full-screen
 * flag. Both views share the shot's metadata object, so they read its present state whenever they
 * are rebuilt.
 */
#include "app/galleryscreens/DetailView.h"

#include "app/controls/IconView.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryvideo/AutoDownloadingVideoPlayer.h"
#include "app/galleryviews/GalleryPlaceholders.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"
#include "platform/decl/AsyncImage.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Image.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

namespace {

constexpr gfx::Color standardRed = gfx::Color::rgba(1, 0.231, 0.188);

}

decl::AnyView DetailView::body(decl::Context& context) const
{
    if (!meta)
        return decl::ColorView(gfx::Color::black());
    // A shot's row announces nothing of its own; the gallery's actions that change it (archiving, restoring) announce
    // through the settings, so the page follows the settings to follow its shot.
    context.environmentObject<GallerySettings>();
    // Later layers lie over earlier ones, so the order in which they are pushed is the order on
    // screen.
    std::vector<decl::AnyView> layers { decl::ColorView(gfx::Color::black()) };
    if (meta->recordMovies())
        layers.push_back(AutoDownloadingVideoPlayer { meta });
    else
        layers.push_back(CustomAsyncImages { meta });
    // The cross covers the picture but lets touches through, so an archived still can be opened
    // full screen too.
    if (meta->archived())
        layers.push_back(decl::AnyView(IconView { warningRed(), SimpleButtonType::cross })
                             .aspectRatio(1, decl::ContentMode::fit)
                             .allowsHitTesting(false));
    // The leading spacer pushes the running time to the right edge; for a still the row holds
    // nothing else and stays blank.
    std::vector<decl::AnyView> corner { decl::Spacer() };
    if (meta->recordMovies())
        corner.push_back(titleStyle(decl::Text(meta->duration()), MyFont::FontSize::regular, standardRed)
                             .padding(decl::edgesHorizontal, 10)
                             .padding(decl::edgesVertical, 10)
                             .background(gfx::Color::black()));
    // This layer spans the page to reach its top corner, so it must not take the taps meant for
    // the picture or the player below.
    layers.push_back(decl::VStack(decl::HorizontalAlignment::center, 0,
        { decl::HStack(decl::VerticalAlignment::center, 0, std::move(corner)), decl::Spacer() })
                         .allowsHitTesting(false));
    return decl::ZStack(std::move(layers));
}

// Needs a shot; DetailView checks for null before it creates this view.
decl::AnyView CustomAsyncImages::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    auto meta = this->meta;
    auto self = *this;
    // The view's identity is the settings' count of media arrivals, or 0 without settings. A
    // changed count makes it a new view, so a picture that was absent before is loaded again.
    return decl::AsyncImage(meta->largeImageURL(), [self, meta, settings](const decl::AsyncImagePhase& phase) {
        switch (phase.kind) {
        case decl::AsyncImagePhase::Kind::success:
            // The tap belongs to the loaded picture alone; the placeholders have none.
            if (phase.image)
                return decl::Image(*phase.image).resizable().scaledToFit().onTapGesture([meta, settings] {
                    if (!settings)
                        return;
                    // The shot is set before the flag is raised, so the full-screen view finds the
                    // right one when it opens.
                    settings->currentDetail = meta;
                    settings->showFullScreen = true;
                });
            break;
        case decl::AsyncImagePhase::Kind::failure:
            // A picture a sync engine has not delivered yet is on its way, not broken.
            if (meta->fileIsOnItsWay(meta->largeImageURL()))
                break;
            // At 100 points high the ratio of 1.78 gives a picture 178 points wide.
            return decl::Image(self.lastResort())
                .resizable()
                .aspectRatio(1.78, decl::ContentMode::fit)
                .frame(std::nullopt, 100);
        case decl::AsyncImagePhase::Kind::empty:
            break;
        }
        // Reached while loading, after a success without an image, and for a failed file that is
        // still on its way.
        return downloadingMark("Downloading", gfx::Color::gray());
    }).id(settings ? *settings->mediaArrivals : 0);
}

gfx::Image CustomAsyncImages::lastResort() const
{
    return lastResortImage(meta->imageName());
}

}
