#pragma once
// VideoMessage: the archived message a streamed frame travels in, written straight from the frame's units and read
// back straight from the bytes where they are laid out so.

#include "platform/core/Result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace nearcast {

/// The keyed archive of {"video_buffer": units, "video_aspect_ratio": aspectRatio}, byte for byte what archiving
/// that dictionary gives (so every receiver reads it as before), without building the dictionary or its archive
/// objects: the layout is taken once from an archive of the same message and only the units, their length and the
/// ratio change from frame to frame.
pf::Result<std::vector<uint8_t>> archiveVideoMessage(std::span<const uint8_t> units, float aspectRatio);

struct VideoMessage {
    std::vector<uint8_t> units;
    float aspectRatio { 0 };
};

/// The frame of a message laid out exactly as archiveVideoMessage() lays out the message of its units and ratio,
/// read without unarchiving it; none for any other bytes (a message that carries more, or one written otherwise),
/// which are for the keyed-archive reader to judge.
std::optional<VideoMessage> readVideoMessage(std::span<const uint8_t>);

}
