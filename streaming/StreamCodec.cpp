// The module that encodes and decodes the stream's H.264 pictures, linked against libavcodec, libavutil and
// libswscale (some eighty libraries of codecs and protocols between them): loaded beside the streaming library when
// a stream first encodes or decodes, so start-up never maps them.

#include "streaming/StreamCodecInternal.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The library's free functions take the address of a pointer and null it. The by-value parameter
// of each deleter here serves as that pointer.
struct CodecContextDeleter {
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

// Tells the picture's owner that it is no longer in use. A null picture or one without a release
// function is accepted.
void releasePicture(OrvStreamPicture* given)
{
    if (given && given->release)
        given->release(given->keeper);
}

}

// The frame is the encoder's own reusable picture, written through orv_stream_encoder_own_picture
// and encoded when the caller gives none.
struct OrvStreamEncoder {
    CodecContextPointer context;
    FramePointer frame;
    PacketPointer packet;
    std::int64_t frameIndex { 0 };
};

// The frame and packet may be null after construction, which orv_stream_decoder_new checks. The
// rgba bytes hold the last converted picture and are overwritten by the next conversion.
struct OrvStreamDecoder {
    CodecContextPointer context;
    FramePointer frame { av_frame_alloc() };
    PacketPointer packet { av_packet_alloc() };
    std::unique_ptr<SwsContext, decltype(&sws_freeContext)> scaler { nullptr, sws_freeContext };
    std::vector<std::uint8_t> rgba;
};

// Returns null on failure with the reason in `why`; noEncoder is true only when the codec itself
// is absent. Until the release at the end, the unique_ptr frees whatever was built.
extern "C" OrvStreamEncoder* orv_stream_encoder_new(
    const OrvStreamEncoderSettings& settings, bool& noEncoder, std::string& why)
{
    static std::once_flag quiet;
    // The log level belongs to the whole process, so it is changed once and only ever lowered: a
    // quieter level set elsewhere stays.
    std::call_once(quiet, [] {
        // The codec's per-session statistics are not for the program's console.
        if (av_log_get_level() > AV_LOG_ERROR)
            av_log_set_level(AV_LOG_ERROR);
    });
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    noEncoder = !codec;
    if (!codec) {
        why = "no H.264 encoder (libx264) is available";
        return nullptr;
    }
    auto encoder = std::make_unique<OrvStreamEncoder>();
    encoder->context.reset(avcodec_alloc_context3(codec));
    auto* context = encoder->context.get();
    if (!context) {
        why = "no memory for the H.264 encoder";
        return nullptr;
    }
    // The codec takes even sizes only; an odd side loses its last row or column.
    context->width = std::max(2, settings.width & ~1);
    // Clearing the lowest bit turns 361 into 360; a height of 1 would become 0 and is raised to 2.
    context->height = std::max(2, settings.height & ~1);
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->time_base = AVRational { 1, settings.framesPerSecond };
    context->framerate = AVRational { settings.framesPerSecond, 1 };
    context->bit_rate = settings.bitrate;
    // Counted in frames, not seconds: at 30 frames a second, 60 means a key frame at least every 2
    // seconds.
    context->gop_size = settings.keyFrameInterval;
    // Without B-frames no picture refers to a later one, so packets leave in display order.
    context->max_b_frames = 0;
    // Sliced threads keep the encoder frame-for-frame; a fixed count keeps the stream alike on every machine.
    context->thread_count = 2;
    // The global header flag puts the parameter sets in extradata, where orv_stream_encoder_format
    // reads them, instead of in front of the key frames.
    context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER | AV_CODEC_FLAG_LOW_DELAY;
    av_opt_set(context->priv_data, "preset", "veryfast", 0);
    av_opt_set(context->priv_data, "tune", "zerolatency", 0);
    av_opt_set(context->priv_data, "profile", "baseline", 0);
    av_opt_set(context->priv_data, "forced-idr", "1", 0);
    if (int status = avcodec_open2(context, codec, nullptr); status < 0) {
        why = "the H.264 encoder did not open (" + std::to_string(status) + ")";
        return nullptr;
    }
    encoder->frame.reset(av_frame_alloc());
    encoder->packet.reset(av_packet_alloc());
    if (!encoder->frame || !encoder->packet) {
        why = "no memory for the encoder's frame";
        return nullptr;
    }
    encoder->frame->format = AV_PIX_FMT_YUV420P;
    encoder->frame->width = context->width;
    encoder->frame->height = context->height;
    // The planes are allocated from the format and size set just above, so those must come first.
    if (av_frame_get_buffer(encoder->frame.get(), 0) < 0) {
        why = "no memory for the encoder's frame";
        return nullptr;
    }
    return encoder.release();
}

// Gives the rounded size, which can differ from the one asked for. The parameter sets are borrowed
// from the encoder and must not be used after it is freed.
extern "C" void orv_stream_encoder_format(
    const OrvStreamEncoder* encoder, int& width, int& height, const std::uint8_t*& parameterSets, std::size_t& size)
{
    const auto* context = encoder->context.get();
    width = context->width;
    height = context->height;
    parameterSets = context->extradata;
    size = size_t(std::max(0, context->extradata_size));
}

extern "C" bool orv_stream_encoder_own_picture(
    OrvStreamEncoder* encoder, std::uint8_t* (&planes)[3], int (&bytesPerRow)[3])
{
    AVFrame* picture = encoder->frame.get();
    // The codec may still hold the previous frame's buffer; in that case the frame gets a new one.
    // The plane pointers can therefore change, and must be asked for again before each frame is
    // written.
    if (av_frame_make_writable(picture) < 0)
        return false;
    for (int p = 0; p < 3; ++p) {
        planes[p] = picture->data[p];
        bytesPerRow[p] = picture->linesize[p];
    }
    return true;
}

// Encodes `given`, or the encoder's own picture when it is null, and passes each finished packet
// to the callback. Returns 0 or a negative library error. The release of a given picture runs
// once: when the last reference to it goes, or here if it cannot be wrapped.
extern "C" int orv_stream_encoder_encode(OrvStreamEncoder* encoder, OrvStreamPicture* given, bool forceKey,
    std::int64_t bitrate, const std::function<bool(const std::uint8_t* data, std::size_t size, bool key)>& packet)
{
    auto* context = encoder->context.get();
    if (bitrate != context->bit_rate)
        context->bit_rate = bitrate; // The encoder picks it up at the next frame.
    // A picture given goes to the codec as it is, held until the codec lets it go.
    AVFrame* picture = encoder->frame.get();
    FramePointer wrapped;
    if (given) {
        wrapped.reset(av_frame_alloc());
        // The codec may keep the picture after this call returns, so the release details are
        // copied to the heap; the buffer's free callback deletes the copy.
        auto* held = new OrvStreamPicture(*given);
        // This one buffer stands for all three planes. Its size is 0 because it serves only to run
        // the callback when the last reference goes; read-only keeps the library from treating the
        // planes as writable.
        if (wrapped)
            wrapped->buf[0] = av_buffer_create(
                const_cast<std::uint8_t*>(given->planes[0]), 0,
                [](void* opaque, std::uint8_t*) {
                    auto* letGo = static_cast<OrvStreamPicture*>(opaque);
                    releasePicture(letGo);
                    delete letGo;
                },
                held, AV_BUFFER_FLAG_READONLY);
        // No buffer took over `held` on this path, so the copy is deleted and the release called
        // by hand.
        if (!wrapped || !wrapped->buf[0]) {
            delete held;
            releasePicture(given);
            return AVERROR(ENOMEM);
        }
        wrapped->format = AV_PIX_FMT_YUV420P;
        wrapped->width = context->width;
        wrapped->height = context->height;
        for (int p = 0; p < 3; ++p) {
            wrapped->data[p] = const_cast<std::uint8_t*>(given->planes[p]);
            wrapped->linesize[p] = given->bytesPerRow[p];
        }
        picture = wrapped.get();
    }
    // Timestamps count frames in the time base: at 30 frames a second, index 45 is 1.5 seconds.
    // The count moves on even if sending fails, so no timestamp is used twice.
    picture->pts = encoder->frameIndex++;
    // Set both ways because the encoder's own frame is reused: a forced type left in place would
    // make every later frame a key frame.
    picture->pict_type = forceKey ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    if (int status = avcodec_send_frame(context, picture); status < 0)
        return status;
    // One frame may give no packet or several. EAGAIN means the codec wants another frame, which
    // is a normal end.
    while (true) {
        int status = avcodec_receive_packet(context, encoder->packet.get());
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return 0;
        if (status < 0)
            return status;
        auto* out = encoder->packet.get();
        // The bytes belong to the packet and are gone after the unref, so the callback must copy
        // what it keeps. If it returns false, the loop ends early and the call still returns 0.
        bool more = packet(out->data, size_t(out->size), (out->flags & AV_PKT_FLAG_KEY) != 0);
        av_packet_unref(out);
        if (!more)
            return 0;
    }
}

extern "C" void orv_stream_encoder_free(OrvStreamEncoder* encoder)
{
    delete encoder;
}

extern "C" OrvStreamDecoder* orv_stream_decoder_new(const std::uint8_t* record, std::size_t size)
{
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!codec || size == 0 || size > INT32_MAX)
        return nullptr;
    auto decoder = std::make_unique<OrvStreamDecoder>();
    if (!decoder->frame || !decoder->packet)
        return nullptr;
    decoder->context.reset(avcodec_alloc_context3(codec));
    auto* context = decoder->context.get();
    if (!context)
        return nullptr;
    // The library's readers may run past the end, hence the zeroed padding. The memory must come
    // from its allocator, since freeing the context frees it too.
    context->extradata = static_cast<std::uint8_t*>(av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!context->extradata)
        return nullptr;
    std::copy(record, record + size, context->extradata);
    context->extradata_size = int(size);
    context->flags |= AV_CODEC_FLAG_LOW_DELAY;
    // With frame threading, pictures would come out some frames late.
    context->thread_count = 1;
    // A peer's stream makes no frame past the largest picture a sender sends.
    context->max_pixels = std::int64_t(orvLargestStreamSide) * orvLargestStreamSide;
    if (avcodec_open2(context, codec, nullptr) < 0)
        return nullptr;
    return decoder.release();
}

// Returns false when the data is refused or a frame is too large, and true even if no picture came
// out. The callback may run twice for one frame: with the planes, then with RGBA if it refused
// them.
extern "C" bool orv_stream_decoder_decode(OrvStreamDecoder* decoder, const std::uint8_t* data, std::size_t size,
    const std::function<bool(const OrvDecodedPicture& picture)>& picture)
{
    auto* packet = decoder->packet.get();
    // Allocates the padding the decoder needs after the data, which the caller's bytes need not
    // have.
    if (size > INT32_MAX || av_new_packet(packet, int(size)) < 0)
        return false;
    std::copy(data, data + size, packet->data);
    int sent = avcodec_send_packet(decoder->context.get(), packet);
    av_packet_unref(packet);
    if (sent < 0)
        return false;
    auto* frame = decoder->frame.get();
    while (avcodec_receive_frame(decoder->context.get(), frame) == 0) {
        // max_pixels limits only the area: a frame twice the largest side wide and half of it high
        // would pass that limit, so each side is checked too.
        if (frame->width > orvLargestStreamSide || frame->height > orvLargestStreamSide) {
            av_frame_unref(frame);
            return false;
        }
        OrvDecodedPicture decoded { frame->width, frame->height };
        if (frame->format == AV_PIX_FMT_YUV420P || frame->format == AV_PIX_FMT_YUVJ420P) {
            // The YUVJ format is full range by definition; plain YUV420P is full range only when
            // the frame is tagged so.
            decoded.fullRange = frame->format == AV_PIX_FMT_YUVJ420P || frame->color_range == AVCOL_RANGE_JPEG;
            for (int p = 0; p < 3; ++p) {
                decoded.planes[p] = frame->data[p];
                decoded.bytesPerRow[p] = frame->linesize[p];
            }
            // A picture taken here is finished. A refused one, or a frame of another format, goes
            // on to the RGBA conversion.
            if (picture(decoded)) {
                av_frame_unref(frame);
                continue;
            }
        }
        // Ownership is released first because the call frees the old scaler itself when the size
        // or format has changed; otherwise it returns the same one.
        decoder->scaler.reset(
            sws_getCachedContext(decoder->scaler.release(), frame->width, frame->height, AVPixelFormat(frame->format),
                frame->width, frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (decoder->scaler) {
            // The scaler writes whole vectors: a row of a width that is not a multiple of its vector runs past
            // the row's last pixel. Rows padded to 64 bytes, and as much again after the last one, take that.
            constexpr int rowAlignment = 64;
            // A width of 100 needs 400 bytes; adding 63 and dividing by 64 gives 7 whole blocks, a
            // stride of 448.
            int stride = (frame->width * 4 + rowAlignment - 1) / rowAlignment * rowAlignment;
            decoder->rgba.resize(size_t(stride) * size_t(frame->height) + rowAlignment);
            std::uint8_t* destination[4] = { decoder->rgba.data(), nullptr, nullptr, nullptr };
            int destinationStride[4] = { stride, 0, 0, 0 };
            sws_scale(
                decoder->scaler.get(), frame->data, frame->linesize, 0, frame->height, destination, destinationStride);
            OrvDecodedPicture converted { frame->width, frame->height, true };
            converted.planes[0] = decoder->rgba.data();
            converted.bytesPerRow[0] = stride;
            // discard: a converted picture is the last form there is; whether it was taken changes nothing here
            (void)picture(converted);
        }
        av_frame_unref(frame);
    }
    return true;
}

extern "C" void orv_stream_decoder_free(OrvStreamDecoder* decoder)
{
    delete decoder;
}
