// Address texts and the web reverse geocoder.
#include "app/location/ReverseGeocoder.h"

#include "app/location/SunTimes.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace orv {

std::string addressText(const Placemark& placemark)
{
    std::string text;
    // The order here is the order in the text, and absent and empty pieces add no separator:
    // locality "Madrid" with postal code "28013" alone gives "Madrid, 28013".
    for (const auto* piece : { &placemark.name, &placemark.subLocality, &placemark.locality, &placemark.postalCode }) {
        if (!*piece || (*piece)->empty())
            continue;
        if (!text.empty())
            text += ", ";
        text += **piece;
    }
    return text;
}

std::shared_ptr<WebReverseGeocoder> WebReverseGeocoder::create(
    std::string baseUrl, std::shared_ptr<net::HttpClient> http, net::HttpClient::Poster poster)
{
    // The constructor is private, which std::make_shared could not call.
    return std::shared_ptr<WebReverseGeocoder>(
        new WebReverseGeocoder(std::move(baseUrl), std::move(http), std::move(poster)));
}

WebReverseGeocoder::WebReverseGeocoder(
    std::string baseUrl, std::shared_ptr<net::HttpClient> http, net::HttpClient::Poster poster)
    : m_baseUrl(std::move(baseUrl))
    , m_http(std::move(http))
    , m_poster(std::move(poster))
{
    // reverseGeocode appends "/reverse", so trailing slashes would double up. A base of nothing
    // but slashes becomes empty and counts as not configured.
    while (m_baseUrl.ends_with('/'))
        m_baseUrl.pop_back();
}

std::string WebReverseGeocoder::urlFromEnvironment()
{
    const char* url = std::getenv("ORVANE_GEOCODER_URL");
    return url ? url : "";
}

pf::Result<std::vector<Placemark>> WebReverseGeocoder::placemarksFromReply(const std::string& body)
{
    // The false turns exceptions off; text that does not parse comes back as a discarded value
    // instead.
    auto reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object())
        return pf::Error { pf::ErrorCode::malformed, "the geocoder's reply is not a JSON object" };
    // An "error" member counts as an answer without a match: the result is a success with an empty
    // list, which callers must allow for.
    if (reply.contains("error"))
        return std::vector<Placemark> {};
    // Gives the first key that holds a non-empty string, so the order of the keys is their
    // preference. The contains test must come before the access, because reading a missing key of
    // a const object is undefined.
    auto text
        = [](const nlohmann::json& object, std::initializer_list<const char*> keys) -> std::optional<std::string> {
        if (!object.is_object())
            return std::nullopt;
        for (const char* key : keys) {
            if (object.contains(key) && object[key].is_string() && !object[key].get<std::string>().empty())
                return object[key].get<std::string>();
        }
        return std::nullopt;
    };
    const nlohmann::json empty = nlohmann::json::object();
    const auto& address = reply.contains("address") ? reply["address"] : empty;
    Placemark placemark;
    placemark.name = text(reply, { "name" });
    if (!placemark.name) {
        // A house number is used only together with a road; the name stays absent without one.
        auto road = text(address, { "road", "pedestrian", "footway" });
        auto number = text(address, { "house_number" });
        if (road)
            placemark.name = number ? *road + " " + *number : *road;
    }
    placemark.subLocality = text(address, { "suburb", "neighbourhood", "quarter" });
    placemark.locality = text(address, { "city", "town", "village", "hamlet" });
    placemark.postalCode = text(address, { "postcode" });
    placemark.isoCountryCode = text(address, { "country_code" });
    return std::vector<Placemark> { placemark };
}

void WebReverseGeocoder::reverseGeocode(loc::Coordinate coordinate, Completion completion)
{
    if (m_baseUrl.empty()) {
        // The failure goes through the poster, as the replies do, so the completion is not called
        // directly from here.
        m_poster([completion] {
            completion(pf::Error { pf::ErrorCode::notConfigured, "no reverse geocoder is configured" });
        });
        return;
    }
    net::HttpRequest request { m_baseUrl + "/reverse",
        { { "format", "jsonv2" }, { "lat", coordinateText(coordinate.latitude) },
            { "lon", coordinateText(coordinate.longitude) } },
        15 };
    // The callback captures the completion and not this object, so it does not depend on the
    // geocoder still existing when the reply comes.
    m_http->getAsync(std::move(request), m_poster, [completion](pf::Result<net::HttpResponse> reply) {
        if (reply.isError()) {
            completion(reply.error());
            return;
        }
        completion(placemarksFromReply(reply.value().body));
    });
}

}
