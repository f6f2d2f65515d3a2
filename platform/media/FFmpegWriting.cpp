// The FFmpeg module's writing: H.264 through libx264 and FFmpeg's AAC encoder into a movie by libavformat.

#include "platform/media/FFmpegInternal.h"

#include "platform/graphics/PixelBuffer.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The longest the container holds packets back to lay the tracks side by side. Its own limit is ten seconds, and
// while sound is late (a microphone that stalls, or delivers nothing) every picture waits for it: a take cut off
// then loses those seconds. Pictures and sound are placed by their own times, so writing one ahead of the other
// costs nothing.
constexpr std::int64_t interleaveMicroseconds = 300000;

// The longest stretch of a take's pictures held in memory before it is handed to the file as a fragment, in the
// camera's own time (the pictures' times), so a kill loses at most this much of what was encoded, whatever the
// machine's load. A take's packets go to the container as they are encoded, never held back to interleave them:
// each fragment lays out its tracks itself.
constexpr const char* takeFragmentMicroseconds = "250000";

// Sound that starts this far from where the sound before it ended is placed by its own time: a gap (the microphone
// stalled) becomes silence, an overlap is dropped, so the sound stays with the pictures. Nearer than this it runs
// on, as the microphone's clock and the callback's jitter keep it.
constexpr double soundResyncSeconds = 0.1;

}

using namespace media;

struct OrvMovieEncoder {
    OrvEncoderSettings settings;
    OutputPtr output;
    CodecPtr video;
    CodecPtr audio;
    AVStream* videoStream { nullptr };
    AVStream* audioStream { nullptr };
    FramePtr videoFrame;
    FramePtr audioFrame;
    PacketPtr packet;
    FramePtr wrappedFrame; // A frame of the caller's planes, handed to the encoder as they are.
    ScalePtr scale;
    int scaleFromWidth { 0 };
    int scaleFromHeight { 0 };
    AVPixelFormat scaleFromFormat { AV_PIX_FMT_NONE };
    // One frame at the movie's rate, in the encoder's ticks: the length given to each video packet, so the last
    // frame keeps its time on screen (a container would otherwise end the movie at that frame's start). Not the
    // step since the frame before: the packet of the frame after a gap (pictures left out, a camera that paused)
    // would take the gap as its length, and the container would end the movie that much after its last picture.
    std::int64_t videoStep { 0 };
    int frames { 0 };
    std::int64_t audioPts { -1 }; // Samples since the movie's start of the next sample to encode.
    std::vector<std::vector<float>> pendingAudio; // One list a channel.
    // A fragmented take's file, read-only: its written pages are sent on to the disk about once a second, so a
    // power cut loses little more than a kill does.
    int takeFile { -1 };
    std::int64_t lastSyncPts { 0 };

    ~OrvMovieEncoder()
    {
        output.reset();
        if (takeFile >= 0)
            ::close(takeFile);
    }

    pf::Result<void> drain(AVCodecContext* codec, AVStream* stream)
    {
        while (true) {
            int status = avcodec_receive_packet(codec, packet.get());
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
                return {};
            if (status < 0)
                return pf::Error { pf::ErrorCode::io, "encoding failed: " + ffmpegError(status) };
            if (codec == video.get() && packet->duration <= 0)
                packet->duration = videoStep;
            av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            status = settings.fragmented ? av_write_frame(output.get(), packet.get())
                                         : av_interleaved_write_frame(output.get(), packet.get());
            if (status < 0)
                return pf::Error { pf::ErrorCode::io, "writing the movie failed: " + ffmpegError(status) };
        }
    }

    pf::Result<void> encodeVideo(AVFrame* f)
    {
        int status = avcodec_send_frame(video.get(), f);
        if (status < 0)
            return pf::Error { pf::ErrorCode::io, "encoding failed: " + ffmpegError(status) };
        ++frames;
        auto drained = drain(video.get(), videoStream);
        if (takeFile >= 0 && f->pts - lastSyncPts >= settings.timescale) {
            lastSyncPts = f->pts;
            ::sync_file_range(takeFile, 0, 0, SYNC_FILE_RANGE_WRITE);
        }
        return drained;
    }

    pf::Result<void> encodeAudio(bool flush)
    {
        int frameSize = audio->frame_size > 0 ? audio->frame_size : 1024;
        // What has been encoded is taken off the front once, at the end: a long stretch of silence put in for a
        // gap is many frames.
        std::size_t used = 0;
        struct TakeUsed {
            std::vector<std::vector<float>>& pending;
            std::size_t& used;
            ~TakeUsed()
            {
                for (auto& channel : pending)
                    channel.erase(channel.begin(), channel.begin() + std::ptrdiff_t(used));
            }
        } takeUsed { pendingAudio, used };
        while (!pendingAudio.empty()
            && (pendingAudio[0].size() - used >= std::size_t(frameSize) || (flush && pendingAudio[0].size() > used))) {
            int count = int(std::min<std::size_t>(std::size_t(frameSize), pendingAudio[0].size() - used));
            AVFrame* f = audioFrame.get();
            av_frame_unref(f);
            f->nb_samples = count;
            f->format = audio->sample_fmt;
            f->sample_rate = audio->sample_rate;
            av_channel_layout_copy(&f->ch_layout, &audio->ch_layout);
            if (av_frame_get_buffer(f, 0) < 0)
                return pf::Error { pf::ErrorCode::unknown, "out of memory" };
            for (int c = 0; c < settings.audioChannels; ++c)
                std::copy_n(
                    pendingAudio[c].begin() + std::ptrdiff_t(used), count, reinterpret_cast<float*>(f->data[c]));
            used += std::size_t(count);
            f->pts = audioPts + (settings.fragmented ? orvTakeSoundLead : 0);
            audioPts += count;
            int status = avcodec_send_frame(audio.get(), f);
            if (status < 0)
                return pf::Error { pf::ErrorCode::io, "encoding sound failed: " + ffmpegError(status) };
            if (auto drained = drain(audio.get(), audioStream); drained.isError())
                return drained;
        }
        return {};
    }
};

namespace {

bool outcome(const pf::Result<void>& result, pf::Error& why)
{
    return result.isError() ? failed(why, result.error()) : true;
}

}

extern "C" OrvMovieEncoder* orv_encoder_open(const OrvEncoderSettings& settings, const char* path, pf::Error& why)
{
    prepareFFmpeg();
    auto impl = std::make_unique<OrvMovieEncoder>();
    impl->settings = settings;
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, settings.container, path) < 0 || !raw)
        return failed(why, { pf::ErrorCode::unsupported, "no movie container" }), nullptr;
    impl->output.reset(raw);
    raw->max_interleave_delta = interleaveMicroseconds;

    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (!h264)
        h264 = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!h264)
        return failed(why, { pf::ErrorCode::unsupported, "no H.264 encoder" }), nullptr;
    impl->video.reset(avcodec_alloc_context3(h264));
    AVCodecContext* v = impl->video.get();
    v->width = settings.width;
    v->height = settings.height;
    v->time_base = { 1, settings.timescale };
    // The encoder budgets its bit rate per frame from the frame rate; without one it takes the time base's rate
    // (thousands of frames a second) and starves every frame.
    v->framerate = { std::clamp(settings.frameRate, 1, 240), 1 };
    v->pix_fmt = AV_PIX_FMT_YUV420P;
    v->bit_rate = settings.videoBitRate;
    v->gop_size = 24;
    v->max_b_frames = 0;
    if (raw->oformat->flags & AVFMT_GLOBALHEADER)
        v->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(v->priv_data, "preset", "veryfast", 0);
    av_opt_set(v->priv_data, "tune", "zerolatency", 0);
    int status = avcodec_open2(v, h264, nullptr);
    if (status < 0)
        return failed(why, { pf::ErrorCode::unsupported, "cannot start the H.264 encoder: " + ffmpegError(status) }),
               nullptr;
    impl->videoStream = avformat_new_stream(raw, nullptr);
    if (!impl->videoStream)
        return failed(why, { pf::ErrorCode::unknown, "out of memory" }), nullptr;
    impl->videoStream->time_base = v->time_base;
    impl->videoStep = std::max<std::int64_t>(1, std::llround(double(settings.timescale) / v->framerate.num));
    avcodec_parameters_from_context(impl->videoStream->codecpar, v);

    if (settings.audio) {
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!aac)
            return failed(why, { pf::ErrorCode::unsupported, "no AAC encoder" }), nullptr;
        impl->audio.reset(avcodec_alloc_context3(aac));
        AVCodecContext* a = impl->audio.get();
        a->sample_fmt = AV_SAMPLE_FMT_FLTP;
        a->sample_rate = settings.audioSampleRate;
        av_channel_layout_default(&a->ch_layout, settings.audioChannels);
        a->bit_rate = settings.audioBitRate;
        a->time_base = { 1, settings.audioSampleRate };
        if (raw->oformat->flags & AVFMT_GLOBALHEADER)
            a->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // The encoder's fast search rather than its default two-loop one: at this bit rate the sound is as clear,
        // for half the processor time (the two-loop search took about a tenth of a take's, as much as the
        // compositing of its pictures).
        av_opt_set(a->priv_data, "aac_coder", "fast", 0);
        status = avcodec_open2(a, aac, nullptr);
        if (status < 0)
            return failed(why, { pf::ErrorCode::unsupported, "cannot start the AAC encoder: " + ffmpegError(status) }),
                   nullptr;
        impl->audioStream = avformat_new_stream(raw, nullptr);
        if (!impl->audioStream)
            return failed(why, { pf::ErrorCode::unknown, "out of memory" }), nullptr;
        impl->audioStream->time_base = a->time_base;
        avcodec_parameters_from_context(impl->audioStream->codecpar, a);
        impl->pendingAudio.assign(std::size_t(settings.audioChannels), {});
    }

    status = avio_open(&raw->pb, path, AVIO_FLAG_WRITE);
    if (status < 0)
        return failed(why, { pf::ErrorCode::io, fmt::format("cannot write {}: {}", path, ffmpegError(status)) }),
               nullptr;
    AVDictionary* options = nullptr;
    if (settings.fragmented) {
        // A fragment at each key frame and at least every takeFragmentMicroseconds, each written out (not held in
        // a buffer) as soon as it is complete; the header carries no sample table, so what is on disk always reads.
        av_dict_set(&options, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
        av_dict_set(&options, "frag_duration", takeFragmentMicroseconds, 0);
        av_dict_set(&options, "flush_packets", "1", 0);
        impl->takeFile = ::open(path, O_RDONLY | O_CLOEXEC);
    }
    status = avformat_write_header(raw, &options);
    av_dict_free(&options);
    if (status < 0)
        return failed(why, { pf::ErrorCode::io, "cannot start the movie: " + ffmpegError(status) }), nullptr;
    impl->videoFrame.reset(av_frame_alloc());
    impl->wrappedFrame.reset(av_frame_alloc());
    impl->audioFrame.reset(av_frame_alloc());
    impl->packet.reset(av_packet_alloc());
    if (!impl->videoFrame || !impl->wrappedFrame || !impl->audioFrame || !impl->packet)
        return failed(why, { pf::ErrorCode::unknown, "out of memory" }), nullptr;
    // Its planes are made for the first frame that must be converted: frames in the movie's own planes need none.
    AVFrame* f = impl->videoFrame.get();
    f->format = v->pix_fmt;
    f->width = v->width;
    f->height = v->height;
    return impl.release();
}

extern "C" bool orv_encoder_picture(OrvMovieEncoder* d, const gfx::PixelBuffer& frame, std::int64_t pts, pf::Error& why)
{
    const AVPixelFormat format = frame.format() == gfx::PixelFormat::bgra32 ? AV_PIX_FMT_BGRA
        : frame.format() == gfx::PixelFormat::yuv420Planar                  ? AV_PIX_FMT_YUV420P
                                                                            : AV_PIX_FMT_NONE;
    if (format == AV_PIX_FMT_NONE)
        return failed(why, { pf::ErrorCode::unsupported, "movie frames are BGRA or 4:2:0 planar" });
    if (!d->scale || d->scaleFromWidth != frame.width() || d->scaleFromHeight != frame.height()
        || d->scaleFromFormat != format) {
        d->scale.reset(sws_getContext(frame.width(), frame.height(), format, d->settings.width, d->settings.height,
            AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
        d->scaleFromWidth = frame.width();
        d->scaleFromHeight = frame.height();
        d->scaleFromFormat = format;
    }
    if (!d->scale)
        return failed(why, { pf::ErrorCode::unsupported, "cannot convert the frame" });
    AVFrame* f = d->videoFrame.get();
    if ((!f->buf[0] && av_frame_get_buffer(f, 0) < 0) || av_frame_make_writable(f) < 0)
        return failed(why, { pf::ErrorCode::unknown, "out of memory" });
    const std::uint8_t* from[4] = { nullptr, nullptr, nullptr, nullptr };
    int fromStride[4] = { 0, 0, 0, 0 };
    for (int p = 0; p < frame.planeCount(); ++p) {
        from[p] = frame.planeData(p);
        fromStride[p] = frame.bytesPerRow(p);
    }
    sws_scale(d->scale.get(), from, fromStride, 0, frame.height(), f->data, f->linesize);
    f->pts = pts;
    return outcome(d->encodeVideo(f), why);
}

extern "C" bool orv_encoder_shared_picture(
    OrvMovieEncoder* d, std::shared_ptr<const gfx::PixelBuffer> frame, std::int64_t pts, pf::Error& why)
{
    // The encoder holds the frame through a reference to its planes, which keeps the buffer until it lets go.
    AVFrame* f = d->wrappedFrame.get();
    av_frame_unref(f);
    const gfx::PixelBuffer& planes = *frame;
    auto* holder = new std::shared_ptr<const gfx::PixelBuffer>(std::move(frame));
    f->buf[0] = av_buffer_create(
        const_cast<std::uint8_t*>(planes.planeData(0)), std::size_t(planes.bytesPerRow(0)) * planes.height(),
        [](void* opaque, std::uint8_t*) { delete static_cast<std::shared_ptr<const gfx::PixelBuffer>*>(opaque); },
        holder, AV_BUFFER_FLAG_READONLY);
    if (!f->buf[0]) {
        delete holder;
        return failed(why, { pf::ErrorCode::unknown, "out of memory" });
    }
    f->format = AV_PIX_FMT_YUV420P;
    f->width = planes.width();
    f->height = planes.height();
    f->color_range = AVCOL_RANGE_MPEG;
    for (int p = 0; p < 3; ++p) {
        f->data[p] = const_cast<std::uint8_t*>(planes.planeData(p));
        f->linesize[p] = planes.bytesPerRow(p);
    }
    f->pts = pts;
    auto encoded = d->encodeVideo(f);
    av_frame_unref(f);
    return outcome(encoded, why);
}

extern "C" bool orv_encoder_sound(
    OrvMovieEncoder* d, const std::int16_t* samples, int frames, double at, pf::Error& why)
{
    const int channels = d->settings.audioChannels;
    const int rate = d->settings.audioSampleRate;
    int skip = 0;
    std::int64_t start = std::llround(at * rate);
    if (d->audioPts < 0) {
        if (start < 0) {
            skip = int(std::min<std::int64_t>(-start, frames));
            start = 0;
        }
        if (skip == frames)
            return true;
        d->audioPts = start;
    } else {
        // Where this sound would go if it ran on from the sound before it.
        std::int64_t runsOnAt = d->audioPts + std::int64_t(d->pendingAudio[0].size());
        std::int64_t off = start - runsOnAt;
        if (std::abs(double(off)) > soundResyncSeconds * rate) {
            if (off > 0) {
                for (auto& channel : d->pendingAudio)
                    channel.insert(channel.end(), std::size_t(off), 0.0f);
            } else {
                skip = int(std::min<std::int64_t>(-off, frames));
                if (skip == frames)
                    return true;
            }
        }
    }
    for (int i = skip; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            d->pendingAudio[c].push_back(samples[std::size_t(i) * channels + c] / 32768.0f);
    return outcome(d->encodeAudio(false), why);
}

extern "C" int orv_encoder_pictures(const OrvMovieEncoder* encoder)
{
    return encoder->frames;
}

extern "C" bool orv_encoder_complete(OrvMovieEncoder* d, pf::Error& why)
{
    avcodec_send_frame(d->video.get(), nullptr);
    if (auto drained = d->drain(d->video.get(), d->videoStream); drained.isError())
        return failed(why, drained.error());
    if (d->audio) {
        if (d->audioPts >= 0) {
            if (auto encoded = d->encodeAudio(true); encoded.isError())
                return failed(why, encoded.error());
        }
        avcodec_send_frame(d->audio.get(), nullptr);
        if (auto drained = d->drain(d->audio.get(), d->audioStream); drained.isError())
            return failed(why, drained.error());
    }
    int status = av_write_trailer(d->output.get());
    if (status < 0)
        return failed(why, { pf::ErrorCode::io, "finishing the movie failed: " + ffmpegError(status) });
    return true;
}

extern "C" void orv_encoder_free(OrvMovieEncoder* encoder)
{
    delete encoder;
}
