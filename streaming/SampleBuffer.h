#pragma once
// SampleBuffer: one encoded video frame with its format description and timing.

#include "streaming/VideoFormatDescription.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace nearcast {

/// A time as a count of 1/timescale seconds; a timescale of 0 is the invalid time.
struct MediaTime {
    int64_t value { 0 };
    int32_t timescale { 0 };
    bool isValid() const { return timescale > 0; }
    double seconds() const { return isValid() ? double(value) / timescale : 0; }
    bool operator==(const MediaTime&) const = default;
};

/// Never changed once handed on, so it crosses threads as shared_ptr<const SampleBuffer>.
struct SampleBuffer {
    /// The frame's units in length-prefixed form.
    std::vector<uint8_t> data;
    /// Null when the frame's stream is not described: a decoder cannot show it.
    std::shared_ptr<const VideoFormatDescription> formatDescription;
    MediaTime presentationTime;
    MediaTime duration;
    MediaTime decodeTime;
    bool keyFrame { false };
    bool displayImmediately { false };
};

}
