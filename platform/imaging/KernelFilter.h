#pragma once
// KernelFilter: a filter of one's own, given as a colour kernel over rows or as a mapping of positions.

#include "platform/imaging/UnaryFilter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace img {

/// The parameters a kernel receives, by name.
using KernelParameters = std::map<std::string, float>;

/// Recolours a row of `count` premultiplied B, G, R, A pixels in place; `x` and `y` give the row's first pixel, and
/// width and height the picture's size. Called from several threads at once.
using ColorKernel
    = std::function<void(std::uint8_t* bgra, int count, int x, int y, int width, int height, const KernelParameters&)>;
/// For an output position in fractions of the picture (0…1, origin top left) gives the input position to sample.
using WarpKernel = std::function<void(double& x, double& y, const KernelParameters&)>;

/// Its parameters are asked of the parameters() hook each time an output is made. Thread-safe.
class KernelFilter : public UnaryFilter {
public:
    static std::shared_ptr<KernelFilter> create(ColorKernel, std::function<KernelParameters()> parameters);
    static std::shared_ptr<KernelFilter> create(WarpKernel, std::function<KernelParameters()> parameters);

    Image outputImage(const Image& input) const override;

protected:
    KernelFilter(ColorKernel, WarpKernel, std::function<KernelParameters()>);

private:
    ColorKernel m_color;
    WarpKernel m_warp;
    std::function<KernelParameters()> m_parameters;
};

}
