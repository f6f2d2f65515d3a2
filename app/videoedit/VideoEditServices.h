#pragma once
// The movie services the gallery handler takes from video editing: frames, lengths and title cards.

#include "platform/graphics/Image.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace orv {

class PhotoMetadata;
struct GalleryHandlerServices;

/// The picture of a movie at a time (the last frame at or before it); none when the file cannot be read.
std::optional<gfx::Image> movieFrame(const std::filesystem::path&, double seconds);
/// The movie's length in seconds; none when the file cannot be read. Any thread.
std::optional<double> movieDuration(const std::filesystem::path&);

/// Fills the handler's movie frame, movie length and title-card services with the ones of video editing.
void installVideoEditServices(GalleryHandlerServices&);

}
