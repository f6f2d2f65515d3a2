#pragma once
// CXEImagesToVideo: turns a list of still images into a short silent H.264 movie, one frame per image.

#include "platform/core/Result.h"
#include "platform/graphics/Image.h"
#include "platform/media/MediaTime.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace gfx {
class PixelBuffer;
}

namespace pf {
class DispatchQueue;
}

namespace orv {

/// One movie per writer, always "tmpMov.mov" in the documents folder (a new writer removes the last one's file).
/// Frames are made and encoded on the writer's own serial queue "mediaInputQueue"; the completion runs on the main
/// queue with the file and how the writing went. Create and start on the main thread.
class CXEImagesToVideo : public std::enable_shared_from_this<CXEImagesToVideo> {
public:
    /// The movie's picture size in pixels; the codec is always H.264.
    struct VideoSettings {
        std::int64_t width { 0 };
        std::int64_t height { 0 };
    };
    using Completion = std::function<void(const std::filesystem::path&, const pf::Result<void>&)>;
    using Extractor = std::function<std::optional<gfx::Image>(std::size_t index)>;

    /// Prints "warning: video settings width must be divisible by 16" for such a width, and gives it all the same.
    static VideoSettings videoSettings(std::int64_t width, std::int64_t height);
    /// Fails for a size no movie can have; removes an earlier movie at the file.
    static pf::Result<std::shared_ptr<CXEImagesToVideo>> create(VideoSettings);

    const VideoSettings& videoSettingsInUse() const { return m_settings; }
    const std::filesystem::path& fileURL() const { return m_fileURL; }
    /// The spacing of the frames: a tenth of a second unless changed before a create call.
    media::Time frameTime { 1, 10 };
    /// The queue the frames are made on, for callers that wait for it.
    const std::shared_ptr<pf::DispatchQueue>& mediaInputQueue() const { return m_queue; }

    void createMovieFrom(std::vector<gfx::Image>, Completion);
    /// Each file is read whole and decoded as PNG or JPEG; a file that cannot be is skipped.
    void createMovieFrom(std::vector<std::filesystem::path>, Completion);
    /// `count` items, each turned into an image by the extractor; an item that gives none is skipped with
    /// "Warning: counld not extract one of the frames", and the frames after it keep their times.
    void createMovieFromSource(std::size_t count, Extractor, Completion);

    /// The image upright and unscaled on the frame's lower-left corner; the rest of the frame stays black.
    std::shared_ptr<gfx::PixelBuffer> newPixelBufferFrom(const gfx::Image&) const;

    /// Documents / "tmpMov.mov".
    static std::filesystem::path tmpPath();

private:
    explicit CXEImagesToVideo(VideoSettings);

    VideoSettings m_settings;
    std::filesystem::path m_fileURL;
    std::shared_ptr<pf::DispatchQueue> m_queue;
    bool m_started { false };
};

}
