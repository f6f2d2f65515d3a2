// The convert-to-3wa request and reply.
#include "app/location/ThreeWordsClient.h"

#include "app/foundation/AppFacts.h"
#include "app/location/SunTimes.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace orv {

// Looks up the words for a coordinate over HTTP and hands the outcome to a completion.
// return3WordsFor stops early without a key; otherwise it sends what requestFor builds and passes
// the reply's body to wordsFromReply. Success and failure both arrive as one Result.
ThreeWordsSettings ThreeWordsSettings::fromEnvironment()
{
    ThreeWordsSettings settings;
    settings.apiKey = what3WordsKey();
    // A variable set to empty text counts as unset, so the default URL stays.
    if (const char* url = std::getenv("ORVANE_W3W_URL"); url && *url)
        settings.baseUrl = url;
    return settings;
}

std::shared_ptr<ThreeWordsClient> ThreeWordsClient::create(
    ThreeWordsSettings settings, std::shared_ptr<net::HttpClient> http, net::HttpClient::Poster poster)
{
    // The constructor is private, out of reach of std::make_shared, hence the plain new.
    return std::shared_ptr<ThreeWordsClient>(
        new ThreeWordsClient(std::move(settings), std::move(http), std::move(poster)));
}

ThreeWordsClient::ThreeWordsClient(
    ThreeWordsSettings settings, std::shared_ptr<net::HttpClient> http, net::HttpClient::Poster poster)
    : m_settings(std::move(settings))
    , m_http(std::move(http))
    , m_poster(std::move(poster))
{
}

net::HttpRequest ThreeWordsClient::requestFor(loc::Coordinate coordinate) const
{
    std::string base = m_settings.baseUrl;
    // Trailing slashes would otherwise put "//v3" into the request's path.
    while (base.ends_with('/'))
        base.pop_back();
    return { base + "/v3/convert-to-3wa",
        { { "coordinates", coordinateText(coordinate.latitude) + "," + coordinateText(coordinate.longitude) },
            { "key", m_settings.apiKey } },
        15 };
}

pf::Result<std::string> ThreeWordsClient::wordsFromReply(const std::string& body)
{
    // The false turns exceptions off: a body that does not parse comes back as a discarded value.
    auto reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_discarded())
        return pf::Error { pf::ErrorCode::malformed, "there is no words for this: the reply is not JSON" };
    // The order matters: the key is indexed only once the reply is known to be an object that
    // holds it.
    if (!reply.is_object() || !reply.contains("words") || !reply["words"].is_string())
        return pf::Error { pf::ErrorCode::malformed, "there is no words for this: the reply holds no words" };
    return reply["words"].get<std::string>();
}

void ThreeWordsClient::return3WordsFor(loc::Coordinate coordinate, Completion completion)
{
    if (!isConfigured()) {
        // The refusal goes through the poster, as replies do, so callers get both by the same
        // route.
        m_poster([completion] {
            completion(pf::Error { pf::ErrorCode::notConfigured, "three-word addresses are not configured" });
        });
        return;
    }
    // The callback captures the completion and not this client, and wordsFromReply is static, so
    // handling a reply does not need the client to be alive.
    m_http->getAsync(requestFor(coordinate), m_poster, [completion](pf::Result<net::HttpResponse> reply) {
        if (reply.isError()) {
            completion(reply.error());
            return;
        }
        completion(wordsFromReply(reply.value().body));
    });
}

}
