#pragma once
// The gallery's stand-in pictures: a cloud while a thumbnail loads, a broken picture for a file that is not there.

#include "platform/graphics/Image.h"

#include <optional>
#include <string>

namespace orv {

/// The `cloud` icon in dark grey on black, 100 by 50 points; made on first use and kept. Main thread only.
const gfx::Image& galleryCloudImage();
/// The `brokenImage` icon in dark grey on black, 200 by 100 points; made on first use and kept. Main thread only.
const gfx::Image& galleryBrokenImage();

/// A media file missing from the folder in use, put back from the local backup folder: when the backup has a plain
/// file of that name (a link is refused, not followed) it is copied into the media folder (unless something is there
/// by now) and its picture returned. None when there is no readable backup. Reads and copies on the calling thread.
std::optional<gfx::Image> imageFromLocalBackup(const std::string& fileName);
/// imageFromLocalBackup() of the name, else the broken picture.
gfx::Image lastResortImage(const std::string& fileName);

}
