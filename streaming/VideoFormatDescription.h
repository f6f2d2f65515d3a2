#pragma once
// VideoFormatDescription: what a decoder needs to know of an H.264 stream beside its frames.

#include <cstdint>
#include <ostream>
#include <vector>

namespace nearcast {

/// The coded frame size and the stream's parameter sets (without start codes). Frames of the stream carry each
/// unit behind a big-endian length of `nalLengthSize` bytes. A regular value; equal descriptions describe
/// streams one decoder can take.
struct VideoFormatDescription {
    int width { 0 };
    int height { 0 };
    std::vector<uint8_t> sequenceParameterSet;
    std::vector<uint8_t> pictureParameterSet;
    int nalLengthSize { 4 };

    bool operator==(const VideoFormatDescription&) const = default;
    /// The 'avcC' decoder configuration record of the description.
    std::vector<uint8_t> decoderConfigurationRecord() const;
};

std::ostream& operator<<(std::ostream&, const VideoFormatDescription&);

}
