// Decoding video streams through libavformat and libavcodec.

#include "platform/media/FFmpegInternal.h"

#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/SampleBuffer.h"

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
    // FFmpeg hands a custom callback messages of all levels, so the filter has to be here. Larger
    // numbers are less severe.
    if (level > av_log_get_level())
        return;
    thread_local std::string pending;
    thread_local int printPrefix = 1;
    char piece[1024];
    // `printPrefix` carries over from call to call: it tells FFmpeg whether the next piece begins
    // a line and so needs the prefix naming its source.
    av_log_format_line2(context, level, format, arguments, piece, sizeof piece, &printPrefix);
    pending += piece;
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
    // Going back requires a packet read since the last return to the start. Without that condition
    // a movie that yields no packets would seek and hit its end forever. If the seek fails, the
    // end is reported as usual.
    if (status == AVERROR_EOF && loops && readSinceStart
        && av_seek_frame(input, stream, 0, AVSEEK_FLAG_BACKWARD) >= 0) {
        readSinceStart = false;
        return AVERROR(EAGAIN);
    }
    // A packet of any stream counts, not just one of the stream being decoded.
    if (status >= 0)
        readSinceStart = true;
    return status;
}

}

// Sets up logging once per process. The static's initialisation is thread-safe, so any entry point
// may call this first and later calls cost almost nothing.
void prepareFFmpeg()
{
    static const bool prepared = [] {
        av_log_set_level(AV_LOG_ERROR);
        av_log_set_callback(&traceFFmpeg);
        return true;
    }();
    (void)prepared;
}

// The outcome of the first call is kept for the life of the process: a library that failed to load
// is not tried again, and each later call returns the same error.
pf::Result<void> prepareFFmpegDevices()
{
    prepareFFmpeg();
    // Loaded on first use, never at start-up: libavdevice brings most of FFmpeg's filters and output devices with
    // it, some two hundred libraries the loader would otherwise map and bind before the program's first line. It
    // stays loaded: libavformat keeps the devices it registers.
    static const std::optional<std::string> failure = []() -> std::optional<std::string> {
        // The major version comes from the headers this was built with, so a library with another
        // binary interface is not picked up.
        const char* name = "libavdevice.so." AV_STRINGIFY(LIBAVDEVICE_VERSION_MAJOR);
        // Binding everything now makes an unresolved symbol fail here, with a message, and not at
        // some later call.
        void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            // Read once into a variable, because dlerror clears its message when called.
            const char* why = dlerror();
            return fmt::format("{} cannot be loaded: {}", name, why ? why : "unknown error");
        }
        auto registerAll = reinterpret_cast<void (*)()>(dlsym(library, "avdevice_register_all"));
        if (!registerAll)
            return fmt::format("{} has no avdevice_register_all", name);
        registerAll();
        return std::nullopt;
    }();
    if (failure)
        return pf::Error { pf::ErrorCode::unsupported, *failure };
    return {};
}

// Renames when it can. When that fails, as it does between file systems, it copies to a neighbour
// of the destination and renames that, so a half-written movie does not appear under the final
// name. The source is removed last.
pf::Result<void> moveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (!error)
        return {};
    // In the same directory as the destination, so the second rename stays within one file system:
    // clip.mov is first written as clip.mov.moving.
    std::filesystem::path moving = std::filesystem::path(to).concat(".moving");
    std::error_code copyError;
    std::filesystem::copy_file(from, moving, std::filesystem::copy_options::overwrite_existing, copyError);
    // Reports into the same error as the copy, so either failure leads to the one clean-up below.
    if (!copyError)
        std::filesystem::rename(moving, to, copyError);
    std::error_code ignored;
    if (copyError) {
        std::filesystem::remove(moving, ignored);
        return pf::Error { pf::ErrorCode::io,
            fmt::format("cannot move the movie to {}: {}", to.string(), copyError.message()) };
    }
    // The movie is already in place, so failing to delete the source does not make the move fail.
    std::filesystem::remove(from, ignored);
    return {};
}

std::string ffmpegError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Opens the file once and keeps its descriptor. Inputs read through that and not by name, so
// renaming or replacing the path afterwards does not change what they read.
pf::Result<std::shared_ptr<const MovieFile>> MovieFile::open(const std::filesystem::path& path, bool followLinks)
{
    int fd = -1;
    if (followLinks) {
        // Without O_NONBLOCK, opening a named pipe would wait for a writer before the check below
        // could refuse it.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return pf::Error { errno == ENOENT ? pf::ErrorCode::notFound : pf::ErrorCode::io,
                fmt::format("cannot open {}: {}", path.string(), std::strerror(errno)) };
        struct stat info { };
        // A directory or a pipe can be opened for reading too, so the kind is checked on the
        // descriptor itself.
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
    return std::shared_ptr<const MovieFile>(new MovieFile(fd, path));
}

MovieFile::~MovieFile()
{
    ::close(m_fd);
}

namespace {

// One input's reading of a MovieFile: its own place in the file, so that inputs sharing the file never disturb
// each other.
struct FileReading {
    // Shared ownership keeps the descriptor open for as long as an input still reads from it.
    std::shared_ptr<const MovieFile> file;
    std::int64_t position { 0 };
};

// The read callback given to libavformat. pread takes the position as an argument and leaves the
// descriptor's own offset alone, which is what lets several inputs share one descriptor.
int readFromFile(void* opaque, std::uint8_t* buffer, int size)
{
    auto* reading = static_cast<FileReading*>(opaque);
    for (;;) {
        auto got = ::pread(reading->file->descriptor(), buffer, std::size_t(size), off_t(reading->position));
        // A signal arrived before anything was read; the same read is simply tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return AVERROR(errno);
        // libavformat expects its own end code here, not a count of zero.
        if (got == 0)
            return AVERROR_EOF;
        reading->position += got;
        // May be less than was asked for; the next call goes on from the advanced position.
        return int(got);
    }
}

// The seek callback: it only changes the remembered position and returns it, or a negative error
// with the position unchanged.
std::int64_t seekInFile(void* opaque, std::int64_t offset, int whence)
{
    auto* reading = static_cast<FileReading*>(opaque);
    struct stat info { };
    auto size = [&]() -> std::int64_t {
        return ::fstat(reading->file->descriptor(), &info) == 0 ? std::int64_t(info.st_size) : -1;
    };
    // AVSEEK_FORCE is a flag that may be combined with the mode, so it is masked out before the
    // comparison.
    switch (whence & ~AVSEEK_FORCE) {
    // A question about the file's size, which must not move the position.
    case AVSEEK_SIZE:
        return size() >= 0 ? size() : AVERROR(EIO);
    case SEEK_SET:
        break;
    case SEEK_CUR:
        // From position 1000, an offset of -200 gives 800.
        offset += reading->position;
        break;
    case SEEK_END: {
        auto end = size();
        if (end < 0)
            return AVERROR(EIO);
        // The offset is usually negative: -100 in a file of 5000 bytes gives 4900.
        offset += end;
        break;
    }
    default:
        return AVERROR(EINVAL);
    }
    // Only positions before the start are refused. One past the end is accepted, and the next read
    // there reports the end of the file.
    if (offset < 0)
        return AVERROR(EINVAL);
    reading->position = offset;
    return offset;
}

// Frees the reading, the buffer and the context, in that order, as the first two are reached
// through the third. The buffer is taken from the context because libavformat may have replaced
// the one it was given.
void freeFileReading(AVIOContext* io)
{
    if (!io)
        return;
    delete static_cast<FileReading*>(io->opaque);
    av_freep(&io->buffer);
    avio_context_free(&io);
}

}

// Closes inputs of both kinds: those reading through a MovieFile and those FFmpeg opened itself by
// URL. The read callback identifies the first kind; for the others `io` stays null and freeing it
// does nothing.
void closeMovieInput(AVFormatContext* input)
{
    if (!input)
        return;
    // A custom reading is the caller's to free, after the input.
    AVIOContext* io = (input->flags & AVFMT_FLAG_CUSTOM_IO) && input->pb && input->pb->read_packet == &readFromFile
        ? input->pb
        : nullptr;
    // Frees the input and sets the pointer to null, which is why `io` had to be fetched before.
    avformat_close_input(&input);
    freeFileReading(io);
}

namespace {

// Opens the container over a MovieFile without probing its streams; both callers do that
// themselves with avformat_find_stream_info.
pf::Result<InputPtr> openFileInput(std::shared_ptr<const MovieFile> file)
{
    prepareFFmpeg();
    constexpr int bufferSize = 1 << 16;
    // Must come from FFmpeg's allocator, since libavformat may free or reallocate it.
    auto* buffer = static_cast<unsigned char*>(av_mallocz(bufferSize));
    if (!buffer)
        return pf::Error { pf::ErrorCode::unknown, "out of memory" };
    // Taken before `file` is moved into the reading on the next line.
    auto name = file->path().string();
    auto* reading = new FileReading { std::move(file) };
    AVIOContext* io = avio_alloc_context(buffer, bufferSize, 0, reading, &readFromFile, nullptr, &seekInFile);
    // No context exists yet to own the reading and the buffer, so each is freed by hand. From here
    // on freeFileReading handles both.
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
    // Tells libavformat that `pb` is not its own to close; closeMovieInput looks for the same
    // flag.
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The name only helps tell the container from its extension; nothing is opened by it.
    int status = avformat_open_input(&raw, name.c_str(), nullptr, nullptr);
    // On failure avformat_open_input has already freed the format context, but not the custom
    // reading.
    if (status < 0) {
        freeFileReading(io);
        return pf::Error { pf::ErrorCode::malformed, fmt::format("cannot open {}: {}", name, ffmpegError(status)) };
    }
    return InputPtr(raw);
}

}

pf::Result<InputPtr> openMovieInput(std::shared_ptr<const MovieFile> file)
{
    auto input = openFileInput(std::move(file));
    if (input.isError())
        return input.error();
    // Reads some packets ahead to learn what the headers leave out, such as sizes and rates. They
    // are buffered and still come out of later reads.
    int status = avformat_find_stream_info(input.value().get(), nullptr);
    if (status < 0)
        return pf::Error { pf::ErrorCode::malformed, "cannot read the movie: " + ffmpegError(status) };
    return input;
}

pf::Result<InputPtr> openMovieInput(const std::filesystem::path& path)
{
    auto file = MovieFile::open(path);
    if (file.isError())
        return file.error();
    return openMovieInput(std::move(file.value()));
}

pf::Result<std::unique_ptr<AudioDecoder>> AudioDecoder::open(
    const std::filesystem::path& path, int sampleRate, int channels)
{
    auto file = MovieFile::open(path);
    if (file.isError())
        return file.error();
    return open(std::move(file.value()), sampleRate, channels);
}

// Prepares the movie's best audio stream for decoding to interleaved 16-bit samples at the given
// rate and channel count, whatever the file holds. A movie without sound gives notFound, which
// tells it apart from one that cannot be read or decoded.
pf::Result<std::unique_ptr<AudioDecoder>> AudioDecoder::open(
    std::shared_ptr<const MovieFile> file, int sampleRate, int channels)
{
    auto opened = openMovieInput(std::move(file));
    if (opened.isError())
        return opened.error();
    auto d = std::unique_ptr<AudioDecoder>(new AudioDecoder);
    d->m_input = std::move(opened.value());
    d->m_stream = av_find_best_stream(d->m_input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (d->m_stream < 0)
        return pf::Error { pf::ErrorCode::notFound, "the movie has no sound" };
    AVCodecParameters* p = d->m_input->streams[d->m_stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(p->codec_id);
    if (!codec)
        return pf::Error { pf::ErrorCode::unsupported, "no decoder for the movie's sound" };
    d->m_codec.reset(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(d->m_codec.get(), p);
    int status = avcodec_open2(d->m_codec.get(), codec, nullptr);
    if (status < 0)
        return pf::Error { pf::ErrorCode::unsupported, "cannot decode the movie's sound: " + ffmpegError(status) };
    AVChannelLayout out {};
    av_channel_layout_default(&out, channels);
    SwrContext* swr = nullptr;
    // Output settings come first, then the input's, taken from the opened codec.
    status = swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, sampleRate, &d->m_codec->ch_layout,
        d->m_codec->sample_fmt, d->m_codec->sample_rate, 0, nullptr);
    // The resampler has its own copy of the layout by now.
    av_channel_layout_uninit(&out);
    if (status < 0 || !swr || swr_init(swr) < 0) {
        swr_free(&swr);
        return pf::Error { pf::ErrorCode::unsupported, "cannot convert the movie's sound" };
    }
    d->m_resample.reset(swr);
    d->m_frame.reset(av_frame_alloc());
    d->m_packet.reset(av_packet_alloc());
    d->m_rate = sampleRate;
    d->m_channels = channels;
    return d;
}

AudioDecoder::~AudioDecoder() = default;

// Returns one decoded frame's worth of sound, with its start time in `seconds`. Nothing is
// returned at the end of the movie or when the decoder reports an error, and `seconds` is then
// left alone.
std::optional<AudioSamples> AudioDecoder::next(double& seconds)
{
    while (true) {
        int status = avcodec_receive_frame(m_codec.get(), m_frame.get());
        if (status == 0) {
            AVFrame* f = m_frame.get();
            AVRational base = m_input->streams[m_stream]->time_base;
            // The decoder's best estimate covers packets without a time of their own; with no
            // estimate at all the frame is placed at zero.
            std::int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : 0;
            seconds = pts * av_q2d(base);
            AudioSamples sound;
            sound.channels = m_channels;
            sound.sampleRate = m_rate;
            // An upper bound per channel that includes samples the resampler still holds. Going
            // from 44100 to 48000, a frame of 1024 needs room for at least about 1115, doubled for
            // stereo; the vector is cut to what was really made afterwards.
            int capacity = swr_get_out_samples(m_resample.get(), f->nb_samples);
            sound.samples.resize(std::size_t(std::max(0, capacity)) * m_channels);
            std::uint8_t* out[1] = { reinterpret_cast<std::uint8_t*>(sound.samples.data()) };
            int made = swr_convert(
                m_resample.get(), out, capacity, const_cast<const std::uint8_t**>(f->extended_data), f->nb_samples);
            av_frame_unref(f);
            sound.samples.resize(std::size_t(std::max(0, made)) * m_channels);
            return sound;
        }
        // EAGAIN means the decoder wants another packet. While draining there is none to give, so
        // it ends the sound like any other status.
        if (status != AVERROR(EAGAIN) || m_draining)
            return std::nullopt;
        status = readLooping(m_input.get(), m_packet.get(), m_stream, m_loops, m_readSinceStart);
        // The reader has gone back to the start and filled no packet; the next round reads the
        // first one.
        if (status == AVERROR(EAGAIN))
            continue;
        if (status < 0) {
            m_draining = true;
            // A null packet tells the decoder that no more input follows, so it gives out the
            // frames it still holds and then reports the end.
            avcodec_send_packet(m_codec.get(), nullptr);
            continue;
        }
        if (m_packet->stream_index == m_stream)
            avcodec_send_packet(m_codec.get(), m_packet.get());
        av_packet_unref(m_packet.get());
    }
}

// Without `inputFormat` FFmpeg works out the format from the URL and its content. With one, the
// device library is loaded first, because the name may be that of a capture device, unknown until
// registered.
pf::Result<std::unique_ptr<VideoDecoder>> VideoDecoder::open(
    const std::string& url, const char* inputFormat, int threads)
{
    prepareFFmpeg();
    const AVInputFormat* format = nullptr;
    if (inputFormat) {
        if (auto devices = prepareFFmpegDevices(); devices.isError())
            return pf::Error { pf::ErrorCode::unsupported,
                fmt::format("no {} support: {}", inputFormat, devices.error().message) };
        format = av_find_input_format(inputFormat);
        if (!format)
            return pf::Error { pf::ErrorCode::unsupported, fmt::format("no {} support", inputFormat) };
    }
    AVFormatContext* raw = nullptr;
    int status = avformat_open_input(&raw, url.c_str(), format, nullptr);
    if (status < 0)
        return pf::Error { pf::ErrorCode::notFound, fmt::format("cannot open {}: {}", url, ffmpegError(status)) };
    return fromInput(InputPtr(raw), url, threads);
}

// The common end of every way to open: finds the video stream, opens its decoder and allocates the
// frame and packet used again for each read. `url` serves only for error messages here.
pf::Result<std::unique_ptr<VideoDecoder>> VideoDecoder::fromInput(InputPtr input, const std::string& url, int threads)
{
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder);
    AVFormatContext* raw = input.get();
    // Moved in first, so each early return below releases the input together with the decoder;
    // `raw` stays valid as a plain pointer.
    decoder->m_input = std::move(input);
    int status = avformat_find_stream_info(raw, nullptr);
    if (status < 0)
        return pf::Error { pf::ErrorCode::malformed, fmt::format("{}: {}", url, ffmpegError(status)) };
    const AVCodec* codec = nullptr;
    decoder->m_stream = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (decoder->m_stream < 0 || !codec)
        return pf::Error { pf::ErrorCode::malformed, fmt::format("{} has no video", url) };
    // Only the first audio stream is noted.
    for (unsigned i = 0; i < raw->nb_streams; ++i)
        if (raw->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && !decoder->m_hasAudio) {
            decoder->m_hasAudio = true;
            decoder->m_audioChannels = raw->streams[i]->codecpar->ch_layout.nb_channels;
        }
    decoder->m_codec.reset(avcodec_alloc_context3(codec));
    if (!decoder->m_codec)
        return pf::Error { pf::ErrorCode::unknown, "out of memory" };
    avcodec_parameters_to_context(decoder->m_codec.get(), raw->streams[decoder->m_stream]->codecpar);
    // Has to be set before the codec is opened. With 1 or less the codec context keeps its own
    // defaults.
    if (threads > 1) {
        decoder->m_codec->thread_count = threads;
        decoder->m_codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    }
    status = avcodec_open2(decoder->m_codec.get(), codec, nullptr);
    if (status < 0)
        return pf::Error { pf::ErrorCode::unsupported, fmt::format("{}: {}", url, ffmpegError(status)) };
    if (decoder->m_codec->width <= 0 || decoder->m_codec->height <= 0)
        return pf::Error { pf::ErrorCode::malformed, fmt::format("{} has no picture size", url) };
    decoder->m_frame.reset(av_frame_alloc());
    decoder->m_packet.reset(av_packet_alloc());
    if (!decoder->m_frame || !decoder->m_packet)
        return pf::Error { pf::ErrorCode::unknown, "out of memory" };
    return decoder;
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
    // Read before `file` is moved away below.
    auto name = file->path().string();
    auto input = openFileInput(std::move(file));
    if (input.isError())
        return input.error();
    return fromInput(std::move(input.value()), name, threads);
}

VideoDecoder::~VideoDecoder() = default;

// In seconds: libavformat counts in millionths, so 2500000 gives 2.5. An unknown duration is a
// negative marker there and comes out as 0.
double VideoDecoder::duration() const
{
    if (m_input->duration > 0)
        return double(m_input->duration) / AV_TIME_BASE;
    return 0;
}

double VideoDecoder::frameRate() const
{
    AVRational rate = m_input->streams[m_stream]->avg_frame_rate;
    // Falls back to 30 when the average is unknown, so callers can divide by the result.
    // 30000/1001 gives about 29.97.
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30;
}

namespace {

// The frame as it was decoded, its pixels shared, when it is in a YUV layout the frame chain reads; else null.
std::shared_ptr<gfx::PixelBuffer> asDecoded(const AVFrame* f)
{
    gfx::PixelFormat format;
    bool full = f->color_range == AVCOL_RANGE_JPEG;
    switch (f->format) {
    case AV_PIX_FMT_YUYV422:
        format = gfx::PixelFormat::yuv422Packed;
        break;
    case AV_PIX_FMT_NV12:
        format = gfx::PixelFormat::yuv420BiPlanar;
        break;
    // The J formats are full range by definition, whatever the frame's colour range field says.
    case AV_PIX_FMT_YUVJ420P:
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
        return nullptr;
    }
    // The clone refers to the same pixel data and copies none of it, so the decoder's frame can be
    // released while the buffer lives on.
    AVFrame* kept = av_frame_clone(f);
    if (!kept)
        return nullptr;
    // Owns the clone on behalf of the pixel buffer; the pixels are let go when the last holder of
    // this pointer is gone.
    std::shared_ptr<const void> keeper(kept, [](const void* frame) {
        AVFrame* owned = static_cast<AVFrame*>(const_cast<void*>(frame));
        av_frame_free(&owned);
    });
    return gfx::PixelBuffer::wrap(f->width, f->height, format, full ? gfx::YuvRange::full : gfx::YuvRange::video,
        kept->data, kept->linesize, std::move(keeper));
}

}

// Asks the decoder for a picture and feeds it packets until one comes out. The end of the video is
// a null buffer, not an error. A frame in a layout asDecoded() does not take is converted to BGRA
// even when the caller wanted it as decoded.
pf::Result<std::shared_ptr<gfx::PixelBuffer>> VideoDecoder::nextFrame(double& seconds, FrameFormat wanted)
{
    while (true) {
        int status = avcodec_receive_frame(m_codec.get(), m_frame.get());
        if (status == 0) {
            AVFrame* f = m_frame.get();
            AVRational base = m_input->streams[m_stream]->time_base;
            std::int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : 0;
            if (wanted == FrameFormat::asDecoded)
                if (auto decoded = asDecoded(f)) {
                    seconds = pts * av_q2d(base);
                    av_frame_unref(f);
                    return decoded;
                }
            auto buffer = gfx::PixelBuffer::create(f->width, f->height, gfx::PixelFormat::bgra32);
            if (!buffer)
                return pf::Error { pf::ErrorCode::malformed, "a frame of an impossible size" };
            // The cached call returns the same context while size and format stay the same, and
            // otherwise frees it and makes a new one. Ownership is released first so that the old
            // context is not freed twice.
            m_scale.reset(sws_getCachedContext(m_scale.release(), f->width, f->height, AVPixelFormat(f->format),
                f->width, f->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
            if (!m_scale)
                return pf::Error { pf::ErrorCode::unsupported, "cannot convert the frame's pixel format" };
            std::uint8_t* to[4] = { buffer->planeData(0), nullptr, nullptr, nullptr };
            int toStride[4] = { buffer->bytesPerRow(0), 0, 0, 0 };
            sws_scale(m_scale.get(), f->data, f->linesize, 0, f->height, to, toStride);
            // Decoded video carries no alpha; our frames are opaque BGRA.
            for (int y = 0; y < buffer->height(); ++y) {
                // Rows are stepped by their stride, which may be larger than width times 4.
                std::uint8_t* row = buffer->planeData(0) + std::ptrdiff_t(y) * buffer->bytesPerRow(0);
                for (int x = 0; x < buffer->width(); ++x)
                    row[x * 4 + 3] = 255;
            }
            seconds = pts * av_q2d(base);
            av_frame_unref(f);
            return buffer;
        }
        if (status == AVERROR_EOF)
            return std::shared_ptr<gfx::PixelBuffer>();
        if (status != AVERROR(EAGAIN))
            return pf::Error { pf::ErrorCode::malformed, ffmpegError(status) };
        if (m_draining)
            return std::shared_ptr<gfx::PixelBuffer>();
        status = readLooping(m_input.get(), m_packet.get(), m_stream, m_loops, m_readSinceStart);
        if (status == AVERROR(EAGAIN))
            continue;
        if (status < 0) {
            // Remembered so that no further packets are read; the decoder then only empties out
            // the pictures it has kept back, for instance for reordering.
            m_draining = true;
            avcodec_send_packet(m_codec.get(), nullptr);
            continue;
        }
        if (m_packet->stream_index == m_stream) {
            int sent = avcodec_send_packet(m_codec.get(), m_packet.get());
            // The decoder holds its own reference to the data it accepted, so the packet can be
            // emptied before the result is looked at.
            av_packet_unref(m_packet.get());
            if (sent < 0 && sent != AVERROR(EAGAIN))
                return pf::Error { pf::ErrorCode::malformed, ffmpegError(sent) };
        } else {
            av_packet_unref(m_packet.get());
        }
    }
}

// Goes back to the start, also after the end was reached.
pf::Result<void> VideoDecoder::rewind()
{
    int status = av_seek_frame(m_input.get(), m_stream, 0, AVSEEK_FLAG_BACKWARD);
    if (status < 0)
        return pf::Error { pf::ErrorCode::unsupported, ffmpegError(status) };
    // Drops pictures and references from before the jump, and makes a drained decoder accept
    // packets again.
    avcodec_flush_buffers(m_codec.get());
    m_draining = false;
    m_readSinceStart = false;
    return {};
}

// Lands on a key frame at or before the wanted time, since decoding can only begin there. The next
// frame may thus be earlier than `seconds`, and a caller wanting the exact picture has to read on
// and compare times.
pf::Result<void> VideoDecoder::seek(double seconds)
{
    AVStream* stream = m_input->streams[m_stream];
    // Negative times count as 0; 2.5 seconds with a time base of 1/600 is tick 1500.
    std::int64_t target = std::int64_t(std::max(0.0, seconds) / av_q2d(stream->time_base));
    int status = av_seek_frame(m_input.get(), m_stream, target, AVSEEK_FLAG_BACKWARD);
    if (status < 0)
        return pf::Error { pf::ErrorCode::unsupported, ffmpegError(status) };
    avcodec_flush_buffers(m_codec.get());
    m_draining = false;
    m_readSinceStart = false;
    return {};
}

}
