// Text typed into the coordinate and three-word fields.

#include "tests/fuzz/FuzzInput.h"

#include "app/gallery/CoordinateTextParser.h"
#include "app/gallerybrowser/LocationServices.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    (void)orv::convertToCLLocationCoordinate2D(text);
    (void)orv::couldBeThreeWordAddress(text);
    return 0;
}
