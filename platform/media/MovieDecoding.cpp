// Movie files opened once, and their pictures and sound decoded by the FFmpeg module.

#include "platform/media/MovieDecoding.h"

#include "platform/core/FileSystem.h"
#include "platform/core/LoadedLibrary.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/SampleBuffer.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace media {

void* ffmpegSymbol(const char* name)
{
    // The module lies beside this library, in the build as where it is installed.
    static const char inThisLibrary = 0;
    // Only the address of the static byte matters, as a mark of where this library is loaded; its
    // value is never read.
    return pf::loadedSymbol(pf::moduleBeside(&inThisLibrary, ORV_FFMPEG_MODULE).c_str(), name,
        "movies cannot be read or written, nor cameras opened");
}

pf::Error ffmpegUnavailable()
{
    return { pf::ErrorCode::unsupported, "movies cannot be read or written, nor cameras opened, on this machine" };
}

pf::Result<void> moveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code error;
    // Within one file system this is the whole move. Any failure, not just a target on another
    // file system, leads to the copy below.
    std::filesystem::rename(from, to, error);
    if (!error)
        return {};
    // The copy goes beside the target, "take.mp4" by way of "take.mp4.moving", so that the last
    // step is again a rename within one file system.
    std::filesystem::path moving = std::filesystem::path(to).concat(".moving");
    std::error_code copyError;
    std::filesystem::copy_file(from, moving, std::filesystem::copy_options::overwrite_existing, copyError);
    // The rename reports into the same error as the copy, so the check below covers both steps and
    // removes the partial copy for either.
    if (!copyError)
        std::filesystem::rename(moving, to, copyError);
    std::error_code ignored;
    if (copyError) {
        std::filesystem::remove(moving, ignored);
        return pf::Error { pf::ErrorCode::io,
            fmt::format("cannot move the movie to {}: {}", to.string(), copyError.message()) };
    }
    // The target is complete by now, so trouble in removing the source does not turn the move into
    // a failure.
    std::filesystem::remove(from, ignored);
    return {};
}

pf::Result<std::shared_ptr<const MovieFile>> MovieFile::open(const std::filesystem::path& path, bool followLinks)
{
    int fd = -1;
    if (followLinks) {
        // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO. The kind of
        // file is then checked on the descriptor, so the check and all later reads concern the
        // same file.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return pf::Error { errno == ENOENT ? pf::ErrorCode::notFound : pf::ErrorCode::io,
                fmt::format("cannot open {}: {}", path.string(), std::strerror(errno)) };
        struct stat info { };
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return pf::Error { pf::ErrorCode::invalidArgument, path.string() + " is not a movie file" };
        }
    } else {
        auto opened = pf::openPlainFile(path, O_RDONLY, { .refusal = pf::ErrorCode::invalidArgument });
        if (opened.isError())
            return opened.error();
        fd = opened.value();
    }
    // The constructor is private, which rules out make_shared. From here the MovieFile owns the
    // descriptor and closes it in its destructor.
    return std::shared_ptr<const MovieFile>(new MovieFile(fd, path));
}

MovieFile::~MovieFile()
{
    ::close(m_fd);
}

OrvMovieSource MovieFile::source() const
{
    // shared_from_this() needs a shared_ptr to exist already, which holds because open() is the
    // one place that makes a MovieFile. The owner passed along keeps the descriptor from being
    // closed while the source is in use.
    return { m_fd, m_path.string(), shared_from_this() };
}

pf::Result<OrvMovieFacts> movieFacts(const std::filesystem::path& path, bool withKeyFrames)
{
    auto file = MovieFile::open(path);
    if (file.isError())
        return file.error();
    auto* reading = ORV_FFMPEG(orv_movie_facts);
    if (!reading)
        return ffmpegUnavailable();
    OrvMovieFacts facts;
    pf::Error why;
    // The module answers with true or false and fills `why` on failure; the functions below turn
    // this into a pf::Result in the same way.
    if (!reading(file.value()->source(), withKeyFrames, facts, why))
        return why;
    return facts;
}

pf::Result<std::unique_ptr<AudioDecoder>> AudioDecoder::open(
    const std::filesystem::path& path, int sampleRate, int channels)
{
    auto file = MovieFile::open(path);
    if (file.isError())
        return file.error();
    return open(std::move(file.value()), sampleRate, channels);
}

pf::Result<std::unique_ptr<AudioDecoder>> AudioDecoder::open(
    std::shared_ptr<const MovieFile> file, int sampleRate, int channels)
{
    auto* opening = ORV_FFMPEG(orv_sound_open);
    if (!opening)
        return ffmpegUnavailable();
    pf::Error why;
    OrvSoundReader* reader = opening(file->source(), sampleRate, channels, why);
    if (!reader)
        return why;
    // Built only once there is a reader, so a decoder handed out by open() always has one. It
    // keeps no MovieFile itself; the source given to the module carries the owner.
    auto d = std::unique_ptr<AudioDecoder>(new AudioDecoder);
    d->m_reader = reader;
    d->m_rate = sampleRate;
    d->m_channels = channels;
    return d;
}

AudioDecoder::~AudioDecoder()
{
    if (auto* freeing = ORV_FFMPEG(orv_sound_free))
        freeing(m_reader);
}

// The end, told by a false from the module, becomes nullopt, so callers can loop on the result.
// The rate and channel count are those asked for in open(), to which the module has converted the
// samples.
std::optional<AudioSamples> AudioDecoder::next(double& seconds)
{
    auto* reading = ORV_FFMPEG(orv_sound_next);
    AudioSamples sound;
    sound.channels = m_channels;
    sound.sampleRate = m_rate;
    if (!reading || !reading(m_reader, seconds, sound.samples))
        return std::nullopt;
    return sound;
}

// The shared last step of openCamera() and openFile(): a null reader means that `why` holds the
// reason. The facts are fetched once here, so width(), duration() and the like need no call into
// the module.
pf::Result<std::unique_ptr<VideoDecoder>> VideoDecoder::fromReader(OrvVideoReader* reader, const pf::Error& why)
{
    if (!reader)
        return why;
    // Not tested for null: a reader can only have come from the module, so the module is loaded.
    // The same holds for the calls in nextFrame(), setLooping() and seek().
    auto* facts = ORV_FFMPEG(orv_video_facts);
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder);
    decoder->m_reader = reader;
    facts(reader, decoder->m_facts);
    return decoder;
}

pf::Result<std::unique_ptr<VideoDecoder>> VideoDecoder::openCamera(const std::string& devicePath)
{
    auto* opening = ORV_FFMPEG(orv_video_open_camera);
    if (!opening)
        return pf::Error { pf::ErrorCode::unsupported, "no video4linux2 support: " + ffmpegUnavailable().message };
    pf::Error why;
    auto* reader = opening(devicePath.c_str(), why);
    return fromReader(reader, why);
}

pf::Result<std::unique_ptr<VideoDecoder>> VideoDecoder::openFile(
    const std::filesystem::path& path, int threads, bool followLinks)
{
    auto file = MovieFile::open(path, followLinks);
    if (file.isError())
        return file.error();
    return openFile(std::move(file.value()), threads);
}

pf::Result<std::unique_ptr<VideoDecoder>> VideoDecoder::openFile(std::shared_ptr<const MovieFile> file, int threads)
{
    auto* opening = ORV_FFMPEG(orv_video_open_movie);
    if (!opening)
        return ffmpegUnavailable();
    pf::Error why;
    auto* reader = opening(file->source(), threads, why);
    return fromReader(reader, why);
}

VideoDecoder::~VideoDecoder()
{
    if (auto* freeing = ORV_FFMPEG(orv_video_free))
        freeing(m_reader);
}

pf::Result<std::shared_ptr<gfx::PixelBuffer>> VideoDecoder::nextFrame(double& seconds, FrameFormat wanted)
{
    auto* reading = ORV_FFMPEG(orv_video_next);
    std::shared_ptr<gfx::PixelBuffer> picture;
    pf::Error why;
    // False is an error; true with the picture still null is the end of the video, and callers
    // must test for both.
    if (!reading(m_reader, wanted == FrameFormat::asDecoded, seconds, picture, why))
        return why;
    return picture;
}

pf::Result<void> VideoDecoder::rewind()
{
    return seek(0);
}

void VideoDecoder::setLooping(bool loops)
{
    ORV_FFMPEG(orv_video_set_looping)(m_reader, loops);
}

pf::Result<void> VideoDecoder::seek(double seconds)
{
    pf::Error why;
    if (!ORV_FFMPEG(orv_video_seek)(m_reader, seconds, why))
        return why;
    return {};
}

}
