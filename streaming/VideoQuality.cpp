/*
 * Turns a quality and an aspect ratio into a frame size and bit rate; width and height check the
 * ratio alike, so separate calls agree.
 */
#include "streaming/VideoQuality.h"

#include <cmath>

namespace nearcast {

namespace {
struct Sizes {
    float baseHeight;
    float wideWidth;
    uint32_t bitrate;
};

Sizes sizes(VideoQuality quality)
{
    switch (quality) {
    case VideoQuality::high:
        return { 720, 1280, 2560000 };
    case VideoQuality::medium:
        return { 480, 848, 1280000 };
    case VideoQuality::low:
        break;
    }
    return { 360, 640, 960000 };
}

// Frames are at most 16384 pixels on a side, so a ratio beyond the one that gives that is refused too.
float usableRatio(float ratio)
{
    // Comparisons with NaN are false, so only isfinite() stops one here.
    if (!std::isfinite(ratio) || ratio <= 0 || ratio > 16384.0f / 360 || ratio < 360.0f / 16384)
        return 16.0f / 9.0f;
    return ratio;
}
}

uint32_t videoQualityBitrate(VideoQuality quality)
{
    return sizes(quality).bitrate;
}

int32_t videoQualityWidth(VideoQuality quality, float aspectRatio)
{
    float ratio = usableRatio(aspectRatio);
    auto s = sizes(quality);
    // Medium at 16/9 is 853 wide (480 * 1.777), not 848, which serves from 2 on.
    return ratio < 2.0f ? int32_t(s.baseHeight * ratio) : int32_t(s.wideWidth);
}

int32_t videoQualityHeight(VideoQuality quality, float aspectRatio)
{
    float ratio = usableRatio(aspectRatio);
    auto s = sizes(quality);
    // High at 2.0 gives 1280 by 640.
    return ratio < 2.0f ? int32_t(s.baseHeight) : int32_t(s.wideWidth * (1.0f / ratio));
}

}
