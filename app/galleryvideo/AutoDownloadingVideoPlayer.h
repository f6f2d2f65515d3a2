#pragma once
// AutoDownloadingVideoPlayer: the page of one movie shot: the player once the file is on the device, else a stand-in.

#include "platform/decl/Context.h"

#include <memory>

namespace orv {

class MovieDownloader;
class PhotoMetadata;

/// On appearing in a cloud gallery the page checks the movie file: a current file gets the player; a file of the
/// cloud drive not downloaded yet gets the prompt "Tap to download from iCloud", whose tap starts the downloader's
/// watch ("Downloading") and shows the player once the watch says the file is current; a file that is simply not
/// there gets the broken-shot picture and the shot's repair. A local gallery always shows the player. The page
/// keeps the downloader of its first description, so a watch survives the page being described again.
/// Main thread only.
struct AutoDownloadingVideoPlayer {
    std::shared_ptr<PhotoMetadata> meta;
    bool videoDownloaded { true };
    /// None: the page makes its own when the prompt is first tapped.
    std::shared_ptr<MovieDownloader> movieDownloader;
    bool downloading { false };

    decl::AnyView body(decl::Context&) const;
};

/// The shot's movie is a cloud placeholder: its file is in the cloud drive but not on the device.
bool movieIsEvicted(PhotoMetadata&);

/// The grey cloud over a caption in the app text style, 14 points, bold: the stand-in of a file being fetched.
decl::AnyView downloadingMark(const std::string& caption, gfx::Color symbolColor);

}
