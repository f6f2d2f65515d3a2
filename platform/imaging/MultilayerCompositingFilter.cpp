// Layers over a background.

#include "platform/imaging/MultilayerCompositingFilter.h"

#include "platform/core/Mutex.h"
#include "platform/imaging/NodesInternal.h"

namespace img {

// Collects layers and turns them into a CompositeNode over a background, either from the filter's
// stored list or, in combine(), from one overlay. Layers are placed by centre, so atTopLeft()
// gives half the content's size as the position, which CompositeNode subtracts again to reach 0,
// 0. The stored list is read and replaced only under the mutex.
CompositingLayer CompositingLayer::atTopLeft(const Image& content)
{
    CompositingLayer layer;
    layer.content = content;
    layer.position = { content.width() / 2.0, content.height() / 2.0 };
    layer.size = content.size();
    return layer;
}

std::shared_ptr<MultilayerCompositingFilter> MultilayerCompositingFilter::create()
{
    return std::shared_ptr<MultilayerCompositingFilter>(new MultilayerCompositingFilter);
}

void MultilayerCompositingFilter::setLayers(std::vector<CompositingLayer> layers)
{
    pf::MutexLocker lock(m_mutex);
    m_layers = std::move(layers);
}

std::vector<CompositingLayer> MultilayerCompositingFilter::layers() const
{
    pf::MutexLocker lock(m_mutex);
    return m_layers;
}

Image MultilayerCompositingFilter::outputImage(const Image& background) const
{
    if (background.isNull())
        return {};
    // Works on a copy, so the lock is not held while the node is built, and a later setLayers()
    // does not alter pictures already made.
    auto current = layers();
    if (current.empty())
        return background;
    return Image(std::make_shared<CompositeNode>(background.node(), std::move(current)));
}

Image combine(const Image& image, const Image& overlay)
{
    if (image.isNull())
        return {};
    // A missing overlay leaves the image as it is, whereas a missing image gives null even if
    // there is an overlay.
    if (overlay.isNull())
        return image;
    return Image(std::make_shared<CompositeNode>(
        image.node(), std::vector<CompositingLayer> { CompositingLayer::atTopLeft(overlay) }));
}

}
