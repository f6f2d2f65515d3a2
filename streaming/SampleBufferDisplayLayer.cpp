#include "streaming/SampleBufferDisplayLayer.h"

#include "streaming/FFmpegInternal.h"

#include "platform/core/Assert.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/Image.h"

#include <vector>

namespace nearcast {

bool isLengthPrefixed(const std::vector<uint8_t>& bytes, int lengthSize)
{
    if (bytes.empty() || lengthSize < 1 || lengthSize > 4)
        return false;
    size_t offset = 0;
    while (offset < bytes.size()) {
        if (bytes.size() - offset < size_t(lengthSize))
            return false;
        size_t length = 0;
        for (int i = 0; i < lengthSize; ++i)
            length = (length << 8) | bytes[offset + size_t(i)];
        offset += size_t(lengthSize);
        if (length == 0 || length > bytes.size() - offset)
            return false;
        offset += length;
    }
    return true;
}

struct SampleBufferDisplayLayer::Impl {
    CodecContextPointer context;
    FramePointer frame { av_frame_alloc() };
    PacketPointer packet { av_packet_alloc() };
    SwsContext* scaler { nullptr };
    std::shared_ptr<const VideoFormatDescription> description;
    std::vector<uint8_t> rgba;
    // On the decoding thread alone: a stream's frame converts in a fraction of a millisecond, less than waking
    // the background threads to share it costs.
    img::Context renderer { 1 };
    img::FramePool pictures { 3 };

    // A decoded 4:2:0 frame turned into a picture by the frame chain's own kernels; null for another
    // format.
    std::shared_ptr<const gfx::PixelBuffer> pictureOf(const AVFrame& decoded)
    {
        if (decoded.format != AV_PIX_FMT_YUV420P && decoded.format != AV_PIX_FMT_YUVJ420P)
            return nullptr;
        const bool full = decoded.format == AV_PIX_FMT_YUVJ420P || decoded.color_range == AVCOL_RANGE_JPEG;
        auto frame = gfx::PixelBuffer::wrap(decoded.width, decoded.height, gfx::PixelFormat::yuv420Planar,
            full ? gfx::YuvRange::full : gfx::YuvRange::video, decoded.data, decoded.linesize, nullptr);
        if (!frame)
            return nullptr;
        auto rendered = renderer.render(img::Image::fromPixelBuffer(frame), pictures);
        return rendered.isError() ? nullptr : rendered.value();
    }

    ~Impl() { sws_freeContext(scaler); }

    bool open(const std::shared_ptr<const VideoFormatDescription>& wanted)
    {
        if (context && description && *description == *wanted)
            return true;
        context.reset();
        description.reset();
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
        if (!codec)
            return false;
        auto record = wanted->decoderConfigurationRecord();
        if (record.empty())
            return false;
        context.reset(avcodec_alloc_context3(codec));
        context->extradata = static_cast<uint8_t*>(av_mallocz(record.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        std::copy(record.begin(), record.end(), context->extradata);
        context->extradata_size = int(record.size());
        context->flags |= AV_CODEC_FLAG_LOW_DELAY;
        context->thread_count = 1;
        if (avcodec_open2(context.get(), codec, nullptr) < 0) {
            context.reset();
            return false;
        }
        description = wanted;
        return true;
    }
};

SampleBufferDisplayLayer::SampleBufferDisplayLayer()
    : m_impl(std::make_unique<Impl>())
{
}

SampleBufferDisplayLayer::~SampleBufferDisplayLayer() = default;

bool SampleBufferDisplayLayer::enqueue(const SampleBuffer& sample)
{
    ORV_ASSERT_MAIN_THREAD();
    if (!sample.formatDescription || !isLengthPrefixed(sample.data, sample.formatDescription->nalLengthSize))
        return false;
    if (!m_impl->open(sample.formatDescription))
        return false;
    auto* packet = m_impl->packet.get();
    if (av_new_packet(packet, int(sample.data.size())) < 0)
        return false;
    std::copy(sample.data.begin(), sample.data.end(), packet->data);
    int sent = avcodec_send_packet(m_impl->context.get(), packet);
    av_packet_unref(packet);
    if (sent < 0)
        return false;
    bool shown = false;
    auto* frame = m_impl->frame.get();
    while (avcodec_receive_frame(m_impl->context.get(), frame) == 0) {
        if (auto picture = m_impl->pictureOf(*frame)) {
            m_image = gfx::Image::sharingPixels(std::move(picture));
            ++m_framesShown;
            shown = true;
            av_frame_unref(frame);
            continue;
        }
        m_impl->scaler = sws_getCachedContext(m_impl->scaler, frame->width, frame->height, AVPixelFormat(frame->format),
            frame->width, frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (m_impl->scaler) {
            // The scaler writes whole vectors: a row of a width that is not a multiple of its vector runs past
            // the row's last pixel. Rows padded to 64 bytes, and as much again after the last one, take that.
            constexpr int rowAlignment = 64;
            int stride = (frame->width * 4 + rowAlignment - 1) / rowAlignment * rowAlignment;
            m_impl->rgba.resize(size_t(stride) * size_t(frame->height) + rowAlignment);
            uint8_t* destination[4] = { m_impl->rgba.data(), nullptr, nullptr, nullptr };
            int destinationStride[4] = { stride, 0, 0, 0 };
            sws_scale(m_impl->scaler, frame->data, frame->linesize, 0, frame->height, destination, destinationStride);
            m_image = gfx::Image::fromRGBA(m_impl->rgba.data(), frame->width, frame->height, stride);
            ++m_framesShown;
            shown = true;
        }
        av_frame_unref(frame);
    }
    return shown;
}

}
