#pragma once
// The streaming library's own resources and the placeholder picture taken from them.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace gfx {
class Image;
class PixelBuffer;
}

namespace nearcast {

/// "Nearcast.resources" beside the loaded library, or the folder ORVANE_NEARCAST_RESOURCES names. Thread-safe.
std::filesystem::path nearcastResourcesFolder();
/// The named image of the library's resources; nothing when it is missing or unreadable.
std::optional<gfx::Image> nearcastImage(std::string_view name);
/// A 32-bit ARGB buffer of the image's size in points (cut toward zero), whatever its scale; null when no buffer
/// can be made of that size.
std::shared_ptr<gfx::PixelBuffer> pixelBufferFromImage(const gfx::Image&);

}
