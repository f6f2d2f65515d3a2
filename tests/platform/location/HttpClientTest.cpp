// The HTTP client against a local server: replies, refused connections, status errors and secrets kept out of
// error texts.
#include "platform/location/HttpClient.h"

#include "tests/platform/location/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <thread>

namespace loc {
namespace {

// The echo and missing routes of these tests.
class LocalServer : public test::LocalHttpServer {
public:
    LocalServer()
    {
        // Joins the two parameters with a bar, so a test sees what the server decoded. A parameter
        // that was not sent comes back as an empty string, which is why the async test expects
        // "1,2|".
        server().Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(
                request.get_param_value("coordinates") + "|" + request.get_param_value("key"), "text/plain");
        });
        server().Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        start();
    }
};

TEST(HttpClientTest, SendsEscapedQueryAndReadsTheBody)
{
    LocalServer server;
    auto client = HttpClient::create();
    // The key holds an ampersand and a space on purpose: sent unescaped, the ampersand would start
    // a new parameter and the server would see just "AB" as the key.
    auto reply = client->get({ server.url("/echo"), { { "coordinates", "51.5,-0.125" }, { "key", "AB&CD 12" } } });
    ASSERT_FALSE(reply.isError()) << reply.error().message;
    EXPECT_EQ(reply.value().status, 200);
    EXPECT_EQ(reply.value().body, "51.5,-0.125|AB&CD 12");
    // The comma becomes %2C while the point and the minus sign stay as they are, and the
    // parameters keep their order.
    EXPECT_EQ(HttpClient::requestUrl({ "https://h/p", { { "coordinates", "51.5,-0.125" }, { "key", "K" } } }),
        "https://h/p?coordinates=51.5%2C-0.125&key=K");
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
        // Stops here when a request succeeds, since the checks below read error().
        ASSERT_TRUE(reply.isError());
        EXPECT_EQ(reply.error().code, c.code);
        EXPECT_EQ(reply.error().message.find("SECRETKEY1"), std::string::npos) << reply.error().message;
        // The path stays out of the message too; the first case is the one that carries this path.
        EXPECT_EQ(reply.error().message.find("convert-to-3wa"), std::string::npos) << reply.error().message;
        EXPECT_NE(reply.error().message.find("127.0.0.1"), std::string::npos) << "names the host";
    }
}

TEST(HttpClientTest, AsyncRepliesGoThroughThePoster)
{
    LocalServer server;
    auto client = HttpClient::create();
    // The poster may run on the request's own thread, so it takes a lock before touching the list.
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
    // Destroying the client has waited for the request, so the list is read without the lock from
    // here on.
    ASSERT_EQ(posted.size(), 1u);
    // Posting alone delivers nothing; the reply reaches the handler when the test runs the closure
    // itself.
    EXPECT_FALSE(body);
    posted.front()();
    EXPECT_EQ(body, "1,2|");
}

}
}
