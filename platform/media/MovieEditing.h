#pragma once
// Movie editing on files: cutting a stretch out of a movie and joining movies one after another.

#include "platform/core/Date.h"
#include "platform/core/Result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gfx {
class PixelBuffer;
/// Gives the picture to write for a decoded BGRA frame and its time in seconds; an error stops the movie.
using FrameFilter = std::function<pf::Result<std::shared_ptr<const gfx::PixelBuffer>>(
    const std::shared_ptr<const gfx::PixelBuffer>&, double seconds)>;

/// Writes the movie again with every picture passed through the filter, at the source's size and times and the
/// given video bit rate; the sound is carried over (encoded again as AAC). Written beside the target and moved into
/// place only when complete. Any thread; blocks until done; the filter runs on the calling thread.
pf::Result<void> filterMovie(
    const std::filesystem::path& source, const std::filesystem::path& target, const FrameFilter&, int videoBitRate);

}

namespace media {

/// How a cut was made.
enum class TrimKind {
    /// The stored video and sound were copied unchanged, since the stretch begins on a key frame.
    streamCopy,
    /// The stretch was decoded and encoded again (H.264 and AAC).
    reencoded,
};

/// Writes the stretch of `length` seconds from `start` of the movie at `source` to `target`. The cut keeps the
/// stored samples when the stretch begins on a key frame of a movie without reordered frames, else it encodes
/// again. The result is written beside the target and moved into place only when complete, so a failure leaves
/// `target` as it was; `source` is only read, and may be the target itself. The container follows the target's
/// extension (".mov" QuickTime, otherwise MPEG-4). Any thread; blocks until done.
pf::Result<TrimKind> trimMovie(
    const std::filesystem::path& source, const std::filesystem::path& target, double start, double length);

/// What a movie tells about itself in its container.
struct MovieTags {
    /// The creation date (QuickTime's movie header and "creation_time").
    std::optional<pf::Date> creationDate;
    /// The place in ISO 6709 ("+40.4168-003.7038/"), QuickTime's location atom.
    std::optional<std::string> location;
};

/// Copies the movie's stored video and sound unchanged into `target` with the tags in its container (QuickTime for
/// ".mov", else MPEG-4). Written beside the target and moved into place only when complete. Any thread.
pf::Result<void> copyMovieWithTags(
    const std::filesystem::path& source, const std::filesystem::path& target, const MovieTags&);

/// Joins the movies one after another into `target`, encoded again at `width` by `height` pixels (each picture
/// stretched to fill). The joined movie has sound when any source has; a source without sound is silent for its
/// length; it declares the frame rate of its fastest source. Written beside the target and moved into place only
/// when complete. Any thread; blocks until done.
pf::Result<void> joinMovies(
    const std::vector<std::filesystem::path>& sources, const std::filesystem::path& target, int width, int height);

/// Gives the picture to write for a decoded BGRA frame and its time in seconds; an error stops the movie.
using FrameFilter = std::function<pf::Result<std::shared_ptr<const gfx::PixelBuffer>>(
    const std::shared_ptr<const gfx::PixelBuffer>&, double seconds)>;

/// Writes the movie again with every picture passed through the filter, at the source's size and times and the
/// given video bit rate; the sound is carried over (encoded again as AAC). Written beside the target and moved into
/// place only when complete. Any thread; blocks until done; the filter runs on the calling thread.
pf::Result<void> filterMovie(
    const std::filesystem::path& source, const std::filesystem::path& target, const FrameFilter&, int videoBitRate);

}
