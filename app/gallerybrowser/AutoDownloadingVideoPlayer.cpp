/*
 * Describes a shot's movie in one of three ways: the player, a broken-image placeholder, or a
 * cloud mark that starts a download when tapped. The `shown` state decides first and is set from
 * two sides, by the check when the view appears and by the downloader's verdict after a tap.
 * Without a shot the view is empty.
 */
#include "app/gallerybrowser/AutoDownloadingVideoPlayer.h"

#include "app/gallery/PhotoMetadata.h"
#include "app/gallerybrowser/GalleryPlaceholders.h"
#include "app/gallerybrowser/GalleryVideoPlayer.h"
#include "app/gallerybrowser/MovieDownloader.h"
#include "app/shell/FileOperations.h"
#include "app/shell/MediaFolders.h"
#include "app/ui/IconView.h"
#include "app/ui/MyFont.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Image.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

// iCloud leaves a hidden placeholder for a file it has evicted: for a movie named "clip.mov" this
// looks for ".clip.mov.icloud".
bool movieIsEvicted(PhotoMetadata& meta)
{
    return shell::fileExists(shell::fullPathForItem("." + meta.movieName() + ".icloud"));
}

decl::AnyView downloadingMark(const std::string& caption, gfx::Color symbolColor)
{
    return decl::VStack({ decl::AnyView(IconView { symbolColor, SimpleButtonType::cloud }).frame(40, 40),
        titleStyle(decl::Text(caption), MyFont::FontSize::regular, gfx::Color::gray(), true) });
}

decl::AnyView AutoDownloadingVideoPlayer::body(decl::Context& context) const
{
    auto shown = context.state(videoDownloaded);
    auto isDownloading = context.state(downloading);
    auto downloader = context.state(movieDownloader ? movieDownloader : MovieDownloader::create());
    // A local copy, so that the actions below hold the shot itself rather than `this`.
    auto meta = this->meta;
    if (!meta)
        return decl::EmptyView();

    decl::AnyView content;
    if (*shown) {
        content = videoPlayer(meta->moviePath());
    } else if (meta->videoFileMissing() && !movieIsEvicted(*meta)) {
        // Reached only without an iCloud placeholder, as an evicted movie can still be downloaded.
        // Showing this also has the shot correct its video files.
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
                          // Set before the request, so the caption can change while the downloader
                          // works.
                          isDownloading.set(true);
                          (*downloader)->checkMainFileExists(meta, [shown](bool verdict) { shown.set(verdict); });
                      });
    }
    return decl::ZStack({ content }).onAppear([meta, shown] {
        // With iCloud off there is nothing to download, so the player is chosen without looking
        // for the file.
        shown.set(shell::isCloudEnabled() ? meta->videoFileExists() : true);
    });
}

}
