/*
 * Turns frames into H.264 samples for a weakly held encoder object, through codec functions looked
 * up by name at run time. Creation opens the codec, takes the size it reports and splits its
 * parameter sets into the format description that the samples share. A frame is then encoded on
 * the caller's thread when nothing is pending and the last encode was quick, otherwise on a serial
 * queue; both paths hold one mutex, which guards the codec state. The codec's start-code output is
 * rewritten with length prefixes before it is handed on. Bitrate changes and invalidation are
 * atomics, read as each frame is encoded.
 */
#include "streaming/CompressionSession.h"

#include "streaming/P2PVideoEncoder.h"
#include "streaming/StreamCodecInternal.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/LoadedLibrary.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/Image.h"

#include <fmt/core.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>

namespace nearcast {

void* streamCodecSymbol(const char* name)
{
    // The module lies beside this library, in the build as where it is installed.
    static const char inThisLibrary = 0;
    // Only the address of `inThisLibrary` matters: it tells which loaded library this code sits
    // in, and so where to look for the module.
    return pf::loadedSymbol(pf::moduleBeside(&inThisLibrary, ORV_STREAM_CODEC_MODULE).c_str(), name,
        "the live picture cannot be sent or shown");
}

namespace {
// Counts frames queued but not yet begun; the one being encoded is not among them.
constexpr int maximumWaitingFrames = 2;

}

// The pairs point into `bytes` and copy nothing, so they last only as long as that buffer. For 00
// 00 00 01 67 AA 00 00 01 68 the result is the two bytes at offset 4 and the one byte at offset 9.
// Without a start code the result is empty.
std::vector<std::pair<const uint8_t*, size_t>> annexBUnits(const uint8_t* bytes, size_t size)
{
    std::vector<std::pair<const uint8_t*, size_t>> units;
    // SIZE_MAX means no start code has been met yet; bytes before the first one belong to no unit.
    size_t start = SIZE_MAX;
    // Each start code's 1 found with memchr (a frame's units are long and few), then the two zeros before it.
    for (size_t i = 2; i < size;) {
        const auto* one = static_cast<const uint8_t*>(std::memchr(bytes + i, 1, size - i));
        if (!one)
            break;
        const size_t at = size_t(one - bytes);
        // `i` starts at 2 and only grows, so `at - 2` cannot fall below zero.
        if (bytes[at - 1] != 0 || bytes[at - 2] != 0) {
            i = at + 1;
            continue;
        }
        if (start != SIZE_MAX) {
            // Zeros before a start code are its own longer form or padding, not part of the unit.
            // A unit of nothing but zeros comes out with length 0.
            size_t end = at - 2;
            while (end > start && bytes[end - 1] == 0)
                --end;
            units.emplace_back(bytes + start, end - start);
        }
        start = at + 1;
        // The next start code needs two zeros after this 1, so its own 1 can be no nearer than `at
        // + 3`.
        i = at + 3;
    }
    // The last unit runs to the end of the buffer, and zeros at its end are kept.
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
    // All four must match, as such a frame reaches the codec with no conversion: another range
    // would shift the colours, another size would not fit its planes.
    return frame.format() == gfx::PixelFormat::yuv420Planar && frame.yuvRange() == gfx::YuvRange::video
        && frame.width() == width && frame.height() == height;
}

// Used only with m_encoding held once the session is in use. The width and height are those the
// codec reports, which pictures must match, not those asked for.
struct CompressionSession::Impl {
    std::unique_ptr<OrvStreamEncoder, decltype(&orv_stream_encoder_free)> encoder { nullptr, nullptr };
    int width { 0 };
    int height { 0 };
    img::Context renderer;
    // So far in the past that the first frame is forced to be a key frame.
    double lastKeyFrameSeconds { -1e300 };
};

pf::Result<std::shared_ptr<CompressionSession>> CompressionSession::create(
    CompressionSettings settings, std::weak_ptr<P2PVideoEncoder> output)
{
    // Function statics, so each lookup is made once per process and its result, null included, is
    // kept for later sessions.
    static auto* const make = streamCodecCall<decltype(orv_stream_encoder_new)>("orv_stream_encoder_new");
    static auto* const release = streamCodecCall<decltype(orv_stream_encoder_free)>("orv_stream_encoder_free");
    static auto* const format = streamCodecCall<decltype(orv_stream_encoder_format)>("orv_stream_encoder_format");
    auto session = std::shared_ptr<CompressionSession>(new CompressionSession(settings, std::move(output)));
    if (!make || !release || !format)
        return pf::Error { pf::ErrorCode::unsupported, "no H.264 encoder (libx264) is available" };
    OrvStreamEncoderSettings wanted;
    wanted.width = settings.width;
    wanted.height = settings.height;
    wanted.framesPerSecond = int(std::lround(settings.expectedFPS));
    wanted.bitrate = settings.bitrate;
    // The interval in frames: 30 fps and 2 seconds give 60. encodeOnQueue also applies the limit
    // by presentation time, which holds when frames come slower than expected.
    wanted.keyFrameInterval = int(std::lround(settings.expectedFPS * settings.maxKeyFrameIntervalDuration));
    bool noEncoder = false;
    std::string why;
    auto impl = std::make_unique<Impl>();
    impl->encoder = { make(wanted, noEncoder, why), release };
    if (!impl->encoder)
        return pf::Error { noEncoder ? pf::ErrorCode::unsupported : pf::ErrorCode::unavailable, why };
    const std::uint8_t* parameterSets = nullptr;
    size_t parameterBytes = 0;
    format(impl->encoder.get(), impl->width, impl->height, parameterSets, parameterBytes);

    VideoFormatDescription description;
    description.width = impl->width;
    description.height = impl->height;
    for (auto [unit, length] : annexBUnits(parameterSets, parameterBytes)) {
        if (length == 0)
            continue;
        // The low five bits of a unit's first byte are its type: 0x67 gives 7, a sequence
        // parameter set, and 0x68 gives 8, a picture parameter set.
        int type = unit[0] & 0x1f;
        if (type == 7)
            description.sequenceParameterSet.assign(unit, unit + length);
        else if (type == 8)
            description.pictureParameterSet.assign(unit, unit + length);
    }
    if (description.sequenceParameterSet.empty() || description.pictureParameterSet.empty())
        return pf::Error { pf::ErrorCode::unavailable, "the H.264 encoder gave no parameter sets" };
    session->m_formatDescription = std::make_shared<const VideoFormatDescription>(std::move(description));
    // Set last, so a session that create returns has both its codec and its format description;
    // encodeOnQueue uses m_impl without checking it.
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
    // Frames still queued are skipped when their turn comes, and one being encoded is withheld at
    // the output callback.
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
        // Status 0 with no sample reports a dropped frame, as distinct from an error, which has a
        // nonzero status.
        if (auto encoder = m_output.lock())
            encoder->sessionOutput(0, nullptr);
        return;
    }
    // Nothing encoding or waiting, and the last frame quick enough: this one is encoded at once, on the caller's
    // thread, without waiting for the session's own to wake.
    if (m_waiting.load() == 0 && m_lastEncodingSeconds.load() <= inlineEncodingSeconds()) {
        // Trying rather than locking keeps the caller from waiting behind an encode in progress;
        // the frame is queued instead.
        if (m_encoding.tryLock()) {
            pf::MutexLocker lock(m_encoding, std::adopt_lock);
            // Looked at again under the lock: a frame queued since the first look must go first,
            // or the two would be encoded out of order.
            if (m_waiting.load() == 0) {
                encodeTimed(buffer, presentationTime);
                return;
            }
        }
    }
    ++m_waiting;
    // Holding `self` keeps the session alive until the block has run.
    m_queue->async([self = shared_from_this(), buffer = std::move(buffer), presentationTime] {
        pf::MutexLocker lock(self->m_encoding);
        // Lowered only after the lock is taken, so a caller that holds the lock and reads zero
        // knows no earlier frame is still to be encoded.
        --self->m_waiting;
        if (!self->m_invalidated.load())
            self->encodeTimed(buffer, presentationTime);
    });
}

double CompressionSession::inlineEncodingSeconds() const
{
    // A third of the time between frames: about 11 ms at 30 fps.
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
    static auto* const encode = streamCodecCall<decltype(orv_stream_encoder_encode)>("orv_stream_encoder_encode");
    static auto* const ownPicture
        = streamCodecCall<decltype(orv_stream_encoder_own_picture)>("orv_stream_encoder_own_picture");
    auto& impl = *m_impl;
    // Held for the whole encode, so the receiver cannot go away before the callback uses it.
    auto encoder = m_output.lock();
    if (!encoder)
        return;
    if (!encode || !ownPicture) {
        encoder->sessionOutput(-ENOSYS, nullptr);
        return;
    }

    // A picture already made at the session's size and format (the frame chain makes it beside the preview's
    // frame) goes to the codec as it is, held until the codec lets it go; anything else is rendered into the
    // session's own frame.
    OrvStreamPicture given;
    OrvStreamPicture* handed = nullptr;
    if (isEncodedPicture(*frame, impl.width, impl.height)) {
        // A heap copy of the shared pointer keeps the pixels alive past this call; `release`
        // deletes it and so gives up that hold.
        given.keeper = new std::shared_ptr<const gfx::PixelBuffer>(frame);
        given.release = [](void* keeper) { delete static_cast<std::shared_ptr<const gfx::PixelBuffer>*>(keeper); };
        for (int p = 0; p < 3; ++p) {
            given.planes[p] = frame->planeData(p);
            given.bytesPerRow[p] = frame->bytesPerRow(p);
        }
        handed = &given;
    } else {
        img::Yuv420Target planes;
        if (!ownPicture(impl.encoder.get(), planes.planes, planes.strides)) {
            encoder->sessionOutput(-ENOMEM, nullptr);
            return;
        }
        planes.width = impl.width;
        planes.height = impl.height;
        if (auto rendered = renderEncodedPicture(impl.renderer, frame, planes); rendered.isError()) {
            encoder->sessionOutput(-EINVAL, nullptr);
            return;
        }
    }

    double seconds = presentationTime.seconds();
    // With a limit of 2 seconds and a key frame at 10.0, the first frame at or after 12.0 is
    // forced. A key frame the codec chose itself restarts the count too.
    bool forceKey = seconds - impl.lastKeyFrameSeconds >= m_settings.maxKeyFrameIntervalDuration;
    int status = encode(impl.encoder.get(), handed, forceKey, m_requestedBitrate.load(),
        [&](const std::uint8_t* data, size_t size, bool key) {
            auto sample = std::make_shared<SampleBuffer>();
            const auto units = annexBUnits(data, size);
            size_t bytes = 0;
            for (const auto& unit : units)
                bytes += 4 + unit.second;
            sample->data.reserve(bytes);
            for (auto [unit, length] : units) {
                // Four bytes of length, highest first, take the place of the start code: a unit of
                // 300 bytes begins 00 00 01 2C.
                sample->data.push_back(uint8_t(length >> 24));
                sample->data.push_back(uint8_t(length >> 16));
                sample->data.push_back(uint8_t(length >> 8));
                sample->data.push_back(uint8_t(length));
                sample->data.insert(sample->data.end(), unit, unit + length);
            }
            sample->keyFrame = key;
            if (sample->keyFrame)
                impl.lastKeyFrameSeconds = seconds;
            sample->formatDescription = m_formatDescription;
            sample->presentationTime = presentationTime;
            sample->decodeTime = MediaTime {};
            // Checked again here because the session may have been invalidated during the encode.
            if (m_invalidated.load())
                return false;
            encoder->sessionOutput(0, std::move(sample));
            return true;
        });
    if (status != 0)
        encoder->sessionOutput(status, nullptr);
}

}
