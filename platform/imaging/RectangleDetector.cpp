// The detector's side of rectangle detection: the finding itself is in a module of its own (RectangleFinding.cpp),
// loaded with OpenCV on the first picture asked about rather than at start-up.
#include "platform/imaging/RectangleDetector.h"

#include "platform/core/LoadedLibrary.h"
#include "platform/imaging/RectangleFinding.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace img {

namespace {

// The module lies beside this library, in the build as where it is installed.
std::string rectangleFindingModule()
{
    Dl_info here {};
    if (!dladdr(reinterpret_cast<void*>(&rectangleFindingModule), &here) || !here.dli_fname)
        return ORV_RECTANGLE_FINDING_MODULE;
    return (std::filesystem::path(here.dli_fname).parent_path() / ORV_RECTANGLE_FINDING_MODULE).string();
}

}

std::vector<RectangleObservation> RectangleDetector::detect(const gfx::PixelBuffer& buffer) const
{
    static auto* const find = reinterpret_cast<decltype(&orv_find_rectangles)>(pf::loadedSymbol(
        rectangleFindingModule().c_str(), "orv_find_rectangles", "no rectangles can be found in pictures"));
    std::vector<RectangleObservation> results;
    if (find)
        find(*this, buffer, results);
    return results;
}

}
