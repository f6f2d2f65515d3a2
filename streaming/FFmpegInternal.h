/*
 * Frees libavcodec contexts, frames and packets through unique_ptr deleters, so each handle has
 * one owner and is released with it.
 */
#pragma once
// Owners of libavcodec and libswscale handles; private to the streaming library.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace nearcast {

struct CodecContextDeleter {
    // The call takes the pointer's address to null it; here that nulls only the parameter's copy.
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

using CodecContextPointer = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using FramePointer = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPointer = std::unique_ptr<AVPacket, PacketDeleter>;

}
