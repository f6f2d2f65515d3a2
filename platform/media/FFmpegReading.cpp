// The FFmpeg module's reading: movies read by their descriptor and V4L2 cameras, their pictures and sound decoded
// through libavformat, libavcodec, libswscale and libswresample.

#include "platform/media/FFmpegInternal.h"

#include "platform/core/Console.h"
#include "platform/graphics/PixelBuffer.h"

extern "C" {
#include <libavdevice/version.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
}

#include <fmt/format.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cstdarg>
#include <optional>
#include <string>

namespace media {

namespace {

// FFmpeg's own complaints (a damaged picture in a movie, a partial file) are the developer's: they go to the
// program's trace, never to the user's terminal. Lines come in pieces; each thread gathers its own.
void traceFFmpeg(void* context, int level, const char* format, va_list arguments)
{
    // FFmpeg hands a callback messages of every level, so the level set in prepareFFmpeg has to be
    // applied here. Smaller numbers are graver: with the level at AV_LOG_ERROR (16) a warning (24)
    // is dropped.
    if (level > av_log_get_level())
        return;
    thread_local std::string pending;
    // FFmpeg sets this to whether the piece just formatted ended its line, so the next one gets
    // the "[decoder @ address]" prefix only where a line begins. It must outlive the call, and
    // starts at 1 for the thread's first line.
    thread_local int printPrefix = 1;
    char piece[1024];
    av_log_format_line2(context, level, format, arguments, piece, sizeof piece, &printPrefix);
    pending += piece;
    // Nothing is written until the newline comes: the pieces "frame " and "damaged\n" make one
    // trace line, "frame damaged".
    if (pending.empty() || pending.back() != '\n')
        return;
    pending.pop_back();
    pf::console("FFmpeg: " + pending);
    pending.clear();
}

// The next packet of the movie. A looping reader at the end of a movie it has read from goes on from its start,
// and says so with EAGAIN: the first key frame then follows the last frame into the decoder, which is not flushed.
int readLooping(AVFormatContext* input, AVPacket* packet, int stream, bool loops, bool& readSinceStart)
{
    int status = av_read_frame(input, packet);
    // Without readSinceStart a movie that gives no packet at all would be sought back to its
    // start, reach the end and be sought again forever, since callers answer EAGAIN by calling
    // once more. With it, a movie of three packets gives three, then EAGAIN, then the first again,
    // while an empty one gives its end at once. When the seek fails the end is passed on as well.
    if (status == AVERROR_EOF && loops && readSinceStart
        && av_seek_frame(input, stream, 0, AVSEEK_FLAG_BACKWARD) >= 0) {
        readSinceStart = false;
        return AVERROR(EAGAIN);
    }
    if (status >= 0)
        readSinceStart = true;
    return status;
}

}

void prepareFFmpeg()
{
    // The level and the callback are set for the whole process. A local static is initialized once
    // even when several threads arrive together, so each opening function can call this freely.
    static const bool prepared = [] {
        av_log_set_level(AV_LOG_ERROR);
        av_log_set_callback(&traceFFmpeg);
        return true;
    }();
    (void)prepared;
}

// The result is false in each case, so a bool function can write "return failed(why, ...)".
// Functions that give a pointer follow the call with a comma and nullptr, which fills why first
// and then returns null.
bool failed(pf::Error& why, pf::Error error)
{
    why = std::move(error);
    return false;
}

namespace {

/// Makes FFmpeg's capture devices (V4L2) known, loading libavdevice the first time; says why when it cannot.
pf::Result<void> prepareFFmpegDevices()
{
    prepareFFmpeg();
    // Loaded on first use, never at start-up: libavdevice brings most of FFmpeg's filters and output devices with
    // it, some two hundred libraries the loader would otherwise map and bind before the program's first line. It
    // stays loaded: libavformat keeps the devices it registers.
    static const std::optional<std::string> failure = []() -> std::optional<std::string> {
        const char* name = "libavdevice.so." AV_STRINGIFY(LIBAVDEVICE_VERSION_MAJOR);
        // RTLD_NOW makes a symbol that cannot be resolved fail here, where it can be reported,
        // instead of at a later call. RTLD_LOCAL keeps the library's names out of the lookups of
        // libraries loaded afterwards, so its one function is fetched with dlsym.
        void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            // Read straight after the failure, as another dl call would replace the message; it
            // may be null.
            const char* why = dlerror();
            return fmt::format("{} cannot be loaded: {}", name, why ? why : "unknown error");
        }
        auto registerAll = reinterpret_cast<void (*)()>(dlsym(library, "avdevice_register_all"));
        if (!registerAll)
            return fmt::format("{} has no avdevice_register_all", name);
        registerAll();
        return std::nullopt;
    }();
    // The static keeps the outcome of the first try: after a failure, later calls give the same
    // reason without trying to load again.
    if (failure)
        return pf::Error { pf::ErrorCode::unsupported, *failure };
    return {};
}

}

std::string ffmpegError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] {};
    // A code FFmpeg does not know still gets a generic text, so the status of this call need not
    // be looked at.
    av_strerror(code, text, sizeof text);
    return text;
}

namespace {

// One input's reading of a movie's descriptor: its own place in the file, so that inputs sharing the file never
// disturb each other.
struct FileReading {
    // A copy, so its keeper holds the descriptor open for as long as this reading lives, whatever
    // becomes of the caller's source.
    OrvMovieSource source;
    // Bytes from the start of the file; where the next read begins. Never negative, as seekInFile
    // refuses such a place.
    std::int64_t position { 0 };
};

int readFromFile(void* opaque, std::uint8_t* buffer, int size)
{
    auto* reading = static_cast<FileReading*>(opaque);
    for (;;) {
        // pread is given its place and leaves the descriptor's own offset alone; read or lseek
        // would let two readers of one movie move each other.
        auto got = ::pread(reading->source.descriptor, buffer, std::size_t(size), off_t(reading->position));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return AVERROR(errno);
        // FFmpeg expects the end as AVERROR_EOF, not as a count of 0. A short read is no end: at
        // 65536, a request for 65536 bytes that gets 1000 moves the place to 66536, and the next
        // call finds the end.
        if (got == 0)
            return AVERROR_EOF;
        reading->position += got;
        return int(got);
    }
}

std::int64_t seekInFile(void* opaque, std::int64_t offset, int whence)
{
    auto* reading = static_cast<FileReading*>(opaque);
    struct stat info { };
    // Asked of the file each time rather than remembered, so a file that has grown is measured as
    // it is now.
    auto size = [&]() -> std::int64_t {
        return ::fstat(reading->source.descriptor, &info) == 0 ? std::int64_t(info.st_size) : -1;
    };
    // AVSEEK_FORCE is a hint that may be added to whence, and has to be masked off for the cases
    // to match. AVSEEK_SIZE asks only for the length and leaves the place unmoved.
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size() >= 0 ? size() : AVERROR(EIO);
    case SEEK_SET:
        break;
    case SEEK_CUR:
        offset += reading->position;
        break;
    case SEEK_END: {
        auto end = size();
        if (end < 0)
            return AVERROR(EIO);
        // SEEK_END counts from the end: an offset of -100 in a file of 5000 bytes becomes 4900.
        offset += end;
        break;
    }
    default:
        return AVERROR(EINVAL);
    }
    // By now the offset counts from the start of the file. One beyond the end is accepted, and the
    // next read then reports the end.
    if (offset < 0)
        return AVERROR(EINVAL);
    reading->position = offset;
    return offset;
}

void freeFileReading(AVIOContext* io)
{
    if (!io)
        return;
    delete static_cast<FileReading*>(io->opaque);
    // The buffer is freed through the context, because libavformat may have replaced the one it
    // was given with another; avio_context_free leaves it to us. Both fields must be read before
    // the context itself goes.
    av_freep(&io->buffer);
    avio_context_free(&io);
}

}

void closeMovieInput(AVFormatContext* input)
{
    if (!input)
        return;
    // A custom reading is the caller's to free, after the input.
    AVIOContext* io = (input->flags & AVFMT_FLAG_CUSTOM_IO) && input->pb && input->pb->read_packet == &readFromFile
        ? input->pb
        : nullptr;
    // The reading was picked out above because the input is gone after this call. Comparing
    // read_packet limits that to inputs made by openFileInput; a camera's input leaves io null,
    // and freeFileReading then does nothing.
    avformat_close_input(&input);
    freeFileReading(io);
}

namespace {

pf::Result<InputPtr> openFileInput(const OrvMovieSource& source)
{
    prepareFFmpeg();
    constexpr int bufferSize = 1 << 16;
    auto* buffer = static_cast<unsigned char*>(av_mallocz(bufferSize));
    if (!buffer)
        return pf::Error { pf::ErrorCode::unknown, "out of memory" };
    const auto& name = source.name;
    auto* reading = new FileReading { source };
    AVIOContext* io = avio_alloc_context(buffer, bufferSize, 0, reading, &readFromFile, nullptr, &seekInFile);
    // Until the I/O context exists the buffer and the reading are freed one by one; from then on
    // it holds both, and freeFileReading releases all three.
    if (!io) {
        delete reading;
        av_freep(&buffer);
        return pf::Error { pf::ErrorCode::unknown, "out of memory" };
    }
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw) {
        freeFileReading(io);
        return pf::Error { pf::ErrorCode::unknown, "out of memory" };
    }
    raw->pb = io;
    // Tells libavformat that pb is not its own to close. closeMovieInput looks for the same flag
    // before freeing the reading.
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The name only helps tell the container from its extension; nothing is opened by it.
    int status = avformat_open_input(&raw, name.c_str(), nullptr, nullptr);
    // On failure avformat_open_input has already freed the context and set raw to null, so only
    // the reading is left to free.
    if (status < 0) {
        freeFileReading(io);
        return pf::Error { pf::ErrorCode::malformed, fmt::format("cannot open {}: {}", name, ffmpegError(status)) };
    }
    return InputPtr(raw);
}

}

pf::Result<InputPtr> openMovieInput(const OrvMovieSource& source, bool findStreams)
{
    auto input = openFileInput(source);
    // The video reader passes false because videoFromInput looks for the streams itself; the
    // search decodes part of the movie and need not run twice.
    if (input.isError() || !findStreams)
        return input;
    int status = avformat_find_stream_info(input.value().get(), nullptr);
    if (status < 0)
        return pf::Error { pf::ErrorCode::malformed, "cannot read the movie: " + ffmpegError(status) };
    return input;
}

}

struct OrvSoundReader {
    // Members are destroyed in reverse order, so the input, declared first, is closed after the
    // codec and the converter have gone.
    media::InputPtr input;
    media::CodecPtr codec;
    media::FramePtr frame;
    media::PacketPtr packet;
    media::ResamplePtr resample;
    int stream { -1 };
    int rate { 44100 };
    int channels { 1 };
    // Set once the decoder has been sent the null packet that ends its input; no packet is read or
    // sent after that.
    bool draining { false };
};

struct OrvVideoReader {
    media::InputPtr input;
    media::CodecPtr codec;
    media::FramePtr frame;
    media::PacketPtr packet;
    media::ScalePtr scale;
    int stream { -1 };
    bool hasAudio { false };
    int audioChannels { 0 };
    // As for sound, except that orv_video_seek clears it, so a reader that reached the end can be
    // used again.
    bool draining { false };
    bool loops { false };
    bool readSinceStart { false }; // A packet read since the last loop back to the start.
};

using namespace media;

extern "C" OrvSoundReader* orv_sound_open(const OrvMovieSource& source, int sampleRate, int channels, pf::Error& why)
{
    prepareFFmpeg();
    auto opened = openMovieInput(source);
    if (opened.isError()) {
        why = opened.error();
        return nullptr;
    }
    auto d = std::make_unique<OrvSoundReader>();
    d->input = std::move(opened.value());
    d->stream = av_find_best_stream(d->input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (d->stream < 0) {
        why = { pf::ErrorCode::notFound, "the movie has no sound" };
        return nullptr;
    }
    AVCodecParameters* p = d->input->streams[d->stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(p->codec_id);
    if (!codec) {
        why = { pf::ErrorCode::unsupported, "no decoder for the movie's sound" };
        return nullptr;
    }
    d->codec.reset(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(d->codec.get(), p);
    int status = avcodec_open2(d->codec.get(), codec, nullptr);
    if (status < 0) {
        why = { pf::ErrorCode::unsupported, "cannot decode the movie's sound: " + ffmpegError(status) };
        return nullptr;
    }
    AVChannelLayout out {};
    av_channel_layout_default(&out, channels);
    SwrContext* swr = nullptr;
    // The converter turns whatever the decoder gives into interleaved 16-bit samples, changing
    // rate and channels too. The decoder must be open by now, since its sample format and layout
    // are read here.
    status = swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, sampleRate, &d->codec->ch_layout, d->codec->sample_fmt,
        d->codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&out);
    if (status < 0 || !swr || swr_init(swr) < 0) {
        swr_free(&swr);
        why = { pf::ErrorCode::unsupported, "cannot convert the movie's sound" };
        return nullptr;
    }
    d->resample.reset(swr);
    d->frame.reset(av_frame_alloc());
    d->packet.reset(av_packet_alloc());
    d->rate = sampleRate;
    d->channels = channels;
    // Until here the unique_ptr frees everything on an early return; now the caller owns the
    // reader and gives it back to orv_sound_free.
    return d.release();
}

extern "C" bool orv_sound_next(OrvSoundReader* d, double& seconds, std::vector<std::int16_t>& samples)
{
    // Wanted by readLooping's signature alone: sound is read with looping off, so its value
    // decides nothing.
    bool readSinceStart = false;
    while (true) {
        // The decoder is emptied before it is fed: one packet may give several frames or none, and
        // EAGAIN means it needs another packet.
        int status = avcodec_receive_frame(d->codec.get(), d->frame.get());
        if (status == 0) {
            AVFrame* f = d->frame.get();
            AVRational base = d->input->streams[d->stream]->time_base;
            std::int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : 0;
            // Stream units to seconds: 88200 in a time base of 1/44100 is 2 seconds.
            seconds = pts * av_q2d(base);
            // An upper bound per channel that counts samples the converter still holds from
            // earlier frames. The vector is made that large, times the channels, and cut to what
            // was really made: room for 1100 stereo samples is 2200 values, and 1024 made leaves
            // 2048. A failed conversion leaves it empty, and the call still returns true.
            int capacity = swr_get_out_samples(d->resample.get(), f->nb_samples);
            samples.resize(std::size_t(std::max(0, capacity)) * d->channels);
            std::uint8_t* out[1] = { reinterpret_cast<std::uint8_t*>(samples.data()) };
            int made = swr_convert(
                d->resample.get(), out, capacity, const_cast<const std::uint8_t**>(f->extended_data), f->nb_samples);
            av_frame_unref(f);
            samples.resize(std::size_t(std::max(0, made)) * d->channels);
            return true;
        }
        if (status != AVERROR(EAGAIN) || d->draining)
            return false;
        status = readLooping(d->input.get(), d->packet.get(), d->stream, false, readSinceStart);
        if (status == AVERROR(EAGAIN))
            continue;
        // The end and a read error are treated alike. The null packet makes the decoder hand out
        // the frames it still holds, which the next turns of the loop collect before its own end
        // returns false.
        if (status < 0) {
            d->draining = true;
            avcodec_send_packet(d->codec.get(), nullptr);
            continue;
        }
        // Packets come from all the movie's streams; those of the others are dropped.
        if (d->packet->stream_index == d->stream)
            avcodec_send_packet(d->codec.get(), d->packet.get());
        av_packet_unref(d->packet.get());
    }
}

extern "C" void orv_sound_free(OrvSoundReader* reader)
{
    delete reader;
}

namespace {

OrvVideoReader* videoFromInput(InputPtr input, const std::string& url, int threads, pf::Error& why)
{
    auto decoder = std::make_unique<OrvVideoReader>();
    AVFormatContext* raw = input.get();
    // Moving the unique_ptr does not move the context, so raw stays valid. From here each early
    // return closes the input along with the reader.
    decoder->input = std::move(input);
    int status = avformat_find_stream_info(raw, nullptr);
    if (status < 0)
        return failed(why, { pf::ErrorCode::malformed, fmt::format("{}: {}", url, ffmpegError(status)) }), nullptr;
    const AVCodec* codec = nullptr;
    decoder->stream = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (decoder->stream < 0 || !codec)
        return failed(why, { pf::ErrorCode::malformed, fmt::format("{} has no video", url) }), nullptr;
    // The first sound stream sets the channel count; later ones do not change it.
    for (unsigned i = 0; i < raw->nb_streams; ++i)
        if (raw->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && !decoder->hasAudio) {
            decoder->hasAudio = true;
            decoder->audioChannels = raw->streams[i]->codecpar->ch_layout.nb_channels;
        }
    // A movie or a camera saying more than the largest pictures is refused before a frame is made, and a frame that
    // grows past them later in the stream is not decoded.
    auto tooLarge = [](int width, int height) { return width > orvLargestMovieSide || height > orvLargestMovieSide; };
    const AVCodecParameters* parameters = raw->streams[decoder->stream]->codecpar;
    // Each side is tested by itself: 8192 × 4320 passes, 8193 × 100 does not.
    if (tooLarge(parameters->width, parameters->height))
        return failed(why,
                   { pf::ErrorCode::malformed,
                       fmt::format("{}: its pictures of {} × {} are too large (at most {} on a side)", url,
                           parameters->width, parameters->height, orvLargestMovieSide) }),
               nullptr;
    decoder->codec.reset(avcodec_alloc_context3(codec));
    if (!decoder->codec)
        return failed(why, { pf::ErrorCode::unknown, "out of memory" }), nullptr;
    avcodec_parameters_to_context(decoder->codec.get(), parameters);
    // 8192 × 8192, or 67108864 pixels. The decoder applies this to the area, and so also to a size
    // that changes in mid-stream.
    decoder->codec->max_pixels = orvLargestMoviePixels;
    // With one thread FFmpeg's default stays. Frame threading holds pictures back while several
    // are decoded side by side, so more packets go in before the first picture comes out.
    if (threads > 1) {
        decoder->codec->thread_count = threads;
        decoder->codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    }
    status = avcodec_open2(decoder->codec.get(), codec, nullptr);
    if (status < 0)
        return failed(why, { pf::ErrorCode::unsupported, fmt::format("{}: {}", url, ffmpegError(status)) }), nullptr;
    // Opening the decoder can fill in or change the size the container gave, so it is checked once
    // more.
    if (decoder->codec->width <= 0 || decoder->codec->height <= 0)
        return failed(why, { pf::ErrorCode::malformed, fmt::format("{} has no picture size", url) }), nullptr;
    if (tooLarge(decoder->codec->width, decoder->codec->height))
        return failed(why, { pf::ErrorCode::malformed, fmt::format("{}: its pictures are too large", url) }), nullptr;
    decoder->frame.reset(av_frame_alloc());
    decoder->packet.reset(av_packet_alloc());
    if (!decoder->frame || !decoder->packet)
        return failed(why, { pf::ErrorCode::unknown, "out of memory" }), nullptr;
    return decoder.release();
}

}

extern "C" OrvVideoReader* orv_video_open_camera(const char* devicePath, pf::Error& why)
{
    const char* inputFormat = "video4linux2";
    if (auto devices = prepareFFmpegDevices(); devices.isError())
        return failed(why,
                   { pf::ErrorCode::unsupported,
                       fmt::format("no {} support: {}", inputFormat, devices.error().message) }),
               nullptr;
    const AVInputFormat* format = av_find_input_format(inputFormat);
    if (!format)
        return failed(why, { pf::ErrorCode::unsupported, fmt::format("no {} support", inputFormat) }), nullptr;
    AVFormatContext* raw = nullptr;
    int status = avformat_open_input(&raw, devicePath, format, nullptr);
    if (status < 0)
        return failed(why,
                   { pf::ErrorCode::notFound, fmt::format("cannot open {}: {}", devicePath, ffmpegError(status)) }),
               nullptr;
    // The path serves only to name the camera in errors. One thread keeps frame threading, and the
    // delay it brings, away from live pictures.
    return videoFromInput(InputPtr(raw), devicePath, 1, why);
}

extern "C" OrvVideoReader* orv_video_open_movie(const OrvMovieSource& source, int threads, pf::Error& why)
{
    auto input = openMovieInput(source, false);
    if (input.isError())
        return failed(why, input.error()), nullptr;
    return videoFromInput(std::move(input.value()), source.name, threads, why);
}

extern "C" void orv_video_facts(const OrvVideoReader* d, OrvVideoFacts& facts)
{
    facts.width = d->codec->width;
    facts.height = d->codec->height;
    // The container's duration is in microseconds: 12500000 gives 12.5. An unknown one is
    // AV_NOPTS_VALUE, which is negative and so gives 0.
    facts.duration = d->input->duration > 0 ? double(d->input->duration) / AV_TIME_BASE : 0;
    // A rate the stream does not give, or one no movie is made at (a camera's or a file's claim of a million
    // pictures a second, or of one a day), is taken as 30: timers and waits are set by it.
    AVRational rate = d->input->streams[d->stream]->avg_frame_rate;
    // 30000/1001 gives about 29.97 and is kept; 0/0 gives 0, which lies below the slowest rate and
    // so becomes 30. Testing both parts first avoids a division by zero.
    double given = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    facts.frameRate = given >= orvSlowestMovieRate && given <= orvFastestMovieRate ? given : 30;
    facts.hasAudio = d->hasAudio;
    facts.audioChannels = d->audioChannels;
}

extern "C" void orv_video_set_looping(OrvVideoReader* reader, bool loops)
{
    reader->loops = loops;
}

extern "C" void orv_video_free(OrvVideoReader* reader)
{
    delete reader;
}

namespace {

// The frame as it was decoded, its pixels shared, when it is in a YUV layout the frame chain reads; else null.
std::shared_ptr<gfx::PixelBuffer> asDecoded(const AVFrame* f)
{
    gfx::PixelFormat format;
    // A range that is not stated counts as video range.
    bool full = f->color_range == AVCOL_RANGE_JPEG;
    switch (f->format) {
    case AV_PIX_FMT_YUYV422:
        format = gfx::PixelFormat::yuv422Packed;
        break;
    case AV_PIX_FMT_NV12:
        format = gfx::PixelFormat::yuv420BiPlanar;
        break;
    case AV_PIX_FMT_YUVJ420P:
        // The J formats mean full range by themselves, whatever color_range says.
        full = true;
        [[fallthrough]];
    case AV_PIX_FMT_YUV420P:
        format = gfx::PixelFormat::yuv420Planar;
        break;
    case AV_PIX_FMT_YUVJ422P:
        full = true;
        [[fallthrough]];
    case AV_PIX_FMT_YUV422P:
        format = gfx::PixelFormat::yuv422Planar;
        break;
    default:
        // Null is no failure: orv_video_next then converts the frame to BGRA, as it also does when
        // the clone below cannot be made.
        return nullptr;
    }
    // A clone is a new reference to the same pixel buffers, not a copy of them. The reader can
    // then clear its own frame and decode on, while the decoder leaves these buffers alone until
    // the keeper drops the reference.
    AVFrame* kept = av_frame_clone(f);
    if (!kept)
        return nullptr;
    std::shared_ptr<const void> keeper(kept, [](const void* frame) {
        AVFrame* owned = static_cast<AVFrame*>(const_cast<void*>(frame));
        av_frame_free(&owned);
    });
    return gfx::PixelBuffer::wrap(f->width, f->height, format, full ? gfx::YuvRange::full : gfx::YuvRange::video,
        kept->data, kept->linesize, std::move(keeper));
}

}

extern "C" bool orv_video_next(OrvVideoReader* d, bool asDecodedWanted, double& seconds,
    std::shared_ptr<gfx::PixelBuffer>& picture, pf::Error& why)
{
    // Cleared first, so that returning true without a picture can stand for the end.
    picture.reset();
    while (true) {
        int status = avcodec_receive_frame(d->codec.get(), d->frame.get());
        if (status == 0) {
            AVFrame* f = d->frame.get();
            AVRational base = d->input->streams[d->stream]->time_base;
            std::int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : 0;
            if (asDecodedWanted)
                if (auto decoded = asDecoded(f)) {
                    seconds = pts * av_q2d(base);
                    av_frame_unref(f);
                    picture = std::move(decoded);
                    return true;
                }
            auto buffer = gfx::PixelBuffer::create(f->width, f->height, gfx::PixelFormat::bgra32);
            if (!buffer)
                return failed(why, { pf::ErrorCode::malformed, "a frame of an impossible size" });
            // sws_getCachedContext gives back the old context when size and format are unchanged,
            // and otherwise frees it and makes another. Ownership is therefore released before the
            // call; a plain reset would free the old one a second time.
            d->scale.reset(sws_getCachedContext(d->scale.release(), f->width, f->height, AVPixelFormat(f->format),
                f->width, f->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
            if (!d->scale)
                return failed(why, { pf::ErrorCode::unsupported, "cannot convert the frame's pixel format" });
            std::uint8_t* to[4] = { buffer->planeData(0), nullptr, nullptr, nullptr };
            int toStride[4] = { buffer->bytesPerRow(0), 0, 0, 0 };
            sws_scale(d->scale.get(), f->data, f->linesize, 0, f->height, to, toStride);
            // Decoded video carries no alpha; our frames are opaque BGRA.
            for (int y = 0; y < buffer->height(); ++y) {
                // Rows are found by bytesPerRow, which may be more than four times the width.
                // Alpha is the fourth byte of each pixel: for x = 2 that is byte 11.
                std::uint8_t* row = buffer->planeData(0) + std::ptrdiff_t(y) * buffer->bytesPerRow(0);
                for (int x = 0; x < buffer->width(); ++x)
                    row[x * 4 + 3] = 255;
            }
            seconds = pts * av_q2d(base);
            av_frame_unref(f);
            picture = std::move(buffer);
            return true;
        }
        if (status == AVERROR_EOF)
            return true;
        if (status != AVERROR(EAGAIN))
            return failed(why, { pf::ErrorCode::malformed, ffmpegError(status) });
        if (d->draining)
            return true;
        status = readLooping(d->input.get(), d->packet.get(), d->stream, d->loops, d->readSinceStart);
        // The loop went back to the movie's start. The decoder was neither drained nor flushed, so
        // the pictures it holds come out before those of the new round.
        if (status == AVERROR(EAGAIN))
            continue;
        if (status < 0) {
            d->draining = true;
            avcodec_send_packet(d->codec.get(), nullptr);
            continue;
        }
        if (d->packet->stream_index == d->stream) {
            int sent = avcodec_send_packet(d->codec.get(), d->packet.get());
            // Released before the result is looked at, so the failing return leaves no packet data
            // held.
            av_packet_unref(d->packet.get());
            if (sent < 0 && sent != AVERROR(EAGAIN))
                return failed(why, { pf::ErrorCode::malformed, ffmpegError(sent) });
        } else {
            av_packet_unref(d->packet.get());
        }
    }
}

extern "C" bool orv_video_seek(OrvVideoReader* d, double seconds, pf::Error& why)
{
    AVStream* stream = d->input->streams[d->stream];
    // Seconds to stream units: 2.5 in a time base of 1/24000 is 60000. The fraction is cut off,
    // and times of 0 or less go to 0.
    std::int64_t target = seconds > 0 ? std::int64_t(seconds / av_q2d(stream->time_base)) : 0;
    // Lands on a key frame, which may lie before the time asked for: with key frames at 0 and 2
    // seconds, 3.5 lands on 2, and the next pictures count up from there.
    int status = av_seek_frame(d->input.get(), d->stream, target, AVSEEK_FLAG_BACKWARD);
    if (status < 0)
        return failed(why, { pf::ErrorCode::unsupported, ffmpegError(status) });
    // Drops the frames of the old place and ends a drain; without it, a decoder that was sent its
    // null packet would go on reporting the end.
    avcodec_flush_buffers(d->codec.get());
    d->draining = false;
    // No packet has been read from the new place yet, so reaching the end straight away counts as
    // the end even when looping.
    d->readSinceStart = false;
    return true;
}
