// Cutting and joining movies: stream copy through libavformat where the cut allows, else decoding and encoding.

#include "platform/media/MovieEditing.h"

#include "platform/core/FileSystem.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/FFmpegInternal.h"
#include "platform/media/MovieWriter.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>

namespace fs = std::filesystem;

namespace media {

namespace {

/// What a movie holds, as far as cutting and joining need it.
struct MovieFacts {
    bool hasVideo { false };
    bool reordered { false };
    std::vector<double> keyFrames;
    bool hasAudio { false };
    int sampleRate { 44100 };
    int channels { 1 };
    double frameDuration { 1.0 / 24 };
};

pf::Result<MovieFacts> readFacts(const fs::path& path)
{
    auto opened = openMovieInput(path);
    if (opened.isError())
        return opened.error();
    AVFormatContext* input = opened.value().get();
    MovieFacts facts;
    int video = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    int audio = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (video >= 0) {
        AVStream* stream = input->streams[video];
        facts.hasVideo = true;
        facts.reordered = stream->codecpar->video_delay > 0;
        AVRational rate = av_guess_frame_rate(input, stream, nullptr);
        if (rate.num > 0 && rate.den > 0)
            facts.frameDuration = av_q2d(av_inv_q(rate));
    }
    if (audio >= 0) {
        AVCodecParameters* p = input->streams[audio]->codecpar;
        facts.hasAudio = true;
        facts.sampleRate = std::max(8000, p->sample_rate);
        facts.channels = std::clamp(p->ch_layout.nb_channels, 1, 2);
    }
    if (video >= 0) {
        PacketPtr packet(av_packet_alloc());
        AVRational base = input->streams[video]->time_base;
        while (av_read_frame(input, packet.get()) >= 0) {
            if (packet->stream_index == video && (packet->flags & AV_PKT_FLAG_KEY) && packet->pts != AV_NOPTS_VALUE)
                facts.keyFrames.push_back(packet->pts * av_q2d(base));
            av_packet_unref(packet.get());
        }
    }
    return facts;
}

/// Encodes the stretch [start, end) of one movie into the writer, shifted to begin at `offset`; gives the length
/// the stretch took in the new movie.
pf::Result<double> encodeStretch(MovieWriter& writer, const fs::path& source, double start, double end, double offset,
    bool writerHasAudio, const FrameFilter* filter = nullptr)
{
    auto video = VideoDecoder::openFile(source);
    if (video.isError())
        return video.error();
    std::vector<std::pair<double, AudioSamples>> sound;
    if (writerHasAudio) {
        const MovieSettings& s = writer.settings();
        auto audio = AudioDecoder::open(source, s.audioSampleRate, s.audioChannels);
        if (!audio.isError()) {
            double at = 0;
            while (auto chunk = audio.value()->next(at)) {
                double length = double(chunk->frameCount()) / chunk->sampleRate;
                if (at + length <= start || at >= end)
                    continue;
                if (at < start) {
                    int skip = int(std::lround((start - at) * chunk->sampleRate));
                    skip = std::min(skip, chunk->frameCount());
                    chunk->samples.erase(
                        chunk->samples.begin(), chunk->samples.begin() + std::ptrdiff_t(skip) * chunk->channels);
                    at = start;
                }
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
    double first = -1;
    double last = start;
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
        if (at >= end - frameLength * 0.5)
            break;
        if (first < 0)
            first = at;
        double placed = offset + (at - start);
        std::shared_ptr<const gfx::PixelBuffer> picture = frame.value();
        if (filter) {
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
        while (nextSound < sound.size() && sound[nextSound].first <= at) {
            auto& [soundAt, samples] = sound[nextSound++];
            if (auto appended = writer.appendAudio(samples, Time::seconds(offset + (soundAt - start)));
                appended.isError())
                return appended.error();
        }
    }
    if (first < 0)
        return pf::Error { pf::ErrorCode::invalidArgument, "the stretch holds no frame" };
    for (; nextSound < sound.size(); ++nextSound) {
        auto& [soundAt, samples] = sound[nextSound];
        if (auto appended = writer.appendAudio(samples, Time::seconds(offset + (soundAt - start))); appended.isError())
            return appended.error();
    }
    return std::min(last, end) - start;
}

fs::path partialPath(const fs::path& target)
{
    // The same extension keeps the container FFmpeg picks from the name.
    return target.parent_path() / (target.stem().string() + ".partial" + target.extension().string());
}

}

pf::Result<void> copyMovieStreams(const fs::path& source, const fs::path& target, std::optional<double> start,
    double end, double soundLead, const MovieTags& tags, const fs::path& scratch)
{
    auto opened = openMovieInput(source);
    if (opened.isError())
        return opened.error();
    AVFormatContext* input = opened.value().get();
    fs::path temporary = scratch.empty() ? pf::temporarySiblingPath(target) : scratch;
    std::string extension = target.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, extension == ".mov" ? "mov" : "mp4", temporary.string().c_str())
            < 0
        || !raw)
        return pf::Error { pf::ErrorCode::unsupported, "no movie container" };
    OutputPtr output(raw);
    if (tags.creationDate) {
        auto micros = static_cast<std::int64_t>(std::llround(tags.creationDate->secondsSince1970 * 1e6));
        av_dict_set(&raw->metadata, "creation_time", nullptr, 0);
        char text[64];
        std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
        std::tm utc {};
        gmtime_r(&seconds, &utc);
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", utc.tm_year + 1900, utc.tm_mon + 1,
            utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(micros % 1000000));
        av_dict_set(&raw->metadata, "creation_time", text, 0);
    }
    if (tags.location)
        av_dict_set(&raw->metadata, "location", tags.location->c_str(), 0);
    std::vector<int> mapping(input->nb_streams, -1);
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        AVCodecParameters* p = input->streams[i]->codecpar;
        if (p->codec_type != AVMEDIA_TYPE_VIDEO && p->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        AVStream* stream = avformat_new_stream(raw, nullptr);
        if (!stream || avcodec_parameters_copy(stream->codecpar, p) < 0)
            return pf::Error { pf::ErrorCode::unknown, "out of memory" };
        stream->codecpar->codec_tag = 0;
        stream->time_base = input->streams[i]->time_base;
        mapping[i] = stream->index;
    }
    auto fail = [&](pf::Error error) -> pf::Result<void> {
        output.reset();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return error;
    };
    int status = avio_open(&raw->pb, temporary.string().c_str(), AVIO_FLAG_WRITE);
    if (status < 0)
        return fail({ pf::ErrorCode::io, fmt::format("cannot write {}: {}", temporary.string(), ffmpegError(status)) });
    status = avformat_write_header(raw, nullptr);
    if (status < 0)
        return fail({ pf::ErrorCode::io, "cannot start the movie: " + ffmpegError(status) });
    PacketPtr packet(av_packet_alloc());
    std::vector<std::int64_t> startTicks(input->nb_streams);
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        bool isSound = input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
        startTicks[i]
            = std::llround((start.value_or(0) + (isSound ? soundLead : 0)) / av_q2d(input->streams[i]->time_base));
    }
    int copied = 0;
    while (av_read_frame(input, packet.get()) >= 0) {
        int index = packet->stream_index;
        if (mapping[index] < 0 || packet->pts == AV_NOPTS_VALUE) {
            av_packet_unref(packet.get());
            continue;
        }
        AVStream* in = input->streams[index];
        double at = packet->pts * av_q2d(in->time_base);
        double length = packet->duration * av_q2d(in->time_base);
        bool isVideo = in->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
        double slack = isVideo ? std::max(length, 1e-3) * 0.5 : 0;
        if ((start && at + slack < *start) || at >= end - slack) {
            av_packet_unref(packet.get());
            continue;
        }
        AVStream* out = raw->streams[mapping[index]];
        packet->pts -= startTicks[index];
        if (packet->dts != AV_NOPTS_VALUE)
            packet->dts -= startTicks[index];
        av_packet_rescale_ts(packet.get(), in->time_base, out->time_base);
        packet->stream_index = out->index;
        packet->pos = -1;
        status = av_interleaved_write_frame(raw, packet.get());
        av_packet_unref(packet.get());
        if (status < 0)
            return fail({ pf::ErrorCode::io, "writing the movie failed: " + ffmpegError(status) });
        if (isVideo)
            ++copied;
    }
    if (copied == 0)
        return fail(
            { pf::ErrorCode::invalidArgument, start ? "the stretch holds no frame" : "the movie holds no frame" });
    status = av_write_trailer(raw);
    if (status < 0)
        return fail({ pf::ErrorCode::io, "finishing the movie failed: " + ffmpegError(status) });
    output.reset();
    if (auto moved = moveIntoPlace(temporary, target); moved.isError())
        return fail(moved.error());
    return {};
}

/// The size of the source's pictures and the sound its facts tell, for a movie written again from it.
pf::Result<MovieSettings> settingsLike(const fs::path& source, const MovieFacts& facts)
{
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
    if (!std::isfinite(start) || !std::isfinite(length) || start < 0 || length <= 0)
        return pf::Error { pf::ErrorCode::invalidArgument, fmt::format("cannot cut {} s from {} s", length, start) };
    auto facts = readFacts(source);
    if (facts.isError())
        return facts.error();
    if (!facts.value().hasVideo)
        return pf::Error { pf::ErrorCode::malformed, "the movie has no pictures" };
    double end = start + length;
    double slack = facts.value().frameDuration * 0.5;
    bool onKeyFrame = std::any_of(facts.value().keyFrames.begin(), facts.value().keyFrames.end(),
        [&](double key) { return std::abs(key - start) <= slack; });
    if (onKeyFrame && !facts.value().reordered) {
        if (auto copied = copyMovieStreams(source, target, start, end); copied.isError())
            return copied.error();
        return TrimKind::streamCopy;
    }
    auto like = settingsLike(source, facts.value());
    if (like.isError())
        return like.error();
    MovieSettings settings = like.value();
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
    for (const auto& source : sources) {
        auto facts = readFacts(source);
        if (facts.isError())
            return facts.error();
        if (!facts.value().hasVideo)
            return pf::Error { pf::ErrorCode::malformed,
                fmt::format("{} has no pictures", source.filename().string()) };
        shortestFrame = std::min(shortestFrame, facts.value().frameDuration);
        if (facts.value().hasAudio && !settings.audio) {
            settings.audio = true;
            settings.audioSampleRate = facts.value().sampleRate;
            settings.audioChannels = facts.value().channels;
        }
    }
    if (shortestFrame > 0 && std::isfinite(shortestFrame))
        settings.frameRate = std::clamp(int(std::lround(1 / shortestFrame)), 1, 240);
    auto writer = MovieWriter::create(target, partialPath(target), settings);
    if (writer.isError())
        return writer.error();
    double offset = 0;
    for (const auto& source : sources) {
        auto length = encodeStretch(*writer.value(), source, 0, HUGE_VAL, offset, settings.audio);
        if (length.isError()) {
            writer.value()->cancel();
            return length.error();
        }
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
    settings.videoBitRate = videoBitRate > 0 ? videoBitRate : settings.videoBitRate;
    auto writer = MovieWriter::create(target, partialPath(target), settings);
    if (writer.isError())
        return writer.error();
    auto encoded = encodeStretch(*writer.value(), source, 0, HUGE_VAL, 0, settings.audio, &filter);
    if (encoded.isError()) {
        writer.value()->cancel();
        return encoded.error();
    }
    return writer.value()->finish();
}

pf::Result<void> copyMovieWithTags(const fs::path& source, const fs::path& target, const MovieTags& tags)
{
    return copyMovieStreams(source, target, std::nullopt, std::numeric_limits<double>::infinity(), 0, tags);
}

}
