#pragma once
// ContrastFilter: the standard contrast adjustment of a picture.

#include "platform/imaging/UnaryFilter.h"

#include <atomic>
#include <memory>

namespace img {

/// Spreads the channels about middle grey by the factor (0…4); 1 leaves the picture as it is. The value may change from
/// any thread; each output takes the value of the moment. Thread-safe.
class ContrastFilter final : public UnaryFilter {
public:
    static std::shared_ptr<ContrastFilter> create();

    float contrast() const { return m_contrast; }
    void setContrast(float value) { m_contrast = value; }

    Image outputImage(const Image& input) const override;

private:
    ContrastFilter() = default;
    std::atomic<float> m_contrast { 1 };
};

}
