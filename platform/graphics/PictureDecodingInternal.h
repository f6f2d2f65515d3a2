#pragma once
// What Image.cpp asks of the picture modules, loaded on first need: colour profiles brought to sRGB, HEIC and WebP
// decoded. For this library's sources alone.

#include "platform/core/Result.h"
#include "platform/graphics/GraphicsContextInternal.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PictureModulesInternal.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace gfx {

/// The forms of picture `decode` tells apart by their first bytes.
enum class PictureForm { png, jpeg, heif, webp, other };
PictureForm pictureForm(std::span<const std::uint8_t>);

/// Whether a JPEG or PNG carries an ICC profile (an APP2 "ICC_PROFILE" segment before its scan, an "iCCP" chunk
/// before its pixels), from a walk over its headers: no module is loaded for a picture that carries none.
bool carriesColorProfile(std::span<const std::uint8_t>);

/// The ICC profile of a JPEG or PNG; empty when it has none or it does not read.
std::vector<std::uint8_t> embeddedColorProfile(std::span<const std::uint8_t>);

/// Brings a surface's pixels from the space of `profile` to sRGB; a damaged profile leaves them as they are, with a
/// line on the console.
ColorConversion convertToSrgb(std::span<const std::uint8_t> profile, cairo_surface_t*);

/// Whether pixels in the space of `profile` need converting to be sRGB.
bool needsConversion(std::span<const std::uint8_t> profile);

/// The size a HEIC or WebP picture says it has, from its header.
pf::Result<std::pair<int, int>> foreignPictureSize(std::span<const std::uint8_t>);

/// A HEIC or WebP picture decoded into a surface, its size checked against the limits before anything is decoded,
/// brought to sRGB when it carries a profile.
pf::Result<CairoSurfacePtr> decodeForeignPicture(std::span<const std::uint8_t>, const ImageLimits&);

/// The refusal of a picture larger than the limits; nothing when it fits.
std::optional<pf::Error> refusalForSize(int width, int height, const ImageLimits&);

}
