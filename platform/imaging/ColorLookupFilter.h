#pragma once
// ColorLookupFilter: recolours a picture through a lookup table, mixed with the original by an intensity.

#include "platform/core/Mutex.h"
#include "platform/imaging/UnaryFilter.h"

namespace img {

class LookupTable;

/// Without a table the output is the input. Thread-safe.
class ColorLookupFilter final : public UnaryFilter {
public:
    static std::shared_ptr<ColorLookupFilter> create();

    void setLookupTable(std::shared_ptr<const LookupTable>);
    std::shared_ptr<const LookupTable> lookupTable() const;
    /// 1 gives the table's colours alone, 0 the picture unaltered; clamped to 0…1.
    void setIntensity(double);
    double intensity() const;

    Image outputImage(const Image& input) const override;

private:
    ColorLookupFilter() = default;
    mutable pf::Mutex m_mutex;
    std::shared_ptr<const LookupTable> m_table ORV_GUARDED_BY(m_mutex);
    double m_intensity ORV_GUARDED_BY(m_mutex) { 1 };
};

}
