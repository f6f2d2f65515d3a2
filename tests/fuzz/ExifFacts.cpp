// Pictures' EXIF metadata as imported photographs carry it: whatever the bytes, the facts read are a turn, a place
// on the globe or none, and texts.

#include "tests/fuzz/FuzzInput.h"

#include "platform/graphics/ExifFacts.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto facts = gfx::readExifFacts({ data, size });
    if (facts.place && !(std::abs(facts.place->latitude) <= 90 && std::abs(facts.place->longitude) <= 180))
        std::abort();
    if (int(facts.orientation) < 0 || int(facts.orientation) > int(gfx::ImageOrientation::rightMirrored))
        std::abort();
    return 0;
}
