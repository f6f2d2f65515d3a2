// The crop step, in fractions of its input.

#include "platform/imaging/CropFilter.h"

#include "platform/core/Mutex.h"
#include "platform/imaging/NodesInternal.h"

#include <algorithm>
#include <cmath>

namespace img {

// Turns a rectangle of fractions into whole pixels of whichever picture comes in, and lays a crop
// node over that picture's node.
std::shared_ptr<CropFilter> CropFilter::create()
{
    return std::shared_ptr<CropFilter>(new CropFilter);
}

void CropFilter::setRegion(gfx::Rect fractions)
{
    pf::MutexLocker lock(m_mutex);
    m_region = fractions;
}

gfx::Rect CropFilter::region() const
{
    pf::MutexLocker lock(m_mutex);
    return m_region;
}

Image CropFilter::outputImage(const Image& input) const
{
    if (input.isNull())
        return {};
    // Copied once under the lock, so a concurrent setRegion cannot mix two rectangles in one
    // output.
    gfx::Rect r = region();
    // std::clamp would let a NaN through to the rounding.
    auto finite = [](double v, double fallback) { return std::isfinite(v) ? v : fallback; };
    double left = std::clamp(finite(r.origin.x, 0), 0.0, 1.0), top = std::clamp(finite(r.origin.y, 0), 0.0, 1.0);
    double right = std::clamp(left + finite(r.size.width, 1), left, 1.0);
    double bottom = std::clamp(top + finite(r.size.height, 1), top, 1.0);
    // Edges are rounded rather than sizes, so neighbouring crops meet: at width 101, halves give 0
    // to 51 and 51 to 101.
    int x0 = int(std::lround(left * input.width())), y0 = int(std::lround(top * input.height()));
    int x1 = int(std::lround(right * input.width())), y1 = int(std::lround(bottom * input.height()));
    // An empty region still yields one pixel.
    Region pixels { x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0) };
    if (pixels == Region { 0, 0, input.width(), input.height() })
        return input;
    return Image(std::make_shared<CropNode>(input.node(), pixels));
}

}
