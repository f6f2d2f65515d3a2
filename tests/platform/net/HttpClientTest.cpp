// The HTTP client against a local server: replies, refused connections, status errors and secrets kept out of
// error texts.
#include "platform/net/HttpClient.h"

#include "tests/support/http/LocalHttpServer.h"

#include <gtest/gtest.h>

#include "platform/core/DispatchQueue.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace net {
namespace {

// The echo and missing routes of these tests.
class LocalServer : public test::LocalHttpServer {
public:
    LocalServer()
    {
        server().Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(
                request.get_param_value("coordinates") + "|" + request.get_param_value("key"), "text/plain");
        });
        server().Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        server().Get("/large", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(3u << 20, 'x'), "application/octet-stream");
        });
        // Echoes the method, the headers the tests send and the body.
        auto echoRequest = [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.method + "|" + request.get_header_value("Authorization") + "|"
                    + request.get_header_value("Content-Type") + "|" + request.body,
                "text/plain");
            response.status = request.has_param("status") ? std::stoi(request.get_param_value("status")) : 200;
        };
        server().Post("/request", echoRequest);
        server().Put("/request", echoRequest);
        server().Get("/request", echoRequest);
        start();
    }
};

TEST(HttpClientTest, SendsEscapedQueryAndReadsTheBody)
{
    LocalServer server;
    auto client = HttpClient::create();
    auto reply = client->get({ server.url("/echo"), { { "coordinates", "51.5,-0.125" }, { "key", "AB&CD 12" } } });
    ASSERT_FALSE(reply.isError()) << reply.error().message;
    EXPECT_EQ(reply.value().status, 200);
    EXPECT_EQ(reply.value().body, "51.5,-0.125|AB&CD 12");
    EXPECT_EQ(HttpClient::requestUrl({ "https://h/p", { { "coordinates", "51.5,-0.125" }, { "key", "K" } } }),
        "https://h/p?coordinates=51.5%2C-0.125&key=K");
}

TEST(HttpClientTest, AReplyLargerThanItsCapIsCutOffWithAnError)
{
    LocalServer server;
    auto client = HttpClient::create();
    HttpRequest request { server.url("/large") };
    request.maximumReplyBytes = 1u << 20;
    auto cut = client->get(request);
    ASSERT_TRUE(cut.isError());
    EXPECT_EQ(cut.error().code, pf::ErrorCode::malformed);
    EXPECT_NE(cut.error().message.find("larger than"), std::string::npos);
    request.maximumReplyBytes = 4u << 20;
    auto whole = client->get(request);
    ASSERT_FALSE(whole.isError()) << whole.error().message;
    EXPECT_EQ(whole.value().body.size(), size_t(3u << 20));
}

TEST(HttpClientTest, FailuresSayWhyWithoutTheKey)
{
    LocalServer server;
    auto client = HttpClient::create();
    struct Case {
        std::string url;
        pf::ErrorCode code;
        const char* why;
    };
    const Case cases[] = {
        { "http://127.0.0.1:" + std::to_string(test::closedLocalPort()) + "/v3/convert-to-3wa",
            pf::ErrorCode::unavailable, "refused connection" },
        { server.url("/missing"), pf::ErrorCode::unavailable, "status 404" },
        { "ftp://127.0.0.1/file", pf::ErrorCode::invalidArgument, "not http" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto reply = client->get({ c.url, { { "key", "SECRETKEY1" } }, 5 });
        ASSERT_TRUE(reply.isError());
        EXPECT_EQ(reply.error().code, c.code);
        EXPECT_EQ(reply.error().message.find("SECRETKEY1"), std::string::npos) << reply.error().message;
        EXPECT_EQ(reply.error().message.find("convert-to-3wa"), std::string::npos) << reply.error().message;
        EXPECT_NE(reply.error().message.find("127.0.0.1"), std::string::npos) << "names the host";
    }
}

TEST(HttpClientTest, SendsMethodsHeadersAndBodies)
{
    LocalServer server;
    auto client = HttpClient::create();
    struct Case {
        std::string method;
        std::string body;
        const char* why;
    };
    const Case cases[] = {
        { "POST", "name=a&size=3", "a form" },
        { "PUT", std::string("\0\1\2", 3), "bytes with a zero" },
        { "POST", "", "an empty POST" },
        { "GET", "", "a plain GET" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        HttpRequest request { server.url("/request") };
        request.method = c.method;
        request.headers = { { "Authorization", "Bearer T0K3N" }, { "Content-Type", "application/octet-stream" } };
        request.body = c.body;
        auto reply = client->send(request);
        ASSERT_FALSE(reply.isError()) << reply.error().message;
        EXPECT_EQ(reply.value().body, c.method + "|Bearer T0K3N|application/octet-stream|" + c.body);
    }
}

TEST(HttpClientTest, SendReturnsEveryStatusAndGetRefusesTheBadOnes)
{
    LocalServer server;
    auto client = HttpClient::create();
    for (int status : { 200, 299, 300, 404, 500 }) {
        SCOPED_TRACE(status);
        HttpRequest request { server.url("/request"), { { "status", std::to_string(status) } } };
        auto sent = client->send(request);
        ASSERT_FALSE(sent.isError()) << sent.error().message;
        EXPECT_EQ(sent.value().status, status);
        EXPECT_EQ(client->get(request).isError(), status < 200 || status > 299);
    }
}

TEST(HttpClientTest, UploadProgressAndRefusedHeaders)
{
    LocalServer server;
    auto client = HttpClient::create();
    HttpRequest upload { server.url("/request") };
    upload.method = "PUT";
    upload.body = std::string(100000, 'x');
    int64_t lastSent = 0;
    int64_t lastTotal = 0;
    upload.onUploadProgress = [&](int64_t sent, int64_t total) {
        EXPECT_GE(sent, lastSent);
        lastSent = sent;
        lastTotal = total;
    };
    ASSERT_FALSE(client->send(upload).isError());
    EXPECT_EQ(lastTotal, 100000);
    EXPECT_EQ(lastSent, 100000);

    struct Case {
        std::pair<std::string, std::string> header;
        std::string method;
        const char* why;
    };
    const Case cases[] = {
        { { "X-Name", "a\r\nInjected: yes" }, "GET", "a line break in a value" },
        { { "X:Name", "a" }, "GET", "a colon in a name" },
        { { "", "a" }, "GET", "an empty name" },
        { { "X-Name", "a" }, "GET /evil HTTP/1.1", "a method that is not one word" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        HttpRequest request { server.url("/request") };
        request.headers = { c.header };
        request.method = c.method;
        auto reply = client->send(request);
        ASSERT_TRUE(reply.isError());
        EXPECT_EQ(reply.error().code, pf::ErrorCode::invalidArgument);
    }
}

TEST(HttpClientTest, AsyncRepliesGoThroughThePoster)
{
    LocalServer server;
    auto client = HttpClient::create();
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::optional<std::string> body;
    client->getAsync(
        { server.url("/echo"), { { "coordinates", "1,2" } } },
        [&](std::function<void()> work) {
            std::lock_guard lock(mutex);
            posted.push_back(std::move(work));
        },
        [&](pf::Result<HttpResponse> reply) { body = reply.value().body; });
    client.reset(); // waits for the request
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_FALSE(body);
    posted.front()();
    EXPECT_EQ(body, "1,2|");
}

namespace {
// The exit status tells which step failed (0: every one held).
void endTheProgramWithARequestUnderWay()
{
    // A server that takes the connection and never answers.
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 4) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::exit(2);
    auto client = HttpClient::create();
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/never";
    request.timeoutSeconds = 600;
    std::atomic<int> answered { 0 };
    std::atomic<bool> brokenOff { false };
    client->getAsync(request, nullptr, [&](pf::Result<HttpResponse> reply) {
        brokenOff = reply.isError() && reply.error().code == pf::ErrorCode::cancelled;
        ++answered;
    });
    pollfd waiting { listener, POLLIN, 0 };
    if (::poll(&waiting, 1, 60000) != 1)
        std::exit(3); // The request never reached the server.
    pf::DispatchQueue::finishBackgroundWork();
    if (answered != 1 || !brokenOff)
        std::exit(4);
    client->getAsync(request, nullptr, [&](pf::Result<HttpResponse>) { ++answered; });
    client.reset();
    std::exit(answered == 1 ? 0 : 5);
}
}

// A request still waiting for its reply when the program ends would run on in the libraries static teardown takes
// away: the end breaks it off and joins its thread, and a request made later is dropped.
TEST(HttpClientTest, TheEndOfTheProgramBreaksOffAnExchangeUnderWayAndJoinsItsThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(endTheProgramWithARequestUnderWay(), ::testing::ExitedWithCode(0), "");
}

}
}
