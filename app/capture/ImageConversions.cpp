// Bitmap and recipe conversions.

#include "app/capture/ImageConversions.h"

#include "platform/core/Console.h"

#include <cmath>

namespace orv {

img::Image gpuImage(const gfx::Image& image)
{
    return img::Image::fromImage(image, img::Alpha::opaque);
}

// A picture is only a recipe until toImage() renders it, so the cost and any failure of the
// filters behind it appear here.
std::optional<gfx::Image> uiImage(const img::Image& image)
{
    auto rendered = image.toImage();
    if (rendered.isError()) {
        pf::console(rendered.error().message);
        return std::nullopt;
    }
    return rendered.value();
}

img::Image resize(const img::Image& image, gfx::Size targetSize)
{
    return image.resized(int(std::lround(targetSize.width)), int(std::lround(targetSize.height)));
}

img::Image resizeImageWithAspectFit(const img::Image& image, gfx::Size targetSize)
{
    return image.resizedWithAspectFit(targetSize);
}

}
