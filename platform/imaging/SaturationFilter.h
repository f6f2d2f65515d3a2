#pragma once
// SaturationFilter: the standard saturation adjustment of a picture.

#include "platform/imaging/UnaryFilter.h"

#include <atomic>
#include <memory>

namespace img {

/// Mixes each colour with its luminance grey by the factor (0 grey … 2 twice as vivid); 1 leaves the picture as it is.
/// The value may change from any thread; each output takes the value of the moment. Thread-safe.
class SaturationFilter final : public UnaryFilter {
public:
    static std::shared_ptr<SaturationFilter> create();

    float saturation() const { return m_saturation; }
    void setSaturation(float value) { m_saturation = value; }

    Image outputImage(const Image& input) const override;

private:
    SaturationFilter() = default;
    std::atomic<float> m_saturation { 1 };
};

}
