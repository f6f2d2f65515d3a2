// The HTTP client against a local server: replies, refused connections, status errors and secrets kept out of
// error texts.
#include "platform/location/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace loc {
namespace {

class LocalServer {
public:
    LocalServer()
    {
        m_server.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_param_value("coordinates") + "|" + request.get_param_value("key"), "text/plain");
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~LocalServer()
    {
        m_server.stop();
        m_thread.join();
    }
    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    httplib::Server m_server;
    int m_port { 0 };
    std::thread m_thread;
};

// A port nothing listens on: bound without listening, then released.
int closedPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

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
        { "http://127.0.0.1:" + std::to_string(closedPort()) + "/v3/convert-to-3wa", pf::ErrorCode::unavailable, "refused connection" },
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

TEST(HttpClientTest, AsyncRepliesGoThroughThePoster)
{
    LocalServer server;
    auto client = HttpClient::create();
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::optional<std::string> body;
    client->getAsync({ server.url("/echo"), { { "coordinates", "1,2" } } },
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

}
}
