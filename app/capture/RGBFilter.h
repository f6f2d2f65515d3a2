#pragma once
// RGBFilter: a gain on each of the red, green and blue channels.

#include "platform/imaging/KernelFilter.h"

#include <atomic>
#include <string>

namespace orv {

/// Its parameters are read afresh each time an output is made. Thread-safe.
class RGBFilter final : public img::KernelFilter {
public:
    static std::shared_ptr<RGBFilter> create();
    /// The name of the kernel, as the program's filters are known.
    static std::string fragmentFunctionName() { return "RGB"; }
    /// The values the kernel receives, by name.
    img::KernelParameters parameters() const;
    float redAdjustment() const { return m_redAdjustment; }
    void setRedAdjustment(float value) { m_redAdjustment = value; }
    float blueAdjustment() const { return m_blueAdjustment; }
    void setBlueAdjustment(float value) { m_blueAdjustment = value; }
    float greenAdjustment() const { return m_greenAdjustment; }
    void setGreenAdjustment(float value) { m_greenAdjustment = value; }

private:
    RGBFilter();
    std::atomic<float> m_redAdjustment { 1 };
    std::atomic<float> m_blueAdjustment { 1 };
    std::atomic<float> m_greenAdjustment { 1 };
};

}
