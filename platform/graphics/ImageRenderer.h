#pragma once
// Draws into a new image of a given size and scale, with the image's context pushed as current while it draws.

#include "platform/graphics/Image.h"
#include "platform/graphics/Size.h"

#include <functional>

namespace gfx {

class GraphicsContext;

enum class ImageOpacity { transparent, opaque };

/// A value type describing the bitmap; each render makes a fresh one. Usable from any thread.
class ImageRenderer {
public:
    explicit ImageRenderer(Size points, double scale = 1, ImageOpacity = ImageOpacity::transparent);

    Size size() const { return m_size; }
    double scale() const { return m_scale; }

    /// A null image when the size rounds to no pixels.
    Image image(const std::function<void(GraphicsContext&)>& draw) const;
    /// Draws over the pixels of an earlier image of this renderer's pixel size and scale: in place when no other
    /// image shares them, else over a copy that replaces it, so images handed out before never change. Any other
    /// image (a null one, another size) is replaced by a drawing on a fresh bitmap, as image() makes.
    void redraw(Image& target, const std::function<void(GraphicsContext&)>& draw) const;
    /// The same as `target = image(draw)`, but into the earlier image's pixels, cleared first, when it has this
    /// renderer's pixel size and scale and no other image shares them: a picture drawn again every frame keeps
    /// its bitmap.
    void redrawAfresh(Image& target, const std::function<void(GraphicsContext&)>& draw) const;

private:
    Size m_size;
    double m_scale;
    ImageOpacity m_opacity;
};

}
