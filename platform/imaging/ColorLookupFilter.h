#pragma once
// ColorLookupFilter: recolours a picture through a lookup table, mixed with the original by an intensity.

#include "platform/imaging/UnaryFilter.h"

#include <mutex>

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
    mutable std::mutex m_mutex;
    std::shared_ptr<const LookupTable> m_table; // Guarded by m_mutex.
    double m_intensity { 1 }; // Guarded by m_mutex.
};

}
