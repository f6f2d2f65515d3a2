// The sign-in with PKCE against a token service on 127.0.0.1: the page address, the redirect's checks, the code's
// redemption and the renewal.
#include "platform/net/OAuth2Client.h"

#include "tests/support/http/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace net {
namespace {

// Answers the token requests: a code "GOOD" with the verifier "VERIFIER" or the refresh token "R1" get new tokens.
class TokenServer : public test::LocalHttpServer {
public:
    // The route is registered before start(), so the server cannot take a request it has no
    // handler for.
    TokenServer()
    {
        server().Post("/oauth2/token", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The handler runs on a thread of the HTTP server while the test reads lastBody()
                // on its own, hence the lock.
                std::lock_guard lock(m_mutex);
                // Stored before the request is judged, so the body of a refused request can be
                // read as well.
                m_lastBody = request.body;
            }
            auto grant = request.get_param_value("grant_type");
            // A parameter that is not in the request reads as an empty string, so a missing code
            // or verifier ends in the 400 below just as a wrong one does.
            bool good = (grant == "authorization_code" && request.get_param_value("code") == "GOOD"
                            && request.get_param_value("code_verifier") == "VERIFIER")
                || (grant == "refresh_token" && request.get_param_value("refresh_token") == "R1");
            if (!good || request.get_param_value("client_id") != "client-1") {
                response.status = 400;
                response.set_content(R"({"error": "invalid_grant"})", "application/json");
                return;
            }
            response.set_content(
                R"({"access_token": "A2", "refresh_token": "R2", "token_type": "bearer"})", "application/json");
        });
        start();
    }
    std::string lastBody()
    {
        std::lock_guard lock(m_mutex);
        return m_lastBody;
    }

private:
    std::mutex m_mutex;
    std::string m_lastBody;
};

// Waits for one completion.
struct Outcome {
    std::mutex mutex;
    std::condition_variable changed;
    // Empty until the completion has run, which also lets a test check that a sign-in is still
    // waiting.
    std::optional<pf::Result<OAuth2Credential>> result;

    // The callable holds a bare pointer to this Outcome, so the Outcome has to exist whenever it
    // is called.
    OAuth2Client::Completion completion()
    {
        return [this](pf::Result<OAuth2Credential> value) {
            std::lock_guard lock(mutex);
            result = std::move(value);
            // Notified with the mutex held: the waiter needs that mutex to go on, so it cannot
            // destroy the Outcome while notify_all is still running.
            changed.notify_all();
        };
    }
    pf::Result<OAuth2Credential> wait()
    {
        std::unique_lock lock(mutex);
        // The predicate makes this return at once if the completion ran before wait(). After 10
        // seconds without one, the test fails and the caller gets a timedOut error instead of an
        // empty value.
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return result.has_value(); });
        EXPECT_TRUE(result.has_value());
        return result ? *result : pf::Result<OAuth2Credential>(pf::Error { pf::ErrorCode::timedOut, "no answer" });
    }
};

// Takes its endpoints from the running server, so the server has to be created first. The last
// entry turns up as response_type=code in the page address.
std::shared_ptr<OAuth2Client> clientOf(TokenServer& server)
{
    return OAuth2Client::create({ "client-1", "", server.url("/oauth2/auth"), server.url("/oauth2/token"), "code" });
}

const std::string callback = "com.example.app://Sign-in-callback/";

TEST(OAuth2ClientTest, PkceValues)
{
    // The challenge is the SHA-256 of the verifier in the URL alphabet of base64 without padding.
    // This one contains both "-" and "_", so the ordinary alphabet with "+" and "/" would fail
    // here.
    EXPECT_EQ(OAuth2Client::makeCodeChallenge("abc"), "ungWv48Bz-pBQUDeXa4iI7ADYaOWF3qctBD_YfIAFa0");
    EXPECT_FALSE(OAuth2Client::makeCodeChallenge(""));
    auto verifier = OAuth2Client::makeCodeVerifier();
    ASSERT_TRUE(verifier);
    // 32 bytes are 256 bits, which at 6 bits a character take 43 characters without padding; that
    // is also the shortest verifier PKCE allows.
    EXPECT_EQ(verifier->size(), 43u);
    EXPECT_EQ(verifier->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
        std::string::npos);
    // The state ties a redirect to its sign-in, so two calls must not give the same one.
    EXPECT_NE(OAuth2Client::makeState(), OAuth2Client::makeState());
}

TEST(OAuth2ClientTest, SignInShowsThePageAndRedeemsTheRedirect)
{
    TokenServer server;
    auto client = clientOf(server);
    std::string shown;
    // The presenter is called within authorize(): the address is compared right after that call,
    // with no wait.
    client->setPagePresenter([&](const std::string& url) {
        shown = url;
        return true;
    });
    Outcome outcome;
    client->authorize(callback, "offline asset.create", "S1", "CHALLENGE", "S256", "VERIFIER",
        { { "device_id", "D 1" }, { "consumerKey", "client-1" } }, outcome.completion());
    // Spaces become %20 in the scope and in the extra "D 1", while the extra consumerKey is
    // dropped. The challenge is in the address, the verifier is not.
    EXPECT_EQ(shown,
        server.url("/oauth2/auth")
            + "?client_id=client-1&redirect_uri=com.example.app%3A%2F%2FSign-in-callback%2F"
              "&response_type=code&scope=offline%20asset.create&state=S1&code_challenge=CHALLENGE"
              "&code_challenge_method=S256&device_id=D%201")
        << "the configuration's own entries stay out of the address";

    // A redirect to another scheme is turned down without ending the sign-in, which the next line
    // still completes.
    EXPECT_FALSE(client->handleRedirect("other://Sign-in-callback/?code=GOOD&state=S1")) << "not our callback";
    EXPECT_TRUE(client->handleRedirect(callback + "?code=GOOD&state=S1"));
    auto result = outcome.wait();
    ASSERT_FALSE(result.isError()) << result.error().message;
    EXPECT_EQ(result.value().accessToken, "A2");
    EXPECT_EQ(result.value().refreshToken, "R2");
    // The verifier travels in the body of the token request, where the service can check it
    // against the challenge.
    EXPECT_NE(server.lastBody().find("code_verifier=VERIFIER"), std::string::npos);
    EXPECT_FALSE(client->handleRedirect(callback + "?code=GOOD&state=S1")) << "the sign-in is over";
}

TEST(OAuth2ClientTest, RedirectsThatMustNotSignIn)
{
    TokenServer server;
    struct Case {
        std::string redirect;
        pf::ErrorCode code;
        const char* why;
    };
    // All five start from the same sign-in with state S1. The first four already fail on what the
    // redirect says; the last has a good state and gets its refusal from the token server.
    const Case cases[] = {
        { callback + "?code=GOOD&state=FORGED", pf::ErrorCode::permissionDenied, "another sign-in's state" },
        { callback + "?code=GOOD", pf::ErrorCode::permissionDenied, "no state" },
        { callback + "?error=access_denied&state=S1", pf::ErrorCode::permissionDenied, "the user said no" },
        { callback + "?state=S1", pf::ErrorCode::malformed, "no code" },
        { callback + "?code=BAD&state=S1", pf::ErrorCode::permissionDenied, "the service refuses the code" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A redirect ends the sign-in it belongs to, so each case needs a client and an Outcome of
        // its own.
        auto client = clientOf(server);
        client->setPagePresenter([](const std::string&) { return true; });
        Outcome outcome;
        client->authorize(callback, "s", "S1", "C", "S256", "VERIFIER", {}, outcome.completion());
        // True means only that the address was the callback; what is wrong with the redirect is
        // told through the completion.
        EXPECT_TRUE(client->handleRedirect(c.redirect));
        auto result = outcome.wait();
        ASSERT_TRUE(result.isError());
        EXPECT_EQ(result.error().code, c.code);
        EXPECT_EQ(result.error().message.find("VERIFIER"), std::string::npos);
    }
}

TEST(OAuth2ClientTest, NoPageNoSignInAndANewSignInEndsTheWaitingOne)
{
    TokenServer server;
    auto client = clientOf(server);
    Outcome unshown;
    client->authorize(callback, "s", "S1", "C", "S256", "V", {}, unshown.completion());
    EXPECT_EQ(unshown.wait().error().code, pf::ErrorCode::unavailable) << "no presenter";

    client->setPagePresenter([](const std::string&) { return true; });
    Outcome first;
    Outcome second;
    client->authorize(callback, "s", "S1", "C", "S256", "V", {}, first.completion());
    // The client keeps one waiting sign-in. Starting S2 completes S1 with cancelled and must leave
    // the completion of S2 uncalled.
    client->authorize(callback, "s", "S2", "C", "S256", "V", {}, second.completion());
    EXPECT_EQ(first.wait().error().code, pf::ErrorCode::cancelled);
    EXPECT_FALSE(second.result) << "still waiting for its redirect";
}

TEST(OAuth2ClientTest, Renewal)
{
    TokenServer server;
    auto client = clientOf(server);
    Outcome renewed;
    client->renewAccessToken("R1", { { "device_id", "D1" } }, renewed.completion());
    auto result = renewed.wait();
    ASSERT_FALSE(result.isError()) << result.error().message;
    EXPECT_EQ(result.value().accessToken, "A2");
    EXPECT_NE(server.lastBody().find("device_id=D1"), std::string::npos);

    Outcome refused;
    // The server knows only "R1", so this gets its 400. The message has to carry the service's
    // error word but not the token that was sent.
    client->renewAccessToken("EXPIRED", {}, refused.completion());
    auto failure = refused.wait();
    ASSERT_TRUE(failure.isError());
    EXPECT_EQ(failure.error().message.find("EXPIRED"), std::string::npos) << "no token in the error";
    EXPECT_NE(failure.error().message.find("invalid_grant"), std::string::npos);
}

}
}
