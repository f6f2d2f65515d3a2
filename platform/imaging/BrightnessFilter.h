#pragma once
// BrightnessFilter: the standard brightness adjustment of a picture.

#include "platform/imaging/UnaryFilter.h"

#include <atomic>
#include <memory>

namespace img {

/// Adds the amount (−1…1) to each channel; 0 leaves the picture as it is. The value may change from any thread; each
/// output takes the value of the moment. Thread-safe.
class BrightnessFilter final : public UnaryFilter {
public:
    static std::shared_ptr<BrightnessFilter> create();

    float brightness() const { return m_brightness; }
    void setBrightness(float value) { m_brightness = value; }

    Image outputImage(const Image& input) const override;

private:
    BrightnessFilter() = default;
    std::atomic<float> m_brightness { 0 };
};

}
