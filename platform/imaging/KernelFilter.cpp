// Filters of one's own over the recipe nodes.

#include "platform/imaging/KernelFilter.h"

#include "platform/imaging/NodesInternal.h"

namespace img {

// Puts a caller's kernel into a recipe as a node, leaving the kernel itself to run at render time.
// Each create() fills one of the two kernel members and leaves the other empty, and outputImage()
// picks the node type by which one is set.
KernelFilter::KernelFilter(ColorKernel color, WarpKernel warp, std::function<KernelParameters()> parameters)
    : m_color(std::move(color))
    , m_warp(std::move(warp))
    , m_parameters(std::move(parameters))
{
}

std::shared_ptr<KernelFilter> KernelFilter::create(ColorKernel kernel, std::function<KernelParameters()> parameters)
{
    return std::shared_ptr<KernelFilter>(new KernelFilter(std::move(kernel), {}, std::move(parameters)));
}

std::shared_ptr<KernelFilter> KernelFilter::create(WarpKernel kernel, std::function<KernelParameters()> parameters)
{
    return std::shared_ptr<KernelFilter>(new KernelFilter({}, std::move(kernel), std::move(parameters)));
}

Image KernelFilter::outputImage(const Image& input) const
{
    if (input.isNull())
        return {};
    // Read once per output and stored in the node, so a picture already made keeps its values when
    // the hook later answers differently. No hook means an empty map.
    KernelParameters parameters = m_parameters ? m_parameters() : KernelParameters {};
    if (m_color)
        return Image(std::make_shared<ColorKernelNode>(input.node(), m_color, std::move(parameters)));
    if (m_warp)
        return Image(std::make_shared<WarpNode>(input.node(), m_warp, std::move(parameters)));
    // Reached when the filter was created with an empty kernel: the input passes through
    // unchanged.
    return input;
}

}
