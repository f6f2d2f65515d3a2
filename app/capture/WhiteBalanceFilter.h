#pragma once
// WhiteBalanceFilter: a white-balance shift of the picture by colour temperature and tint.

#include "platform/imaging/KernelFilter.h"

#include <atomic>
#include <string>

namespace orv {

/// Its parameters are read afresh each time an output is made. Thread-safe.
class WhiteBalanceFilter final : public img::KernelFilter {
public:
    static std::shared_ptr<WhiteBalanceFilter> create();
    /// The name of the kernel, as the program's filters are known.
    static std::string fragmentFunctionName() { return "WhiteBalance"; }
    /// The values the kernel receives, by name.
    img::KernelParameters parameters() const;
    float temperature() const { return m_temperature; }
    void setTemperature(float value) { m_temperature = value; }
    float tint() const { return m_tint; }
    void setTint(float value) { m_tint = value; }

private:
    WhiteBalanceFilter();
    std::atomic<float> m_temperature { 5000 };
    std::atomic<float> m_tint { 0 };
};

}
