#pragma once
// The calls into the module that encodes and decodes the stream's H.264 pictures with FFmpeg (StreamCodec.cpp), for
// the streaming library alone.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

/// The largest side of a stream's picture a decoder makes: a sender's pictures are at most 1440 by 720 (its
/// quality's sizes); a stream that says more, or grows past it, shows nothing.
constexpr int orvLargestStreamSide = 2048;

struct OrvStreamEncoderSettings {
    int width { 0 };
    int height { 0 };
    int framesPerSecond { 30 };
    std::int64_t bitrate { 0 };
    /// Frames from one key frame to the next at the most.
    int keyFrameInterval { 60 };
};

/// A 4:2:0 picture's three planes in the video range, held by `keeper` until the encoder lets them go, when
/// `release(keeper)` is called (on any thread).
struct OrvStreamPicture {
    const std::uint8_t* planes[3] {};
    int bytesPerRow[3] {};
    void* keeper { nullptr };
    void (*release)(void* keeper) { nullptr };
};

/// A picture the decoder gave: 4:2:0 planes as decoded, or rows of R, G, B, A bytes (`planes[0]`) for any other
/// format; borrowed for the call alone.
struct OrvDecodedPicture {
    int width { 0 };
    int height { 0 };
    bool rgba { false };
    bool fullRange { false };
    const std::uint8_t* planes[3] {};
    int bytesPerRow[3] {};
};

struct OrvStreamEncoder;
struct OrvStreamDecoder;

/// An H.264 encoder (libx264: baseline, zero latency, no B frames) of the settings' size made even (an odd side
/// loses its last row or column); null, with `why`, when it does not open, or with `noEncoder` too when there is
/// none.
extern "C" OrvStreamEncoder* orv_stream_encoder_new(
    const OrvStreamEncoderSettings& settings, bool& noEncoder, std::string& why);
/// The size the encoder encodes, and its parameter sets in Annex B form (borrowed while it lives).
extern "C" void orv_stream_encoder_format(
    const OrvStreamEncoder* encoder, int& width, int& height, const std::uint8_t*& parameterSets, std::size_t& size);
/// The planes of the encoder's own picture, made writable, for the next frame to be drawn into; false when there is
/// no memory for it.
extern "C" bool orv_stream_encoder_own_picture(
    OrvStreamEncoder* encoder, std::uint8_t* (&planes)[3], int (&bytesPerRow)[3]);
/// Encodes the next frame (`given`, or with none the encoder's own picture) at `bitrate`, a key frame when
/// `forceKey`, telling `packet` of each packet out (Annex B bytes and whether it is a key frame) until it answers
/// false. 0, or the codec's error code. `given` is released in every case.
extern "C" int orv_stream_encoder_encode(OrvStreamEncoder* encoder, OrvStreamPicture* given, bool forceKey,
    std::int64_t bitrate, const std::function<bool(const std::uint8_t* data, std::size_t size, bool key)>& packet);
extern "C" void orv_stream_encoder_free(OrvStreamEncoder* encoder);

/// An H.264 decoder for the stream of the decoder configuration record; null when there is none or it does not open.
extern "C" OrvStreamDecoder* orv_stream_decoder_new(const std::uint8_t* record, std::size_t size);
/// Decodes one sample of length-prefixed units, telling `picture` of each frame out: first as decoded when it is
/// 4:2:0, then converted to R, G, B, A when it is not or `picture` did not take it (answered false). False when the
/// decoder refused the sample.
extern "C" bool orv_stream_decoder_decode(OrvStreamDecoder* decoder, const std::uint8_t* data, std::size_t size,
    const std::function<bool(const OrvDecodedPicture& picture)>& picture);
extern "C" void orv_stream_decoder_free(OrvStreamDecoder* decoder);

namespace nearcast {

/// The module's function `name`, loaded with the module on first use; null (said once) when it cannot be.
void* streamCodecSymbol(const char* name);

template <typename Function> Function* streamCodecCall(const char* name)
{
    return reinterpret_cast<Function*>(streamCodecSymbol(name));
}

}
