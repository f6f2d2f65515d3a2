// The module that decodes the HEIC and WebP pictures phones keep, with their colour profiles or their colours' code
// points: the only code of the platform that links libheif and libwebp.

#include "platform/graphics/PictureModulesInternal.h"

#include <libheif/heif.h>
#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>

namespace {

// Pictures are told apart by their first bytes, and anything that is not WebP goes to libheif,
// which refuses what it cannot read. The two exported functions at the end are the entry points:
// one reads only the size, the other decodes. Both decoders first learn the size, then ask the
// caller's ForeignPicture for a buffer through pixelsFor(), and fill it with premultiplied pixels
// in blue, green, red, alpha order. They hand over an ICC profile where there is one but convert
// no colours themselves. Failures return false, mostly with a reason in why.
bool isWebP(const std::uint8_t* data, std::size_t size)
{
    // The length test runs first, so neither comparison reads past the data. Bytes 4 to 7 hold the
    // RIFF length and are not checked.
    return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0;
}

struct HeifContextDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HeifHandleDeleter {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct HeifImageDeleter {
    void operator()(heif_image* image) const { heif_image_release(image); }
};

// A HEIF container read, without decoding anything: its primary picture's handle.
struct HeifPicture {
    // Declared before the handle, so that it is destroyed after it.
    std::unique_ptr<heif_context, HeifContextDeleter> context;
    std::unique_ptr<heif_image_handle, HeifHandleDeleter> primary;
};

bool readHeif(const std::uint8_t* data, std::size_t size, int maximumSide, HeifPicture& picture, std::string& why)
{
    static std::once_flag once;
    // discard: libheif 1.15 fails here only without its plugins' folder, and decoding then says what is missing
    std::call_once(once, [] { (void)heif_init(nullptr); });
    picture.context.reset(heif_context_alloc());
    if (!picture.context) {
        why = "libheif cannot start";
        return false;
    }
    // Its own check of every picture in the file, grids' tiles too, besides the caller's of the primary one.
    if (maximumSide > 0)
        heif_context_set_maximum_image_size_limit(picture.context.get(), maximumSide);
    // libheif reads from the caller's bytes without copying them, so data must outlive the
    // HeifPicture.
    heif_error error = heif_context_read_from_memory_without_copy(picture.context.get(), data, size, nullptr);
    if (error.code != heif_error_Ok) {
        why = error.message;
        return false;
    }
    heif_image_handle* primary = nullptr;
    error = heif_context_get_primary_image_handle(picture.context.get(), &primary);
    // Owned before the checks, so every return below releases it.
    picture.primary.reset(primary);
    if (error.code != heif_error_Ok || !primary) {
        why = error.code != heif_error_Ok ? error.message : "it has no picture";
        return false;
    }
    return true;
}

// The colours a HEIF's nclx colour box gives, when they are not sRGB's: its primaries as libheif reads their code
// (BT.709's, which are sRGB's, where it is unspecified or unknown) and its transfer (sRGB's where it is one of the
// curves of its family, BT.709's and BT.2020's, or unknown, as a picture without a box is taken).
std::optional<gfx::CodedColours> codedColoursOf(const heif_image_handle* handle)
{
    heif_color_profile_nclx* read = nullptr;
    if (heif_image_handle_get_nclx_color_profile(handle, &read).code != heif_error_Ok || !read)
        return std::nullopt;
    // libheif allocates the box; this frees it on each way out.
    std::unique_ptr<heif_color_profile_nclx, decltype(&heif_nclx_color_profile_free)> nclx(
        read, &heif_nclx_color_profile_free);
    using Transfer = gfx::CodedColours::Transfer;
    gfx::CodedColours colours;
    switch (nclx->transfer_characteristics) {
    case heif_transfer_characteristic_linear:
        colours.transfer = Transfer::linear;
        break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_M:
        colours.transfer = Transfer::gamma22;
        break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G:
        colours.transfer = Transfer::gamma28;
        break;
    case heif_transfer_characteristic_ITU_R_BT_2100_0_PQ:
        colours.transfer = Transfer::pq;
        break;
    case heif_transfer_characteristic_ITU_R_BT_2100_0_HLG:
        colours.transfer = Transfer::hlg;
        break;
    default:
        colours.transfer = Transfer::srgb;
        break;
    }
    const float given[] = { nclx->color_primary_red_x, nclx->color_primary_red_y, nclx->color_primary_green_x,
        nclx->color_primary_green_y, nclx->color_primary_blue_x, nclx->color_primary_blue_y,
        nclx->color_primary_white_x, nclx->color_primary_white_y };
    // One coordinate at or beyond 0 or 1 rejects the whole set. Display P3's red, at 0.68 and
    // 0.32, passes.
    bool known = nclx->color_primaries != heif_color_primaries_ITU_R_BT_709_5
        && nclx->color_primaries != heif_color_primaries_unspecified
        && std::all_of(std::begin(given), std::end(given), [](float v) { return v > 0 && v < 1; });
    // Nothing differs from sRGB, so there is nothing to convert. BT.709 primaries with a PQ curve
    // do go on, and are given the sRGB primaries below.
    if (!known && colours.transfer == Transfer::srgb)
        return std::nullopt;
    // BT.709's primaries and D65.
    const float srgb[] = { 0.64f, 0.33f, 0.30f, 0.60f, 0.15f, 0.06f, 0.3127f, 0.3290f };
    const float* chosen = known ? given : srgb;
    // The eight numbers are x and y pairs in the order red, green, blue, white, in both arrays.
    std::copy(chosen, chosen + 2, colours.red);
    std::copy(chosen + 2, chosen + 4, colours.green);
    std::copy(chosen + 4, chosen + 6, colours.blue);
    std::copy(chosen + 6, chosen + 8, colours.white);
    return colours;
}

bool decodeHeif(const std::uint8_t* data, std::size_t size, int maximumSide, gfx::ForeignPicture& out, std::string& why)
{
    HeifPicture picture;
    if (!readHeif(data, size, maximumSide, picture, why))
        return false;
    heif_image_handle* handle = picture.primary.get();
    // The size once turned as the file says, which decoding applies.
    int width = heif_image_handle_get_width(handle), height = heif_image_handle_get_height(handle);
    if (width < 1 || height < 1) {
        why = "it gives no size";
        return false;
    }
    int bytesPerRow = 0;
    // The buffer is asked for before any decoding, so a refusal costs only the reading of the
    // header. No reason is set here in that case.
    std::uint8_t* pixels = out.pixelsFor(width, height, bytesPerRow);
    if (!pixels)
        return false;
    auto profileType = heif_image_handle_get_color_profile_type(handle);
    // The two types that hold ICC data; an nclx box is read by codedColoursOf() instead.
    if (profileType == heif_color_profile_type_prof || profileType == heif_color_profile_type_rICC) {
        out.colorProfile.resize(heif_image_handle_get_raw_color_profile_size(handle));
        // A profile that fails to read is emptied rather than failing the picture, which also lets
        // the coded colours below be tried.
        if (out.colorProfile.empty()
            || heif_image_handle_get_raw_color_profile(handle, out.colorProfile.data()).code != heif_error_Ok)
            out.colorProfile.clear();
    }
    if (out.colorProfile.empty())
        out.codedColours = codedColoursOf(handle);
    heif_image* decodedImage = nullptr;
    heif_error error
        = heif_decode_image(handle, &decodedImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr);
    // Takes ownership before the error is looked at, so the image is released on success and
    // failure alike.
    std::unique_ptr<heif_image, HeifImageDeleter> decoded(decodedImage);
    if (error.code != heif_error_Ok || !decoded) {
        why = error.code != heif_error_Ok ? error.message : "it does not decode";
        return false;
    }
    int stride = 0;
    const std::uint8_t* rgba = heif_image_get_plane_readonly(decoded.get(), heif_channel_interleaved, &stride);
    // The buffer was sized from the handle. The loop below trusts width and height for both sides,
    // so a decoded picture of another size would run past one of them.
    if (!rgba || heif_image_get_width(decoded.get(), heif_channel_interleaved) != width
        || heif_image_get_height(decoded.get(), heif_channel_interleaved) != height) {
        why = "its decoded picture is not the size it gave";
        return false;
    }
    bool premultiplied = heif_image_handle_is_premultiplied_alpha(handle);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = rgba + std::size_t(y) * std::size_t(stride);
        std::uint8_t* to = pixels + std::size_t(y) * std::size_t(bytesPerRow);
        for (int x = 0; x < width; ++x, from += 4, to += 4) {
            unsigned a = from[3];
            // Straight colours are multiplied by alpha and rounded: 200 at alpha 128 gives (25600
            // + 127) / 255 = 100. Colours already premultiplied are only capped at alpha, since
            // none may exceed it: 200 at alpha 128 becomes 128.
            auto pre = [&](unsigned v) { return std::uint8_t(premultiplied ? std::min(v, a) : (v * a + 127) / 255); };
            // Red and blue change places: libheif gives RGBA, the buffer takes BGRA.
            to[0] = pre(from[2]);
            to[1] = pre(from[1]);
            to[2] = pre(from[0]);
            to[3] = std::uint8_t(a);
        }
    }
    return true;
}

// Meant for statuses other than OK: an OK would fall to the default and be called damaged.
const char* webpStatus(VP8StatusCode status)
{
    switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY:
        return "there is no memory for it";
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        return "it uses what libwebp does not decode";
    case VP8_STATUS_NOT_ENOUGH_DATA:
        return "it is cut short";
    default:
        return "its data is damaged";
    }
}

bool decodeWebP(const std::uint8_t* data, std::size_t size, gfx::ForeignPicture& out, std::string& why)
{
    WebPDecoderConfig config;
    // This also sets every option to its default, so only the output fields need filling in below.
    if (!WebPInitDecoderConfig(&config)) {
        why = "libwebp is not the version the program was built with";
        return false;
    }
    // The features land in config.input, from which the checks below read.
    if (VP8StatusCode status = WebPGetFeatures(data, size, &config.input); status != VP8_STATUS_OK) {
        why = webpStatus(status);
        return false;
    }
    if (config.input.has_animation) {
        why = "an animated WebP is no still picture";
        return false;
    }
    int width = config.input.width, height = config.input.height;
    int bytesPerRow = 0;
    std::uint8_t* pixels = width > 0 && height > 0 ? out.pixelsFor(width, height, bytesPerRow) : nullptr;
    // Two cases meet here: a size below 1, given its reason, and a buffer that pixelsFor() did not
    // provide, for which none is set.
    if (!pixels) {
        if (width < 1 || height < 1)
            why = "it gives no size";
        return false;
    }
    WebPData whole { data, size };
    // The demuxer serves only to find the profile. If it cannot parse the file, decoding goes on
    // without one.
    if (WebPDemuxer* demuxer = WebPDemux(&whole)) {
        WebPChunkIterator chunk;
        if ((WebPDemuxGetI(demuxer, WEBP_FF_FORMAT_FLAGS) & ICCP_FLAG)
            && WebPDemuxGetChunk(demuxer, "ICCP", 1, &chunk)) {
            // The bytes are copied, so the profile does not depend on the iterator or the demuxer,
            // both released next.
            out.colorProfile.assign(chunk.chunk.bytes, chunk.chunk.bytes + chunk.chunk.size);
            WebPDemuxReleaseChunkIterator(&chunk);
        }
        WebPDemuxDelete(demuxer);
    }
    // The capital A asks for premultiplied alpha, matching what decodeHeif() writes by hand.
    config.output.colorspace = MODE_bgrA;
    // libwebp decodes straight into the caller's buffer, and the size given bounds what it may
    // write: a stride of 400 over 50 rows allows 20000 bytes.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels;
    config.output.u.RGBA.stride = bytesPerRow;
    config.output.u.RGBA.size = std::size_t(bytesPerRow) * std::size_t(height);
    VP8StatusCode status = WebPDecode(data, size, &config);
    // Frees only what libwebp allocated itself; external memory such as pixels is left alone.
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        why = webpStatus(status);
        // Some rows may already have been written, so the pixels count only when true is returned.
        return false;
    }
    return true;
}

}

// C linkage keeps the symbol's name unmangled, yet the references and std::string still need a C++
// caller.
extern "C" bool orv_foreign_picture_size(
    const std::uint8_t* data, std::size_t size, int& width, int& height, std::string& why)
{
    if (isWebP(data, size)) {
        WebPBitstreamFeatures features;
        if (VP8StatusCode status = WebPGetFeatures(data, size, &features); status != VP8_STATUS_OK) {
            why = webpStatus(status);
            return false;
        }
        width = features.width;
        height = features.height;
    } else {
        HeifPicture picture;
        // A limit of 0 leaves libheif's own in place, as this caller passes none.
        if (!readHeif(data, size, 0, picture, why))
            return false;
        width = heif_image_handle_get_width(picture.primary.get());
        height = heif_image_handle_get_height(picture.primary.get());
    }
    // Checked after both branches; width and height have been written by then, so they mean
    // something only when true is returned.
    if (width < 1 || height < 1) {
        why = "it gives no size";
        return false;
    }
    return true;
}

extern "C" bool orv_decode_foreign_picture(
    const std::uint8_t* data, std::size_t size, int maximumSide, gfx::ForeignPicture& picture, std::string& why)
{
    // maximumSide goes to libheif alone; for WebP, pixelsFor() is what can turn a size down.
    if (isWebP(data, size))
        return decodeWebP(data, size, picture, why);
    return decodeHeif(data, size, maximumSide, picture, why);
}
