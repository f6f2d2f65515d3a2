#pragma once
// VideoOverlay: lays a second movie as a framed inset over a background movie, into one movie.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace gfx {
class PixelBuffer;
}

namespace pf {
class DispatchQueue;
}

namespace orv {

/// The background fills the picture; the poster plays at `scale` of its size, stretched to fill, `offset` pixels
/// in from the picture's top-left corner inside a white frame `offset` pixels wide. One poster frame is taken for
/// each background frame, in order; after the poster's last frame that frame stays, and a poster without frames
/// leaves the background alone. The background's sound is carried over. The output (H.264 at `bitrate`) appears
/// at its place only when complete. The composition starts when the compositor is made: set-up failures reach the
/// error block before `create` returns, failures while composing reach it later on the main queue, and the
/// completion runs on the main queue once the file is in place. The work keeps the compositor alive until done.
/// Create on the main thread.
class VideoOverlay : public std::enable_shared_from_this<VideoOverlay> {
public:
    using Completion = std::function<void()>;
    using ErrorBlock = std::function<void(const std::string&)>;

    static constexpr int bitrate = 5242880;
    static constexpr int offset = 2;

    /// `queue` runs the composition; empty: a serial queue of its own.
    static std::shared_ptr<VideoOverlay> create(std::filesystem::path backGround, std::filesystem::path poster,
        std::filesystem::path output, Completion, ErrorBlock, double scale = 0.3,
        std::shared_ptr<pf::DispatchQueue> queue = {});

    double scale() const { return m_scale; }
    const std::filesystem::path& outputURL() const { return m_outputURL; }
    const std::shared_ptr<pf::DispatchQueue>& videoQueue() const { return m_queue; }

    /// The composite of one frame: the background with the white frame and the stretched poster over it.
    static std::shared_ptr<gfx::PixelBuffer> composite(
        const gfx::PixelBuffer& background, const gfx::PixelBuffer* poster, double scale);

private:
    VideoOverlay(std::filesystem::path, std::filesystem::path, std::filesystem::path, Completion, ErrorBlock, double,
        std::shared_ptr<pf::DispatchQueue>);
    void combineVideos();

    std::filesystem::path m_backGrouundURL;
    std::filesystem::path m_posterURL;
    std::filesystem::path m_outputURL;
    Completion m_completionBlock;
    ErrorBlock m_errorBlock;
    double m_scale;
    std::shared_ptr<pf::DispatchQueue> m_queue;
};

}
