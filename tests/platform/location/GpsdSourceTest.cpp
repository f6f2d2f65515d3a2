// The gpsd provider against a scripted gpsd on 127.0.0.1 speaking gpsd's JSON protocol.
#include "platform/location/LocationSource.h"
#include "tests/platform/location/Posted.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#if ORV_HAVE_LIBGPS

namespace loc {
namespace {

// Accepts one client, greets it, waits for its watch request and for the test's go, sends one report, then
// hangs up when told to.
class FakeGpsd {
public:
    // Binds to port 0 so that the kernel picks a free port, then reads it back for the test to
    // use. The socket listens before the thread starts, so a client may connect even before
    // serve() reaches accept().
    FakeGpsd()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        ::listen(m_listener, 1);
        m_thread = std::thread([this] { serve(); });
    }
    ~FakeGpsd()
    {
        // Ends a wait in serve() before the join, which would otherwise block. The listener is
        // closed after the join because the thread uses it.
        hangUp();
        m_thread.join();
        ::close(m_listener);
    }
    int port() const { return m_port; }
    // The flag stays set, so a call made before serve() reaches its wait is not lost.
    void sendReport()
    {
        std::lock_guard lock(m_mutex);
        m_go = true;
        m_changed.notify_all();
    }
    void hangUp()
    {
        std::lock_guard lock(m_mutex);
        m_hangUp = true;
        m_changed.notify_all();
    }

private:
    // Runs on m_thread and serves a single connection from greeting to close; the test steers it
    // through the two flags.
    void serve()
    {
        int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        send(client,
            "{\"class\":\"VERSION\",\"release\":\"3.22\",\"rev\":\"3.22\",\"proto_major\":3,\"proto_minor\":14}\r\n");
        std::string received;
        char buffer[512];
        // TCP may split the request over several reads, so the pieces are gathered until the
        // command shows up or the client goes.
        while (received.find("?WATCH") == std::string::npos) {
            ssize_t count = ::recv(client, buffer, sizeof buffer, 0);
            if (count <= 0)
                break;
            received.append(buffer, static_cast<size_t>(count));
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_go || m_hangUp; });
        // A hang-up wins when both flags are set: the connection then closes without a report.
        if (m_go && !m_hangUp) {
            send(client,
                "{\"class\":\"TPV\",\"device\":\"/dev/fake\",\"mode\":3,\"time\":\"2024-06-21T12:00:00.000Z\","
                "\"lat\":51.5072,\"lon\":-0.1275,\"altMSL\":35.0,\"eph\":4.5,\"epv\":7.0}\r\n");
            // Holds the connection open after the report, so the client sees gpsd leave when the
            // test says so and not straight after the fix.
            m_changed.wait(lock, [this] { return m_hangUp; });
        }
        ::close(client);
    }
    // MSG_NOSIGNAL makes a write to a client that has gone fail with an error; without it SIGPIPE
    // could end the whole test process.
    static void send(int client, const std::string& line) { ::send(client, line.data(), line.size(), MSG_NOSIGNAL); }

    int m_listener { -1 };
    int m_port { 0 };
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Both flags are read and written under m_mutex.
    bool m_go { false };
    bool m_hangUp { false };
    std::thread m_thread;
};

TEST(GpsdLocationSourceTest, DeliversTheReportedFixThenSaysWhenGpsdLeaves)
{
    FakeGpsd gpsd;
    Posted posted;
    ::setenv("ORVANE_GPSD", ("127.0.0.1:" + std::to_string(gpsd.port())).c_str(), 1);
    // The fake has to be listening and named in the environment by now, since the choice of source
    // is made in this call.
    auto source = createSystemLocationSource(posted.poster());
    ::unsetenv("ORVANE_GPSD");
    ASSERT_STREQ(source->sourceName(), "gpsd");

    std::vector<Location> fixes;
    std::vector<pf::Error> failures;
    source->onLocations = [&](const std::vector<Location>& delivered) { fixes = delivered; };
    source->onFailure = [&](const pf::Error& error) { failures.push_back(error); };
    source->requestLocation();
    // Sent after the handlers are set and the request is made, so the fix has somewhere to go.
    gpsd.sendReport();
    ASSERT_TRUE(posted.runNext());
    ASSERT_EQ(fixes.size(), 1u);
    EXPECT_EQ(fixes[0].coordinate, (Coordinate { 51.5072, -0.1275 }));
    EXPECT_EQ(fixes[0].horizontalAccuracy, 4.5);
    EXPECT_EQ(fixes[0].altitude, 35);
    // 2024-06-21T12:00:00Z from the report, in seconds since 1970.
    EXPECT_EQ(fixes[0].timestamp.secondsSince1970, 1718971200);

    gpsd.hangUp();
    ASSERT_TRUE(posted.runNext());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].code, pf::ErrorCode::unavailable);
}

TEST(GpsdLocationSourceTest, NoGpsdFallsBackWithoutAnError)
{
    Posted posted;
    ::setenv("ORVANE_GPSD", "127.0.0.1:1", 1);
    ::unsetenv("ORVANE_FIXED_LOCATION");
    // With neither gpsd nor a fixed position to be had, the call still returns a source, one that
    // calls itself "none".
    auto source = createSystemLocationSource(posted.poster());
    ::unsetenv("ORVANE_GPSD");
    EXPECT_STREQ(source->sourceName(), "none");
}

}
}

#endif
