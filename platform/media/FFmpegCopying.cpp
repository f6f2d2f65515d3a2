// The FFmpeg module's reading of what a movie holds for cutting and joining, and its copy of a movie's stored
// streams into a new container with libavformat.

#include "platform/media/FFmpegInternal.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <vector>

#include <unistd.h>

using namespace media;

// Fills `facts` from the container's headers. With `withKeyFrames` and a video stream, it also
// reads every packet of the file without decoding any, so the cost of that part grows with the
// movie's size. False comes with the reason in `why`.
extern "C" bool orv_movie_facts(const OrvMovieSource& source, bool withKeyFrames, OrvMovieFacts& facts, pf::Error& why)
{
    prepareFFmpeg();
    auto opened = openMovieInput(source);
    if (opened.isError())
        return failed(why, opened.error());
    AVFormatContext* input = opened.value().get();
    // Cleared only after the input has opened, so a movie that cannot be opened leaves the
    // caller's `facts` as they were.
    facts = {};
    int video = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    int audio = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // Only a movie of the kind takes are written as, with pictures: FFmpeg would take other files for some stream.
    facts.isTake = std::string_view(input->iformat->name).starts_with("mov") && video >= 0
        && input->streams[video]->codecpar->width > 0;
    if (video >= 0) {
        AVStream* stream = input->streams[video];
        facts.hasVideo = true;
        // A video delay means that pictures are stored in another order than they are shown, so
        // decode and presentation times differ.
        facts.reordered = stream->codecpar->video_delay > 0;
        AVRational rate = av_guess_frame_rate(input, stream, nullptr);
        // An unknown rate leaves the frame duration at its default. Otherwise it is the inverted
        // rate: 30000/1001 gives 1001/30000, about 0.0334 seconds.
        if (rate.num > 0 && rate.den > 0)
            facts.frameDuration = av_q2d(av_inv_q(rate));
    }
    if (audio >= 0) {
        AVCodecParameters* p = input->streams[audio]->codecpar;
        facts.hasAudio = true;
        // Raised to at least 8000, while the stored rate below keeps what the file says: a stream
        // that states 0 gives 8000 here and 0 there.
        facts.sampleRate = std::max(8000, p->sample_rate);
        facts.storedSampleRate = std::max(0, p->sample_rate);
        facts.channels = std::clamp(p->ch_layout.nb_channels, 1, 2);
    }
    if (video >= 0 && withKeyFrames) {
        PacketPtr packet(av_packet_alloc());
        if (!packet)
            return failed(why, { pf::ErrorCode::unknown, "out of memory" });
        AVRational base = input->streams[video]->time_base;
        while (av_read_frame(input, packet.get()) >= 0) {
            // Times are in seconds: a key frame at tick 1500 with a time base of 1/600 is listed
            // as 2.5.
            if (packet->stream_index == video && (packet->flags & AV_PKT_FLAG_KEY) && packet->pts != AV_NOPTS_VALUE)
                facts.keyFrames.push_back(packet->pts * av_q2d(base));
            av_packet_unref(packet.get());
        }
    }
    return true;
}

// Copies the packets between `copy.start` and `copy.end` as they are stored, with no decoding, and
// shifts their times so that the start becomes zero. True is returned only after the trailer is
// written.
extern "C" bool orv_movie_copy(const OrvMovieSource& source, const char* path, const OrvMovieCopy& copy, pf::Error& why)
{
    prepareFFmpeg();
    auto opened = openMovieInput(source);
    if (opened.isError())
        return failed(why, opened.error());
    AVFormatContext* input = opened.value().get();
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, copy.container, path) < 0 || !raw)
        return failed(why, { pf::ErrorCode::unsupported, "no movie container" });
    OutputPtr output(raw);
    const auto& tags = copy.tags;
    if (tags.creationDate) {
        // Split into whole seconds and a six-digit remainder below: 1.5 becomes 1500000, then
        // 1970-01-01T00:00:01.500000Z.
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
    // Output stream for each input stream, -1 for those left out: video, data, audio map to 0, -1,
    // 1.
    std::vector<int> mapping(input->nb_streams, -1);
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        AVCodecParameters* p = input->streams[i]->codecpar;
        if (p->codec_type != AVMEDIA_TYPE_VIDEO && p->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        AVStream* stream = avformat_new_stream(raw, nullptr);
        if (!stream || avcodec_parameters_copy(stream->codecpar, p) < 0)
            return failed(why, { pf::ErrorCode::unknown, "out of memory" });
        // Zero lets the muxer pick its own tag. One carried over from another kind of container
        // may be refused when the header is written.
        stream->codecpar->codec_tag = 0;
        stream->time_base = input->streams[i]->time_base;
        mapping[i] = stream->index;
    }
    // For failures from the opening of the file on: the output is released first, then the file is
    // removed, so no partial movie stays behind.
    auto fail = [&](pf::Error error) {
        output.reset();
        ::unlink(path);
        return failed(why, std::move(error));
    };
    int status = avio_open(&raw->pb, path, AVIO_FLAG_WRITE);
    if (status < 0)
        return fail({ pf::ErrorCode::io, fmt::format("cannot write {}: {}", path, ffmpegError(status)) });
    status = avformat_write_header(raw, nullptr);
    if (status < 0)
        return fail({ pf::ErrorCode::io, "cannot start the movie: " + ffmpegError(status) });
    PacketPtr packet(av_packet_alloc());
    if (!packet)
        return fail({ pf::ErrorCode::unknown, "out of memory" });
    // The start in each stream's own ticks, with the lead added for sound. A start of 2 s and a
    // lead of 0.05 s give 1200 ticks for video at 1/600 and 98400 for sound at 1/48000, so sound
    // moves 0.05 s earlier against the pictures.
    std::vector<std::int64_t> startTicks(input->nb_streams);
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        bool isSound = input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
        startTicks[i] = std::llround(
            (copy.start.value_or(0) + (isSound ? copy.soundLead : 0)) / av_q2d(input->streams[i]->time_base));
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
        // Half a frame of tolerance at both ends. At 30 frames a second a picture at 1.99 s
        // belongs to a stretch starting at 2.0 and not to one ending there, so adjoining stretches
        // neither share nor lose it. Sound gets none.
        double slack = isVideo ? std::max(length, 1e-3) * 0.5 : 0;
        if ((copy.start && at + slack < *copy.start) || at >= copy.end - slack) {
            av_packet_unref(packet.get());
            continue;
        }
        AVStream* out = raw->streams[mapping[index]];
        packet->pts -= startTicks[index];
        if (packet->dts != AV_NOPTS_VALUE)
            packet->dts -= startTicks[index];
        // The muxer may have changed the stream's time base while writing the header, so ticks are
        // converted to the one it holds now.
        av_packet_rescale_ts(packet.get(), in->time_base, out->time_base);
        packet->stream_index = out->index;
        packet->pos = -1;
        status = av_interleaved_write_frame(raw, packet.get());
        av_packet_unref(packet.get());
        if (status < 0)
            return fail({ pf::ErrorCode::io, "writing the movie failed: " + ffmpegError(status) });
        // Only pictures count: a stretch with nothing but sound is refused below.
        if (isVideo)
            ++copied;
    }
    if (copied == 0)
        return fail(
            { pf::ErrorCode::invalidArgument, copy.start ? "the stretch holds no frame" : "the movie holds no frame" });
    status = av_write_trailer(raw);
    if (status < 0)
        return fail({ pf::ErrorCode::io, "finishing the movie failed: " + ffmpegError(status) });
    return true;
}
