#pragma once
// The row kernels' forms a processor runs, each allowed in turn, and rendered pictures compared byte by byte.

#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/PixelKernels.h"

#include "platform/core/Vectors.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace test {

using pf::Vectors;
/// Allows no wider kernels than given, and what was allowed before again however a test ends.
using KernelsUpTo = pf::VectorsUpTo;

/// The forms of the row kernels this processor runs, plain first.
inline std::vector<Vectors> availableForms()
{
    std::vector<Vectors> forms { Vectors::plain };
    for (Vectors v : { Vectors::avx2, Vectors::avx512 })
        if (pf::vectorsAvailable() >= v)
            forms.push_back(v);
    return forms;
}

inline const char* nameOf(Vectors v)
{
    return pf::vectorsName(v);
}

/// A picture's rows packed tightly.
struct Pixels {
    int width { 0 }, height { 0 };
    std::vector<std::uint8_t> bytes;
};

inline Pixels pixelsOf(const gfx::PixelBuffer& buffer)
{
    Pixels p { buffer.width(), buffer.height(), {} };
    for (int y = 0; y < buffer.height(); ++y) {
        const std::uint8_t* row = buffer.planeData(0) + y * buffer.bytesPerRow(0);
        p.bytes.insert(p.bytes.end(), row, row + buffer.width() * 4);
    }
    return p;
}

/// The largest difference of any byte, and where it is; 256 when the sizes differ.
struct Difference {
    int most { 0 };
    int x { 0 }, y { 0 };
};

inline Difference compare(const Pixels& a, const Pixels& b)
{
    Difference d;
    if (a.bytes.size() != b.bytes.size())
        d.most = 256;
    for (std::size_t i = 0; i < a.bytes.size() && i < b.bytes.size(); ++i) {
        int diff = std::abs(int(a.bytes[i]) - int(b.bytes[i]));
        if (diff > d.most) {
            d.most = diff;
            d.x = int(i / 4) % a.width;
            d.y = int(i / 4) / a.width;
        }
    }
    return d;
}

}
