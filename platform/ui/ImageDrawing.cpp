/*
 * Works out where content goes inside a rectangle and paints images there. placeContent is pure
 * geometry, while drawImage fills the rectangle it is given, in one piece or, for a resizable
 * image, through drawNinePart. A template image is painted in a transparency layer and then
 * recoloured there.
 */
#include "platform/ui/ImageDrawing.h"

#include "platform/ui/ContentMode.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

#include <algorithm>
#include <cmath>

namespace ui {

gfx::Rect placeContent(gfx::Size content, const gfx::Rect& bounds, ContentMode mode)
{
    switch (mode) {
    case ContentMode::scaleToFill:
        return bounds;
    case ContentMode::scaleAspectFit:
    case ContentMode::scaleAspectFill: {
        // Without a width or height there is no proportion to keep, and the divisions below would
        // be by zero.
        if (content.width <= 0 || content.height <= 0)
            return bounds;
        double sx = bounds.width() / content.width;
        double sy = bounds.height() / content.height;
        // The smaller factor keeps all the content inside and the larger leaves no gap. Content of
        // 100 by 50 in bounds of 200 by 200 gives 2 and 4: fit makes it 200 by 100, fill 400 by
        // 200, overhanging by 100 on the left and right.
        double s = mode == ContentMode::scaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        gfx::Size size { content.width * s, content.height * s };
        return gfx::Rect(bounds.midX() - size.width / 2, bounds.midY() - size.height / 2, size.width, size.height);
    }
    case ContentMode::center:
        return gfx::Rect(
            bounds.midX() - content.width / 2, bounds.midY() - content.height / 2, content.width, content.height);
    case ContentMode::topLeft:
        return gfx::Rect(bounds.minX(), bounds.minY(), content.width, content.height);
    }
    return bounds;
}

namespace {

void drawNinePart(gfx::GraphicsContext& context, const gfx::Image& image, const gfx::Rect& rect)
{
    gfx::EdgeInsets caps = image.capInsets();
    gfx::Size size = image.size();
    double scale = image.scale();
    // Caps shrink together when the target is smaller than both caps.
    double fx = caps.left + caps.right > rect.width() ? rect.width() / (caps.left + caps.right) : 1;
    double fy = caps.top + caps.bottom > rect.height() ? rect.height() / (caps.top + caps.bottom) : 1;
    double srcX[4] = { 0, caps.left, size.width - caps.right, size.width };
    double srcY[4] = { 0, caps.top, size.height - caps.bottom, size.height };
    // With side caps of 10 and a target 100 wide at 0, the edges are 0, 10, 90 and 100, so only
    // the middle column stretches. In a target 10 wide, fx is 0.5 and the edges are 0, 5, 5 and
    // 10: the middle column vanishes.
    double dstX[4] = { rect.minX(), rect.minX() + caps.left * fx, rect.maxX() - caps.right * fx, rect.maxX() };
    double dstY[4] = { rect.minY(), rect.minY() + caps.top * fy, rect.maxY() - caps.bottom * fy, rect.maxY() };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            double sw = srcX[column + 1] - srcX[column], sh = srcY[row + 1] - srcY[row];
            double dw = dstX[column + 1] - dstX[column], dh = dstY[row + 1] - dstY[row];
            // Zero caps and shrunken targets leave columns or rows with no extent, which have
            // nothing to draw.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
                continue;
            // Caps are in points but the crop is in pixels: at scale 2, a cap of 10 points is cut
            // 20 pixels wide.
            gfx::Image piece = image.cropped(gfx::Rect(std::round(srcX[column] * scale), std::round(srcY[row] * scale),
                std::round(sw * scale), std::round(sh * scale)));
            if (!piece.isNull())
                context.drawImage(piece, gfx::Rect(dstX[column], dstY[row], dw, dh));
        }
    }
}

}

void drawImage(
    gfx::GraphicsContext& context, const gfx::Image& image, const gfx::Rect& rect, std::optional<gfx::Color> tint)
{
    if (image.isNull() || rect.isEmpty())
        return;
    bool tinted = image.isTemplate();
    // The layer starts empty, so the sourceIn fill below sees the image's alpha alone. Without it,
    // the tint would also cover whatever was already painted behind the image.
    if (tinted)
        context.beginTransparencyLayer();
    if (image.isResizable())
        drawNinePart(context, image, rect);
    else
        context.drawImage(image, rect);
    if (tinted) {
        context.saveState();
        context.setBlendMode(gfx::BlendMode::sourceIn);
        context.setFillColor(tint.value_or(gfx::Color::black()));
        context.fillRect(rect);
        context.restoreState();
        context.endTransparencyLayer();
    }
}

}
