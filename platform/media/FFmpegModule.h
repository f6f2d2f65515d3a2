#pragma once
// The calls into the module that reads, writes and copies movies and opens V4L2 cameras with FFmpeg
// (FFmpegReading.cpp, FFmpegWriting.cpp, FFmpegCopying.cpp), for platform/media alone. The module is loaded with
// the first movie or camera (ffmpegCall), so start-up maps none of FFmpeg's libraries.

#include "platform/core/Error.h"
#include "platform/media/MovieEditing.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gfx {
class PixelBuffer;
}

/// A movie opened for reading: its descriptor, read from its own place by each reader (never its name, which
/// FFmpeg would open again and could take for a network or protocol address), kept open by `keeper`.
struct OrvMovieSource {
    int descriptor { -1 };
    std::string name;
    std::shared_ptr<const void> keeper;
};

/// What a video reader tells of its stream.
struct OrvVideoFacts {
    int width { 0 };
    int height { 0 };
    double duration { 0 }; // Seconds; 0 when the container does not say.
    double frameRate { 30 };
    bool hasAudio { false };
    int audioChannels { 0 };
};

/// A take's sound is stored this many samples late: the AAC encoder's first packet holds priming samples placed
/// before the movie's start, and a movie in fragments cannot begin a track before 0 (the container would move every
/// track later to make room, stretching the first picture); settling the take moves the sound back.
constexpr int orvTakeSoundLead = 1024;

/// The largest side of a movie's pictures, as a movie is written and as one is read (a movie or camera saying more is
/// refused before a frame is made), and the most pixels a picture read has: 8K's.
constexpr int orvLargestMovieSide = 8192;
constexpr std::int64_t orvLargestMoviePixels = std::int64_t(orvLargestMovieSide) * orvLargestMovieSide;

/// The rates a movie's or a camera's pictures are taken to come at, in pictures a second: a slide show's to a
/// high-speed camera's. A stream that says another is taken as 30.
constexpr double orvSlowestMovieRate = 0.1;
constexpr double orvFastestMovieRate = 1000;

struct OrvVideoReader;
struct OrvSoundReader;
struct OrvMovieEncoder;

/// The video of a movie, decoded on `threads` threads (one, or more side by side); null with `why` when it cannot be.
extern "C" OrvVideoReader* orv_video_open_movie(const OrvMovieSource& source, int threads, pf::Error& why);
/// The video of a V4L2 camera at `devicePath`; null with `why` (unsupported when there is no V4L2 support).
extern "C" OrvVideoReader* orv_video_open_camera(const char* devicePath, pf::Error& why);
extern "C" void orv_video_facts(const OrvVideoReader* reader, OrvVideoFacts& facts);
/// The next picture and its time in seconds: opaque BGRA, or with `asDecoded` a YUV picture the frame chain reads
/// as decoded (its pixels shared, never to be written). True with a null picture at the end; false with `why`.
extern "C" bool orv_video_next(OrvVideoReader* reader, bool asDecoded, double& seconds,
    std::shared_ptr<gfx::PixelBuffer>& picture, pf::Error& why);
/// Places the reader on the key frame at or before the time (0: the first frame).
extern "C" bool orv_video_seek(OrvVideoReader* reader, double seconds, pf::Error& why);
/// Whether the end goes on into the first frame again without a rewind.
extern "C" void orv_video_set_looping(OrvVideoReader* reader, bool loops);
extern "C" void orv_video_free(OrvVideoReader* reader);

/// The sound of a movie as 16-bit samples of the rate and channel count; null with `why` (notFound: no sound).
extern "C" OrvSoundReader* orv_sound_open(const OrvMovieSource& source, int sampleRate, int channels, pf::Error& why);
/// The next stretch of sound and its start in seconds; false at the end.
extern "C" bool orv_sound_next(OrvSoundReader* reader, double& seconds, std::vector<std::int16_t>& samples);
extern "C" void orv_sound_free(OrvSoundReader* reader);

/// What cutting and joining need of a movie.
struct OrvMovieFacts {
    bool hasVideo { false };
    bool reordered { false };
    std::vector<double> keyFrames;
    bool hasAudio { false };
    int sampleRate { 44100 };
    int channels { 1 };
    int storedSampleRate { 0 }; // The sound's rate as the container gives it, 0 when it does not.
    double frameDuration { 1.0 / 24 };
    /// A QuickTime or MPEG-4 movie with pictures of a size: what a recording's take is written as.
    bool isTake { false };
};

/// The movie's facts, its key frames' times with `withKeyFrames` (read through the whole movie); false with `why`
/// (malformed when it cannot be read).
extern "C" bool orv_movie_facts(const OrvMovieSource& source, bool withKeyFrames, OrvMovieFacts& facts, pf::Error& why);

/// What a stream copy takes and gives.
struct OrvMovieCopy {
    std::optional<double> start; // None: everything.
    double end { 0 };
    double soundLead { 0 };
    media::MovieTags tags;
    const char* container { "mp4" }; // "mov" or "mp4".
};
/// Copies the source's stored video and sound into a movie at `path` (the stretch of `copy` shifted to begin at
/// 0); false with `why`, having removed what it wrote.
extern "C" bool orv_movie_copy(
    const OrvMovieSource& source, const char* path, const OrvMovieCopy& copy, pf::Error& why);

/// What an encoder is made with.
struct OrvEncoderSettings {
    int width { 0 };
    int height { 0 };
    int videoBitRate { 0 };
    int timescale { 24000 };
    int frameRate { 24 };
    bool audio { false };
    int audioChannels { 1 };
    int audioSampleRate { 44100 };
    int audioBitRate { 0 };
    bool fragmented { false };
    const char* container { "mp4" }; // "mov" or "mp4".
};

/// H.264 (and AAC) encoding into a movie at `path`, written from its start; null with `why`. Every packet is in the
/// file by orv_encoder_complete().
extern "C" OrvMovieEncoder* orv_encoder_open(const OrvEncoderSettings& settings, const char* path, pf::Error& why);
/// A BGRA or 4:2:0 planar picture converted and scaled to the movie's size, at `pts` in the movie's timescale.
extern "C" bool orv_encoder_picture(
    OrvMovieEncoder* encoder, const gfx::PixelBuffer& picture, std::int64_t pts, pf::Error& why);
/// A 4:2:0 planar picture of the movie's size handed on as it is, held until the encoder is done with it.
extern "C" bool orv_encoder_shared_picture(
    OrvMovieEncoder* encoder, std::shared_ptr<const gfx::PixelBuffer> picture, std::int64_t pts, pf::Error& why);
/// Interleaved samples of the movie's channel count, `frames` of them, the first `at` seconds after the movie's
/// first picture: placed by that time after a gap or an overlap, else run on from the sound before, and encoded as
/// they fill the encoder's frames.
extern "C" bool orv_encoder_sound(
    OrvMovieEncoder* encoder, const std::int16_t* samples, int frames, double at, pf::Error& why);
/// Pictures the encoder was given.
extern "C" int orv_encoder_pictures(const OrvMovieEncoder* encoder);
/// Encodes the sound still waiting, drains the encoders and writes the movie's end.
extern "C" bool orv_encoder_complete(OrvMovieEncoder* encoder, pf::Error& why);
/// Closes the file, complete or not.
extern "C" void orv_encoder_free(OrvMovieEncoder* encoder);

namespace media {

/// The module's function `name`, loaded with the module on first use; null (said once) when it cannot be.
void* ffmpegSymbol(const char* name);

template <typename Function> Function* ffmpegCall(const char* name)
{
    return reinterpret_cast<Function*>(ffmpegSymbol(name));
}

/// Why a movie or camera cannot be used when the module cannot be loaded.
pf::Error ffmpegUnavailable();

}

/// The module's function of that name, looked up once.
#define ORV_FFMPEG(name)                                                                                               \
    ([] {                                                                                                              \
        static auto* const function = ::media::ffmpegCall<decltype(name)>(#name);                                      \
        return function;                                                                                               \
    }())
