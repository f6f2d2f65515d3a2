#pragma once
// The calls into the two modules that pictures load on first need (ColorConversion.cpp with Little CMS,
// PictureFormats.cpp with libheif and libwebp), for PictureModules.cpp alone.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gfx {

/// What a picture's colour profile asked of its pixels.
enum class ColorConversion : int {
    /// The pixels were brought from the profile's space to sRGB.
    converted = 0,
    /// The profile is sRGB's (or close enough that no pixel would change): nothing was done.
    alreadySrgb = 1,
    /// A profile of another kind of colour (grey, CMYK) than the pixels': they are kept as they are.
    notApplicable = 2,
    /// The profile does not read: the pixels are kept as they are, taken for sRGB.
    damaged = 3,
};

/// Runs `work(band)` for every band below `count`, on as many threads as the caller gives, and returns once all
/// have run.
using InBands = std::function<void(int count, const std::function<void(int band)>& work)>;

/// A picture's colours given by code points (a HEIF's nclx colour box) rather than by an ICC profile: the
/// chromaticities (x, y) of its primaries and white, and its transfer.
struct CodedColours {
    enum class Transfer {
        srgb,
        linear,
        gamma22,
        gamma28,
        /// Perceptual quantisation (an HDR picture): light up to the reference white of 203 cd/m² is brought to
        /// sRGB, brighter light clipped to white.
        pq,
        /// Hybrid log-gamma (an HDR picture): the signal's reference white (75%) is brought to sRGB's white,
        /// brighter light clipped to white.
        hlg,
    };
    float red[2] {}, green[2] {}, blue[2] {}, white[2] {};
    Transfer transfer { Transfer::srgb };
};

/// A HEIC or WebP picture on its way out of its module.
struct ForeignPicture {
    /// Called once, with the picture's size, before anything is decoded: the rows to write premultiplied B, G, R, A
    /// bytes into (`bytesPerRow` a row), or null to refuse the picture.
    std::function<std::uint8_t*(int width, int height, int& bytesPerRow)> pixelsFor;
    /// The ICC profile the picture carries; empty when it has none.
    std::vector<std::uint8_t> colorProfile;
    /// Without a profile, the colours its code points give when they are not sRGB's; none when they are, or it has
    /// none.
    std::optional<CodedColours> codedColours;
};

}

/// Fills `profile` with the ICC profile of a JPEG (its APP2 segments in order) or PNG (its iCCP chunk inflated);
/// false when it has none or it does not read.
extern "C" bool orv_embedded_color_profile(
    const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& profile);

/// Brings premultiplied B, G, R, A pixels from the space of the ICC profile to sRGB, in place, in bands of rows
/// through `inBands`. Null pixels only ask whether they would be converted. `why` says what is wrong with a damaged
/// profile.
extern "C" gfx::ColorConversion orv_convert_to_srgb(const std::uint8_t* profile, std::size_t profileSize,
    std::uint8_t* pixels, int width, int height, int bytesPerRow, const gfx::InBands& inBands, std::string& why);

/// Brings premultiplied B, G, R, A pixels from the colours given by code points to sRGB, as `orv_convert_to_srgb`
/// does from a profile's space; `why` says why code points that make no colour space are damaged.
extern "C" gfx::ColorConversion orv_convert_coded_to_srgb(const gfx::CodedColours& colours, std::uint8_t* pixels,
    int width, int height, int bytesPerRow, const gfx::InBands& inBands, std::string& why);

/// The size a HEIC or WebP picture says it has; false, with `why`, when it does not read.
extern "C" bool orv_foreign_picture_size(
    const std::uint8_t* data, std::size_t size, int& width, int& height, std::string& why);

/// Decodes a HEIC or WebP picture through `picture.pixelsFor`, keeping its ICC profile or its colours' code points;
/// false, with `why`, when it does not decode (`why` is empty when `pixelsFor` refused it).
extern "C" bool orv_decode_foreign_picture(
    const std::uint8_t* data, std::size_t size, int maximumSide, gfx::ForeignPicture& picture, std::string& why);
