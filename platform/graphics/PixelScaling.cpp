// The module that scales pixels and converts them between formats, linked against libswscale (which brings
// libavutil with the hardware video and OpenCL libraries): loaded beside platform_graphics by the first picture so
// converted or resized, so start-up never maps them.

#include "platform/graphics/PixelScalingInternal.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <memory>

namespace {

AVPixelFormat avFormat(gfx::PixelFormat f)
{
    switch (f) {
    case gfx::PixelFormat::bgra32:
        return AV_PIX_FMT_BGRA;
    case gfx::PixelFormat::argb32:
        return AV_PIX_FMT_ARGB;
    case gfx::PixelFormat::oneComponent8:
        return AV_PIX_FMT_GRAY8;
    case gfx::PixelFormat::yuv420BiPlanar:
        return AV_PIX_FMT_NV12;
    case gfx::PixelFormat::yuv422Packed:
        return AV_PIX_FMT_YUYV422;
    case gfx::PixelFormat::yuv420Planar:
        return AV_PIX_FMT_YUV420P;
    case gfx::PixelFormat::yuv422Planar:
        return AV_PIX_FMT_YUV422P;
    }
    return AV_PIX_FMT_NONE;
}

// The scaler told which side is YUV and in which range; BT.601 colours on both sides.
void setRanges(SwsContext* sws, const OrvScaledPixels& from, const OrvScaledPixels& to)
{
    const bool yuvIsSource = gfx::isYuv(from.format);
    if (!yuvIsSource && !gfx::isYuv(to.format))
        return;
    int* inverse = nullptr;
    int* table = nullptr;
    int sourceRange = 0, destinationRange = 0, brightness = 0, contrast = 0, saturation = 0;
    if (sws_getColorspaceDetails(
            sws, &inverse, &sourceRange, &table, &destinationRange, &brightness, &contrast, &saturation)
        < 0)
        return;
    const int full = (yuvIsSource ? from.fullRange : to.fullRange) ? 1 : 0;
    const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
    // discard: a scaler that keeps its own ranges still converts, only less exactly
    (void)sws_setColorspaceDetails(sws, coefficients, yuvIsSource ? full : 1, coefficients, yuvIsSource ? 1 : full,
        brightness, contrast, saturation);
}

}

extern "C" bool orv_scale_pixels(const OrvScaledPixels& from, const OrvScaledPixels& to, gfx::PixelScaling filter)
{
    const int flags
        = (filter == gfx::PixelScaling::lanczos ? SWS_LANCZOS : SWS_BICUBIC) | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT;
    std::unique_ptr<SwsContext, decltype(&sws_freeContext)> sws(
        sws_getContext(from.width, from.height, avFormat(from.format), to.width, to.height, avFormat(to.format), flags,
            nullptr, nullptr, nullptr),
        sws_freeContext);
    if (!sws)
        return false;
    setRanges(sws.get(), from, to);
    return sws_scale(sws.get(), from.planes, from.bytesPerRow, 0, from.height, to.planes, to.bytesPerRow) > 0;
}
