#pragma once
// AddBumperToVideo: puts a short title-card clip before a shot's movie and replaces the movie with the joined one.

#include "platform/graphics/Image.h"
#include "platform/graphics/Size.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace pf {
class DispatchQueue;
}

namespace orv {

class CXEImagesToVideo;
class PhotoMetadata;

/// The scratch movie of video editing: a cut waits here before it becomes a new shot's movie.
inline constexpr const char* tempVideoName = "tmpMov.mov";
/// The temporary folder / `tempVideoName`, read afresh at each call.
std::filesystem::path tempVideoPath();

/// One run per builder. The title card becomes a clip of twelve frames a tenth of a second apart
/// (CXEImagesToVideo), the clip and the movie are joined off the main thread and the joined movie takes the
/// movie's place only once complete. Whatever goes wrong, the shot's movie stays as it was and the handler still runs,
/// told whether the title card was put in. The work it starts keeps it alive until the handler has run. Created and
/// started on the main thread; the handler runs on the main thread.
class AddBumperToVideo : public std::enable_shared_from_this<AddBumperToVideo> {
public:
    using Handler = std::function<void(bool joined)>;

    /// `workQueue` runs the joining; empty: the global background queue.
    static std::shared_ptr<AddBumperToVideo> create(
        std::filesystem::path url, Handler, std::shared_ptr<pf::DispatchQueue> workQueue = {});

    /// After 0.1 s works out the clip size from the shot's aspect ratio, after another 0.1 s draws the shot's title
    /// card and writes the clip.
    void createPreRoll(const std::shared_ptr<PhotoMetadata>&);
    /// The same steps with a title-card picture already drawn.
    void createPreRoll(gfx::Image titleCard, double aspectRatio);

    /// Width the smallest multiple of 16 not below 720 × ratio, height that width over the ratio, truncated; none
    /// for a ratio that is not a positive number or a size no movie can have.
    static std::optional<gfx::Size> clipSize(double aspectRatio);
    /// The joined movie's size: the movie's own, made to fit in 1280 by 720 with its aspect kept (never enlarged).
    static gfx::Size joinedSize(int width, int height);
    /// How long the title card shows before the movie.
    static constexpr double titleCardSeconds = 1.2;
    /// The movie's frame rate in whole frames a second; the recorder's 30 for a movie that gives none.
    static int movieFrameRate(const std::filesystem::path& movie);

    const std::filesystem::path& originalURL() const { return m_originalURL; }
    /// The clip writer while it writes.
    const std::shared_ptr<CXEImagesToVideo>& movieMaker() const { return m_movieMaker; }
    const std::shared_ptr<pf::DispatchQueue>& workQueue() const { return m_workQueue; }

private:
    AddBumperToVideo(std::filesystem::path, Handler, std::shared_ptr<pf::DispatchQueue>);
    void writeClip(const gfx::Image&, gfx::Size);
    void combinePreroll(const std::filesystem::path& clip);
    void finish(bool joined);

    std::filesystem::path m_originalURL;
    Handler m_completionBlock;
    std::shared_ptr<pf::DispatchQueue> m_workQueue;
    std::shared_ptr<CXEImagesToVideo> m_movieMaker;
    bool m_finished { false };
};

}
