// Writing movies with libavformat, libx264 through libavcodec, and FFmpeg's AAC encoder.

#include "platform/media/MovieWriter.h"

#include "platform/core/FileSystem.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/FFmpegInternal.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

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

namespace {

// The sound of a take is stored this many samples late. The AAC encoder's first packet holds priming samples
// placed before the movie's start, and a movie in fragments cannot begin a track before 0 (the container would
// move every track later to make room, stretching the first picture); finishing the take moves the sound back,
// so the plain movie is the one an unfragmented writer makes.
constexpr int takeSoundLead = 1024;

// The longest the container holds packets back to lay the tracks side by side. Its own limit is ten seconds, and
// while sound is late (a microphone that stalls, or delivers nothing) every picture waits for it: a take cut off
// then loses those seconds. Pictures and sound are placed by their own times, so writing one ahead of the other
// costs nothing.
constexpr std::int64_t interleaveMicroseconds = 300000;

// Sound that starts this far from where the sound before it ended is placed by its own time: a gap (the microphone
// stalled) becomes silence, an overlap is dropped, so the sound stays with the pictures. Nearer than this it runs
// on, as the microphone's clock and the callback's jitter keep it.
constexpr double soundResyncSeconds = 0.1;

}

struct MovieWriter::Impl {
    MovieSettings settings;
    fs::path target;
    fs::path temporary;
    OutputPtr output;
    CodecPtr video;
    CodecPtr audio;
    AVStream* videoStream { nullptr };
    AVStream* audioStream { nullptr };
    FramePtr videoFrame;
    FramePtr audioFrame;
    PacketPtr packet;
    ScalePtr scale;
    int scaleFromWidth { 0 };
    int scaleFromHeight { 0 };
    bool started { false };
    bool closed { false };
    double firstSeconds { 0 };
    std::int64_t lastVideoPts { -1 };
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
            status = av_interleaved_write_frame(output.get(), packet.get());
            if (status < 0)
                return pf::Error { pf::ErrorCode::io, "writing the movie failed: " + ffmpegError(status) };
        }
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
            f->pts = audioPts + (settings.fragmented ? takeSoundLead : 0);
            audioPts += count;
            int status = avcodec_send_frame(audio.get(), f);
            if (status < 0)
                return pf::Error { pf::ErrorCode::io, "encoding sound failed: " + ffmpegError(status) };
            if (auto drained = drain(audio.get(), audioStream); drained.isError())
                return drained;
        }
        return {};
    }

    // Drains both encoders and writes the container's end.
    pf::Result<void> completeFile()
    {
        avcodec_send_frame(video.get(), nullptr);
        if (auto drained = drain(video.get(), videoStream); drained.isError())
            return drained;
        if (audio) {
            if (audioPts >= 0) {
                if (auto encoded = encodeAudio(true); encoded.isError())
                    return encoded;
            }
            avcodec_send_frame(audio.get(), nullptr);
            if (auto drained = drain(audio.get(), audioStream); drained.isError())
                return drained;
        }
        int status = av_write_trailer(output.get());
        if (status < 0)
            return pf::Error { pf::ErrorCode::io, "finishing the movie failed: " + ffmpegError(status) };
        return {};
    }

    void closeFile()
    {
        output.reset();
        if (takeFile >= 0)
            ::close(std::exchange(takeFile, -1));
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
    if (auto opened = openMovieInput(take); !opened.isError()) {
        int sound = av_find_best_stream(opened.value().get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (sound >= 0 && opened.value()->streams[sound]->codecpar->sample_rate > 0)
            soundLead = double(takeSoundLead) / opened.value()->streams[sound]->codecpar->sample_rate;
    }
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
    if (d.settings.fragmented && d.frames > 0) {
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
    prepareFFmpeg();
    if (settings.width < 2 || settings.height < 2 || settings.width > 8192 || settings.height > 8192)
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
    const char* container = extension == ".mov" ? "mov" : "mp4";
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, container, temporary.string().c_str()) < 0 || !raw)
        return pf::Error { pf::ErrorCode::unsupported, "no movie container" };
    impl->output.reset(raw);
    raw->max_interleave_delta = interleaveMicroseconds;

    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (!h264)
        h264 = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!h264)
        return pf::Error { pf::ErrorCode::unsupported, "no H.264 encoder" };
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
        return pf::Error { pf::ErrorCode::unsupported, "cannot start the H.264 encoder: " + ffmpegError(status) };
    impl->videoStream = avformat_new_stream(raw, nullptr);
    if (!impl->videoStream)
        return pf::Error { pf::ErrorCode::unknown, "out of memory" };
    impl->videoStream->time_base = v->time_base;
    impl->videoStep = std::max<std::int64_t>(1, std::llround(double(settings.timescale) / v->framerate.num));
    avcodec_parameters_from_context(impl->videoStream->codecpar, v);

    if (settings.audio) {
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!aac)
            return pf::Error { pf::ErrorCode::unsupported, "no AAC encoder" };
        impl->audio.reset(avcodec_alloc_context3(aac));
        AVCodecContext* a = impl->audio.get();
        a->sample_fmt = AV_SAMPLE_FMT_FLTP;
        a->sample_rate = settings.audioSampleRate;
        av_channel_layout_default(&a->ch_layout, settings.audioChannels);
        a->bit_rate = settings.audioBitRate;
        a->time_base = { 1, settings.audioSampleRate };
        if (raw->oformat->flags & AVFMT_GLOBALHEADER)
            a->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        status = avcodec_open2(a, aac, nullptr);
        if (status < 0)
            return pf::Error { pf::ErrorCode::unsupported, "cannot start the AAC encoder: " + ffmpegError(status) };
        impl->audioStream = avformat_new_stream(raw, nullptr);
        if (!impl->audioStream)
            return pf::Error { pf::ErrorCode::unknown, "out of memory" };
        impl->audioStream->time_base = a->time_base;
        avcodec_parameters_from_context(impl->audioStream->codecpar, a);
        impl->pendingAudio.assign(std::size_t(settings.audioChannels), {});
    }

    if (!settings.fragmented || ownTemporary)
        fs::remove(temporary, ignored);
    status = avio_open(&raw->pb, temporary.string().c_str(), AVIO_FLAG_WRITE);
    if (status < 0)
        return pf::Error { pf::ErrorCode::io,
            fmt::format("cannot write {}: {}", temporary.string(), ffmpegError(status)) };
    AVDictionary* options = nullptr;
    if (settings.fragmented) {
        // A fragment at each key frame and at least every second, each written out (not held in a buffer) as soon
        // as it is complete; the header carries no sample table, so what is on disk always reads.
        av_dict_set(&options, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
        av_dict_set(&options, "frag_duration", "1000000", 0);
        av_dict_set(&options, "flush_packets", "1", 0);
        impl->takeFile = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    }
    status = avformat_write_header(raw, &options);
    av_dict_free(&options);
    if (status < 0) {
        impl->discard();
        return pf::Error { pf::ErrorCode::io, "cannot start the movie: " + ffmpegError(status) };
    }
    impl->videoFrame.reset(av_frame_alloc());
    impl->audioFrame.reset(av_frame_alloc());
    impl->packet.reset(av_packet_alloc());
    AVFrame* f = impl->videoFrame.get();
    f->format = v->pix_fmt;
    f->width = v->width;
    f->height = v->height;
    if (av_frame_get_buffer(f, 0) < 0) {
        impl->discard();
        return pf::Error { pf::ErrorCode::unknown, "out of memory" };
    }
    return std::unique_ptr<MovieWriter>(new MovieWriter(std::move(impl)));
}

pf::Result<void> MovieWriter::appendVideo(const gfx::PixelBuffer& frame, Time presentationTime)
{
    auto& d = *m_impl;
    if (d.closed)
        return pf::Error { pf::ErrorCode::invalidArgument, "the movie is already finished" };
    if (frame.format() != gfx::PixelFormat::bgra32)
        return pf::Error { pf::ErrorCode::unsupported, "movie frames are BGRA" };
    double seconds = presentationTime.inSeconds();
    if (!d.started) {
        d.started = true;
        d.firstSeconds = seconds;
    }
    std::int64_t pts = std::llround((seconds - d.firstSeconds) * d.settings.timescale);
    if (pts <= d.lastVideoPts)
        pts = d.lastVideoPts + 1;
    d.lastVideoPts = pts;

    if (!d.scale || d.scaleFromWidth != frame.width() || d.scaleFromHeight != frame.height()) {
        d.scale.reset(sws_getContext(frame.width(), frame.height(), AV_PIX_FMT_BGRA, d.settings.width,
            d.settings.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
        d.scaleFromWidth = frame.width();
        d.scaleFromHeight = frame.height();
    }
    if (!d.scale)
        return pf::Error { pf::ErrorCode::unsupported, "cannot convert the frame" };
    AVFrame* f = d.videoFrame.get();
    if (av_frame_make_writable(f) < 0)
        return pf::Error { pf::ErrorCode::unknown, "out of memory" };
    const std::uint8_t* from[4] = { frame.planeData(0), nullptr, nullptr, nullptr };
    int fromStride[4] = { frame.bytesPerRow(0), 0, 0, 0 };
    sws_scale(d.scale.get(), from, fromStride, 0, frame.height(), f->data, f->linesize);
    f->pts = pts;
    int status = avcodec_send_frame(d.video.get(), f);
    if (status < 0)
        return pf::Error { pf::ErrorCode::io, "encoding failed: " + ffmpegError(status) };
    ++d.frames;
    auto drained = d.drain(d.video.get(), d.videoStream);
    if (d.takeFile >= 0 && pts - d.lastSyncPts >= d.settings.timescale) {
        d.lastSyncPts = pts;
        ::sync_file_range(d.takeFile, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    return drained;
}

pf::Result<void> MovieWriter::appendAudio(const AudioSamples& sound, Time presentationTime)
{
    auto& d = *m_impl;
    if (d.closed)
        return pf::Error { pf::ErrorCode::invalidArgument, "the movie is already finished" };
    if (!d.audio)
        return pf::Error { pf::ErrorCode::invalidArgument, "the movie has no sound track" };
    if (sound.channels != d.settings.audioChannels || sound.sampleRate != d.settings.audioSampleRate)
        return pf::Error { pf::ErrorCode::unsupported, "sound of another channel count or sample rate" };
    if (!d.started)
        return {}; // Before the first frame: the movie has not begun.
    int frames = sound.frameCount();
    if (frames <= 0)
        return {};
    int skip = 0;
    std::int64_t start = std::llround((presentationTime.inSeconds() - d.firstSeconds) * sound.sampleRate);
    if (d.audioPts < 0) {
        if (start < 0) {
            skip = int(std::min<std::int64_t>(-start, frames));
            start = 0;
        }
        if (skip == frames)
            return {};
        d.audioPts = start;
    } else {
        // Where this sound would go if it ran on from the sound before it.
        std::int64_t runsOnAt = d.audioPts + std::int64_t(d.pendingAudio[0].size());
        std::int64_t off = start - runsOnAt;
        if (std::abs(double(off)) > soundResyncSeconds * sound.sampleRate) {
            if (off > 0) {
                for (auto& channel : d.pendingAudio)
                    channel.insert(channel.end(), std::size_t(off), 0.0f);
            } else {
                skip = int(std::min<std::int64_t>(-off, frames));
                if (skip == frames)
                    return {};
            }
        }
    }
    for (int i = skip; i < frames; ++i)
        for (int c = 0; c < sound.channels; ++c)
            d.pendingAudio[c].push_back(sound.samples[std::size_t(i) * sound.channels + c] / 32768.0f);
    return d.encodeAudio(false);
}

pf::Result<void> MovieWriter::finish()
{
    auto& d = *m_impl;
    if (d.closed)
        return pf::Error { pf::ErrorCode::invalidArgument, "the movie is already finished" };
    if (d.frames == 0) {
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
    auto opened = openMovieInput(take);
    if (opened.isError())
        return opened.error().code == pf::ErrorCode::notFound
            ? opened.error()
            : pf::Error { pf::ErrorCode::malformed, opened.error().message };
    // Only a movie of the kind takes are written as, with pictures: FFmpeg would take other files for some stream.
    AVFormatContext* input = opened.value().get();
    int video = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    bool isTake = std::string_view(input->iformat->name).starts_with("mov") && video >= 0
        && input->streams[video]->codecpar->width > 0;
    opened.value().reset();
    if (!isTake)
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
    return m_impl->frames;
}

const MovieSettings& MovieWriter::settings() const
{
    return m_impl->settings;
}

}
