#pragma once
// FFmpeg handles with their deleters and the input of a movie read by its descriptor, for the FFmpeg module's
// sources alone (FFmpegReading.cpp, FFmpegWriting.cpp, FFmpegCopying.cpp).

#include "platform/core/Result.h"
#include "platform/media/FFmpegModule.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>

namespace media {

/// Closes an input, with the reading of the movie's descriptor it was given.
void closeMovieInput(AVFormatContext*);
struct FormatInputDeleter {
    void operator()(AVFormatContext* c) const { closeMovieInput(c); }
};
struct FormatOutputDeleter {
    void operator()(AVFormatContext* c) const
    {
        if (c && c->pb && !(c->oformat->flags & AVFMT_NOFILE))
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
struct CodecContextDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleDeleter {
    void operator()(SwsContext* c) const { sws_freeContext(c); }
};

using InputPtr = std::unique_ptr<AVFormatContext, FormatInputDeleter>;
using OutputPtr = std::unique_ptr<AVFormatContext, FormatOutputDeleter>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using ScalePtr = std::unique_ptr<SwsContext, ScaleDeleter>;
struct ResampleDeleter {
    void operator()(SwrContext* c) const { swr_free(&c); }
};
using ResamplePtr = std::unique_ptr<SwrContext, ResampleDeleter>;

/// Keeps FFmpeg's own log to errors, written to the program's trace (pf::console); every entry of the module that
/// opens something calls it first.
void prepareFFmpeg();
/// An FFmpeg error code as text.
std::string ffmpegError(int code);
/// A failure as the module's entries give it.
bool failed(pf::Error& why, pf::Error error);

/// The movie's input, reading the source's descriptor from a place of its own, with its streams found when
/// `findStreams`.
pf::Result<InputPtr> openMovieInput(const OrvMovieSource&, bool findStreams = true);

}
