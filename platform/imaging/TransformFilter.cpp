// The scale-about-the-centre step.

#include "platform/imaging/TransformFilter.h"

#include "platform/core/Mutex.h"
#include "platform/imaging/NodesInternal.h"

#include <cmath>

namespace img {

std::shared_ptr<TransformFilter> TransformFilter::create()
{
    return std::shared_ptr<TransformFilter>(new TransformFilter);
}

void TransformFilter::setScale(double scaleX, double scaleY)
{
    // Zero, negative, infinite and NaN scales become 1, each axis on its own, so the stored scales
    // are always positive and finite.
    auto usable = [](double s) { return std::isfinite(s) && s > 0 ? s : 1.0; };
    pf::MutexLocker lock(m_mutex);
    m_scaleX = usable(scaleX);
    m_scaleY = usable(scaleY);
}

double TransformFilter::scaleX() const
{
    pf::MutexLocker lock(m_mutex);
    return m_scaleX;
}

double TransformFilter::scaleY() const
{
    pf::MutexLocker lock(m_mutex);
    return m_scaleY;
}

void TransformFilter::setOffset(double x, double y)
{
    pf::MutexLocker lock(m_mutex);
    m_offsetX = std::isfinite(x) ? x : 0;
    m_offsetY = std::isfinite(y) ? y : 0;
}

Image TransformFilter::outputImage(const Image& input) const
{
    if (input.isNull())
        return {};
    // Held until the node is built, so both scales and both offsets come from the same moment.
    pf::MutexLocker lock(m_mutex);
    // With nothing to change the input itself is returned and no node is added.
    if (m_scaleX == 1 && m_scaleY == 1 && m_offsetX == 0 && m_offsetY == 0)
        return input;
    // Offsets are kept as fractions and scaled here: 0.1 on an input 800 wide shifts it by 80.
    return Image(std::make_shared<TransformNode>(
        input.node(), m_scaleX, m_scaleY, m_offsetX * input.width(), m_offsetY * input.height()));
}

}
