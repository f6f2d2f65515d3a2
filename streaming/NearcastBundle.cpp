/*
 * Finds the library's resource folder, reads images from it and turns an image into a pixel
 * buffer; a step that fails gives an empty result, not an error.
 */
#include "streaming/NearcastBundle.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"

#include <dlfcn.h>

#include <cstdlib>

namespace nearcast {

std::filesystem::path nearcastResourcesFolder()
{
    if (const char* folder = std::getenv("ORVANE_NEARCAST_RESOURCES"); folder && *folder)
        return folder;
    // The address of this very function leads to the binary it was loaded from.
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(&nearcastResourcesFolder), &info) == 0 || !info.dli_fname)
        return {};
    std::error_code error;
    // Symbolic links are resolved, so the folder is looked for beside the real library file.
    auto library = std::filesystem::canonical(info.dli_fname, error);
    if (error)
        return {};
    return library.parent_path() / "Nearcast.resources";
}

std::optional<gfx::Image> nearcastImage(std::string_view name)
{
    auto folder = nearcastResourcesFolder();
    if (folder.empty())
        return std::nullopt;
    auto image = gfx::Image::readFile(folder / name);
    if (image.isError() || image.value().isNull())
        return std::nullopt;
    return image.value();
}

std::shared_ptr<gfx::PixelBuffer> pixelBufferFromImage(const gfx::Image& image)
{
    int width = int(image.size().width);
    int height = int(image.size().height);
    if (width < 1 || height < 1)
        return nullptr;
    auto buffer = gfx::PixelBuffer::fromImage(image, width, height, gfx::PixelFormat::argb32);
    return buffer.isError() ? nullptr : buffer.value();
}

}
