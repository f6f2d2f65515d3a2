/*
 * Chooses between the player, the broken-shot picture and the download prompt for one movie. The
 * state `shown` decides first; it is set by the check on appearing and later by the downloader's
 * verdicts. The closures capture the states and shared pointers by value, so they do not depend on
 * this view value.
 */
#include "app/galleryvideo/AutoDownloadingVideoPlayer.h"

#include "app/controls/IconView.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryvideo/GalleryVideoPlayer.h"
#include "app/galleryvideo/MovieDownloader.h"
#include "app/galleryviews/GalleryPlaceholders.h"
#include "app/shell/FileOperations.h"
#include "app/shell/MediaFolders.h"
#include "app/viewkit/MyFont.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Image.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

bool movieIsEvicted(PhotoMetadata& meta)
{
    return meta.fileIsOnItsWay(meta.moviePath());
}

decl::AnyView downloadingMark(const std::string& caption, gfx::Color symbolColor)
{
    // The cloud drawing keeps its proportions in a box of 2 by 1; this one shows a cloud of about 36 points.
    return decl::VStack({ decl::AnyView(IconView { symbolColor, SimpleButtonType::cloud }).frame(120, 60),
        titleStyle(decl::Text(caption), MyFont::FontSize::regular, gfx::Color::gray(), true) });
}

decl::AnyView AutoDownloadingVideoPlayer::body(decl::Context& context) const
{
    // Starts from `videoDownloaded`, true by default, so the player is described first until the
    // check on appearing says otherwise.
    auto shown = context.state(videoDownloaded);
    auto isDownloading = context.state(downloading);
    // The first description's downloader, made when the prompt is first tapped if it brought none.
    auto downloader = context.state(std::make_shared<std::shared_ptr<MovieDownloader>>(movieDownloader));
    auto meta = this->meta;
    if (!meta)
        return decl::EmptyView();

    // The eviction test keeps a movie still on its way out of the repair branch, so that it gets
    // the prompt instead.
    decl::AnyView content;
    if (*shown) {
        content = videoPlayer(meta->moviePath());
    } else if (meta->videoFileMissing() && !movieIsEvicted(*meta)) {
        content = decl::ZStack({ decl::ColorView(gfx::Color::black()),
            decl::Image(galleryBrokenImage())
                .resizable()
                .aspectRatio(1.78, decl::ContentMode::fit)
                .frame(std::nullopt, 100)
                .onAppear([meta] { meta->correctVideoFiles(); }) });
    } else {
        bool busy = *isDownloading;
        content = decl::ZStack({ decl::ColorView(gfx::Color::black()),
                                   downloadingMark(busy ? "Downloading" : "Tap to download from iCloud",
                                       busy ? gfx::Color::white() : gfx::Color::gray()) })
                      .onTapGesture([meta, shown, isDownloading, downloader] {
                          // Set before the check, which can call back before it returns when the
                          // file is already there.
                          isDownloading.set(true);
                          // The state points to a shared slot; filling it here lets a second tap
                          // find the same downloader, whose query then starts over.
                          auto& held = **downloader;
                          if (!held)
                              held = MovieDownloader::create();
                          held->checkMainFileExists(meta, [shown](bool verdict) { shown.set(verdict); });
                      });
    }
    return decl::ZStack({ content }).onAppear([meta, shown] {
        // Without the cloud the file is not checked: the player gets the path as it is.
        shown.set(shell::isCloudEnabled() ? meta->videoFileExists() : true);
    });
}

}
