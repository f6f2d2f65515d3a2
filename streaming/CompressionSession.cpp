#include "streaming/CompressionSession.h"

#include "streaming/FFmpegInternal.h"
#include "streaming/P2PVideoEncoder.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/Image.h"

#include <fmt/core.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>

namespace nearcast {

namespace {
constexpr int maximumWaitingFrames = 2;

}

std::vector<std::pair<const uint8_t*, size_t>> annexBUnits(const uint8_t* bytes, size_t size)
{
    std::vector<std::pair<const uint8_t*, size_t>> units;
    size_t start = SIZE_MAX;
    // Each start code's 1 found with memchr (a frame's units are long and few), then the two zeros before it.
    for (size_t i = 2; i < size;) {
        const auto* one = static_cast<const uint8_t*>(std::memchr(bytes + i, 1, size - i));
        if (!one)
            break;
        const size_t at = size_t(one - bytes);
        if (bytes[at - 1] != 0 || bytes[at - 2] != 0) {
            i = at + 1;
            continue;
        }
        if (start != SIZE_MAX) {
            size_t end = at - 2;
            while (end > start && bytes[end - 1] == 0)
                --end;
            units.emplace_back(bytes + start, end - start);
        }
        start = at + 1;
        i = at + 3;
    }
    if (start != SIZE_MAX && start < size)
        units.emplace_back(bytes + start, size - start);
    return units;
}

pf::Result<void> renderEncodedPicture(
    const img::Context& renderer, const std::shared_ptr<const gfx::PixelBuffer>& frame, const img::Yuv420Target& planes)
{
    if (!frame || frame->width() < 1 || frame->height() < 1)
        return pf::Error { pf::ErrorCode::invalidArgument, "no frame to encode" };
    // The frame chain's own scaler, in bands on the shared queue, writing the planes directly; the picture's alpha
    // is not read.
    return renderer.render(img::Image::fromPixelBuffer(frame, img::Alpha::opaque),
        img::Yuv420Copy::filling(planes, frame->width(), frame->height()));
}

bool isEncodedPicture(const gfx::PixelBuffer& frame, int width, int height)
{
    return frame.format() == gfx::PixelFormat::yuv420Planar && frame.yuvRange() == gfx::YuvRange::video
        && frame.width() == width && frame.height() == height;
}

struct CompressionSession::Impl {
    CodecContextPointer context;
    FramePointer frame;
    PacketPointer packet;
    img::Context renderer;
    int64_t frameIndex { 0 };
    double lastKeyFrameSeconds { -1e300 };
};

pf::Result<std::shared_ptr<CompressionSession>> CompressionSession::create(
    CompressionSettings settings, std::weak_ptr<P2PVideoEncoder> output)
{
    static std::once_flag quiet;
    std::call_once(quiet, [] {
        // The codec's per-session statistics are not for the program's console.
        if (av_log_get_level() > AV_LOG_ERROR)
            av_log_set_level(AV_LOG_ERROR);
    });
    auto session = std::shared_ptr<CompressionSession>(new CompressionSession(settings, std::move(output)));
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        return pf::Error { pf::ErrorCode::unsupported, "no H.264 encoder (libx264) is available" };
    auto impl = std::make_unique<Impl>();
    impl->context.reset(avcodec_alloc_context3(codec));
    auto* context = impl->context.get();
    // The codec takes even sizes only; an odd side loses its last row or column.
    context->width = std::max(2, settings.width & ~1);
    context->height = std::max(2, settings.height & ~1);
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->time_base = AVRational { 1, int(std::lround(settings.expectedFPS)) };
    context->framerate = AVRational { int(std::lround(settings.expectedFPS)), 1 };
    context->bit_rate = settings.bitrate;
    context->gop_size = int(std::lround(settings.expectedFPS * settings.maxKeyFrameIntervalDuration));
    context->max_b_frames = 0;
    // Sliced threads keep the encoder frame-for-frame; a fixed count keeps the stream alike on every machine.
    context->thread_count = 2;
    context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER | AV_CODEC_FLAG_LOW_DELAY;
    av_opt_set(context->priv_data, "preset", "veryfast", 0);
    av_opt_set(context->priv_data, "tune", "zerolatency", 0);
    av_opt_set(context->priv_data, "profile", "baseline", 0);
    av_opt_set(context->priv_data, "forced-idr", "1", 0);
    if (int status = avcodec_open2(context, codec, nullptr); status < 0)
        return pf::Error { pf::ErrorCode::unavailable, fmt::format("the H.264 encoder did not open ({})", status) };

    VideoFormatDescription description;
    description.width = context->width;
    description.height = context->height;
    for (auto [unit, length] : annexBUnits(context->extradata, size_t(std::max(0, context->extradata_size)))) {
        if (length == 0)
            continue;
        int type = unit[0] & 0x1f;
        if (type == 7)
            description.sequenceParameterSet.assign(unit, unit + length);
        else if (type == 8)
            description.pictureParameterSet.assign(unit, unit + length);
    }
    if (description.sequenceParameterSet.empty() || description.pictureParameterSet.empty())
        return pf::Error { pf::ErrorCode::unavailable, "the H.264 encoder gave no parameter sets" };
    session->m_formatDescription = std::make_shared<const VideoFormatDescription>(std::move(description));

    impl->frame.reset(av_frame_alloc());
    impl->frame->format = AV_PIX_FMT_YUV420P;
    impl->frame->width = context->width;
    impl->frame->height = context->height;
    impl->packet.reset(av_packet_alloc());
    if (av_frame_get_buffer(impl->frame.get(), 0) < 0)
        return pf::Error { pf::ErrorCode::unavailable, "no memory for the encoder's frame" };
    session->m_impl = std::move(impl);
    return session;
}

CompressionSession::CompressionSession(CompressionSettings settings, std::weak_ptr<P2PVideoEncoder> output)
    : m_settings(settings)
    , m_output(std::move(output))
    , m_queue(pf::DispatchQueue::createSerial("org.orvane.Nearcast.CompressionSession"))
    , m_requestedBitrate(settings.bitrate)
{
}

CompressionSession::~CompressionSession() = default;

void CompressionSession::invalidate()
{
    m_invalidated.store(true);
}

void CompressionSession::setAverageBitRate(uint32_t bitrate)
{
    m_requestedBitrate.store(bitrate);
}

void CompressionSession::encodeFrame(std::shared_ptr<const gfx::PixelBuffer> buffer, MediaTime presentationTime)
{
    if (m_invalidated.load() || !buffer)
        return;
    if (m_waiting.load() >= maximumWaitingFrames) {
        if (auto encoder = m_output.lock())
            encoder->sessionOutput(0, nullptr);
        return;
    }
    // Nothing encoding or waiting, and the last frame quick enough: this one is encoded at once, on the caller's
    // thread, without waiting for the session's own to wake.
    if (m_waiting.load() == 0 && m_lastEncodingSeconds.load() <= inlineEncodingSeconds()) {
        if (m_encoding.tryLock()) {
            pf::MutexLocker lock(m_encoding, std::adopt_lock);
            if (m_waiting.load() == 0) {
                encodeTimed(buffer, presentationTime);
                return;
            }
        }
    }
    ++m_waiting;
    m_queue->async([self = shared_from_this(), buffer = std::move(buffer), presentationTime] {
        pf::MutexLocker lock(self->m_encoding);
        --self->m_waiting;
        if (!self->m_invalidated.load())
            self->encodeTimed(buffer, presentationTime);
    });
}

double CompressionSession::inlineEncodingSeconds() const
{
    return 1 / (3 * m_settings.expectedFPS);
}

void CompressionSession::encodeTimed(const std::shared_ptr<const gfx::PixelBuffer>& frame, MediaTime presentationTime)
{
    const auto start = std::chrono::steady_clock::now();
    encodeOnQueue(frame, presentationTime);
    m_lastEncodingSeconds.store(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void CompressionSession::encodeOnQueue(const std::shared_ptr<const gfx::PixelBuffer>& frame, MediaTime presentationTime)
{
    auto& impl = *m_impl;
    auto* context = impl.context.get();
    auto encoder = m_output.lock();
    if (!encoder)
        return;
    if (uint32_t bitrate = m_requestedBitrate.load(); int64_t(bitrate) != context->bit_rate)
        context->bit_rate = bitrate; // The encoder picks it up at the next frame.

    // A picture already made at the session's size and format (the frame chain makes it beside the preview's
    // frame) goes to the codec as it is, held until the codec lets it go; anything else is rendered into the
    // session's own frame.
    AVFrame* picture = impl.frame.get();
    FramePointer given;
    if (isEncodedPicture(*frame, context->width, context->height)) {
        given.reset(av_frame_alloc());
        auto* holder = new std::shared_ptr<const gfx::PixelBuffer>(frame);
        if (given)
            given->buf[0] = av_buffer_create(
                const_cast<uint8_t*>(frame->planeData(0)), 0,
                [](void* opaque, uint8_t*) { delete static_cast<std::shared_ptr<const gfx::PixelBuffer>*>(opaque); },
                holder, AV_BUFFER_FLAG_READONLY);
        if (!given || !given->buf[0]) {
            delete holder;
            encoder->sessionOutput(AVERROR(ENOMEM), nullptr);
            return;
        }
        given->format = AV_PIX_FMT_YUV420P;
        given->width = context->width;
        given->height = context->height;
        for (int p = 0; p < 3; ++p) {
            given->data[p] = const_cast<uint8_t*>(frame->planeData(p));
            given->linesize[p] = frame->bytesPerRow(p);
        }
        picture = given.get();
    } else {
        if (av_frame_make_writable(picture) < 0) {
            encoder->sessionOutput(AVERROR(ENOMEM), nullptr);
            return;
        }
        img::Yuv420Target planes;
        for (int p = 0; p < 3; ++p) {
            planes.planes[p] = picture->data[p];
            planes.strides[p] = picture->linesize[p];
        }
        planes.width = context->width;
        planes.height = context->height;
        if (auto rendered = renderEncodedPicture(impl.renderer, frame, planes); rendered.isError()) {
            encoder->sessionOutput(AVERROR(EINVAL), nullptr);
            return;
        }
    }

    picture->pts = impl.frameIndex++;
    double seconds = presentationTime.seconds();
    bool forceKey = seconds - impl.lastKeyFrameSeconds >= m_settings.maxKeyFrameIntervalDuration;
    picture->pict_type = forceKey ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    if (int status = avcodec_send_frame(context, picture); status < 0) {
        encoder->sessionOutput(status, nullptr);
        return;
    }
    while (true) {
        int status = avcodec_receive_packet(context, impl.packet.get());
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            break;
        if (status < 0) {
            encoder->sessionOutput(status, nullptr);
            break;
        }
        auto sample = std::make_shared<SampleBuffer>();
        const auto units = annexBUnits(impl.packet->data, size_t(impl.packet->size));
        size_t bytes = 0;
        for (const auto& unit : units)
            bytes += 4 + unit.second;
        sample->data.reserve(bytes);
        for (auto [unit, length] : units) {
            sample->data.push_back(uint8_t(length >> 24));
            sample->data.push_back(uint8_t(length >> 16));
            sample->data.push_back(uint8_t(length >> 8));
            sample->data.push_back(uint8_t(length));
            sample->data.insert(sample->data.end(), unit, unit + length);
        }
        sample->keyFrame = (impl.packet->flags & AV_PKT_FLAG_KEY) != 0;
        if (sample->keyFrame)
            impl.lastKeyFrameSeconds = seconds;
        sample->formatDescription = m_formatDescription;
        sample->presentationTime = presentationTime;
        sample->decodeTime = MediaTime {};
        av_packet_unref(impl.packet.get());
        if (m_invalidated.load())
            break;
        encoder->sessionOutput(0, std::move(sample));
    }
}

}
