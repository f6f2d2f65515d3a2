// Text typed into the program's fields, read by each reader a field uses: coordinates, three-word addresses,
// decimal and whole numbers, lists of focal lengths and e-mail addresses.

#include "tests/fuzz/FuzzInput.h"

#include "app/controls/CustomTextField.h"
#include "app/foundation/StringHelpers.h"
#include "app/gallerydata/CoordinateTextParser.h"
#include "app/locationpages/LocationServices.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    (void)orv::convertToCLLocationCoordinate2D(text);
    (void)orv::couldBeThreeWordAddress(text);
    (void)orv::doubleValue(text);
    (void)orv::floatValue(text);
    (void)orv::integerValue(text);
    (void)orv::brokenToFloatArray(text);
    (void)orv::isValidEmail(text);
    (void)orv::CustomTextField::FloatCheck(text);
    (void)orv::CustomTextField::IntCheck(text);
    return 0;
}
