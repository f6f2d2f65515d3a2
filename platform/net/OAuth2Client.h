#pragma once
// OAuth2Client: the authorisation-code sign-in with PKCE and the renewal of tokens, for a web service's API.

#include "platform/core/Mutex.h"
#include "platform/core/Result.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace net {

class HttpClient;

struct OAuth2Configuration {
    std::string clientId;
    std::string clientSecret;
    std::string authorizeUrl;
    std::string accessTokenUrl;
    std::string responseType { "code" };
};

struct OAuth2Credential {
    std::string accessToken;
    std::string refreshToken;
};

/// One client per service. The authorisation page is shown by the presenter (a browser); the page's redirect comes
/// back through handleRedirect(). Completions run once each, on a thread of the client's HTTP client (or at once on
/// the calling thread when the request cannot start). Tokens and the code verifier never reach an error text or the
/// console. Thread-safe.
class OAuth2Client : public std::enable_shared_from_this<OAuth2Client> {
public:
    using Completion = std::function<void(pf::Result<OAuth2Credential>)>;
    using Parameters = std::map<std::string, std::string>;
    /// Opens the authorisation page; false when nothing could show it.
    using PagePresenter = std::function<bool(const std::string& url)>;

    static std::shared_ptr<OAuth2Client> create(OAuth2Configuration, std::shared_ptr<HttpClient> = nullptr);
    ~OAuth2Client();
    OAuth2Client(const OAuth2Client&) = delete;
    OAuth2Client& operator=(const OAuth2Client&) = delete;

    /// 43 characters of the unreserved alphabet from 32 random bytes; empty when no randomness could be had.
    static std::optional<std::string> makeCodeVerifier();
    /// The S256 challenge of a verifier: the SHA-256 digest in unpadded base64url.
    static std::optional<std::string> makeCodeChallenge(const std::string& verifier);
    /// A fresh value for the state parameter.
    static std::optional<std::string> makeState();

    /// "consumerKey", "consumerSecret", "authorizeUrl", "accessTokenUrl", "responseType".
    Parameters configuration() const;

    void setPagePresenter(PagePresenter);

    /// A handle of a started authorisation; its completion runs once the redirect has been redeemed, or fails.
    struct Handle {
        std::string state;
    };
    /// Shows the authorisation page for the callback address and waits for its redirect. One authorisation runs at
    /// a time: a new one ends the waiting one with `cancelled`.
    Handle authorize(const std::string& callbackUrl, const std::string& scope, const std::string& state,
        const std::string& codeChallenge, const std::string& challengeMethod, const std::string& codeVerifier,
        const Parameters& parameters, Completion);
    /// Takes an opened address. True when it is the redirect of the waiting authorisation (then the code is redeemed
    /// or the page's error reported); a redirect whose state differs is refused and ends that authorisation.
    bool handleRedirect(const std::string& url);
    /// Asks for new tokens with a refresh token.
    void renewAccessToken(const std::string& refreshToken, const Parameters& parameters, Completion);

    /// The address the authorisation page is opened at; exposed for tests and for showing it to the user.
    std::string authorizationUrl(const std::string& callbackUrl, const std::string& scope, const std::string& state,
        const std::string& codeChallenge, const std::string& challengeMethod, const Parameters& parameters) const;

private:
    OAuth2Client(OAuth2Configuration, std::shared_ptr<HttpClient>);
    void requestTokens(std::map<std::string, std::string> form, Completion);

    struct Pending {
        std::string callbackUrl;
        std::string state;
        std::string codeVerifier;
        Parameters parameters;
        Completion completion;
    };

    const OAuth2Configuration m_configuration;
    std::shared_ptr<HttpClient> m_http;
    mutable pf::Mutex m_mutex;
    PagePresenter m_presenter ORV_GUARDED_BY(m_mutex);
    std::optional<Pending> m_pending ORV_GUARDED_BY(m_mutex);
};

}
