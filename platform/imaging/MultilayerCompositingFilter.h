#pragma once
// MultilayerCompositingFilter: lays pictures over a background, each at a centre, size, rotation and opacity.

#include "platform/core/Mutex.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Size.h"
#include "platform/imaging/UnaryFilter.h"

#include <vector>

namespace img {

enum class BlendMode {
    normal,
};

/// One layer, in the background's pixels: `position` is the layer's centre and `size` the size it is drawn at.
struct CompositingLayer {
    Image content;
    gfx::Point position;
    gfx::Size size;
    double rotation { 0 }; // Radians; only 0 is drawn as given, other values are treated as 0.
    double opacity { 1 };
    BlendMode blendMode { BlendMode::normal };

    /// A layer covering the background from its top-left corner at the content's own pixel size.
    static CompositingLayer atTopLeft(const Image& content);
};

/// The input is the background; the output has its size and the layers are cut at its edges. Thread-safe.
class MultilayerCompositingFilter final : public UnaryFilter {
public:
    static std::shared_ptr<MultilayerCompositingFilter> create();

    void setLayers(std::vector<CompositingLayer>);
    std::vector<CompositingLayer> layers() const;

    Image outputImage(const Image& background) const override;

private:
    MultilayerCompositingFilter() = default;
    mutable pf::Mutex m_mutex;
    std::vector<CompositingLayer> m_layers ORV_GUARDED_BY(m_mutex);
};

/// `overlay` over `image` at the image's top-left corner, at the overlay's own pixel size.
Image combine(const Image& image, const Image& overlay);

}
