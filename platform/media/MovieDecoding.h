#pragma once
// Movie files opened once and read by their descriptor, the decoders of their pictures and sound that movie reading
// and the file and V4L2 cameras share, and the copy of a movie's stored streams: the FFmpeg module's work
// (FFmpegModule.h) behind classes of platform/media's own. Internal to platform/media.

#include "platform/core/Result.h"
#include "platform/media/FFmpegModule.h"
#include "platform/media/MovieEditing.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace gfx {
class PixelBuffer;
}

namespace media {

struct AudioSamples;

/// Moves a finished movie onto its target: a rename, or across file systems a copy beside the target renamed over
/// it, so the target is never half written. On success the source is gone; on failure it is left as it was.
pf::Result<void> moveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to);

/// Copies the stored video and sound of `source` unchanged into `target`: the stretch from `start` to `end` seconds
/// shifted to begin at 0, or everything when `start` is none. The container follows the target's extension (".mov"
/// QuickTime, otherwise MPEG-4), so a movie written in fragments comes out as a plain one. Written at `scratch`
/// (empty: a hidden name beside the target) and moved over the target when complete; a failure leaves the target
/// as it was. `soundLead` seconds are taken off the sound's times besides (a take's sound is stored that much late:
/// see MovieWriter).
pf::Result<void> copyMovieStreams(const std::filesystem::path& source, const std::filesystem::path& target,
    std::optional<double> start, double end, double soundLead = 0, const MovieTags& = {},
    const std::filesystem::path& scratch = {});

/// A movie file opened once, its descriptor read by FFmpeg (never its name, which FFmpeg would open again and could
/// take as a network or protocol address): what is put at the path afterwards, a link swapped in included, is never
/// read. Any number of inputs read one MovieFile side by side, each from its own place, on any threads.
class MovieFile : public std::enable_shared_from_this<MovieFile> {
public:
    /// A file that is not a plain file (a FIFO, a device, a folder) is refused with invalidArgument; so is a link,
    /// unless `followLinks` (a movie the user names, rather than one another machine may have put in the synced
    /// folder). A missing file is notFound.
    static pf::Result<std::shared_ptr<const MovieFile>> open(const std::filesystem::path&, bool followLinks = false);
    ~MovieFile();
    /// The file as the FFmpeg module reads it, holding it open.
    OrvMovieSource source() const;
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;

    int descriptor() const { return m_fd; }
    const std::filesystem::path& path() const { return m_path; }

private:
    MovieFile(int fd, std::filesystem::path path)
        : m_fd(fd)
        , m_path(std::move(path))
    {
    }
    int m_fd;
    std::filesystem::path m_path;
};

/// What the movie at the path holds (opened as MovieFile::open() does without following a link), its key frames
/// with `withKeyFrames`.
pf::Result<OrvMovieFacts> movieFacts(const std::filesystem::path&, bool withKeyFrames);

/// The sound of a movie decoded into 16-bit samples of a chosen rate and channel count (resampled and remixed by
/// libswresample). One thread at a time.
class AudioDecoder {
public:
    static pf::Result<std::unique_ptr<AudioDecoder>> open(const std::filesystem::path&, int sampleRate, int channels);
    static pf::Result<std::unique_ptr<AudioDecoder>> open(
        std::shared_ptr<const MovieFile>, int sampleRate, int channels);
    ~AudioDecoder();
    /// The next stretch of sound and its start in seconds; none at the end.
    std::optional<AudioSamples> next(double& seconds);

private:
    AudioDecoder() = default;
    OrvSoundReader* m_reader { nullptr };
    int m_rate { 44100 };
    int m_channels { 1 };
};

/// The video stream of a file or device, decoded frame by frame into BGRA buffers, or left in the decoder's own YUV
/// layout where the frame chain reads it. One thread at a time.
class VideoDecoder {
public:
    enum class FrameFormat {
        bgra, // Converted to opaque BGRA, a buffer of its own.
        asDecoded, // YUYV, NV12 and planar 4:2:0 and 4:2:2 frames as decoded, sharing the decoder's pixels (never to
                   // be written); others converted to BGRA.
    };

    /// The V4L2 camera at the device path.
    static pf::Result<std::unique_ptr<VideoDecoder>> openCamera(const std::string& devicePath);
    /// Only a file on disk, opened once as MovieFile::open() does: FFmpeg would also take network and protocol
    /// addresses for a name. With `threads` above one, frames are decoded side by side on that many threads, each
    /// given out that many frames later.
    static pf::Result<std::unique_ptr<VideoDecoder>> openFile(
        const std::filesystem::path&, int threads = 1, bool followLinks = false);
    static pf::Result<std::unique_ptr<VideoDecoder>> openFile(std::shared_ptr<const MovieFile>, int threads = 1);
    ~VideoDecoder();

    int width() const { return m_facts.width; }
    int height() const { return m_facts.height; }
    /// Seconds, 0 when the container does not say.
    double duration() const { return m_facts.duration; }
    double frameRate() const { return m_facts.frameRate; }
    bool hasAudio() const { return m_facts.hasAudio; }
    /// The sound's channel count, 0 without sound.
    int audioChannels() const { return m_facts.audioChannels; }
    /// The next frame and its presentation time in seconds; null at the end.
    pf::Result<std::shared_ptr<gfx::PixelBuffer>> nextFrame(double& seconds, FrameFormat = FrameFormat::bgra);
    /// Back to the first frame.
    pf::Result<void> rewind();
    /// Whether the end goes on into the first frame again: the packets are read from the start once the last is
    /// read, while the frames still in the decoder come out, so that the loop's first frame is as soon ready as any.
    void setLooping(bool loops);
    /// Places the decoder on the key frame at or before the time, so that nextFrame() gives the frames from there.
    pf::Result<void> seek(double seconds);

private:
    VideoDecoder() = default;
    static pf::Result<std::unique_ptr<VideoDecoder>> fromReader(OrvVideoReader*, const pf::Error&);
    OrvVideoReader* m_reader { nullptr };
    OrvVideoFacts m_facts;
};

}
