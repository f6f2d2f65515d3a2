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
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace net {
namespace {

// The echo and missing routes of these tests.
class LocalServer : public test::LocalHttpServer {
public:
    // The routes are registered before start(), so the first request already finds them.
    LocalServer()
    {
        // A parameter that was not sent reads as empty: coordinates of "1,2" without a key come
        // back as "1,2|".
        server().Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(
                request.get_param_value("coordinates") + "|" + request.get_param_value("key"), "text/plain");
        });
        server().Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        // 3 MiB, which lies between the caps of 1 MiB and 4 MiB that the size test sets.
        server().Get("/large", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(3u << 20, 'x'), "application/octet-stream");
        });
        // Echoes the method, the headers the tests send and the body.
        auto echoRequest = [](const httplib::Request& request, httplib::Response& response) {
            // The body comes last, so it may hold bars or zero bytes without blurring the parts
            // before it.
            response.set_content(request.method + "|" + request.get_header_value("Authorization") + "|"
                    + request.get_header_value("Content-Type") + "|" + request.body,
                "text/plain");
            // The caller picks the status of the reply, as in ?status=404. The value must be a
            // number, since std::stoi throws on other text.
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
    // The ampersand and the space show that values are escaped: sent raw, the key would end at
    // "AB" and the rest would be read as another parameter.
    auto reply = client->get({ server.url("/echo"), { { "coordinates", "51.5,-0.125" }, { "key", "AB&CD 12" } } });
    ASSERT_FALSE(reply.isError()) << reply.error().message;
    EXPECT_EQ(reply.value().status, 200);
    EXPECT_EQ(reply.value().body, "51.5,-0.125|AB&CD 12");
    // Checked on the text of the URL, because the server undoes the escapes before it echoes and
    // so cannot show which characters were escaped.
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
    // The same request with a cap above the 3 MiB reply succeeds, so it was the cap alone that
    // made the first one fail.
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
    // The three fail at different points: no connection is made, a reply arrives with a bad
    // status, and the scheme is turned down.
    const Case cases[] = {
        { "http://127.0.0.1:" + std::to_string(test::closedLocalPort()) + "/v3/convert-to-3wa",
            pf::ErrorCode::unavailable, "refused connection" },
        { server.url("/missing"), pf::ErrorCode::unavailable, "status 404" },
        { "ftp://127.0.0.1/file", pf::ErrorCode::invalidArgument, "not http" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The key travels in the query, so an error text that quoted the whole URL would give it
        // away.
        auto reply = client->get({ c.url, { { "key", "SECRETKEY1" } }, 5 });
        ASSERT_TRUE(reply.isError());
        EXPECT_EQ(reply.error().code, c.code);
        EXPECT_EQ(reply.error().message.find("SECRETKEY1"), std::string::npos) << reply.error().message;
        // Only the first case has this path, so it is the one that shows the path is left out
        // while the host is named.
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
    // The zero bytes need the explicit length 3: built from the literal alone, the string would
    // end at its first byte and be empty.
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
        // The Content-Type set by the caller must come back even with the form-like body, so no
        // default type may take its place.
        EXPECT_EQ(reply.value().body, c.method + "|Bearer T0K3N|application/octet-stream|" + c.body);
    }
}

TEST(HttpClientTest, SendReturnsEveryStatusAndGetRefusesTheBadOnes)
{
    LocalServer server;
    auto client = HttpClient::create();
    // 299 and 300 sit on either side of the limit: get() accepts 200 to 299 and turns the rest
    // into errors, while send() hands over each status as a value.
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
    // Reports may repeat a count but not go back. The locals are read after send() has returned,
    // and by then the last report must have reached the full 100000 bytes.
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
    // Written out as they are, these would change the shape of the request: the line break would
    // start a second header, "X:Name" would be read as a header X, and the last method would bring
    // its own path and version.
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
    // The poster only stores the work here, so the test decides when and on which thread the
    // completion runs.
    std::vector<std::function<void()>> posted;
    std::optional<std::string> body;
    client->getAsync(
        { server.url("/echo"), { { "coordinates", "1,2" } } },
        [&](std::function<void()> work) {
            // The client may call the poster from its own thread, hence the lock. Once reset() has
            // returned the request is over, and the vector is read without it.
            std::lock_guard lock(mutex);
            posted.push_back(std::move(work));
        },
        [&](pf::Result<HttpResponse> reply) { body = reply.value().body; });
    client.reset(); // waits for the request
    ASSERT_EQ(posted.size(), 1u);
    // The reply has arrived but nobody has been told: the body is set only when the posted work is
    // run on the next line.
    EXPECT_FALSE(body);
    posted.front()();
    EXPECT_EQ(body, "1,2|");
}

namespace {

// Holds every request to /gate until the test opens the gate, counting those inside at once; /gate?index=N answers N.
class GatedServer : public test::LocalHttpServer {
public:
    GatedServer()
    {
        // Waiting gives up the mutex, so further requests can enter and be counted while the
        // earlier ones are held. Once the gate is open, later requests pass without stopping.
        server().Get("/gate", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            ++m_inside;
            m_mostInside = std::max(m_mostInside, m_inside);
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_open; });
            // Counted out before the reply leaves the server. A request the client sends into the
            // freed place therefore cannot overlap with this one in the count, and the peak does
            // not come out too high.
            --m_inside;
            response.set_content(request.get_param_value("index"), "text/plain");
        });
        start();
    }

    /// Waits until `count` requests are held at once; false when they never are.
    bool waitForInside(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return m_inside >= count; });
    }

    // Nothing closes the gate again. The handlers stay blocked until this is called, so it has to
    // come before any wait for their replies.
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

    int mostInside()
    {
        std::lock_guard lock(m_mutex);
        return m_mostInside;
    }

private:
    std::mutex m_mutex;
    // Shared by the held handlers and by waitForInside(), which wait for different things. It
    // needs notify_all, because notify_one could wake the wrong one.
    std::condition_variable m_changed;
    int m_inside { 0 };
    // Kept apart from m_inside, which falls again as the requests leave.
    int m_mostInside { 0 };
    bool m_open { false };
};

// The completions told on the client's thread, one per request index.
struct Replies {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<int, pf::Result<HttpResponse>> byIndex;
    std::set<std::thread::id> threads;

    // The completion keeps a pointer to this struct, so the struct must stay in place until the
    // last reply is told.
    HttpClient::Completion forIndex(int index)
    {
        return [this, index](pf::Result<HttpResponse> reply) {
            std::lock_guard lock(mutex);
            EXPECT_FALSE(byIndex.contains(index)) << "told twice: " << index;
            byIndex.insert_or_assign(index, std::move(reply));
            threads.insert(std::this_thread::get_id());
            changed.notify_all();
        };
    }

    // Counts distinct indices, so a reply told twice does not make up for one that is missing.
    bool waitFor(size_t count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(60), [&] { return byIndex.size() >= count; });
    }
};

}

// Many requests at once go out together from the client's one thread, eight under way at a time and the rest
// waiting their turn; each reply reaches its own request.
TEST(HttpClientTest, ManyRequestsAtOnceShareOneThreadEightAtATime)
{
    GatedServer server;
    auto client = HttpClient::create();
    Replies replies;
    constexpr int requests = 20;
    // Without a poster the completions run straight on the client's thread, and that is the thread
    // `threads` records.
    for (int index = 0; index < requests; ++index)
        client->getAsync(
            { server.url("/gate"), { { "index", std::to_string(index) } }, 60 }, nullptr, replies.forIndex(index));
    ASSERT_TRUE(server.waitForInside(8)) << "fewer than eight exchanges went out together";
    server.open();
    ASSERT_TRUE(replies.waitFor(requests));
    // Read after all 20 replies, so the peak also covers the twelve requests that went out after
    // the first eight.
    EXPECT_EQ(server.mostInside(), 8) << "more exchanges under way at once than the client allows";
    // The client is still alive here, so its thread could still reach the map.
    std::lock_guard lock(replies.mutex);
    for (const auto& [index, reply] : replies.byIndex) {
        SCOPED_TRACE(index);
        ASSERT_FALSE(reply.isError()) << reply.error().message;
        EXPECT_EQ(reply.value().body, std::to_string(index));
    }
    EXPECT_EQ(replies.threads.size(), 1u) << "one thread tells every reply";
    EXPECT_FALSE(replies.threads.contains(std::this_thread::get_id()));
}

// A client let go with requests still waiting their turn sends every one before it is gone, and an exchange that
// outlives its timeout ends as timed out among the others.
TEST(HttpClientTest, AClientLetGoSendsWhatItWasGivenAndTimeoutsEndTheirExchanges)
{
    GatedServer gated;
    LocalServer server;
    // This socket listens but nothing accepts from it. The kernel still completes the connection,
    // so the client can send its request and then waits in vain until its timeout.
    int silent = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, which makes bind() choose a free one; getsockname() then reads it back
    // into `address`.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);

    auto client = HttpClient::create();
    Replies replies;
    HttpRequest neverAnswered { "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/never" };
    neverAnswered.timeoutSeconds = 0.2;
    client->getAsync(neverAnswered, nullptr, replies.forIndex(0));
    // Request 0 has one of the eight places and these seven take the others until the gate opens,
    // so 8 to 15 have to wait. A second reply can therefore come only after request 0 has timed
    // out and made room.
    for (int index = 1; index <= 7; ++index)
        client->getAsync(
            { gated.url("/gate"), { { "index", std::to_string(index) } }, 60 }, nullptr, replies.forIndex(index));
    for (int index = 8; index < 16; ++index)
        client->getAsync(
            { server.url("/echo"), { { "coordinates", std::to_string(index) } } }, nullptr, replies.forIndex(index));
    // The timed-out exchange frees its place: one of the waiting ones goes out while seven are held.
    ASSERT_TRUE(replies.waitFor(2));
    // Must come before reset(), which waits for the requests it was given: seven of them would
    // otherwise be held until their own timeouts.
    gated.open();
    client.reset();
    ::close(silent);
    std::lock_guard lock(replies.mutex);
    ASSERT_EQ(replies.byIndex.size(), 16u) << "the client went before every request was sent";
    ASSERT_TRUE(replies.byIndex.at(0).isError());
    EXPECT_EQ(replies.byIndex.at(0).error().code, pf::ErrorCode::timedOut);
    // Two servers answered: the gate returns the bare index, such as "7", and the echo route adds
    // a bar and an empty key, such as "8|".
    for (int index = 1; index < 16; ++index) {
        SCOPED_TRACE(index);
        const auto& reply = replies.byIndex.at(index);
        ASSERT_FALSE(reply.isError()) << reply.error().message;
        EXPECT_EQ(reply.value().body, index < 8 ? std::to_string(index) : std::to_string(index) + "|");
    }
}

namespace {
// The exit status tells which step failed (0: every one held). Of `requests`, the first eight are under way, the rest
// wait their turn.
void endTheProgramWithRequestsUnderWay(int requests)
{
    // A server that takes the connection and never answers.
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 16) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::exit(2);
    auto client = HttpClient::create();
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/never";
    // Far longer than the 60 seconds waited below, so no request can end by its own timeout and be
    // taken for one that was broken off.
    request.timeoutSeconds = 600;
    // The completions count on another thread while this one reads, hence atomics.
    std::atomic<int> answered { 0 };
    std::atomic<int> brokenOff { 0 };
    for (int index = 0; index < requests; ++index)
        client->getAsync(request, nullptr, [&](pf::Result<HttpResponse> reply) {
            if (reply.isError() && reply.error().code == pf::ErrorCode::cancelled)
                ++brokenOff;
            ++answered;
        });
    // The listener becomes readable once a connection is waiting to be accepted. Without this wait
    // the end could come before any exchange was under way, and the case would not be tested.
    pollfd waiting { listener, POLLIN, 0 };
    if (::poll(&waiting, 1, 60000) != 1)
        std::exit(3); // The request never reached the server.
    // Every completion must have been told by the time this returns, since the counts are read at
    // once. With 12 requests that means the eight under way and the four still waiting.
    pf::DispatchQueue::finishBackgroundWork();
    if (answered != requests || brokenOff != requests)
        std::exit(4);
    // Dropped means that its completion is not told either: one more call would make `answered` 13
    // instead of 12 and the exit status 5. Letting the client go first gives a late call the
    // chance to show.
    client->getAsync(request, nullptr, [&](pf::Result<HttpResponse>) { ++answered; });
    client.reset();
    std::exit(answered == requests ? 0 : 5);
}
}

// A request still waiting for its reply when the program ends would run on in the libraries static teardown takes
// away: the end breaks it off and joins its thread, and a request made later is dropped. Requests still waiting
// their turn are told they were broken off too.
TEST(HttpClientTest, TheEndOfTheProgramBreaksOffAnExchangeUnderWayAndJoinsItsThread)
{
    // In this style the child runs the test binary anew instead of carrying on from a bare fork,
    // which would copy only the calling thread of a process that may have several.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // One request is under way alone; twelve are more than the eight places, so four are still
    // waiting when the end comes.
    for (int requests : { 1, 12 }) {
        SCOPED_TRACE(requests);
        EXPECT_EXIT(endTheProgramWithRequestsUnderWay(requests), ::testing::ExitedWithCode(0), "");
    }
}

}
}
