#include "app/galleryviews/GalleryPlaceholders.h"

#include "app/gallerydata/MediaTrash.h"
#include "app/shell/FileOperations.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/SimpleButtonType.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

namespace orv {

namespace {

/// The icon drawn in the whole box (both drawings keep their own proportions in a box of 2 by 1), over black.
gfx::Image iconPicture(SimpleButtonType type, gfx::Size box)
{
    return gfx::ImageRenderer(box, 2, gfx::ImageOpacity::opaque).image([&](gfx::GraphicsContext& context) {
        context.setFillColor(gfx::Color::black());
        context.fillRect(gfx::Rect({ 0, 0 }, box));
        draw(type, gfx::Rect({ 0, 0 }, box), darkGrey());
    });
}

}

const gfx::Image& galleryCloudImage()
{
    static const gfx::Image image = iconPicture(SimpleButtonType::cloud, { 100, 50 });
    return image;
}

const gfx::Image& galleryBrokenImage()
{
    static const gfx::Image image = iconPicture(SimpleButtonType::brokenImage, { 200, 100 });
    return image;
}

std::optional<gfx::Image> imageFromLocalBackup(const std::string& fileName)
{
    auto local = shell::localPathForItem(fileName);
    if (!shell::fileExists(local))
        return std::nullopt;
    // Read and copied without following a link at either end: the media folder may be the synced one.
    auto bytes = pf::readPlainFile(local, mediaFileRules);
    if (bytes.isError()) {
        pf::console("The local backup of " + fileName + " is not used: " + bytes.error().message);
        return std::nullopt;
    }
    // Something already in the media folder stays; a failed copy is said, and the backup is still worth showing.
    if (auto copied = copyPlainFile(local, shell::fullPathForItem(fileName));
        copied.isError() && copied.error().code != pf::ErrorCode::alreadyExists)
        pf::console("The local backup of " + fileName + " is not put back: " + copied.error().message);
    auto image = gfx::Image::decode(bytes.value());
    if (image.isError())
        return std::nullopt;
    return std::move(image.value());
}

gfx::Image lastResortImage(const std::string& fileName)
{
    if (auto restored = imageFromLocalBackup(fileName))
        return *restored;
    return galleryBrokenImage();
}

}
