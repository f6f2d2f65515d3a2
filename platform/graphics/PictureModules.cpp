/*
 * Tells a picture's format from its first bytes, finds and applies its colours, and decodes HEIF
 * and WebP, leaving the heavy work to two modules. Their functions are looked up on first use and
 * kept in function-local statics, a null result included, so a module that did not load gives the
 * same fallback on each call: no profile, pixels left as they are, or an `unsupported` error.
 * Decoding goes from the size check to a surface the module fills, then to a colour conversion in
 * place on that surface.
 */
#include "platform/graphics/PictureDecodingInternal.h"

#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/LoadedLibrary.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace gfx {

namespace {

// The modules lie beside this library, in the build as where it is installed.
const char inThisLibrary = 0;

template <typename Function> Function* colorModule(const char* name)
{
    // `Function` is the type taken by decltype from the function's own declaration, so the cast
    // keeps the signature. The callers test the result for null.
    return reinterpret_cast<Function*>(pf::loadedSymbol(pf::moduleBeside(&inThisLibrary, ORV_COLOR_MODULE).c_str(),
        name, "pictures with a colour profile other than sRGB are shown as if sRGB"));
}

template <typename Function> Function* formatsModule(const char* name)
{
    return reinterpret_cast<Function*>(pf::loadedSymbol(
        pf::moduleBeside(&inThisLibrary, ORV_FORMATS_MODULE).c_str(), name, "HEIC and WebP pictures cannot be opened"));
}

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    // Needs four readable bytes; 00 00 01 02 gives 258. The first is widened before its shift,
    // since a promoted int moved by 24 could reach the sign bit.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The brands of the HEIF files phones and cameras write: HEVC pictures and sequences, and the AV1 ones.
bool isHeifBrand(std::string_view brand)
{
    for (std::string_view known :
        { "heic", "heix", "heim", "heis", "hevc", "hevx", "hevm", "hevs", "mif1", "msf1", "avif", "avis" })
        if (brand == known)
            return true;
    return false;
}

const char* formName(PictureForm form)
{
    // Fits only callers that hold a HEIF or WebP picture, as every form but `heif` is named WebP.
    return form == PictureForm::heif ? "HEIC" : "WebP";
}

}

// Each test checks the length before it reads, so empty or short data falls through to `other`.
PictureForm pictureForm(std::span<const std::uint8_t> bytes)
{
    static constexpr std::uint8_t pngSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), pngSignature, 8) == 0)
        return PictureForm::png;
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return PictureForm::jpeg;
    // Bytes 4 to 7 hold the RIFF size, which plays no part in the test.
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0
        && std::memcmp(bytes.data() + 8, "WEBP", 4) == 0)
        return PictureForm::webp;
    // A HEIF file opens with its "ftyp" box: its major brand, a version, then the brands it is compatible with.
    if (bytes.size() >= 16 && std::memcmp(bytes.data() + 4, "ftyp", 4) == 0) {
        // The stated size is cut to the data there is, so the loop below stays inside it: a box
        // stating 24 in 20 bytes of data gives the brand at 16 and stops.
        std::size_t boxSize = std::min<std::size_t>(bigEndian32(bytes.data()), bytes.size());
        auto brandAt = [&](std::size_t at) { return std::string_view(reinterpret_cast<const char*>(&bytes[at]), 4); };
        if (isHeifBrand(brandAt(8)))
            return PictureForm::heif;
        // Size, type, major brand and version take the first 16 bytes. A stated size below 20
        // leaves no compatible brand to try, so the major brand alone decides.
        for (std::size_t at = 16; at + 4 <= boxSize; at += 4)
            if (isHeifBrand(brandAt(at)))
                return PictureForm::heif;
    }
    return PictureForm::other;
}

// Walks chunk or segment headers without reading the profile itself, so a picture that has none
// never causes the colour module to be looked up.
bool carriesColorProfile(std::span<const std::uint8_t> bytes)
{
    switch (pictureForm(bytes)) {
    case PictureForm::png:
        // Starts past the signature. A chunk takes 12 bytes besides its data (length, type,
        // checksum), and the loop condition keeps the subtraction below from wrapping.
        for (std::size_t at = 8; at + 12 <= bytes.size();) {
            std::uint32_t length = bigEndian32(&bytes[at]);
            std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
            if (type == "iCCP")
                return true;
            // A PNG's profile comes before its image data, so IDAT ends the search, as does a
            // length beyond the data. At 8 in 40 bytes, a length of 13 fits the 20 left, and the
            // next chunk is at 33.
            if (type == "IDAT" || length > bytes.size() - at - 12)
                return false;
            at += std::size_t(length) + 12;
        }
        return false;
    case PictureForm::jpeg:
        // Starts past the two-byte start-of-image marker, which has no length field.
        for (std::size_t at = 2; at + 4 <= bytes.size() && bytes[at] == 0xff;) {
            std::uint8_t marker = bytes[at + 1];
            // Fill bytes may precede a marker; stepping by one makes the last 0xff the marker's
            // start.
            if (marker == 0xff) {
                ++at;
                continue;
            }
            // At the start of the scan or the end of the image no further header segments are
            // looked at.
            if (marker == 0xda || marker == 0xd9)
                return false;
            // The length counts its own two bytes but not the marker's: a segment at 2 with length
            // 16 is followed by one at 20.
            std::size_t length = (std::size_t(bytes[at + 2]) << 8) | bytes[at + 3];
            // The 12 bytes compared include the name's closing zero. With the length field and the
            // two bytes of segment number and count they make the minimum of 16.
            if (marker == 0xe2 && length >= 16 && at + 2 + length <= bytes.size()
                && std::memcmp(&bytes[at + 4], "ICC_PROFILE", 12) == 0)
                return true;
            if (length < 2)
                return false;
            at += 2 + length;
        }
        return false;
    default:
        return false;
    }
}

std::vector<std::uint8_t> embeddedColorProfile(std::span<const std::uint8_t> bytes)
{
    std::vector<std::uint8_t> profile;
    if (!carriesColorProfile(bytes))
        return profile;
    static auto* const read = colorModule<decltype(orv_embedded_color_profile)>("orv_embedded_color_profile");
    // Whatever was put in before a failure is dropped, so callers get an empty profile and not a
    // partial one.
    if (!read || !read(bytes.data(), bytes.size(), profile))
        profile.clear();
    return profile;
}

namespace {

// Bands of rows converted on the global queue, the caller taking its share.
void onTheGlobalQueue(int count, const std::function<void(int)>& work)
{
    // The calling thread works too, hence the one less: 8 bands on 4 processors ask for 3 helpers,
    // a single band for none.
    pf::DispatchQueue::concurrentPerform(count, std::min(count, pf::DispatchQueue::processorCount()) - 1, work);
}

// Serves both the conversion and the mere question: null pixels go straight on to the module, and
// a damaged profile is reported on the console in either case.
ColorConversion convertPixels(
    std::span<const std::uint8_t> profile, std::uint8_t* pixels, int width, int height, int bytesPerRow)
{
    static auto* const convert = colorModule<decltype(orv_convert_to_srgb)>("orv_convert_to_srgb");
    if (!convert)
        return ColorConversion::notApplicable;
    std::string why;
    ColorConversion result
        = convert(profile.data(), profile.size(), pixels, width, height, bytesPerRow, onTheGlobalQueue, why);
    if (result == ColorConversion::damaged)
        pf::console(fmt::format("A picture's colour profile is damaged ({}): its colours are taken as sRGB.", why));
    return result;
}

// A surface's pixels brought from the colours code points give to sRGB; code points that make no colour space
// leave them as they are, with a line on the console.
ColorConversion convertCodedToSrgb(const CodedColours& colours, cairo_surface_t* surface)
{
    static auto* const convert = colorModule<decltype(orv_convert_coded_to_srgb)>("orv_convert_coded_to_srgb");
    if (!convert)
        return ColorConversion::notApplicable;
    // Cairo must finish its pending drawing before the bytes are changed directly, and be told
    // afterwards so that it uses no stale copy of them.
    cairo_surface_flush(surface);
    std::string why;
    ColorConversion result
        = convert(colours, cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface), onTheGlobalQueue, why);
    cairo_surface_mark_dirty(surface);
    if (result == ColorConversion::damaged)
        pf::console(
            fmt::format("A picture's colour code points are damaged ({}): its colours are taken as sRGB.", why));
    return result;
}

}

ColorConversion convertToSrgb(std::span<const std::uint8_t> profile, cairo_surface_t* surface)
{
    // Returns before cairo or the module is touched, so callers need not test for a missing
    // profile themselves.
    if (profile.empty() || !surface)
        return ColorConversion::notApplicable;
    cairo_surface_flush(surface);
    ColorConversion result
        = convertPixels(profile, cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface));
    cairo_surface_mark_dirty(surface);
    return result;
}

bool needsConversion(std::span<const std::uint8_t> profile)
{
    // Null pixels of size zero only ask. A damaged profile, one that is already sRGB and a missing
    // module all count as no.
    return !profile.empty() && convertPixels(profile, nullptr, 0, 0, 0) == ColorConversion::converted;
}

std::optional<pf::Error> refusalForSize(int width, int height, const ImageLimits& limits)
{
    // All three limits must hold, and a picture exactly on them passes. The product is taken in 64
    // bits, since 50000×50000 is already beyond an int.
    if (width <= limits.maximumWidth && height <= limits.maximumHeight
        && std::int64_t(width) * height <= limits.maximumPixels)
        return std::nullopt;
    return pf::Error { pf::ErrorCode::malformed,
        fmt::format("the picture is too large ({}×{} pixels; at most {}×{} here)", width, height, limits.maximumWidth,
            limits.maximumHeight) };
}

pf::Result<std::pair<int, int>> foreignPictureSize(std::span<const std::uint8_t> bytes)
{
    // The form only names the picture in error messages; the module is given the bytes alone.
    PictureForm form = pictureForm(bytes);
    static auto* const size = formatsModule<decltype(orv_foreign_picture_size)>("orv_foreign_picture_size");
    if (!size)
        return pf::Error { pf::ErrorCode::unsupported,
            fmt::format("{} pictures cannot be opened here", formName(form)) };
    int width = 0, height = 0;
    std::string why;
    if (!size(bytes.data(), bytes.size(), width, height, why))
        return pf::Error { pf::ErrorCode::malformed,
            fmt::format("the {} data cannot be read: {}", formName(form), why) };
    return std::pair<int, int> { width, height };
}

// The module calls back with the size before decoding, so the surface is made here, within the
// limits. The lambda leaves the surface or the reason for refusing in locals that are read once
// `decode` returns.
pf::Result<CairoSurfacePtr> decodeForeignPicture(std::span<const std::uint8_t> bytes, const ImageLimits& limits)
{
    PictureForm form = pictureForm(bytes);
    static auto* const decode = formatsModule<decltype(orv_decode_foreign_picture)>("orv_decode_foreign_picture");
    if (!decode)
        return pf::Error { pf::ErrorCode::unsupported,
            fmt::format("{} pictures cannot be opened here", formName(form)) };
    CairoSurfacePtr surface;
    std::optional<pf::Error> refused;
    ForeignPicture picture;
    picture.pixelsFor = [&](int width, int height, int& bytesPerRow) -> std::uint8_t* {
        refused = refusalForSize(width, height, limits);
        if (refused)
            return nullptr;
        surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        // Cairo reports failure through an error surface, not a null pointer, so the status is
        // what tells.
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
            surface.reset();
            refused = pf::Error { pf::ErrorCode::malformed, fmt::format("the {} image is too large", formName(form)) };
            return nullptr;
        }
        cairo_surface_flush(surface.get());
        // The stride is cairo's choice and may exceed four bytes a pixel, so the module must step
        // rows by it.
        bytesPerRow = cairo_image_surface_get_stride(surface.get());
        return cairo_image_surface_get_data(surface.get());
    };
    std::string why;
    // The module takes one limit for both sides, so it gets the larger; the limit of each side and
    // of the area is applied in `pixelsFor`.
    if (!decode(bytes.data(), bytes.size(), std::max(limits.maximumWidth, limits.maximumHeight), picture, why)) {
        // A refusal also comes back as a failed decode, so its own reason goes before the general
        // message.
        if (refused)
            return *refused;
        return pf::Error { pf::ErrorCode::malformed,
            fmt::format("the {} data cannot be decoded: {}", formName(form), why.empty() ? "it is damaged" : why) };
    }
    // Covers a decode that reports success without having obtained a surface.
    if (!surface)
        return pf::Error { pf::ErrorCode::malformed, fmt::format("the {} data cannot be decoded", formName(form)) };
    cairo_surface_mark_dirty(surface.get());
    // An ICC profile wins over code points, so the pixels are converted once at most.
    if (!picture.colorProfile.empty())
        // discard: a damaged profile leaves the colours as they are and is said on the console
        (void)convertToSrgb(picture.colorProfile, surface.get());
    else if (picture.codedColours)
        // discard: code points that make no colour space leave the colours as they are and are said on the console
        (void)convertCodedToSrgb(*picture.codedColours, surface.get());
    return surface;
}

}
