#pragma once
// GammaFilter: a gamma curve over the picture.

#include "platform/imaging/KernelFilter.h"

#include <atomic>
#include <string>

namespace orv {

/// Its parameters are read afresh each time an output is made. Thread-safe.
class GammaFilter final : public img::KernelFilter {
public:
    static std::shared_ptr<GammaFilter> create();
    /// The name of the kernel, as the program's filters are known.
    static std::string fragmentFunctionName() { return "Gamma"; }
    /// The values the kernel receives, by name.
    img::KernelParameters parameters() const;
    float gamma() const { return m_gamma; }
    void setGamma(float value) { m_gamma = value; }

private:
    GammaFilter();
    std::atomic<float> m_gamma { 1 };
};

}
