/*
 * Draws two icon pictures once each and keeps them, and brings a picture back from its local
 * backup. lastResortImage joins the two: it tries the backup first and falls back to the
 * broken-image icon, so its caller gets a picture in either case.
 */
#include "app/gallerybrowser/GalleryPlaceholders.h"

#include "app/shell/FileOperations.h"
#include "app/ui/Palette.h"
#include "app/ui/SimpleButtonType.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <algorithm>

namespace orv {

namespace {

/// The icon in the middle of the box, in the largest square that fits, over black.
gfx::Image iconPicture(SimpleButtonType type, gfx::Size box)
{
    return gfx::ImageRenderer(box, 2, gfx::ImageOpacity::opaque).image([&](gfx::GraphicsContext& context) {
        context.setFillColor(gfx::Color::black());
        context.fillRect(gfx::Rect({ 0, 0 }, box));
        // The shorter side sets the square and the rest is split evenly: a 100 by 50 box gives
        // side 50 at (25, 0).
        double side = std::min(box.width, box.height);
        draw(type, gfx::Rect({ (box.width - side) / 2, (box.height - side) / 2 }, { side, side }), darkGrey());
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
    // A failed copy has been reported by copyFile; the backup is still worth showing.
    (void)shell::copyFile(local, shell::fullPathForItem(fileName));
    // Reads the backup itself and not the fresh copy, so the result does not depend on the copy
    // having worked.
    auto image = gfx::Image::readFile(local);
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
