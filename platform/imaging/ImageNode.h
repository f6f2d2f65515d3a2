#pragma once
// ImageNode: one step of an image recipe, which renders any rectangle of its picture on request.

#include <cstdint>
#include <memory>

namespace img {

/// A rectangle of whole pixels in a node's own picture, origin top left.
struct Region {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };

    bool operator==(const Region&) const = default;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    Region intersection(const Region& other) const;
};

/// Pixels a node renders into: premultiplied B, G, R, A bytes, `stride` bytes a row, `region`'s size.
struct PixelTarget {
    std::uint8_t* data { nullptr };
    int stride { 0 };
};

/// A node never changes once made, so one recipe may be rendered by several threads at once. Pixels outside the
/// node's extent (0, 0, width, height) are transparent. Thread-safe.
class ImageNode {
public:
    virtual ~ImageNode();
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Whether every pixel inside the extent has alpha 255; lets colour steps skip premultiplication.
    bool isOpaque() const { return m_opaque; }
    /// Writes `region` (which may reach outside the extent) into the target, every pixel of it.
    virtual void render(const Region& region, PixelTarget target) const = 0;
    /// Lays `region` (inside the extent) over the target's pixels, premultiplied source over at `opacity` (0…256).
    /// Renders the region and lays each pixel that is not clear; a node that knows where it is clear passes over
    /// that without rendering it.
    virtual void layOver(const Region& region, PixelTarget target, int opacity) const;

protected:
    ImageNode(int width, int height, bool opaque)
        : m_width(width)
        , m_height(height)
        , m_opaque(opaque)
    {
    }

private:
    int m_width;
    int m_height;
    bool m_opaque;
};

}
