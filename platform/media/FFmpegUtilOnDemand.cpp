// libavutil, libswscale and libswresample loaded when a movie is first read or written, a camera first opened or a
// stream first started, never at start-up: with the hardware video and OpenCL libraries libavutil brings, they are a
// dozen libraries the loader would otherwise map and bind before the program's first line. The functions the capture
// platform calls are defined here with the libraries' own signatures (the headers check each one) and call the
// loaded library's. Hidden, so the loaded libraries never bind to these in place of their own.

#include "platform/core/LoadedLibrary.h"

#pragma GCC visibility push(hidden)
extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <cstdarg>

namespace {

constexpr const char* utilLibrary = "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR);
constexpr const char* scaleLibrary = "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR);
constexpr const char* resampleLibrary = "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR);
// What a call into a library that is not there gives, as FFmpeg fails a call.
constexpr int unavailable = AVERROR(ENOSYS);

}

// One function: the library, its result type, name, parameters, the arguments passed on, and what it gives when the
// library is not there.
#define ORV_FFMPEG_UTIL_CALL(library, result, name, parameters, arguments, otherwise)                                  \
    ORV_LOADED_CALL(library##Library, "movies cannot be read, written or streamed, nor cameras opened", result, name,  \
        parameters, arguments, otherwise)

// Frames, buffers, dictionaries, options, messages.
ORV_FFMPEG_UTIL_CALL(util, AVFrame*, av_frame_alloc, (void), (), return nullptr)
ORV_FFMPEG_UTIL_CALL(util, AVFrame*, av_frame_clone, (const AVFrame* src), (src), return nullptr)
ORV_FFMPEG_UTIL_CALL(util, void, av_frame_free, (AVFrame * *frame), (frame), return )
ORV_FFMPEG_UTIL_CALL(util, void, av_frame_unref, (AVFrame * frame), (frame), return )
ORV_FFMPEG_UTIL_CALL(util, int, av_frame_get_buffer, (AVFrame * frame, int align), (frame, align), return unavailable)
ORV_FFMPEG_UTIL_CALL(util, int, av_frame_make_writable, (AVFrame * frame), (frame), return unavailable)
ORV_FFMPEG_UTIL_CALL(util, AVBufferRef*, av_buffer_create,
    (uint8_t * data, size_t size, void (*free)(void* opaque, uint8_t* data), void* opaque, int flags),
    (data, size, free, opaque, flags), return nullptr)
ORV_FFMPEG_UTIL_CALL(util, void*, av_mallocz, (size_t size), (size), return nullptr)
ORV_FFMPEG_UTIL_CALL(util, void, av_freep, (void* pointer), (pointer), return )
ORV_FFMPEG_UTIL_CALL(util, void, av_dict_free, (AVDictionary * *m), (m), return )
ORV_FFMPEG_UTIL_CALL(util, int, av_dict_set, (AVDictionary * *pm, const char* key, const char* value, int flags),
    (pm, key, value, flags), return unavailable)
ORV_FFMPEG_UTIL_CALL(util, int, av_opt_set, (void* obj, const char* name, const char* val, int search_flags),
    (obj, name, val, search_flags), return unavailable)
ORV_FFMPEG_UTIL_CALL(util, int, av_channel_layout_copy, (AVChannelLayout * dst, const AVChannelLayout* src), (dst, src),
    return unavailable)
ORV_FFMPEG_UTIL_CALL(util, void, av_channel_layout_default, (AVChannelLayout * ch_layout, int nb_channels),
    (ch_layout, nb_channels), return )
ORV_FFMPEG_UTIL_CALL(
    util, void, av_channel_layout_uninit, (AVChannelLayout * channel_layout), (channel_layout), return )
ORV_FFMPEG_UTIL_CALL(util, int, av_strerror, (int errnum, char* errbuf, size_t errbuf_size),
    (errnum, errbuf, errbuf_size), return unavailable)
ORV_FFMPEG_UTIL_CALL(util, int, av_log_get_level, (void), (), return AV_LOG_QUIET)
ORV_FFMPEG_UTIL_CALL(util, void, av_log_set_level, (int level), (level), return )
ORV_FFMPEG_UTIL_CALL(
    util, void, av_log_set_callback, (void (*callback)(void*, int, const char*, va_list)), (callback), return )
ORV_FFMPEG_UTIL_CALL(util, int, av_log_format_line2,
    (void* ptr, int level, const char* fmt, va_list vl, char* line, int line_size, int* print_prefix),
    (ptr, level, fmt, vl, line, line_size, print_prefix), return unavailable)

// Scaling and pixel-format conversion.
ORV_FFMPEG_UTIL_CALL(scale, SwsContext*, sws_getContext,
    (int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH, enum AVPixelFormat dstFormat, int flags,
        SwsFilter* srcFilter, SwsFilter* dstFilter, const double* param),
    (srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param), return nullptr)
ORV_FFMPEG_UTIL_CALL(scale, SwsContext*, sws_getCachedContext,
    (SwsContext * context, int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH,
        enum AVPixelFormat dstFormat, int flags, SwsFilter* srcFilter, SwsFilter* dstFilter, const double* param),
    (context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param), return nullptr)
ORV_FFMPEG_UTIL_CALL(scale, void, sws_freeContext, (SwsContext * swsContext), (swsContext), return )
ORV_FFMPEG_UTIL_CALL(scale, int, sws_scale,
    (SwsContext * c, const uint8_t* const srcSlice[], const int srcStride[], int srcSliceY, int srcSliceH,
        uint8_t* const dst[], const int dstStride[]),
    (c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride), return unavailable)
ORV_FFMPEG_UTIL_CALL(scale, const int*, sws_getCoefficients, (int colorspace), (colorspace), return nullptr)
ORV_FFMPEG_UTIL_CALL(scale, int, sws_getColorspaceDetails,
    (SwsContext * c, int** inv_table, int* srcRange, int** table, int* dstRange, int* brightness, int* contrast,
        int* saturation),
    (c, inv_table, srcRange, table, dstRange, brightness, contrast, saturation), return unavailable)
ORV_FFMPEG_UTIL_CALL(scale, int, sws_setColorspaceDetails,
    (SwsContext * c, const int inv_table[4], int srcRange, const int table[4], int dstRange, int brightness,
        int contrast, int saturation),
    (c, inv_table, srcRange, table, dstRange, brightness, contrast, saturation), return unavailable)

// Resampling sound.
ORV_FFMPEG_UTIL_CALL(resample, int, swr_alloc_set_opts2,
    (SwrContext * *ps, AVChannelLayout* out_ch_layout, enum AVSampleFormat out_sample_fmt, int out_sample_rate,
        AVChannelLayout* in_ch_layout, enum AVSampleFormat in_sample_fmt, int in_sample_rate, int log_offset,
        void* log_ctx),
    (ps, out_ch_layout, out_sample_fmt, out_sample_rate, in_ch_layout, in_sample_fmt, in_sample_rate, log_offset,
        log_ctx),
    return unavailable)
ORV_FFMPEG_UTIL_CALL(resample, int, swr_init, (SwrContext * s), (s), return unavailable)
ORV_FFMPEG_UTIL_CALL(resample, void, swr_free, (SwrContext * *s), (s), return )
ORV_FFMPEG_UTIL_CALL(
    resample, int, swr_get_out_samples, (SwrContext * s, int in_samples), (s, in_samples), return unavailable)
ORV_FFMPEG_UTIL_CALL(resample, int, swr_convert,
    (SwrContext * s, uint8_t** out, int out_count, const uint8_t** in, int in_count), (s, out, out_count, in, in_count),
    return unavailable)

#pragma GCC visibility pop
