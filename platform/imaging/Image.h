#pragma once
// img::Image: an immutable picture recipe (a source frame and the steps applied to it), rendered on demand.

#include "platform/core/Result.h"
#include "platform/graphics/Size.h"

#include <memory>

namespace gfx {
class Image;
class PixelBuffer;
}

namespace img {

class ImageNode;

/// Whether a source's alpha is read or taken as one.
enum class Alpha {
    opaque,
    asStored,
};

/// A value; copying shares the recipe. Building one costs no pixel work: a Context renders it. Thread-safe.
class Image {
public:
    Image() = default;
    explicit Image(std::shared_ptr<const ImageNode> node)
        : m_node(std::move(node))
    {
    }

    /// A camera frame as a picture. YUV frames are read in their own layout, converted only where the picture is
    /// rendered (in the same pass as the live chain's steps); other frames are converted to premultiplied BGRA first.
    static Image fromPixelBuffer(std::shared_ptr<const gfx::PixelBuffer>, Alpha = Alpha::opaque);
    /// A bitmap as a picture at its pixel size; a null gfx::Image gives a null picture.
    static Image fromImage(const gfx::Image&, Alpha = Alpha::asStored);
    /// A mostly clear bitmap (lines and marks to lay over a picture) as a picture at its pixel size, alpha as
    /// stored, the same pixels as fromImage() gives, keeping only the stretches of each row that are not clear: an
    /// overlay of frame lines holds its lines' pixels, not a whole picture's. A null gfx::Image gives a null picture.
    static Image fromOverlay(const gfx::Image&);
    /// A picture of one colour, premultiplied B, G, R, A bytes.
    static Image solid(
        int width, int height, std::uint8_t blue, std::uint8_t green, std::uint8_t red, std::uint8_t alpha);

    bool isNull() const { return !m_node; }
    int width() const;
    int height() const;
    /// The extent in pixels.
    gfx::Size size() const;
    const std::shared_ptr<const ImageNode>& node() const { return m_node; }

    /// The picture stretched to exactly `width` by `height` pixels with Lanczos resampling.
    Image resized(int width, int height) const;
    /// The picture stretched to exactly `width` by `height` pixels with bilinear sampling, edge pixels repeated: for
    /// live pictures, since it renders in the same pass as the scale, crop and look beneath it (the look then
    /// applies to the sampled pixels).
    Image stretched(int width, int height) const;
    /// The picture laid over an opaque colour, so every pixel is opaque (a clear rim shows the colour): in the same
    /// pass as the live chain's steps beneath it.
    Image flattened(std::uint8_t blue, std::uint8_t green, std::uint8_t red) const;
    /// The largest picture of the same proportions inside `target` (the width ratio when the two ratios agree).
    Image resizedWithAspectFit(gfx::Size target) const;
    /// The picture as a bitmap at scale 1.
    pf::Result<gfx::Image> toImage() const;

private:
    std::shared_ptr<const ImageNode> m_node;
};

/// The size `source` takes when fitted inside `target`, keeping proportions; rounded to whole pixels, at least 1.
gfx::Size aspectFitSize(gfx::Size source, gfx::Size target);

}
