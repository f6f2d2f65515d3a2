#pragma once
// VideoQuality: the three frame sizes and bit rates a stream can be sent at.

#include <cstdint>

namespace nearcast {

enum class VideoQuality { high, medium, low };

/// Average bit rate, bit/s.
uint32_t videoQualityBitrate(VideoQuality);
/// Frame size for an aspect ratio (width over height): below 2 the quality's base height and a width to match,
/// from 2 on its wide width and a height to match, cut toward zero. A ratio that is not a finite positive number,
/// or whose size would not fit, reads as 16/9.
int32_t videoQualityWidth(VideoQuality, float aspectRatio);
int32_t videoQualityHeight(VideoQuality, float aspectRatio);

}
