#pragma once
// ReverseGeocoder: the postal address of a coordinate, from whichever service the program is set up with.

#include "platform/core/Result.h"
#include "platform/location/Coordinate.h"
#include "platform/net/HttpClient.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv {

struct Placemark {
    std::optional<std::string> name;
    std::optional<std::string> subLocality;
    std::optional<std::string> locality;
    std::optional<std::string> postalCode;
    /// ISO 3166 alpha-2 code of the country ("es"), as the geocoder gives it.
    std::optional<std::string> isoCountryCode;
};

/// "name, sub-locality, locality, postal code" with the absent pieces left out; a placemark without a name starts
/// with its first present piece.
std::string addressText(const Placemark&);

/// One look-up per call; completions arrive on the owner's thread. Main thread only.
class ReverseGeocoder {
public:
    using Completion = std::function<void(pf::Result<std::vector<Placemark>>)>;
    virtual ~ReverseGeocoder() = default;
    virtual void reverseGeocode(loc::Coordinate, Completion) = 0;
};

/// A geocoder speaking the common open reverse-geocoding JSON form ("/reverse?format=jsonv2&lat=…&lon=…" answered
/// with "name" and an "address" object) at the URL of the setting ORVANE_GEOCODER_URL; without one every look-up
/// fails with notConfigured.
class WebReverseGeocoder final : public ReverseGeocoder {
public:
    static std::shared_ptr<WebReverseGeocoder> create(
        std::string baseUrl, std::shared_ptr<net::HttpClient>, net::HttpClient::Poster);
    static std::string urlFromEnvironment();

    void reverseGeocode(loc::Coordinate, Completion) override;
    static pf::Result<std::vector<Placemark>> placemarksFromReply(const std::string& body);

private:
    WebReverseGeocoder(std::string baseUrl, std::shared_ptr<net::HttpClient>, net::HttpClient::Poster);

    std::string m_baseUrl;
    std::shared_ptr<net::HttpClient> m_http;
    net::HttpClient::Poster m_poster;
};

}
