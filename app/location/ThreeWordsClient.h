#pragma once
// ThreeWordsClient: the three-word address of a coordinate from the what3words convert-to-3wa web service.

#include "platform/core/Result.h"
#include "platform/location/Coordinate.h"
#include "platform/net/HttpClient.h"

#include <functional>
#include <memory>
#include <string>

namespace orv {

/// Where the service is and the key it wants. The key is a secret: it goes into requests only, never into a
/// console line, an error or a stored text.
struct ThreeWordsSettings {
    std::string baseUrl { "https://api.what3words.com" };
    std::string apiKey;

    /// The program's key (ORVANE_WHAT3WORDS_KEY) and, when set, the service URL ORVANE_W3W_URL.
    static ThreeWordsSettings fromEnvironment();
};

/// One request per look-up; replies arrive through the poster. Main thread only.
class ThreeWordsClient : public std::enable_shared_from_this<ThreeWordsClient> {
public:
    using Completion = std::function<void(pf::Result<std::string>)>;

    static std::shared_ptr<ThreeWordsClient> create(
        ThreeWordsSettings, std::shared_ptr<net::HttpClient>, net::HttpClient::Poster);

    bool isConfigured() const { return !m_settings.apiKey.empty(); }

    /// The request that a look-up sends: "coordinates=LAT,LON" in fixed decimals and "key".
    net::HttpRequest requestFor(loc::Coordinate) const;

    /// Calls the completion with the text under "words" of the reply, or with why there is none: notConfigured for
    /// an empty key, the transport error, or malformed for a reply that is not an object holding a text "words".
    void return3WordsFor(loc::Coordinate, Completion);

    /// The words of a reply body, for the completion and for tests.
    static pf::Result<std::string> wordsFromReply(const std::string& body);

private:
    ThreeWordsClient(ThreeWordsSettings, std::shared_ptr<net::HttpClient>, net::HttpClient::Poster);

    ThreeWordsSettings m_settings;
    std::shared_ptr<net::HttpClient> m_http;
    net::HttpClient::Poster m_poster;
};

}
