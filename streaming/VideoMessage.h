#pragma once
// VideoMessage: the archived message a streamed frame travels in, written straight from the frame's units.

#include "platform/core/Result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace nearcast {

/// The keyed archive of {"video_buffer": units, "video_aspect_ratio": aspectRatio}, byte for byte what archiving
/// that dictionary gives (so every receiver reads it as before), without building the dictionary or its archive
/// objects: the layout is taken once from an archive of the same message and only the units, their length and the
/// ratio change from frame to frame.
pf::Result<std::vector<uint8_t>> archiveVideoMessage(std::span<const uint8_t> units, float aspectRatio);

}
