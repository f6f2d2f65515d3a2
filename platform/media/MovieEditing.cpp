// Cutting and joining movies: a copy of the stored streams where the cut allows, else decoding and encoding.

#include "platform/media/MovieEditing.h"

#include "platform/core/FileSystem.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieDecoding.h"
#include "platform/media/MovieWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace fs = std::filesystem;

namespace media {

namespace {

/// What a movie holds, as far as cutting and joining need it.
using MovieFacts = OrvMovieFacts;

// Key frames are always asked for, since trimMovie() decides by them whether the stored streams
// can be copied.
pf::Result<MovieFacts> readFacts(const fs::path& path)
{
    return movieFacts(path, true);
}

/// Encodes the stretch [start, end) of one movie into the writer, shifted to begin at `offset`; gives the length
/// the stretch took in the new movie.
pf::Result<double> encodeStretch(MovieWriter& writer, const fs::path& source, double start, double end, double offset,
    bool writerHasAudio, const FrameFilter* filter = nullptr)
{
    auto video = VideoDecoder::openFile(source);
    if (video.isError())
        return video.error();
    // All sound of the stretch is decoded and trimmed first and held in memory, then handed to the
    // writer between the pictures it belongs to.
    std::vector<std::pair<double, AudioSamples>> sound;
    if (writerHasAudio) {
        const MovieSettings& s = writer.settings();
        auto audio = AudioDecoder::open(source, s.audioSampleRate, s.audioChannels);
        // Sound that cannot be opened is left out and the pictures go on, so a silent movie can be
        // joined with ones that have sound.
        if (!audio.isError()) {
            double at = 0;
            while (auto chunk = audio.value()->next(at)) {
                double length = double(chunk->frameCount()) / chunk->sampleRate;
                if (at + length <= start || at >= end)
                    continue;
                // A chunk reaching across the start loses its front. With start 2.0 at 48000 Hz, a
                // chunk of 1024 frames at 1.99 drops 480 frames, keeps 544 and moves to 2.0.
                if (at < start) {
                    int skip = int(std::lround((start - at) * chunk->sampleRate));
                    skip = std::min(skip, chunk->frameCount());
                    // Samples of all channels lie interleaved, so frames are multiplied by the
                    // channel count: 480 stereo frames are 960 values.
                    chunk->samples.erase(
                        chunk->samples.begin(), chunk->samples.begin() + std::ptrdiff_t(skip) * chunk->channels);
                    at = start;
                }
                // A chunk reaching past the end loses its tail: with end 3.0, one at 2.99 keeps
                // 480 frames at 48000 Hz. An infinite end never gets here, so the multiplication
                // below stays finite.
                if (at + double(chunk->frameCount()) / chunk->sampleRate > end) {
                    int keep = std::max(0, int(std::lround((end - at) * chunk->sampleRate)));
                    chunk->samples.resize(std::size_t(keep) * chunk->channels);
                }
                if (chunk->frameCount() > 0)
                    sound.emplace_back(at, std::move(*chunk));
            }
        }
    }
    std::size_t nextSound = 0;
    // Negative until a frame of the stretch has been found; the check after the loop relies on it.
    double first = -1;
    double last = start;
    // Where the container tells no rate, 24 frames a second is assumed.
    double frameLength = video.value()->frameRate() > 0 ? 1.0 / video.value()->frameRate() : 1.0 / 24;
    while (true) {
        double at = 0;
        auto frame = video.value()->nextFrame(at);
        if (frame.isError())
            return frame.error();
        if (!frame.value())
            break;
        // Half a frame of slack, so a cut at a frame's own time keeps that frame.
        if (at + frameLength * 0.5 < start)
            continue;
        // The same slack leaves out a frame at the end time itself. At 25 frames a second a cut
        // from 2 to 3 keeps the frames at 2.00 to 2.96, 25 in all, and the one at 3.00 belongs to
        // what follows.
        if (at >= end - frameLength * 0.5)
            break;
        if (first < 0)
            first = at;
        // Source time to time in the new movie: with offset 10 and start 2, the frame at 2.04
        // lands at 10.04.
        double placed = offset + (at - start);
        std::shared_ptr<const gfx::PixelBuffer> picture = frame.value();
        if (filter) {
            // The filter is told the time in the source, not the shifted one.
            auto filtered = (*filter)(picture, at);
            if (filtered.isError())
                return filtered.error();
            picture = filtered.value();
            if (!picture)
                return pf::Error { pf::ErrorCode::invalidArgument, "the filter gave no picture" };
        }
        if (auto appended = writer.appendVideo(*picture, Time::seconds(placed)); appended.isError())
            return appended.error();
        last = at + frameLength;
        // Sound that starts no later than this picture follows it right away, so both streams
        // reach the writer roughly in step.
        while (nextSound < sound.size() && sound[nextSound].first <= at) {
            auto& [soundAt, samples] = sound[nextSound++];
            if (auto appended = writer.appendAudio(samples, Time::seconds(offset + (soundAt - start)));
                appended.isError())
                return appended.error();
        }
    }
    // Reached when the start lies beyond the last picture, for example.
    if (first < 0)
        return pf::Error { pf::ErrorCode::invalidArgument, "the stretch holds no frame" };
    // What remains starts after the last picture's time and would be lost without this loop.
    for (; nextSound < sound.size(); ++nextSound) {
        auto& [soundAt, samples] = sound[nextSound];
        if (auto appended = writer.appendAudio(samples, Time::seconds(offset + (soundAt - start))); appended.isError())
            return appended.error();
    }
    // The last picture counts with its full length: from 2 to 3 at 25 frames a second, 2.96 + 0.04
    // - 2 gives 1. With an infinite end the pictures alone decide the length, not the sound.
    return std::min(last, end) - start;
}

// Gives "out/clip.partial.mp4" for "out/clip.mp4", in the target's own folder.
fs::path partialPath(const fs::path& target)
{
    // The same extension keeps the container FFmpeg picks from the name.
    return target.parent_path() / (target.stem().string() + ".partial" + target.extension().string());
}

}

pf::Result<void> copyMovieStreams(const fs::path& source, const fs::path& target, std::optional<double> start,
    double end, double soundLead, const MovieTags& tags, const fs::path& scratch)
{
    auto file = MovieFile::open(source);
    if (file.isError())
        return file.error();
    auto* copying = ORV_FFMPEG(orv_movie_copy);
    if (!copying)
        return ffmpegUnavailable();
    fs::path temporary = scratch.empty() ? pf::temporarySiblingPath(target) : scratch;
    std::string extension = target.extension().string();
    // Lower-cased so that ".MOV" counts as QuickTime too. The container is named outright in the
    // request, so the scratch file's name need not tell it.
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    OrvMovieCopy copy;
    copy.start = start;
    copy.end = end;
    copy.soundLead = soundLead;
    copy.tags = tags;
    copy.container = extension == ".mov" ? "mov" : "mp4";
    pf::Error why;
    if (!copying(file.value()->source(), temporary.c_str(), copy, why))
        return why;
    // A failed move leaves the scratch file where it was, so it is removed here; the target is
    // untouched.
    if (auto moved = moveIntoPlace(temporary, target); moved.isError()) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return moved.error();
    }
    return {};
}

/// The size of the source's pictures and the sound its facts tell, for a movie written again from it.
pf::Result<MovieSettings> settingsLike(const fs::path& source, const MovieFacts& facts)
{
    // This decoder is opened just to learn the picture size and is closed on return; the sound's
    // settings come from the facts.
    auto size = VideoDecoder::openFile(source);
    if (size.isError())
        return size.error();
    MovieSettings settings;
    settings.width = size.value()->width();
    settings.height = size.value()->height();
    settings.audio = facts.hasAudio;
    settings.audioSampleRate = facts.sampleRate;
    settings.audioChannels = facts.channels;
    return settings;
}

pf::Result<TrimKind> trimMovie(const fs::path& source, const fs::path& target, double start, double length)
{
    // NaN and infinity are refused first, as NaN would pass both comparisons that follow.
    if (!std::isfinite(start) || !std::isfinite(length) || start < 0 || length <= 0)
        return pf::Error { pf::ErrorCode::invalidArgument, fmt::format("cannot cut {} s from {} s", length, start) };
    auto facts = readFacts(source);
    if (facts.isError())
        return facts.error();
    if (!facts.value().hasVideo)
        return pf::Error { pf::ErrorCode::malformed, "the movie has no pictures" };
    double end = start + length;
    // Half a frame of tolerance for a start given in rounded seconds: at 25 frames a second a key
    // frame at 4.0 matches a start of 3.985 but not one of 3.97.
    double slack = facts.value().frameDuration * 0.5;
    bool onKeyFrame = std::any_of(facts.value().keyFrames.begin(), facts.value().keyFrames.end(),
        [&](double key) { return std::abs(key - start) <= slack; });
    // A copied stream can only begin at a key frame, since the frames after one are decoded from
    // it. Movies whose facts say `reordered` are encoded again even when the start fits.
    if (onKeyFrame && !facts.value().reordered) {
        if (auto copied = copyMovieStreams(source, target, start, end); copied.isError())
            return copied.error();
        return TrimKind::streamCopy;
    }
    auto like = settingsLike(source, facts.value());
    if (like.isError())
        return like.error();
    MovieSettings settings = like.value();
    // The writer works at the partial path beside the target. If encoding fails it is cancelled,
    // not finished.
    auto writer = MovieWriter::create(target, partialPath(target), settings);
    if (writer.isError())
        return writer.error();
    auto encoded = encodeStretch(*writer.value(), source, start, end, 0, settings.audio);
    if (encoded.isError()) {
        writer.value()->cancel();
        return encoded.error();
    }
    if (auto finished = writer.value()->finish(); finished.isError())
        return finished.error();
    return TrimKind::reencoded;
}

pf::Result<void> joinMovies(const std::vector<fs::path>& sources, const fs::path& target, int width, int height)
{
    if (sources.empty())
        return pf::Error { pf::ErrorCode::invalidArgument, "no movies to join" };
    MovieSettings settings;
    settings.width = width;
    settings.height = height;
    // The joined movie declares the rate of its fastest source, the rate most of its pictures come at.
    double shortestFrame = HUGE_VAL;
    // Every source is checked before the writer is created, so an unreadable one or one without
    // pictures fails the join before any encoding.
    for (const auto& source : sources) {
        auto facts = readFacts(source);
        if (facts.isError())
            return facts.error();
        if (!facts.value().hasVideo)
            return pf::Error { pf::ErrorCode::malformed,
                fmt::format("{} has no pictures", source.filename().string()) };
        shortestFrame = std::min(shortestFrame, facts.value().frameDuration);
        // The first source with sound sets the rate and channel count for the whole movie;
        // encodeStretch() has the sound of the others converted to them.
        if (facts.value().hasAudio && !settings.audio) {
            settings.audio = true;
            settings.audioSampleRate = facts.value().sampleRate;
            settings.audioChannels = facts.value().channels;
        }
    }
    // Skipped when a source tells a frame length of 0, which leaves the settings' own rate in
    // place. Otherwise sources at 25 and 29.97 frames a second give 30.
    if (shortestFrame > 0 && std::isfinite(shortestFrame))
        settings.frameRate = std::clamp(int(std::lround(1 / shortestFrame)), 1, 240);
    auto writer = MovieWriter::create(target, partialPath(target), settings);
    if (writer.isError())
        return writer.error();
    double offset = 0;
    for (const auto& source : sources) {
        // An infinite end takes each source whole, through the same path as a cut.
        auto length = encodeStretch(*writer.value(), source, 0, HUGE_VAL, offset, settings.audio);
        if (length.isError()) {
            writer.value()->cancel();
            return length.error();
        }
        // Each movie begins where the pictures of the one before end: after lengths of 5.0 and 3.2
        // seconds the third starts at 8.2.
        offset += length.value();
    }
    return writer.value()->finish();
}

pf::Result<void> filterMovie(
    const fs::path& source, const fs::path& target, const FrameFilter& filter, int videoBitRate)
{
    auto facts = readFacts(source);
    if (facts.isError())
        return facts.error();
    if (!facts.value().hasVideo)
        return pf::Error { pf::ErrorCode::malformed, "the movie has no pictures" };
    auto like = settingsLike(source, facts.value());
    if (like.isError())
        return like.error();
    MovieSettings settings = like.value();
    // A bit rate of 0 or less keeps the default of MovieSettings.
    settings.videoBitRate = videoBitRate > 0 ? videoBitRate : settings.videoBitRate;
    auto writer = MovieWriter::create(target, partialPath(target), settings);
    if (writer.isError())
        return writer.error();
    // The whole movie goes through encodeStretch() with the filter applied to each picture; its
    // sound passes by the filter. The pointer is used only during this call.
    auto encoded = encodeStretch(*writer.value(), source, 0, HUGE_VAL, 0, settings.audio, &filter);
    if (encoded.isError()) {
        writer.value()->cancel();
        return encoded.error();
    }
    return writer.value()->finish();
}

pf::Result<void> copyMovieWithTags(const fs::path& source, const fs::path& target, const MovieTags& tags)
{
    // No start means that everything is copied, so nothing is encoded again and only the tags are
    // added to the request.
    return copyMovieStreams(source, target, std::nullopt, std::numeric_limits<double>::infinity(), 0, tags);
}

}
