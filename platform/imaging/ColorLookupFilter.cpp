// The colour-look step.

#include "platform/imaging/ColorLookupFilter.h"

#include "platform/core/Mutex.h"
#include "platform/imaging/LookupTable.h"
#include "platform/imaging/NodesInternal.h"

#include <algorithm>
#include <cmath>

namespace img {

std::shared_ptr<ColorLookupFilter> ColorLookupFilter::create()
{
    return std::shared_ptr<ColorLookupFilter>(new ColorLookupFilter);
}

void ColorLookupFilter::setLookupTable(std::shared_ptr<const LookupTable> table)
{
    pf::MutexLocker lock(m_mutex);
    m_table = std::move(table);
}

std::shared_ptr<const LookupTable> ColorLookupFilter::lookupTable() const
{
    pf::MutexLocker lock(m_mutex);
    // The returned pointer keeps its table alive even if another is set afterwards.
    return m_table;
}

void ColorLookupFilter::setIntensity(double intensity)
{
    pf::MutexLocker lock(m_mutex);
    // NaN and the infinities become 1, the full look; clamp alone would let NaN through.
    m_intensity = std::isfinite(intensity) ? std::clamp(intensity, 0.0, 1.0) : 1.0;
}

double ColorLookupFilter::intensity() const
{
    pf::MutexLocker lock(m_mutex);
    return m_intensity;
}

Image ColorLookupFilter::outputImage(const Image& input) const
{
    if (input.isNull())
        return {};
    // Table and intensity are read under one lock, so no setter runs between the two reads.
    pf::MutexLocker lock(m_mutex);
    // The mix runs from 0 to 256: 0.5 gives 128, and an intensity below 1/512 rounds to 0, which
    // returns the input.
    int mix = int(std::lround(m_intensity * 256));
    if (!m_table || mix == 0)
        return input;
    return Image(std::make_shared<LookupNode>(input.node(), m_table, mix));
}

}
