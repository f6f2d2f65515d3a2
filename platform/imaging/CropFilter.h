#pragma once
// CropFilter: cuts a rectangle given in fractions of the input out of a picture.

#include "platform/core/Mutex.h"
#include "platform/graphics/Rect.h"
#include "platform/imaging/UnaryFilter.h"

namespace img {

/// The region is in fractions of the input picture (origin top left), so it works on any input size; the output's
/// size is the region's, rounded to whole pixels. Thread-safe.
class CropFilter final : public UnaryFilter {
public:
    static std::shared_ptr<CropFilter> create();

    void setRegion(gfx::Rect fractions);
    gfx::Rect region() const;

    Image outputImage(const Image& input) const override;

private:
    CropFilter() = default;
    mutable pf::Mutex m_mutex;
    gfx::Rect m_region ORV_GUARDED_BY(m_mutex) { 0, 0, 1, 1 };
};

}
