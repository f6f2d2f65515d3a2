#pragma once
// ExposureFilter: the standard exposure adjustment of a picture.

#include "platform/imaging/UnaryFilter.h"

#include <atomic>
#include <memory>

namespace img {

/// Multiplies the channels by two to the power of the stops (−10…10); 0 leaves the picture as it is. The value may
/// change from any thread; each output takes the value of the moment. Thread-safe.
class ExposureFilter final : public UnaryFilter {
public:
    static std::shared_ptr<ExposureFilter> create();

    float exposure() const { return m_exposure; }
    void setExposure(float value) { m_exposure = value; }

    Image outputImage(const Image& input) const override;

private:
    ExposureFilter() = default;
    std::atomic<float> m_exposure { 0 };
};

}
