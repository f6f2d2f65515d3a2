// The JSON replies of the outside services the location screens ask (the reverse geocoder, the three-word
// service's conversions), read as the program reads them. Any reply gives places, a square or a clear error.

#include "tests/fuzz/FuzzInput.h"

#include "app/location/ReverseGeocoder.h"
#include "app/location/ThreeWordsClient.h"
#include "app/locationpages/LocationServices.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    (void)orv::WebReverseGeocoder::placemarksFromReply(body);
    (void)orv::ThreeWordsClient::wordsFromReply(body);
    (void)orv::threeWordsSquare(body);
    return 0;
}
