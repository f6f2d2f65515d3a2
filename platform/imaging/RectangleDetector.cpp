// The detector's side of rectangle detection: the finding itself is in a module of its own (RectangleFinding.cpp),
// loaded with OpenCV on the first picture asked about rather than at start-up.
#include "platform/imaging/RectangleDetector.h"

#include "platform/core/LoadedLibrary.h"
#include "platform/imaging/RectangleFinding.h"

namespace img {

std::vector<RectangleObservation> RectangleDetector::detect(const gfx::PixelBuffer& buffer) const
{
    // The module lies beside this library, in the build as where it is installed.
    static const char inThisLibrary = 0;
    static auto* const find = reinterpret_cast<decltype(&orv_find_rectangles)>(
        pf::loadedSymbol(pf::moduleBeside(&inThisLibrary, ORV_RECTANGLE_FINDING_MODULE).c_str(), "orv_find_rectangles",
            "no rectangles can be found in pictures"));
    std::vector<RectangleObservation> results;
    if (find)
        find(*this, buffer, results);
    return results;
}

}
