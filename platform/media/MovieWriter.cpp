// Writing movies: H.264 and AAC encoded by the FFmpeg module into a temporary file moved into place when finished.

#include "platform/media/MovieWriter.h"

#include "platform/core/FileSystem.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieDecoding.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace media {

namespace fs = std::filesystem;

struct MovieWriter::Impl {
    MovieSettings settings;
    fs::path target;
    fs::path temporary;
    OrvMovieEncoder* encoder { nullptr };
    bool started { false };
    bool closed { false };
    double firstSeconds { 0 };
    std::int64_t lastVideoPts { -1 };

    int framesGiven { 0 }; // Pictures the encoder was given.

    ~Impl() { closeFile(); }

    int frames() const { return framesGiven; }

    pf::Result<void> counted(bool encoded, pf::Error why)
    {
        framesGiven = ORV_FFMPEG(orv_encoder_pictures)(encoder);
        if (!encoded)
            return why;
        return {};
    }

    /// The movie's time of a frame's presentation time: from the first frame on, each after the one before.
    std::int64_t videoPts(Time presentationTime)
    {
        double seconds = presentationTime.inSeconds();
        if (!started) {
            started = true;
            firstSeconds = seconds;
        }
        std::int64_t pts = std::llround((seconds - firstSeconds) * settings.timescale);
        if (pts <= lastVideoPts)
            pts = lastVideoPts + 1;
        lastVideoPts = pts;
        return pts;
    }

    // Encodes what waits, drains the encoders and writes the container's end.
    pf::Result<void> completeFile()
    {
        pf::Error why;
        if (!ORV_FFMPEG(orv_encoder_complete)(encoder, why))
            return why;
        return {};
    }

    void closeFile()
    {
        if (encoder)
            ORV_FFMPEG(orv_encoder_free)(std::exchange(encoder, nullptr));
        closed = true;
    }

    void discard()
    {
        closeFile();
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
};

namespace {

// A take whose last fragment is not whole (the disk filled while it was written, the program was killed in the
// middle of it) is cut back to the end of the last whole one, so that every picture it holds reads. Its boxes are
// the header's (ftyp, moov) and then a moof and an mdat a fragment.
void cutToWholeFragments(const fs::path& take)
{
    int file = ::open(take.c_str(), O_RDWR | O_CLOEXEC);
    if (file < 0)
        return;
    struct stat facts { };
    if (::fstat(file, &facts) != 0) {
        ::close(file);
        return;
    }
    const std::uint64_t size = std::uint64_t(facts.st_size);
    std::uint64_t at = 0, whole = 0;
    bool fragmentOpen = false; // A moof read, its mdat not yet.
    bool header = false; // ftyp and moov read: the file is a take.
    while (at + 8 <= size) {
        unsigned char box[16] {};
        if (::pread(file, box, sizeof box, off_t(at)) < 8)
            break;
        std::uint64_t length
            = (std::uint64_t(box[0]) << 24) | (std::uint64_t(box[1]) << 16) | (std::uint64_t(box[2]) << 8) | box[3];
        if (length == 1) {
            length = 0;
            for (int i = 8; i < 16; ++i)
                length = (length << 8) | box[i];
        } else if (length == 0) {
            length = size - at;
        }
        if (length < 8 || length > size - at)
            break; // Cut off in this box.
        std::string_view name(reinterpret_cast<const char*>(box + 4), 4);
        if (at == 0 && name != "ftyp")
            break; // Not a movie of the kind takes are: left as it is.
        at += length;
        header = header || name == "moov";
        if (!header)
            continue;
        if (name == "moof")
            fragmentOpen = true;
        else if (name == "mdat" || !fragmentOpen)
            fragmentOpen = false;
        if (!fragmentOpen)
            whole = at;
    }
    if (whole > 0 && whole < size && ::ftruncate(file, off_t(whole)) == 0)
        ::fsync(file);
    ::close(file);
}

// The take becomes the plain movie at the target; it is removed only once the movie is there.
pf::Result<void> settleTake(const fs::path& take, const fs::path& target)
{
    cutToWholeFragments(take);
    double soundLead = 0;
    if (auto facts = movieFacts(take, false);
        !facts.isError() && facts.value().hasAudio && facts.value().storedSampleRate > 0)
        soundLead = double(orvTakeSoundLead) / facts.value().storedSampleRate;
    // The plain movie is made beside the take, out of the media folder (which a sync engine may be watching), and
    // only moved there whole.
    auto copied = copyMovieStreams(take, target, std::nullopt, std::numeric_limits<double>::infinity(), soundLead, {},
        pf::temporarySiblingPath(take));
    if (!copied.isError()) {
        std::error_code ignored;
        fs::remove(take, ignored);
        return {};
    }
    if (copied.error().code != pf::ErrorCode::io)
        return copied;
    // The copy could not be written (a full disk, say): the take is itself a movie every player reads.
    if (auto moved = moveIntoPlace(take, target); !moved.isError())
        return {};
    return copied;
}

}

MovieWriter::MovieWriter(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

MovieWriter::~MovieWriter()
{
    auto& d = *m_impl;
    if (d.closed)
        return;
    if (d.settings.fragmented && d.frames() > 0) {
        // A take ended without finish(): it is completed where it is and kept.
        // discard: the take is kept as far as it was written; finish() is where a caller hears of it
        (void)d.completeFile();
        d.closeFile();
        return;
    }
    d.discard();
}

pf::Result<std::unique_ptr<MovieWriter>> MovieWriter::create(
    const fs::path& target, fs::path temporary, MovieSettings settings)
{
    if (settings.width < 2 || settings.height < 2 || settings.width > orvLargestMovieSide
        || settings.height > orvLargestMovieSide)
        return pf::Error { pf::ErrorCode::invalidArgument,
            fmt::format("a movie cannot be {} by {} pixels", settings.width, settings.height) };
    if (settings.timescale <= 0
        || (settings.audio
            && (settings.audioChannels < 1 || settings.audioChannels > 2 || settings.audioSampleRate < 8000)))
        return pf::Error { pf::ErrorCode::invalidArgument, "unusable movie settings" };
    settings.width &= ~1;
    settings.height &= ~1;
    bool ownTemporary = temporary.empty();
    if (ownTemporary)
        temporary = fs::path(target).concat(".partial");
    std::error_code ignored;
    if (settings.fragmented && !ownTemporary && fs::exists(fs::symlink_status(temporary, ignored)))
        return pf::Error { pf::ErrorCode::alreadyExists,
            fmt::format("an earlier take is still at {}; it is kept until it is settled", temporary.string()) };
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    impl->target = target;
    impl->temporary = temporary;

    std::string extension = target.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    OrvEncoderSettings encoding;
    encoding.width = settings.width;
    encoding.height = settings.height;
    encoding.videoBitRate = settings.videoBitRate;
    encoding.timescale = settings.timescale;
    encoding.frameRate = settings.frameRate;
    encoding.audio = settings.audio;
    encoding.audioChannels = settings.audioChannels;
    encoding.audioSampleRate = settings.audioSampleRate;
    encoding.audioBitRate = settings.audioBitRate;
    encoding.fragmented = settings.fragmented;
    encoding.container = extension == ".mov" ? "mov" : "mp4";
    auto* opening = ORV_FFMPEG(orv_encoder_open);
    if (!opening)
        return ffmpegUnavailable();
    if (!settings.fragmented || ownTemporary)
        fs::remove(temporary, ignored);
    pf::Error why;
    impl->encoder = opening(encoding, temporary.c_str(), why);
    if (!impl->encoder) {
        // What the encoder began of the file goes: there was nothing at the path before it.
        fs::remove(temporary, ignored);
        return why;
    }
    return std::unique_ptr<MovieWriter>(new MovieWriter(std::move(impl)));
}

pf::Result<void> MovieWriter::appendVideo(const gfx::PixelBuffer& frame, Time presentationTime)
{
    auto& d = *m_impl;
    if (d.closed)
        return pf::Error { pf::ErrorCode::invalidArgument, "the movie is already finished" };
    if (frame.format() != gfx::PixelFormat::bgra32 && frame.format() != gfx::PixelFormat::yuv420Planar)
        return pf::Error { pf::ErrorCode::unsupported, "movie frames are BGRA or 4:2:0 planar" };
    const std::int64_t pts = d.videoPts(presentationTime);
    pf::Error why;
    bool encoded = ORV_FFMPEG(orv_encoder_picture)(d.encoder, frame, pts, why);
    return d.counted(encoded, std::move(why));
}

pf::Result<void> MovieWriter::appendVideo(std::shared_ptr<const gfx::PixelBuffer> frame, Time presentationTime)
{
    auto& d = *m_impl;
    if (!frame)
        return pf::Error { pf::ErrorCode::invalidArgument, "no frame" };
    if (d.closed || frame->format() != gfx::PixelFormat::yuv420Planar || frame->width() != d.settings.width
        || frame->height() != d.settings.height)
        return appendVideo(*frame, presentationTime);
    const std::int64_t pts = d.videoPts(presentationTime);
    pf::Error why;
    bool encoded = ORV_FFMPEG(orv_encoder_shared_picture)(d.encoder, std::move(frame), pts, why);
    return d.counted(encoded, std::move(why));
}

pf::Result<void> MovieWriter::appendAudio(const AudioSamples& sound, Time presentationTime)
{
    auto& d = *m_impl;
    if (d.closed)
        return pf::Error { pf::ErrorCode::invalidArgument, "the movie is already finished" };
    if (!d.settings.audio)
        return pf::Error { pf::ErrorCode::invalidArgument, "the movie has no sound track" };
    if (sound.channels != d.settings.audioChannels || sound.sampleRate != d.settings.audioSampleRate)
        return pf::Error { pf::ErrorCode::unsupported, "sound of another channel count or sample rate" };
    if (!d.started)
        return {}; // Before the first frame: the movie has not begun.
    int frames = sound.frameCount();
    if (frames <= 0)
        return {};
    pf::Error why;
    if (!ORV_FFMPEG(orv_encoder_sound)(
            d.encoder, sound.samples.data(), frames, presentationTime.inSeconds() - d.firstSeconds, why))
        return why;
    return {};
}

pf::Result<void> MovieWriter::finish()
{
    auto& d = *m_impl;
    if (d.closed)
        return pf::Error { pf::ErrorCode::invalidArgument, "the movie is already finished" };
    if (d.frames() == 0) {
        d.discard();
        return pf::Error { pf::ErrorCode::cancelled, "the movie has no frames" };
    }
    auto completed = d.completeFile();
    if (d.settings.fragmented) {
        // Even a take whose end could not be written (a full disk) holds its fragments: what they hold is the
        // movie. A take that cannot be settled now stays for the next start.
        d.closeFile();
        auto settled = settleTake(d.temporary, d.target);
        if (settled.isError() && completed.isError())
            return completed;
        return settled;
    }
    if (completed.isError()) {
        d.discard();
        return completed;
    }
    d.closeFile();
    auto moved = moveIntoPlace(d.temporary, d.target);
    if (moved.isError()) {
        std::error_code ignored;
        fs::remove(d.temporary, ignored);
    }
    return moved;
}

pf::Result<void> MovieWriter::settleInterruptedMovie(const fs::path& take, const fs::path& target)
{
    cutToWholeFragments(take);
    auto facts = movieFacts(take, false);
    if (facts.isError())
        return facts.error().code == pf::ErrorCode::notFound
            ? facts.error()
            : pf::Error { pf::ErrorCode::malformed, facts.error().message };
    if (!facts.value().isTake)
        return pf::Error { pf::ErrorCode::malformed, take.string() + " is no take of a movie" };
    return settleTake(take, target);
}

void MovieWriter::cancel()
{
    if (!m_impl->closed)
        m_impl->discard();
}

int MovieWriter::videoFrameCount() const
{
    return m_impl->frames();
}

const MovieSettings& MovieWriter::settings() const
{
    return m_impl->settings;
}

}
