#pragma once
// OffsetFilter: a shift of the picture by offsets in fractions of its size.

#include "platform/imaging/KernelFilter.h"

#include <atomic>
#include <string>

namespace orv {

/// Its parameters are read afresh each time an output is made. Thread-safe.
class OffsetFilter final : public img::KernelFilter {
public:
    static std::shared_ptr<OffsetFilter> create();
    /// The name of the kernel, as the program's filters are known.
    static std::string fragmentFunctionName() { return "ImageOffset"; }
    /// The values the kernel receives, by name.
    img::KernelParameters parameters() const;
    float xOffset() const { return m_xOffset; }
    void setXOffset(float value) { m_xOffset = value; }
    float yOffset() const { return m_yOffset; }
    void setYOffset(float value) { m_yOffset = value; }

private:
    OffsetFilter();
    std::atomic<float> m_xOffset { 0 };
    std::atomic<float> m_yOffset { 0 };
};

}
