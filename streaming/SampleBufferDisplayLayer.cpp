/*
 * Turns H.264 sample buffers into pictures on the main thread. enqueue checks the length prefixes,
 * has Impl reuse or open a decoder for the buffer's format description, and decodes through
 * functions looked up by name in the codec module. A 4:2:0 frame is converted by the imaging
 * context; if that fails, the callback refuses it and the module offers the same frame again as
 * RGBA. The last picture stays until a new one replaces it.
 */
#include "streaming/SampleBufferDisplayLayer.h"

#include "streaming/StreamCodecInternal.h"

#include "platform/core/Assert.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/Image.h"

#include <vector>

namespace nearcast {

// With a lengthSize of 4, the bytes 0 0 0 2 101 136 hold one unit: the length is 2, the offset
// goes from 4 to 6, and the end is met exactly. A length of 3 there would exceed the 2 bytes left
// and fail. Empty input and zero-length units fail as well.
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
        // Compared with the bytes left instead of a sum, so a huge length cannot wrap round; the
        // offset never passes the size.
        if (length == 0 || length > bytes.size() - offset)
            return false;
        offset += length;
    }
    return true;
}

struct SampleBufferDisplayLayer::Impl {
    std::unique_ptr<OrvStreamDecoder, decltype(&orv_stream_decoder_free)> decoder { nullptr, nullptr };
    // What the open decoder was made for; null whenever there is no decoder.
    std::shared_ptr<const VideoFormatDescription> description;
    // On the decoding thread alone: a stream's frame converts in a fraction of a millisecond, less than waking
    // the background threads to share it costs.
    img::Context renderer { 1 };
    img::FramePool pictures { 3 };

    // A decoded 4:2:0 frame turned into a picture by the frame chain's own kernels; null when it cannot be.
    std::shared_ptr<const gfx::PixelBuffer> pictureOf(const OrvDecodedPicture& decoded)
    {
        // The decoder lets go of these planes after the callback, so the conversion must be
        // finished before this returns.
        auto frame = gfx::PixelBuffer::wrap(decoded.width, decoded.height, gfx::PixelFormat::yuv420Planar,
            decoded.fullRange ? gfx::YuvRange::full : gfx::YuvRange::video, decoded.planes, decoded.bytesPerRow,
            nullptr);
        if (!frame)
            return nullptr;
        auto rendered = renderer.render(img::Image::fromPixelBuffer(frame), pictures);
        return rendered.isError() ? nullptr : rendered.value();
    }

    bool open(const std::shared_ptr<const VideoFormatDescription>& wanted)
    {
        // Compared by content, so an equal description in another object keeps the decoder and the
        // reference frames it holds.
        if (decoder && description && *description == *wanted)
            return true;
        decoder.reset();
        description.reset();
        // Looked up once: a null result is remembered too, and every later open then fails here.
        static auto* const make = streamCodecCall<decltype(orv_stream_decoder_new)>("orv_stream_decoder_new");
        static auto* const release = streamCodecCall<decltype(orv_stream_decoder_free)>("orv_stream_decoder_free");
        if (!make || !release)
            return false;
        auto record = wanted->decoderConfigurationRecord();
        if (record.empty())
            return false;
        decoder = { make(record.data(), record.size()), release };
        if (!decoder)
            return false;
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
    static auto* const decode = streamCodecCall<decltype(orv_stream_decoder_decode)>("orv_stream_decoder_decode");
    if (!decode || !m_impl->open(sample.formatDescription))
        return false;
    bool shown = false;
    bool decoded
        = decode(m_impl->decoder.get(), sample.data.data(), sample.data.size(), [&](const OrvDecodedPicture& picture) {
              if (picture.rgba) {
                  m_image
                      = gfx::Image::fromRGBA(picture.planes[0], picture.width, picture.height, picture.bytesPerRow[0]);
              } else {
                  // Returning false below asks the module for the RGBA form, which comes back
                  // through the first branch.
                  auto made = m_impl->pictureOf(picture);
                  if (!made)
                      return false;
                  m_image = gfx::Image::sharingPixels(std::move(made));
              }
              ++m_framesShown;
              shown = true;
              return true;
          });
    // decode also returns true when the data gave no picture, so its result alone is not enough.
    return decoded && shown;
}

}
