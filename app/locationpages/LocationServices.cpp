// The web forms of the three-word and address services, and the environment's default set.
#include "app/locationpages/LocationServices.h"

#include "app/foundation/Dispatch.h"
#include "app/location/PlaceTimeZone.h"
#include "app/location/SunTimes.h"
#include "app/location/ThreeWordsClient.h"
#include "platform/core/Console.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Pasteboard.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orv {
namespace {

// Routes HTTP completions through mainThread, because their receivers change state that belongs to
// the main thread, such as the picker's model.
net::HttpClient::Poster mainPoster()
{
    return [](std::function<void()> job) { mainThread(std::move(job)); };
}

// Paths are appended with a leading slash, so a base of "host/geo//" has to become "host/geo"
// first. A base of slashes alone ends up empty, which address search takes as not configured.
std::string trimmedBase(std::string base)
{
    while (base.ends_with('/'))
        base.pop_back();
    return base;
}

// A field of another type, null included, counts as absent, so callers need only one test and
// get<std::string>() cannot throw.
std::optional<std::string> textField(const nlohmann::json& object, const char* name)
{
    if (object.is_object() && object.contains(name) && object[name].is_string())
        return object[name].get<std::string>();
    return std::nullopt;
}

std::optional<double> numberField(const nlohmann::json& object, const char* name)
{
    if (object.is_object() && object.contains(name) && object[name].is_number())
        return object[name].get<double>();
    return std::nullopt;
}

// A transport error passes through unchanged. Parsing runs with exceptions off, so bad text comes
// back as a discarded value and is turned into a malformed error here.
pf::Result<nlohmann::json> parsed(const pf::Result<net::HttpResponse>& reply)
{
    if (reply.isError())
        return reply.error();
    auto json = nlohmann::json::parse(reply.value().body, nullptr, false);
    if (json.is_discarded())
        return pf::Error { pf::ErrorCode::malformed, "the reply is not JSON" };
    return json;
}

pf::Result<W3WSquare> squareFromJson(const pf::Result<nlohmann::json>& json)
{
    if (json.isError())
        return json.error();
    auto words = textField(json.value(), "words");
    const auto& body = json.value();
    // Having words proves that the body is an object, and contains() comes before the indexing
    // below because operator[] on a const JSON object needs the key to exist.
    if (!words || !body.contains("coordinates"))
        return pf::Error { pf::ErrorCode::malformed, "the reply holds no square" };
    auto lat = numberField(body["coordinates"], "lat");
    auto lng = numberField(body["coordinates"], "lng");
    if (!lat || !lng)
        return pf::Error { pf::ErrorCode::malformed, "the reply holds no square" };
    W3WSquare square { *words, { *lat, *lng }, std::nullopt };
    // The square's own corners, kept when they are whole and make a square round the centre's side.
    if (body.contains("square") && body["square"].is_object()) {
        const auto& corners = body["square"];
        // Gives a corner only when both of its numbers are there; half a corner counts as none.
        auto corner = [&](const char* name) -> std::optional<loc::Coordinate> {
            if (!corners.contains(name))
                return std::nullopt;
            auto cornerLat = numberField(corners[name], "lat");
            auto cornerLng = numberField(corners[name], "lng");
            if (!cornerLat || !cornerLng)
                return std::nullopt;
            return loc::Coordinate { *cornerLat, *cornerLng };
        };
        auto southwest = corner("southwest");
        auto northeast = corner("northeast");
        // Corners that are missing or out of order leave the bounds unset but do not fail the
        // reply: the words and the centre are still returned. A southwest latitude of 51.2 with a
        // northeast one of 51.1 is dropped this way.
        if (southwest && northeast && southwest->latitude < northeast->latitude
            && southwest->longitude < northeast->longitude)
            square.square = W3WBounds { *southwest, *northeast };
    }
    return square;
}

pf::Result<W3WSquare> squareFromReply(const pf::Result<net::HttpResponse>& reply)
{
    return squareFromJson(parsed(reply));
}

/// The what3words v3 web interface. The key goes into requests only.
class WebThreeWordsService final : public ThreeWordsService {
public:
    WebThreeWordsService(ThreeWordsSettings settings, std::shared_ptr<net::HttpClient> http)
        : m_settings(std::move(settings))
        , m_http(std::move(http))
    {
    }

    void convertTo3wa(loc::Coordinate coordinate, SquareCompletion completion) override
    {
        get("/v3/convert-to-3wa",
            { { "coordinates", coordinateText(coordinate.latitude) + "," + coordinateText(coordinate.longitude) } },
            [completion](pf::Result<net::HttpResponse> reply) { completion(squareFromReply(reply)); });
    }
    void convertToCoordinates(const std::string& words, SquareCompletion completion) override
    {
        get("/v3/convert-to-coordinates", { { "words", words } },
            [completion](pf::Result<net::HttpResponse> reply) { completion(squareFromReply(reply)); });
    }
    void autosuggest(
        const std::string& input, std::optional<loc::Coordinate> focus, SuggestionsCompletion completion) override
    {
        // The focus is an extra query item, latitude first; without a position the request simply
        // goes out without it.
        std::vector<std::pair<std::string, std::string>> query { { "input", input } };
        if (focus)
            query.push_back({ "focus", coordinateText(focus->latitude) + "," + coordinateText(focus->longitude) });
        get("/v3/autosuggest", std::move(query), [completion](pf::Result<net::HttpResponse> reply) {
            auto json = parsed(reply);
            if (json.isError()) {
                completion(json.error());
                return;
            }
            // A JSON reply that has no suggestions array gives an empty list and not an error.
            // Fields missing from a single suggestion become empty optionals, and the suggestion
            // is kept.
            std::vector<W3WSuggestion> suggestions;
            const auto& body = json.value();
            if (body.is_object() && body.contains("suggestions") && body["suggestions"].is_array())
                for (const auto& item : body["suggestions"])
                    suggestions.push_back({ textField(item, "words"), textField(item, "nearestPlace"),
                        textField(item, "country"), numberField(item, "distanceToFocusKm") });
            completion(std::move(suggestions));
        });
    }

private:
    void get(const std::string& path, std::vector<std::pair<std::string, std::string>> query,
        net::HttpClient::Completion completion)
    {
        // The missing key is reported through the completion, by way of mainThread like a real
        // reply, so callers have one path for failures and nothing is sent.
        if (m_settings.apiKey.empty()) {
            mainThread([completion] {
                completion(pf::Error { pf::ErrorCode::notConfigured, "three-word addresses are not configured" });
            });
            return;
        }
        // The key is added in this one place, so the public methods pass only their own query
        // items and error texts made here never contain it.
        query.push_back({ "key", m_settings.apiKey });
        m_http->getAsync(
            { trimmedBase(m_settings.baseUrl) + path, std::move(query), 15 }, mainPoster(), std::move(completion));
    }

    ThreeWordsSettings m_settings;
    std::shared_ptr<net::HttpClient> m_http;
};

/// Forward searches of the open geocoding form ("/search?format=jsonv2&q=…"), at the geocoder's URL.
class WebAddressSearchService final : public AddressSearchService {
public:
    // The base is trimmed once here, while the three-word service trims its own at each request.
    WebAddressSearchService(std::string baseUrl, std::shared_ptr<net::HttpClient> http)
        : m_baseUrl(trimmedBase(std::move(baseUrl)))
        , m_http(std::move(http))
    {
    }

    void complete(const std::string& fragment, CompletionsCompletion completion) override
    {
        // The lambda's parameter type picks the private search() that hands over JSON, not the
        // public one that hands over coordinates.
        search(fragment, [completion](pf::Result<nlohmann::json> reply) {
            if (reply.isError()) {
                completion(reply.error());
                return;
            }
            std::vector<AddressResult> results;
            for (const auto& item : reply.value()) {
                auto name = textField(item, "display_name").value_or("");
                // Splits at the first comma and space only: "5 Mill Lane, Leeds, England" becomes
                // the title "5 Mill Lane" and the subtitle "Leeds, England". placeQuery() joins
                // them again for the place look-up.
                auto comma = name.find(", ");
                if (comma == std::string::npos)
                    results.push_back({ name, "" });
                else
                    results.push_back({ name.substr(0, comma), name.substr(comma + 2) });
            }
            completion(std::move(results));
        });
    }
    void search(const std::string& query, PlacesCompletion completion) override
    {
        search(query, [completion](pf::Result<nlohmann::json> reply) {
            if (reply.isError()) {
                completion(reply.error());
                return;
            }
            std::vector<loc::Coordinate> places;
            for (const auto& item : reply.value()) {
                // This service's coordinates are read as JSON strings, unlike the numbers of the
                // three-word replies. An item lacking either one is skipped, so the list may be
                // shorter than the reply, or empty.
                auto lat = textField(item, "lat");
                auto lon = textField(item, "lon");
                if (!lat || !lon)
                    continue;
                char* end = nullptr;
                double latitude = std::strtod(lat->c_str(), &end);
                double longitude = std::strtod(lon->c_str(), &end);
                places.push_back({ latitude, longitude });
            }
            completion(std::move(places));
        });
    }

private:
    void search(const std::string& text, std::function<void(pf::Result<nlohmann::json>)> completion)
    {
        // Tested per request and not at construction, so the service can exist without a URL and
        // each caller still gets a notConfigured answer. ContentViewModel::searchAddress() relies
        // on that code to tell the user.
        if (m_baseUrl.empty()) {
            mainThread([completion] {
                completion(pf::Error { pf::ErrorCode::notConfigured, "address search is not configured" });
            });
            return;
        }
        m_http->getAsync({ m_baseUrl + "/search", { { "format", "jsonv2" }, { "q", text } }, 15 }, mainPoster(),
            [completion](pf::Result<net::HttpResponse> reply) {
                auto json = parsed(reply);
                if (json.isError()) {
                    completion(json.error());
                    return;
                }
                // Both callers loop over the value as a list of items, so a reply of another
                // shape, such as an error object, is turned into an error before it reaches them.
                if (!json.value().is_array()) {
                    completion(pf::Error { pf::ErrorCode::malformed, "the reply is not a list of places" });
                    return;
                }
                completion(json.value());
            });
    }

    std::string m_baseUrl;
    std::shared_ptr<net::HttpClient> m_http;
};

/// The program's reverse geocoder; its places carry the zone of the machine's zone table nearest them.
class WebPlaceGeocoder final : public PlaceGeocoder {
public:
    explicit WebPlaceGeocoder(std::shared_ptr<ReverseGeocoder> geocoder)
        : m_geocoder(std::move(geocoder))
    {
    }
    void reverseGeocode(loc::Coordinate coordinate, Completion completion) override
    {
        // The zone is looked up from the coordinate asked for together with each placemark's
        // country code, so the coordinate is captured by value to last until the reply.
        m_geocoder->reverseGeocode(coordinate, [coordinate, completion](pf::Result<std::vector<Placemark>> reply) {
            if (reply.isError()) {
                completion(reply.error());
                return;
            }
            std::vector<PlaceDescription> places;
            for (const auto& placemark : reply.value())
                places.push_back({ placemark, timeZoneOfPlace(coordinate, placemark.isoCountryCode) });
            completion(std::move(places));
        });
    }

private:
    std::shared_ptr<ReverseGeocoder> m_geocoder;
};

}

void firstPlaceAt(
    PlaceGeocoder& geocoder, loc::Coordinate coordinate, std::function<void(const PlaceDescription&)> found)
{
    // found runs at most once, and only for a reply with at least one place. A failure goes to the
    // console, and an empty reply passes without a sign, so callers must not wait for found.
    geocoder.reverseGeocode(coordinate, [found](pf::Result<std::vector<PlaceDescription>> reply) {
        if (reply.isError()) {
            pf::console("Reverse geocoder failed with error" + reply.error().message);
            return;
        }
        if (!reply.value().empty())
            found(reply.value().front());
    });
}

// Reads a reply already held as text, with the same checks on words, centre and corners as the web
// service, as both end in squareFromJson().
pf::Result<W3WSquare> threeWordsSquare(const std::string& reply)
{
    auto json = nlohmann::json::parse(reply, nullptr, false);
    if (json.is_discarded())
        return pf::Error { pf::ErrorCode::malformed, "the reply is not JSON" };
    return squareFromJson(pf::Result<nlohmann::json>(std::move(json)));
}

LocationServices LocationServices::fromEnvironment()
{
    // One HTTP client serves the three web services, and address search and reverse geocoding
    // share one geocoder URL. The services are made even when their settings are empty, so a
    // missing key shows up as a notConfigured reply and not as a null service.
    auto http = net::HttpClient::create();
    auto geocoderUrl = WebReverseGeocoder::urlFromEnvironment();
    LocationServices services;
    services.threeWords = std::make_shared<WebThreeWordsService>(ThreeWordsSettings::fromEnvironment(), http);
    services.addresses = std::make_shared<WebAddressSearchService>(geocoderUrl, http);
    services.geocoder = std::make_shared<WebPlaceGeocoder>(WebReverseGeocoder::create(geocoderUrl, http, mainPoster()));
    // The default set knows no position, so autosuggest sends no focus until a caller supplies a
    // function that returns one.
    services.currentPosition = [] { return std::optional<loc::Coordinate>(); };
    // A variable that is set but empty counts as unset and gets the default page.
    if (const char* video = std::getenv("ORVANE_W3W_VIDEO_URL"); video && *video)
        services.tutorialVideoUrl = video;
    else
        services.tutorialVideoUrl = "https://what3words.com/about";
    services.openUrl = [](const std::string& url) {
        // The result tells the caller whether the URL was handed to the application; one it cannot
        // open is not tried.
        auto& application = ui::Application::shared();
        if (!application.canOpenURL(url))
            return false;
        application.openURL(url);
        return true;
    };
    services.copyText = [](const std::string& text) { ui::Pasteboard::general().setString(text); };
    return services;
}

namespace {

LocationServicesKey::Value& installedServices()
{
    // A function-local static is made on first use, so it does not depend on the order in which
    // other globals are initialised. Both methods below work on this one slot through the
    // reference.
    static LocationServicesKey::Value services;
    return services;
}

}

LocationServicesKey::Value LocationServicesKey::defaultValue()
{
    auto& services = installedServices();
    // Built on first demand and then kept, so the environment is read once unless the slot is
    // emptied. Installing a set with setDefault() beforehand avoids that reading; installing null
    // makes the next call build the set anew.
    if (!services)
        services = std::make_shared<const LocationServices>(LocationServices::fromEnvironment());
    return services;
}

void LocationServicesKey::setDefault(Value services)
{
    installedServices() = std::move(services);
}

std::string placeQuery(const AddressResult& address)
{
    // Avoids naming the title twice. "Mill Lane" with "Mill Lane, Leeds" asks for "Mill Lane,
    // Leeds"; "Mill Lane" with "Leeds" is joined to the same text.
    if (address.subtitle.find(address.title) != std::string::npos)
        return address.subtitle;
    return address.title + ", " + address.subtitle;
}

bool couldBeThreeWordAddress(const std::string& text)
{
    // Read by hand (a pattern recursing per letter overflowed the stack on long input), and capped: three words
    // never take this many bytes.
    constexpr size_t maximumLength = 200;
    if (text.size() > maximumLength)
        return false;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    // Letters are defined by what they are not, so every byte of a multi-byte UTF-8 character
    // passes and words in other scripts are accepted. Hyphens and apostrophes pass too; digits,
    // commas, slashes and dots end a word.
    auto isWordLetter = [&](char c) {
        return !isSpace(c) && c != '.' && c != ',' && c != '/' && c != '\\' && !(c >= '0' && c <= '9');
    };
    size_t at = 0;
    while (at < text.size() && isSpace(text[at]))
        ++at;
    // The slashes are optional, but it is all three or none: with "//a.b.c" nothing is skipped,
    // and the first word then fails on the slash. For text of spaces alone, at equals the size,
    // which compare() allows.
    if (text.compare(at, 3, "///") == 0)
        at += 3;
    // The dot is required before the second and third word only. "a.b.c" passes, "a.b" fails for
    // want of the second dot, and "a..c" fails because its second word is empty.
    for (int word = 0; word < 3; ++word) {
        if (word > 0) {
            if (at >= text.size() || text[at] != '.')
                return false;
            ++at;
        }
        size_t start = at;
        while (at < text.size() && isWordLetter(text[at]))
            ++at;
        if (at == start)
            return false;
    }
    while (at < text.size() && isSpace(text[at]))
        ++at;
    // Something left after the third word, such as a fourth word in "a.b.c.d", means that this is
    // no three-word address; trailing spaces were skipped above.
    return at == text.size();
}

}
