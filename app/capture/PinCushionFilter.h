#pragma once
// PinCushionFilter: a pin-cushion distortion with separate horizontal and vertical strengths.

#include "platform/imaging/KernelFilter.h"

#include <atomic>
#include <string>

namespace orv {

/// Its parameters are read afresh each time an output is made. Thread-safe.
class PinCushionFilter final : public img::KernelFilter {
public:
    static std::shared_ptr<PinCushionFilter> create();
    /// The name of the kernel, as the program's filters are known.
    static std::string fragmentFunctionName() { return "PinCushion"; }
    /// The values the kernel receives, by name.
    img::KernelParameters parameters() const;
    float alphaX() const { return m_alphaX; }
    void setAlphaX(float value) { m_alphaX = value; }
    float alphaY() const { return m_alphaY; }
    void setAlphaY(float value) { m_alphaY = value; }

private:
    PinCushionFilter();
    std::atomic<float> m_alphaX { 0 };
    std::atomic<float> m_alphaY { 0 };
};

}
