// libavformat and libavcodec loaded when a movie or an encoder is first used, never at start-up: between them they
// bring some eighty libraries (codecs, network protocols, disc and tracker formats) that the loader would otherwise
// map and bind before the program's first line. The functions the program calls are defined here with the
// libraries' own signatures (the headers check each one) and call the loaded library's. Hidden, so the loaded
// libraries never bind to these in place of their own.

#include "platform/core/LoadedLibrary.h"

#pragma GCC visibility push(hidden)
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}
#pragma GCC visibility pop

#include <cerrno>

namespace {

// The name carries the major version of the headers this was built with: with a
// LIBAVCODEC_VERSION_MAJOR of 61 it reads libavcodec.so.61. The sources reach straight into
// AVCodecContext, AVPacket and AVCodecParameters, whose layout may change from one major version
// to the next, so a library of another major version must not be taken in its place, and a plain
// libavcodec.so would allow just that. AV_STRINGIFY expands the macro before quoting it, where a
// bare # would quote the macro's name. ORV_FFMPEG_CALL finds this constant by pasting its first
// argument to the word Library, so codec becomes codecLibrary and renaming it breaks each codec
// entry below.
constexpr const char* codecLibrary = "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
// Found by the entries whose first argument is format. The two libraries hand each other's
// structures on: a packet made by av_packet_alloc is filled by av_read_frame, and a stream's
// codecpar goes to avcodec_parameters_to_context. Both names therefore have to come from the
// headers of one FFmpeg installation. A function belongs to the library that exports it, not to
// the one its prefix suggests: av_packet_rescale_ts is libavcodec's while av_read_frame and
// avio_open are libavformat's, and an entry under the wrong name would look for its function in a
// library that does not define it.
constexpr const char* formatLibrary = "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);
// What a call into either library that is not there gives, as FFmpeg fails a call.
constexpr int unavailable = AVERROR(ENOSYS);

}

// One function: the library, its result type, name, parameters, the arguments passed on, and what it gives when the
// library is not there.
#define ORV_FFMPEG_CALL(library, result, name, parameters, arguments, otherwise)                                       \
    ORV_LOADED_CALL(library##Library, "movies cannot be read, written or streamed", result, name, parameters,          \
        arguments, otherwise)

// The last argument is a whole statement, chosen so that a missing library looks to callers like
// an ordinary FFmpeg failure: null from what gives a pointer, a negative code from what gives a
// status, a bare return from what gives nothing. Two entries differ. av_find_best_stream says the
// stream was not found, which callers test as an index below 0, and av_guess_frame_rate gives 0/1,
// FFmpeg's rate for unknown. That rate stands in parentheses because braces do not shield a comma
// from the preprocessor: without them it would split into two macro arguments. Parameter and
// argument lists are wrapped for the same reason.
ORV_FFMPEG_CALL(codec, AVPacket*, av_packet_alloc, (void), (), return nullptr)
ORV_FFMPEG_CALL(codec, void, av_packet_free, (AVPacket * *packet), (packet), return )
ORV_FFMPEG_CALL(codec, void, av_packet_unref, (AVPacket * packet), (packet), return )
ORV_FFMPEG_CALL(codec, int, av_new_packet, (AVPacket * packet, int size), (packet, size), return unavailable)
ORV_FFMPEG_CALL(
    codec, void, av_packet_rescale_ts, (AVPacket * packet, AVRational from, AVRational to), (packet, from, to), return )
ORV_FFMPEG_CALL(codec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec), return nullptr)
ORV_FFMPEG_CALL(codec, void, avcodec_free_context, (AVCodecContext * *context), (context), return )
ORV_FFMPEG_CALL(codec, const AVCodec*, avcodec_find_decoder, (enum AVCodecID id), (id), return nullptr)
ORV_FFMPEG_CALL(codec, const AVCodec*, avcodec_find_encoder, (enum AVCodecID id), (id), return nullptr)
ORV_FFMPEG_CALL(codec, const AVCodec*, avcodec_find_encoder_by_name, (const char* name), (name), return nullptr)
ORV_FFMPEG_CALL(codec, void, avcodec_flush_buffers, (AVCodecContext * context), (context), return )
ORV_FFMPEG_CALL(codec, int, avcodec_open2, (AVCodecContext * context, const AVCodec* codec, AVDictionary** options),
    (context, codec, options), return unavailable)
ORV_FFMPEG_CALL(codec, int, avcodec_parameters_copy, (AVCodecParameters * to, const AVCodecParameters* from),
    (to, from), return unavailable)
ORV_FFMPEG_CALL(codec, int, avcodec_parameters_from_context,
    (AVCodecParameters * parameters, const AVCodecContext* context), (parameters, context), return unavailable)
ORV_FFMPEG_CALL(codec, int, avcodec_parameters_to_context,
    (AVCodecContext * context, const AVCodecParameters* parameters), (context, parameters), return unavailable)
ORV_FFMPEG_CALL(codec, int, avcodec_send_packet, (AVCodecContext * context, const AVPacket* packet), (context, packet),
    return unavailable)
ORV_FFMPEG_CALL(
    codec, int, avcodec_receive_frame, (AVCodecContext * context, AVFrame* frame), (context, frame), return unavailable)
ORV_FFMPEG_CALL(codec, int, avcodec_send_frame, (AVCodecContext * context, const AVFrame* frame), (context, frame),
    return unavailable)
ORV_FFMPEG_CALL(codec, int, avcodec_receive_packet, (AVCodecContext * context, AVPacket* packet), (context, packet),
    return unavailable)

ORV_FFMPEG_CALL(format, int, avformat_open_input,
    (AVFormatContext * *context, const char* url, const AVInputFormat* format, AVDictionary** options),
    (context, url, format, options), return unavailable)
ORV_FFMPEG_CALL(format, void, avformat_close_input, (AVFormatContext * *context), (context), return )
ORV_FFMPEG_CALL(format, int, avformat_find_stream_info, (AVFormatContext * context, AVDictionary** options),
    (context, options), return unavailable)
ORV_FFMPEG_CALL(format, const AVInputFormat*, av_find_input_format, (const char* name), (name), return nullptr)
ORV_FFMPEG_CALL(format, int, av_find_best_stream,
    (AVFormatContext * context, enum AVMediaType type, int wanted, int related, const AVCodec** decoder, int flags),
    (context, type, wanted, related, decoder, flags), return AVERROR_STREAM_NOT_FOUND)
ORV_FFMPEG_CALL(format, AVRational, av_guess_frame_rate, (AVFormatContext * context, AVStream* stream, AVFrame* frame),
    (context, stream, frame), return (AVRational { 0, 1 }))
ORV_FFMPEG_CALL(
    format, int, av_read_frame, (AVFormatContext * context, AVPacket* packet), (context, packet), return unavailable)
ORV_FFMPEG_CALL(format, int, av_seek_frame, (AVFormatContext * context, int stream, int64_t time, int flags),
    (context, stream, time, flags), return unavailable)
ORV_FFMPEG_CALL(format, int, avformat_alloc_output_context2,
    (AVFormatContext * *context, const AVOutputFormat* format, const char* name, const char* path),
    (context, format, name, path), return unavailable)
ORV_FFMPEG_CALL(format, void, avformat_free_context, (AVFormatContext * context), (context), return )
ORV_FFMPEG_CALL(format, AVStream*, avformat_new_stream, (AVFormatContext * context, const AVCodec* codec),
    (context, codec), return nullptr)
ORV_FFMPEG_CALL(format, int, avformat_write_header, (AVFormatContext * context, AVDictionary** options),
    (context, options), return unavailable)
ORV_FFMPEG_CALL(format, int, av_interleaved_write_frame, (AVFormatContext * context, AVPacket* packet),
    (context, packet), return unavailable)
ORV_FFMPEG_CALL(
    format, int, av_write_frame, (AVFormatContext * context, AVPacket* packet), (context, packet), return unavailable)
ORV_FFMPEG_CALL(format, int, av_write_trailer, (AVFormatContext * context), (context), return unavailable)
ORV_FFMPEG_CALL(
    format, int, avio_open, (AVIOContext * *io, const char* url, int flags), (io, url, flags), return unavailable)
ORV_FFMPEG_CALL(format, int, avio_closep, (AVIOContext * *io), (io), return unavailable)
ORV_FFMPEG_CALL(format, AVFormatContext*, avformat_alloc_context, (void), (), return nullptr)
ORV_FFMPEG_CALL(format, AVIOContext*, avio_alloc_context,
    (unsigned char* buffer, int size, int writable, void* opaque, int (*read)(void*, uint8_t*, int),
        int (*write)(void*, uint8_t*, int), int64_t (*seek)(void*, int64_t, int)),
    (buffer, size, writable, opaque, read, write, seek), return nullptr)
ORV_FFMPEG_CALL(format, void, avio_context_free, (AVIOContext * *io), (io), return )
