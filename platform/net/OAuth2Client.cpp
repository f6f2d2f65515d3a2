// The authorisation-code flow with PKCE (RFC 6749, RFC 7636) over the HTTP client, with the cryptography module
// (OpenSSL) for the randomness and the digest.
#include "platform/net/OAuth2Client.h"

#include "platform/core/Base64.h"
#include "platform/core/Mutex.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SecurityInternal.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstring>
#include <span>

namespace net {

namespace {

// Gives nothing when more than 64 bytes are asked for, when the module's function is not there or
// when the generator fails, so a caller never gets text made from the zeroed buffer.
std::optional<std::string> randomText(size_t bytes)
{
    // Looked up on the first call only; a null result is kept too, so a module that could not be
    // loaded then is not tried again here.
    static auto* const random = securityCall<decltype(orv_random_bytes)>("orv_random_bytes");
    std::array<unsigned char, 64> buffer {};
    if (bytes > buffer.size() || !random || !random(buffer.data(), bytes))
        return std::nullopt;
    auto text = pf::base64UrlText(std::span<const std::uint8_t>(buffer.data(), bytes));
    // A plain memset on a buffer about to go out of scope may be optimised away; explicit_bzero
    // may not. The encoded text still carries the same secret.
    explicit_bzero(buffer.data(), buffer.size());
    return text;
}

// The query of an address as name and value pairs, decoded.
std::map<std::string, std::string> queryOf(const std::string& url)
{
    std::map<std::string, std::string> values;
    auto start = url.find('?');
    if (start == std::string::npos)
        return values;
    // The fragment is cut off: in "cb?code=a#x" start is 2 and end is 9, so the six characters
    // "code=a" are taken.
    auto end = url.find('#', start);
    std::string query = url.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    size_t position = 0;
    // The "<=" lets an empty query or a trailing "&" give one last empty pair, which the name
    // check below drops; substr() at exactly size() is valid and empty.
    while (position <= query.size()) {
        auto next = query.find('&', position);
        std::string pair = query.substr(position, next == std::string::npos ? std::string::npos : next - position);
        auto equals = pair.find('=');
        // The first "=" splits the pair, so "a=b=c" gives "a" and "b=c". Without any "=", the
        // whole pair is the name and the value is empty.
        std::string name = pair.substr(0, equals);
        std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
        // Decoding comes after splitting, so an escaped "&" or "=" stays inside its value. Of a
        // repeated name, emplace() keeps the first value.
        if (!name.empty())
            values.emplace(HttpClient::unescapeComponent(name, true), HttpClient::unescapeComponent(value, true));
        if (next == std::string::npos)
            break;
        position = next + 1;
    }
    return values;
}

// The address without its query and fragment, for comparing a redirect with the callback address.
std::string withoutQuery(const std::string& url)
{
    return url.substr(0, url.find_first_of("?#"));
}

pf::Error failure(pf::ErrorCode code, std::string message)
{
    return pf::Error { code, std::move(message) };
}

}

std::shared_ptr<OAuth2Client> OAuth2Client::create(OAuth2Configuration configuration, std::shared_ptr<HttpClient> http)
{
    return std::shared_ptr<OAuth2Client>(new OAuth2Client(std::move(configuration), std::move(http)));
}

// A null client is allowed: this object then opens one of its own instead of sharing the caller's.
OAuth2Client::OAuth2Client(OAuth2Configuration configuration, std::shared_ptr<HttpClient> http)
    : m_configuration(std::move(configuration))
    , m_http(http ? std::move(http) : HttpClient::create())
{
}

OAuth2Client::~OAuth2Client() = default;

std::optional<std::string> OAuth2Client::makeCodeVerifier()
{
    return randomText(32);
}

std::optional<std::string> OAuth2Client::makeCodeChallenge(const std::string& verifier)
{
    if (verifier.empty())
        return std::nullopt;
    static auto* const hash = securityCall<decltype(orv_sha256)>("orv_sha256");
    // The digest is taken over the verifier's characters as they are sent, not over the random
    // bytes they encode, because the token service hashes the text it receives.
    std::span<const std::uint8_t> whole(reinterpret_cast<const std::uint8_t*>(verifier.data()), verifier.size());
    std::uint8_t digest[32];
    if (!hash || !hash(&whole, 1, digest))
        return std::nullopt;
    return pf::base64UrlText(std::span<const std::uint8_t>(digest, sizeof digest));
}

std::optional<std::string> OAuth2Client::makeState()
{
    return randomText(16);
}

// The names here also serve as the filter that keeps such entries out of the authorisation query
// and the token forms. The map includes the client secret, so it is not for printing.
OAuth2Client::Parameters OAuth2Client::configuration() const
{
    return {
        { "consumerKey", m_configuration.clientId },
        { "consumerSecret", m_configuration.clientSecret },
        { "authorizeUrl", m_configuration.authorizeUrl },
        { "accessTokenUrl", m_configuration.accessTokenUrl },
        { "responseType", m_configuration.responseType },
    };
}

void OAuth2Client::setPagePresenter(PagePresenter presenter)
{
    pf::MutexLocker lock(m_mutex);
    m_presenter = std::move(presenter);
}

std::string OAuth2Client::authorizationUrl(const std::string& callbackUrl, const std::string& scope,
    const std::string& state, const std::string& codeChallenge, const std::string& challengeMethod,
    const Parameters& parameters) const
{
    std::vector<std::pair<std::string, std::string>> query = {
        { "client_id", m_configuration.clientId },
        { "redirect_uri", callbackUrl },
        { "response_type", m_configuration.responseType },
        { "scope", scope },
        { "state", state },
        { "code_challenge", codeChallenge },
        { "code_challenge_method", challengeMethod },
    };
    for (const auto& [name, value] : parameters) {
        // The configuration's own entries describe the client; only the service's extra parameters travel.
        if (!configuration().contains(name))
            query.emplace_back(name, value);
    }
    // An authorisation address that already has a query is extended: one ending in "?x=1" goes on
    // with "&client_id=...".
    char separator = m_configuration.authorizeUrl.find('?') == std::string::npos ? '?' : '&';
    return m_configuration.authorizeUrl + separator + HttpClient::formEncode(query);
}

// One sign-in waits at a time. It ends through its completion: when a newer one replaces it, when
// the page cannot be shown, or from handleRedirect() and the token request that follows.
OAuth2Client::Handle OAuth2Client::authorize(const std::string& callbackUrl, const std::string& scope,
    const std::string& state, const std::string& codeChallenge, const std::string& challengeMethod,
    const std::string& codeVerifier, const Parameters& parameters, Completion completion)
{
    std::string url = authorizationUrl(callbackUrl, scope, state, codeChallenge, challengeMethod, parameters);
    std::optional<Pending> replaced;
    PagePresenter presenter;
    {
        pf::MutexLocker lock(m_mutex);
        replaced = std::move(m_pending);
        // Stored before the page is shown, so that a redirect arriving while the presenter still
        // runs finds its sign-in. The completion is copied because the failure path below needs it
        // too.
        m_pending = Pending { callbackUrl, state, codeVerifier, parameters, completion };
        presenter = m_presenter;
    }
    // Completions and the presenter run with the mutex released, since they may call back into
    // this object, for instance to start another sign-in.
    if (replaced && replaced->completion)
        replaced->completion(failure(pf::ErrorCode::cancelled, "the sign-in was replaced by a new one"));
    if (!presenter || !presenter(url)) {
        {
            pf::MutexLocker lock(m_mutex);
            m_pending.reset();
        }
        if (completion)
            completion(failure(pf::ErrorCode::unavailable, "the sign-in page could not be shown"));
    }
    return Handle { state };
}

// False means the address does not belong to a waiting sign-in, which is left as it was. True
// means the sign-in was taken and its completion is told of the outcome, at once or after the
// token request.
bool OAuth2Client::handleRedirect(const std::string& url)
{
    std::optional<Pending> pending;
    {
        pf::MutexLocker lock(m_mutex);
        if (!m_pending || withoutQuery(url) != withoutQuery(m_pending->callbackUrl))
            return false;
        pending = std::move(m_pending);
        // A moved-from optional still counts as holding a value; without the reset a second
        // redirect would match an emptied sign-in.
        m_pending.reset();
    }
    auto values = queryOf(url);
    if (values["state"] != pending->state) {
        if (pending->completion)
            pending->completion(failure(pf::ErrorCode::permissionDenied, "the sign-in answer is not for this sign-in"));
        return true;
    }
    if (values.contains("error")) {
        std::string description = values.contains("error_description") ? values["error_description"] : values["error"];
        if (pending->completion)
            pending->completion(failure(pf::ErrorCode::permissionDenied, "the sign-in was refused: " + description));
        return true;
    }
    // Covers both a missing code and an empty one, as operator[] gives empty text for an absent
    // name.
    if (values["code"].empty()) {
        if (pending->completion)
            pending->completion(failure(pf::ErrorCode::malformed, "the sign-in answer holds no code"));
        return true;
    }
    // The callback address must be the one sent in the authorisation request. The verifier leaves
    // the program only here, for the service to check against the earlier challenge.
    std::map<std::string, std::string> form = {
        { "grant_type", "authorization_code" },
        { "code", values["code"] },
        { "redirect_uri", pending->callbackUrl },
        { "code_verifier", pending->codeVerifier },
    };
    for (const auto& [name, value] : pending->parameters) {
        // emplace() never overwrites, so an extra parameter cannot replace the code, the verifier
        // or another entry set above.
        if (!configuration().contains(name))
            form.emplace(name, value);
    }
    requestTokens(std::move(form), std::move(pending->completion));
    return true;
}

// Does not touch the waiting sign-in, so a renewal can run beside one.
void OAuth2Client::renewAccessToken(
    const std::string& refreshToken, const Parameters& parameters, Completion completion)
{
    std::map<std::string, std::string> form = { { "grant_type", "refresh_token" }, { "refresh_token", refreshToken } };
    for (const auto& [name, value] : parameters) {
        if (!configuration().contains(name))
            form.emplace(name, value);
    }
    requestTokens(std::move(form), std::move(completion));
}

void OAuth2Client::requestTokens(std::map<std::string, std::string> form, Completion completion)
{
    form.emplace("client_id", m_configuration.clientId);
    // A client without a secret sends no such field at all, rather than an empty one.
    if (!m_configuration.clientSecret.empty())
        form.emplace("client_secret", m_configuration.clientSecret);
    HttpRequest request { m_configuration.accessTokenUrl };
    request.method = "POST";
    request.timeoutSeconds = 60;
    request.headers = { { "Content-Type", "application/x-www-form-urlencoded" }, { "Accept", "application/json" } };
    request.body = HttpClient::formEncode({ form.begin(), form.end() });
    // With no poster the completion runs on the HTTP client's own thread and holds up its other
    // exchanges, so it should be brief. The lambda captures only the completion, so the reply does
    // not depend on this object still existing.
    m_http->sendAsync(std::move(request), nullptr, [completion](pf::Result<HttpResponse> reply) {
        if (!completion)
            return;
        if (reply.isError()) {
            completion(reply.error());
            return;
        }
        const auto& response = reply.value();
        // With exceptions off, a body that is not JSON gives a discarded value, for which
        // is_object() is false; both checks below rely on that.
        auto json = nlohmann::json::parse(response.body, nullptr, false);
        if (response.status < 200 || response.status > 299) {
            // sendAsync() hands over refusals as replies, so the body can be read for the cause:
            // status 400 with {"error":"invalid_grant"} reports "invalid_grant", while a 502 with
            // an HTML page reports "status 502".
            std::string reason = json.is_object() && json.contains("error") && json["error"].is_string()
                ? json["error"].get<std::string>()
                : fmt::format("status {}", response.status);
            completion(failure(pf::ErrorCode::permissionDenied, "the token service refused: " + reason));
            return;
        }
        if (!json.is_object() || !json.contains("access_token") || !json["access_token"].is_string()) {
            completion(failure(pf::ErrorCode::malformed, "the token service's answer holds no access token"));
            return;
        }
        OAuth2Credential credential;
        credential.accessToken = json["access_token"].get<std::string>();
        // A service may leave this out, notably on renewal. The field then keeps its default,
        // which does not mean that the earlier refresh token has ended.
        if (json.contains("refresh_token") && json["refresh_token"].is_string())
            credential.refreshToken = json["refresh_token"].get<std::string>();
        completion(std::move(credential));
    });
}

}
